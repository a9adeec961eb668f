// The custom pose panel: the joint markers' templates and the controls of
// posing mode (joint size, all bones, mirror, flip, undo and redo) and of
// the selected bone (its name, the X/Y/Z angle sliders and the reset).
//
// Objects:
//   "Canvas/Stage/CustomPosePanel"        the panel (made by the stage area)
//   ".../CustomPosePanel/Bone"            the selected-bone box (PoseUI)
//   "Stage/JointTemplates"                the marker templates
#include "app/app_scene.h"
#include "app/ui_build.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/ui.h"
#include "posing/pose/custom_pose.h"
#include "posing/pose/joint_handler.h"
#include "posing/pose/pose_ui.h"

namespace tv::app {

namespace {

// The layer of the joint markers (picked by their own ray cast).
constexpr int kJointLayer = 9;

// Drawn over the body that hides the bones, after everything else.
std::shared_ptr<Material> MarkerMaterial(const Color& c) {
  auto m = std::make_shared<Material>(Shaders::kUnlitColor);
  m->SetColor("_Color", c);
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
  r->SetSharedMaterial(passive);
  r->SetShadowCasting(ShadowCastingMode::Off);
  r->SetReceiveShadows(false);
  auto* joint = t->AddComponent<JointHandler>();
  joint->ThisCollider = t->AddComponent<SphereCollider>();
  joint->ActiveJointMaterial = active;
  joint->PassiveJointMaterial = passive;
  t->SetLayer(kJointLayer);
  t->SetTag("Joint");
  return t;
}

}  // namespace

void BuildPosing(AppContext& ctx) {
  Scene& scene = ctx.scene;
  SceneObject* logic = scene.Find("Stage/Logic");
  CustomPose* posing = logic ? logic->GetComponent<CustomPose>() : nullptr;
  SceneObject* panel = scene.FindInactive("Canvas/Stage/CustomPosePanel");
  if (!posing || !panel) {
    Log::Error("Custom pose panel not built: the stage area has no posing controller");
    return;
  }
  if (Layers::NameToLayer("Joint") < 0) Layers::Define(kJointLayer, "Joint");

  // Marker templates.
  auto sphere = Mesh::CreateSphere(12, 8);
  auto active = MarkerMaterial(Color(1.0f, 0.55f, 0.1f, 1));
  auto passive = MarkerMaterial(Color(0.2f, 0.75f, 1.0f, 1));
  posing->JointTemplate = MarkerTemplate(scene, "JointTemplate", 0.035f, sphere, active, passive);
  posing->HipJointTemplate =
      MarkerTemplate(scene, "HipJointTemplate", 0.035f, sphere, active, MarkerMaterial(Color(0.3f, 1.0f, 0.4f, 1)));

  Transform* p = panel->GetTransform();
  auto* size = MakeSlider(scene, "JointSize", p, 0.2f, 3.0f, 1.0f);
  size->Bind("CustomPose.HandleJointScale", posing, &CustomPose::HandleJointScale);
  posing->JointSlider = size;

  Button* b = nullptr;
  posing->AllBonesCheck = CheckRow(scene, "AllBones", "All bones", p, b);
  b->Bind("CustomPose.ToogleAllBones", posing, &CustomPose::ToogleAllBones);
  posing->MirrorCheck = CheckRow(scene, "Mirror", "Mirror", p, b);
  b->Bind("CustomPose.ToggleMirrorCheck", posing, &CustomPose::ToggleMirrorCheck);

  Transform* edits = Row(scene, "Edit", p);
  AddButton(scene, "Flip", "Flip", edits)->Bind("CustomPose.FlipHorizontalPose", posing, &CustomPose::FlipHorizontalPose);
  auto* undo = AddButton(scene, "Undo", "Undo", edits);
  undo->Bind("CustomPose.Undo", posing, &CustomPose::Undo);
  auto* redo = AddButton(scene, "Redo", "Redo", edits);
  redo->Bind("CustomPose.Redo", posing, &CustomPose::Redo);
  posing->UndoButton = undo->Owner();
  posing->RedoButton = redo->Owner();
  undo->Owner()->SetActive(false);
  redo->Owner()->SetActive(false);

  // The selected bone.
  auto* ui = logic->AddComponent<PoseUI>();
  posing->PoseUI = ui;
  SceneObject* box = Group(scene, "Bone", p)->Owner();
  ui->PoseHandleBox = box;
  ui->BoneNameText = scene.CreateObject("BoneName", box->GetTransform())->AddComponent<Text>("***");
  ui->Xslider = MakeSlider(scene, "X", box->GetTransform(), -180.0f, 180.0f, 0.0f);
  ui->Yslider = MakeSlider(scene, "Y", box->GetTransform(), -180.0f, 180.0f, 0.0f);
  ui->Zslider = MakeSlider(scene, "Z", box->GetTransform(), -180.0f, 180.0f, 0.0f);
  ui->Xslider->Bind("PoseUI.HandleX", ui, &PoseUI::HandleX);
  ui->Yslider->Bind("PoseUI.HandleY", ui, &PoseUI::HandleY);
  ui->Zslider->Bind("PoseUI.HandleZ", ui, &PoseUI::HandleZ);
  AddButton(scene, "Reset", "Reset", box->GetTransform())->Bind("PoseUI.ResetSliders", ui, &PoseUI::ResetSliders);
  box->SetActive(false);

  // "Done" last.
  if (SceneObject* done = scene.FindInactive("Canvas/Stage/CustomPosePanel/Done")) done->GetTransform()->SetAsLastSibling();
}

}  // namespace tv::app
