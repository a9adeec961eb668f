// The custom pose panel: the joint markers' and IK handles' templates and
// the controls of posing mode (joint size, all bones, mirror, flip, undo and
// redo, the IK marks and look at the camera), of the selected bone (its
// name, the X/Y/Z angle sliders and the reset) and of the hands (shapes and
// finger curls per hand).
//
// Objects:
//   "Canvas/Stage/CustomPosePanel"        the panel (made by the stage area)
//   ".../CustomPosePanel/Bone"            the selected-bone box (PoseUI)
//   ".../CustomPosePanel/Hands"           the hands box (HandChanger)
#include "app/app_scene.h"
#include "app/ui_build.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/ui.h"
#include "posing/hands/hand_changer.h"
#include "posing/ik/ik_joint.h"
#include "posing/pose/custom_pose.h"
#include "posing/pose/joint_handler.h"
#include "posing/pose/pose_ui.h"

namespace tv::app {

namespace {

// The layer of the joint markers (picked by their own ray cast).
constexpr int kJointLayer = 9;

// Drawn over the body that hides the bones, after everything else.
std::shared_ptr<Material> MarkerMaterial(const Color& c) {
  // Makes a new material per call. Objects given the same pointer share it, so changing its colour
  // would recolour them all.
  auto m = std::make_shared<Material>(Shaders::kUnlitColor);
  m->SetColor("_Color", c);
  // The three settings work together. Always lets the marker pass the depth test behind the body,
  // the late queue stops the body from painting over it, and with depth writing off it does not
  // block what is drawn after it.
  m->SetInt("_ZTest", static_cast<int>(CompareFunction::Always));
  m->SetInt("_ZWrite", 0);
  m->SetRenderQueue(RenderQueue::kOverlay);
  return m;
}

// A marker template: a small sphere with its pick collider on the "Joint"
// layer, tagged "Joint".
SceneObject* MarkerTemplate(Scene& scene, const std::string& name, float size, const std::shared_ptr<Mesh>& sphere,
                            const std::shared_ptr<Material>& active, const std::shared_ptr<Material>& passive) {
  SceneObject* t = scene.CreateTemplate(name);
  t->GetTransform()->SetLocalScale(Vector3(size));
  t->AddComponent<MeshFilter>()->SetSharedMesh(sphere);
  auto* r = t->AddComponent<MeshRenderer>();
  // A marker starts in the passive look. The handler below gets both materials so that it can swap
  // them.
  r->SetSharedMaterial(passive);
  r->SetShadowCasting(ShadowCastingMode::Off);
  r->SetReceiveShadows(false);
  auto* joint = t->AddComponent<JointHandler>();
  // The collider keeps its default radius: mesh and collider are on the same object, so the scale
  // set above sizes both. IKHandleTemplate is built differently and has to set its radius itself.
  joint->ThisCollider = t->AddComponent<SphereCollider>();
  joint->ActiveJointMaterial = active;
  joint->PassiveJointMaterial = passive;
  t->SetLayer(kJointLayer);
  t->SetTag("Joint");
  return t;
}

// An IK handle template: a sphere with its pick collider on the "Joint"
// layer. Its own size is `size`; the posing controller scales it further.
SceneObject* IKHandleTemplate(Scene& scene, const std::string& name, float size, const std::shared_ptr<Mesh>& sphere,
                              const std::shared_ptr<Material>& material) {
  SceneObject* t = scene.CreateTemplate(name);
  // The visible sphere is a child with its own scale, which leaves the root's scale free for the
  // controller. The two multiply: a root scaled by 0.1 shows a handle of size 0.35 at 0.035, and
  // its collider radius shrinks from 0.175 to 0.0175.
  SceneObject* look = scene.CreateObject("Look", t->GetTransform());
  look->GetTransform()->SetLocalScale(Vector3(size));
  look->AddComponent<MeshFilter>()->SetSharedMesh(sphere);
  auto* r = look->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(material);
  r->SetShadowCasting(ShadowCastingMode::Off);
  r->SetReceiveShadows(false);
  t->AddComponent<IKJoint>();
  // The collider is on the root, which Look's scale does not reach, so size has to be worked in
  // here. Half of it is the radius of a sphere that is size across: 0.35 gives 0.175.
  t->AddComponent<SphereCollider>()->radius = 0.5f * size;
  // Shares the layer of the joint markers but not their "Joint" tag, so one ray cast can hit both
  // kinds and the tag can still tell them apart.
  t->SetLayer(kJointLayer);
  return t;
}

// The hands box: a tab per hand, each with the shape buttons and the curl
// sliders of that hand.
SceneObject* BuildHands(Scene& scene, Transform* parent, HandChanger* hands) {
  // Side 0 is left and side 1 is right throughout: in HandTabList, HandScrollAreaList, the
  // argument of SwitchTab and the first index of curls. Changing the order in one place means
  // changing it in all four.
  SceneObject* box = Group(scene, "Hands", parent)->Owner();
  Transform* tabs = Row(scene, "Tabs", box->GetTransform());
  for (int side = 0; side < 2; ++side) {
    bool left = side == 0;
    Button* tab = AddButton(scene, left ? "Left" : "Right", left ? "Left hand" : "Right hand", tabs);
    hands->HandTabList.push_back(Add<UIImage>(scene, "Mark", tab->Owner()->GetTransform()));
    tab->Bind(left ? "HandChanger.SwitchTab(0)" : "HandChanger.SwitchTab(1)", [h = Ref<HandChanger>(hands), side] {
      if (h) h->SwitchTab(side);
    });
    Transform* area = Group(scene, left ? "LeftHand" : "RightHand", box->GetTransform());
    hands->HandScrollAreaList.push_back(area->Owner());
    Transform* shapes = Row(scene, "Shapes", area);
    // The buttons below store the address of an element, not a copy. The list from
    // BuiltInHandShapes must therefore outlive them, and the loop variable must stay a reference;
    // a by-value shape would leave each button pointing at a dead local.
    for (const FingerConfig& shape : BuiltInHandShapes()) {
      Button* b = AddButton(scene, shape.name, shape.name, shapes);
      // The hands have separate button types with differently named handlers, hence two branches
      // that otherwise do the same.
      if (left) {
        auto* hb = b->Owner()->AddComponent<LeftHandButton>();
        hb->ThisFingerConfig = &shape;
        b->Bind("LeftHandButton.HandleLeftHand", hb, &LeftHandButton::HandleLeftHand);
      } else {
        auto* hb = b->Owner()->AddComponent<RightHandButton>();
        hb->ThisFingerConfig = &shape;
        b->Bind("RightHandButton.HandleRightHand", hb, &RightHandButton::HandleRightHand);
      }
    }
    // One row describes one slider through pointers to members: the HandChanger field that will
    // hold it and the method it calls. This lets a single loop wire up all the sliders of a hand.
    struct Curl {
      const char* name;
      Ref<Slider> HandChanger::*slider;
      void (HandChanger::*handler)();
    };
    const Curl curls[2][6] = {
        {{"Thumb", &HandChanger::LeftThumbSlider, &HandChanger::HandleLeftThumbSlider},
         {"Index", &HandChanger::LeftIndexSlider, &HandChanger::HandleLeftIndexSlider},
         {"Middle", &HandChanger::LeftMiddleSlider, &HandChanger::HandleLeftMiddleSlider},
         {"Ring", &HandChanger::LeftRingSlider, &HandChanger::HandleLeftRingSlider},
         {"Little", &HandChanger::LeftLittleSlider, &HandChanger::HandleLeftLittleSlider},
         {"All", &HandChanger::LeftAllSlider, &HandChanger::HandleLeftAllSlider}},
        {{"Thumb", &HandChanger::RightThumbSlider, &HandChanger::HandleRightThumbSlider},
         {"Index", &HandChanger::RightIndexSlider, &HandChanger::HandleRightIndexSlider},
         {"Middle", &HandChanger::RightMiddleSlider, &HandChanger::HandleRightMiddleSlider},
         {"Ring", &HandChanger::RightRingSlider, &HandChanger::HandleRightRingSlider},
         {"Little", &HandChanger::RightLittleSlider, &HandChanger::HandleRightLittleSlider},
         {"All", &HandChanger::RightAllSlider, &HandChanger::HandleRightAllSlider}}};
    for (const Curl& c : curls[side]) {
      // Zero lies in the middle of the range, so a finger can be moved both ways from its starting
      // value.
      Slider* sl = MakeSlider(scene, c.name, area, -1.0f, 1.0f, 0.0f);
      sl->caption = c.name;
      // The binding's name is put together from the side and the row's name: left with "Thumb"
      // gives "HandChanger.HandleLeftThumbSlider". The compiler does not compare this text with
      // c.handler, so a renamed row or method has to be matched by hand.
      sl->Bind(std::string(left ? "HandChanger.HandleLeft" : "HandChanger.HandleRight") + c.name + "Slider", hands,
               c.handler);
      // The member pointer is read from c first and then applied to hands, so this fills the field
      // named in the table row, such as LeftThumbSlider.
      hands->*c.slider = sl;
    }
  }
  // Must follow the loop, since it chooses between tabs and areas that the loop has put into the
  // lists.
  hands->SwitchTab(0);
  // Starts hidden; the "Hands" row in BuildPosing shows it.
  box->SetActive(false);
  return box;
}

}  // namespace

// Needs a CustomPose on "Stage/Logic" and the panel itself, and builds nothing without them. The
// panel is looked up with FindInactive because it may be hidden at this time. A HandChanger is
// optional.
void BuildPosing(AppContext& ctx) {
  Scene& scene = ctx.scene;
  SceneObject* logic = scene.Find("Stage/Logic");
  CustomPose* posing = logic ? logic->GetComponent<CustomPose>() : nullptr;
  SceneObject* panel = scene.FindInactive("Canvas/Stage/CustomPosePanel");
  if (!posing || !panel) {
    Log::Error("Custom pose panel not built: the stage area has no posing controller");
    return;
  }
  // The templates set their layer by number, so the name "Joint" has to stand for that same
  // number. It is defined here unless something has already done so.
  if (Layers::NameToLayer("Joint") < 0) Layers::Define(kJointLayer, "Joint");

  // Marker templates.
  auto sphere = Mesh::CreateSphere(12, 8);
  auto active = MarkerMaterial(Color(1.0f, 0.55f, 0.1f, 1));
  auto passive = MarkerMaterial(Color(0.2f, 0.75f, 1.0f, 1));
  posing->JointTemplate = MarkerTemplate(scene, "JointTemplate", 0.035f, sphere, active, passive);
  // The hip marker differs from the others in its resting colour and shares their active material,
  // so a selected hip looks like any other selected joint.
  posing->HipJointTemplate =
      MarkerTemplate(scene, "HipJointTemplate", 0.035f, sphere, active, MarkerMaterial(Color(0.3f, 1.0f, 0.4f, 1)));

  Transform* p = panel->GetTransform();
  auto* size = MakeSlider(scene, "JointSize", p, 0.2f, 3.0f, 1.0f);
  size->caption = "Joint size";
  size->Bind("CustomPose.HandleJointScale", posing, &CustomPose::HandleJointScale);
  posing->JointSlider = size;

  // CheckRow returns the row's check mark and hands back its button through b. Each Bind on b has
  // to come before the next CheckRow, which overwrites b; otherwise a handler lands on the wrong
  // row.
  Button* b = nullptr;
  posing->AllBonesCheck = CheckRow(scene, "AllBones", "All bones", p, b);
  b->Bind("CustomPose.ToogleAllBones", posing, &CustomPose::ToogleAllBones);
  posing->MirrorCheck = CheckRow(scene, "Mirror", "Mirror", p, b);
  b->Bind("CustomPose.ToggleMirrorCheck", posing, &CustomPose::ToggleMirrorCheck);

  // IK: handles shown, their move gizmos, hands and feet pinned; look at
  // the camera once. IK starts on, its gizmos off, unless stored.
  auto ik_material = MarkerMaterial(Color(1.0f, 0.2f, 0.6f, 1));
  auto bend_material = MarkerMaterial(Color(1.0f, 0.85f, 0.2f, 1));
  // These sizes are not final, because the controller's scale comes on top. That is why the
  // template called small can have 0.5 here against 0.35 for the main one.
  posing->IKJointTemplate = IKHandleTemplate(scene, "IKJointTemplate", 0.35f, sphere, ik_material);
  posing->IKJointSmallTemplate = IKHandleTemplate(scene, "IKJointSmallTemplate", 0.5f, sphere, bend_material);
  posing->IKJointLookAtTemplate = IKHandleTemplate(scene, "IKJointLookAtTemplate", 0.6f, sphere, bend_material);
  Transform* ik = Row(scene, "IK", p);
  posing->IKCheck = CheckRow(scene, "On", "IK", ik, b);
  b->Bind("CustomPose.ToggleIKCheck", posing, &CustomPose::ToggleIKCheck);
  // Sets the mark by hand to match the starting state of IK. The gizmo and fixed marks keep the
  // state that CheckRow gives them.
  posing->IKCheck->SetActive(true);
  posing->IKGizmoCheck = CheckRow(scene, "Gizmo", "IK gizmos", ik, b);
  b->Bind("CustomPose.ToggleIKGizmoCheck", posing, &CustomPose::ToggleIKGizmoCheck);
  posing->FixedIKCheck = CheckRow(scene, "Fixed", "Fixed IK", ik, b);
  b->Bind("CustomPose.ToggleFixedIKCheck", posing, &CustomPose::ToggleFixedIKCheck);
  auto* look = AddButton(scene, "LookAtCamera", "Look at camera", p);
  look->Bind("CustomPose.LookAtIKToCamera", posing, &CustomPose::LookAtIKToCamera);
  posing->LookAtCameraButton = look;

  Transform* edits = Row(scene, "Edit", p);
  AddButton(scene, "Flip", "Flip", edits)->Bind("CustomPose.FlipHorizontalPose", posing, &CustomPose::FlipHorizontalPose);
  auto* undo = AddButton(scene, "Undo", "Undo", edits);
  undo->Bind("CustomPose.Undo", posing, &CustomPose::Undo);
  auto* redo = AddButton(scene, "Redo", "Redo", edits);
  redo->Bind("CustomPose.Redo", posing, &CustomPose::Redo);
  // The controller gets the buttons' objects and not the Button components, so it can show and
  // hide them whole. Both start hidden, as there is no edit to undo or redo yet.
  posing->UndoButton = undo->Owner();
  posing->RedoButton = redo->Owner();
  undo->Owner()->SetActive(false);
  redo->Owner()->SetActive(false);

  // The selected bone.
  auto* ui = logic->AddComponent<PoseUI>();
  posing->PoseUI = ui;
  SceneObject* box = Group(scene, "Bone", p)->Owner();
  ui->PoseHandleBox = box;
  // The stars are a placeholder until a bone's name is set.
  ui->BoneNameText = scene.CreateObject("BoneName", box->GetTransform())->AddComponent<Text>("***");
  // From -180 to 180 degrees covers one full turn about the axis, with 0 in the middle as the
  // starting value.
  ui->Xslider = MakeSlider(scene, "X", box->GetTransform(), -180.0f, 180.0f, 0.0f);
  ui->Yslider = MakeSlider(scene, "Y", box->GetTransform(), -180.0f, 180.0f, 0.0f);
  ui->Zslider = MakeSlider(scene, "Z", box->GetTransform(), -180.0f, 180.0f, 0.0f);
  ui->Xslider->caption = "X (degrees)";
  ui->Yslider->caption = "Y (degrees)";
  ui->Zslider->caption = "Z (degrees)";
  ui->Xslider->Bind("PoseUI.HandleX", ui, &PoseUI::HandleX);
  ui->Yslider->Bind("PoseUI.HandleY", ui, &PoseUI::HandleY);
  ui->Zslider->Bind("PoseUI.HandleZ", ui, &PoseUI::HandleZ);
  AddButton(scene, "Reset", "Reset", box->GetTransform())->Bind("PoseUI.ResetSliders", ui, &PoseUI::ResetSliders);
  // Hidden at the start; PoseUI holds the box in PoseHandleBox and can show it from there.
  box->SetActive(false);

  // The hands, behind their own toggle.
  if (HandChanger* hands = logic->GetComponent<HandChanger>()) {
    SceneObject* handsOpen = CheckRow(scene, "HandsOpen", "Hands", p, b);
    SceneObject* handsBox = BuildHands(scene, p, hands);
    // b is still the button of the "Hands" row, since BuildHands uses a variable of its own. The
    // handler tests both Refs and does nothing if either object is gone.
    b->Bind("Hands.Toggle", [open = Ref<SceneObject>(handsOpen), box = Ref<SceneObject>(handsBox)] {
      if (!open || !box) return;
      // The check mark holds the state. It is flipped first and the box then copies it, so the two
      // agree after a press even if they differed before.
      open->SetActive(!open->ActiveSelf());
      box->SetActive(open->ActiveSelf());
    });
  }

  // "Done" last.
  if (SceneObject* done = scene.FindInactive("Canvas/Stage/CustomPosePanel/Done")) done->GetTransform()->SetAsLastSibling();
}

}  // namespace tv::app
