/*
 * Puts clickable markers on the character's bones and turns a click on one into a selection with a
 * gizmo, a mirror partner and matching sliders. Start creates the gizmos once; SetJoints builds
 * the markers for an animator and restarts the pose history, and DestroyJoints undoes that.
 * LateUpdate casts a ray for each click and hands the marker it hits to SelectJoint, after which
 * gizmo events drive the drag handlers. Markers and the selected bone live in AppStatic, shared
 * with other code. Code that moves bones without a gizmo should then call SyncGizmoPosFromOutside
 * so that gizmos, sliders and IK joints catch up.
 */
#include "posing/pose/custom_pose.h"

#include "gizmo/runtime/core/gx_gizmos_engine.h"
#include "gizmo/sliders/gizmos/object_transform_gizmo.h"
#include "platform/input.h"
#include "platform/input_route.h"
#include "platform/physics.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/vrm/vrm_instance.h"
#include "posing/ik/ik_bundler.h"
#include "posing/ik/ik_joint.h"
#include "posing/pose/joint_handler.h"
#include "posing/pose/pose_ui.h"
#include "posing/props/props_handler.h"
#include "stage/characters/app_static.h"
#include "stage/characters/char_manager.h"
#include "stage/shell/main_camera_handler.h"

namespace tv {

namespace {

void HidePropsGizmo() {
  if (PropsHandler* p = AppStatic::PropsHandler.Get()) p->HideGizmo();
}

}  // namespace

// Takes null, which is what remains when the engine is absent or could not create a gizmo.
void CustomPose::SetGizmoEnabled(ObjectTransformGizmo* g, bool on) {
  if (g && g->Gizmo()) g->Gizmo()->SetEnabled(on);
}

bool CustomPose::GizmoEnabled(ObjectTransformGizmo* g) { return g && g->Gizmo() && g->Gizmo()->IsEnabled(); }

// Holds the camera still so that dragging a gizmo does not also move the view. The start handlers
// of bone and hip drags freeze it and HandleGizmoEnd releases it, so the two must stay paired.
void CustomPose::FreezeCamera(bool frozen) {
  if (MainCameraHandler* cam = AppStatic::MainCameraHandler.Get()) {
    if (frozen)
      cam->StopMainCameraMotion();
    else
      cam->StartMainCameraMotion();
  }
}

Camera* CustomPose::PickCamera() {
  if (MainCameraHandler* cam = AppStatic::MainCameraHandler.Get())
    if (cam->MainCamera) return cam->MainCamera.Get();
  return Camera::Main();
}

void CustomPose::Awake() {
  AppStatic::CustomPose = this;
  if (JointTemplate) _jointbase = JointTemplate->GetTransform()->LocalScale().x;
}

void CustomPose::Start() {
  if (JointTemplate) _jointbase = JointTemplate->GetTransform()->LocalScale().x;
  GxGizmosEngine* engine = GxGizmosEngine::Get();
  if (!engine) return;
  _gizmoEngine = engine;
  using Handler = void (CustomPose::*)(Gizmo*, int);
  // The gizmos are made by the engine and may outlive this component, so each subscription tests
  // its Ref before calling the handler.
  auto subscribe = [self = Ref<CustomPose>(this)](Event<Gizmo*, int>& event, Handler h) {
    event.Subscribe([self, h](Gizmo* g, int id) {
      if (self) (self.Get()->*h)(g, id);
    });
  };
  _jointGizmo = engine->CreateObjectRotationGizmo();
  if (_jointGizmo) {
    Gizmo* g = _jointGizmo->Gizmo();
    subscribe(g->PostDragBegin, &CustomPose::HandleGizmoStart);
    subscribe(g->PostDragEnd, &CustomPose::HandleGizmoEnd);
    subscribe(g->PostDragUpdate, &CustomPose::HandleGizmoRotate);
    // Bones turn about their own axes, while the hips gizmo below works along the world axes.
    _jointGizmo->SetTransformSpace(GizmoSpace::Local);
    g->SetEnabled(false);
  }
  _hipGizmo = engine->CreateObjectUniversalGizmo();
  if (_hipGizmo) {
    Gizmo* g = _hipGizmo->Gizmo();
    subscribe(g->PostDragBegin, &CustomPose::HandleHipGizmoStart);
    subscribe(g->PostDragUpdate, &CustomPose::HandleHipGizmoMove);
    // The hips share the end handler with the other bones, so HandleHipGizmoStart must record the
    // mouse position that it compares against.
    subscribe(g->PostDragEnd, &CustomPose::HandleGizmoEnd);
    _hipGizmo->SetTransformSpace(GizmoSpace::Global);
    // The universal gizmo can also scale, which would resize the hips and all that hangs from
    // them.
    _hipGizmo->SetCanAffectScale(false);
    g->SetEnabled(false);
  }
  struct IKGizmoEvents {
    IKType type;
    Handler start, update;
  };
  for (const IKGizmoEvents& e : {IKGizmoEvents{IKType::RIGHT_HAND, &CustomPose::HandleIKGizmoStartArmR, &CustomPose::HandleIKGizmoUpdateArmR},
                                 IKGizmoEvents{IKType::LEFT_HAND, &CustomPose::HandleIKGizmoStartArmL, &CustomPose::HandleIKGizmoUpdateArmL},
                                 IKGizmoEvents{IKType::RIGHT_FOOT, &CustomPose::HandleIKGizmoStartLegR, &CustomPose::HandleIKGizmoUpdateLegR},
                                 IKGizmoEvents{IKType::LEFT_FOOT, &CustomPose::HandleIKGizmoStartLegL, &CustomPose::HandleIKGizmoUpdateLegL}}) {
    ObjectTransformGizmo* m = engine->CreateObjectMoveGizmo();
    // The IKType value is the slot index, and DestroyJoints walks the values 0 to 3, so the enum
    // must keep to that range. A gizmo that was not created is stored as null.
    _ik[static_cast<int>(e.type)].gizmo = m;
    if (!m) continue;
    Gizmo* g = m->Gizmo();
    subscribe(g->PostDragBegin, e.start);
    subscribe(g->PostDragUpdate, e.update);
    subscribe(g->PostDragEnd, &CustomPose::HandleIKGizmoEnd);
    m->SetTransformSpace(GizmoSpace::Global);
    g->SetEnabled(false);
  }
  RestoreIKChecks();
}

// ---------------------------------------------------------------- markers

SceneObject* CustomPose::MakeMarker(SceneObject* tmpl, const std::string& name, Transform* bone, int boneId) {
  Scene* scene = GetScene();
  // The marker becomes a child of the bone: it follows the bone without further work, and
  // SelectJoint finds the bone as its parent. Without a template a plain object is used.
  SceneObject* m = tmpl ? scene->Instantiate(tmpl, bone) : scene->CreateObject(name, bone);
  m->SetName(name);
  m->SetActive(true);
  m->GetTransform()->SetLocalPosition(Vector3(0.0f));
  JointHandler* j = m->GetComponent<JointHandler>();
  if (!j) j = m->AddComponent<JointHandler>();
  j->BoneId = HumanoidBoneFromId(boneId);
  return m;
}

// Rebuilds everything for `animator`. Null or a non-human animator still clears the old markers
// and then leaves the character without any.
void CustomPose::SetJoints(Animator* animator) {
  if (!AppStatic::JointHandlerList.empty()) DestroyJoints();
  if (PoseUI) PoseUI->HidePoseSlider();
  _anim = animator;
  if (!Shown(FixedIKCheck)) DisableIK();
  if (!animator || !animator->IsHuman()) return;

  float size = JointSize();
  for (int i = 0; i < kHumanoidBoneCount; ++i) {
    auto b = static_cast<HumanoidBone>(i);
    if (b == HumanoidBone::LeftEye || b == HumanoidBone::RightEye) continue;
    Transform* bone = animator->GetBoneTransform(b);
    if (!bone) continue;
    bool hips = b == HumanoidBone::Hips;
    SceneObject* m = MakeMarker(hips && HipJointTemplate ? HipJointTemplate.Get() : JointTemplate.Get(),
                                bone->Owner()->Name(), bone, i);
    // With JointSize() at 2 and templates scaled 0.1, an ordinary marker gets 0.2 and the hips
    // 0.3; finger markers are multiplied by FingerScaleRate instead.
    float s = size;
    if (hips) s *= 1.5f;
    if (IsFingerBone(i)) s *= FingerScaleRate;
    m->GetTransform()->SetLocalScale(m->GetTransform()->LocalScale() * s);
    AppStatic::JointHandlerList.push_back(m);
    MakeIKJoint(i);
  }

  // The history starts from the pose last set, or from the pose on stage
  // when none was set.
  HumanoidPose start = AppStatic::TargetHumanPose;
  // The muscle count tells whether a pose was ever set, as an unfilled one has an empty list.
  if (start.muscles.size() != static_cast<size_t>(kHumanoidMuscleCount) && AppStatic::CharSceneObject) {
    HumanPoseHandler reader(animator, animator->GetTransform());
    start = CharManager::ReadPoseAtOrigin(AppStatic::CharSceneObject.Get(), reader);
  }
  // Starting with one entry at index 0 gives the first undo a state to return to.
  _poseHistory = {HumanoidPoseToJson(start)};
  _historyIndex = 0;
  SwitchHistoryButton();
  // Must follow the loop above: GetAllBone leaves out humanoid bones by looking through the
  // markers made there.
  if (Shown(AllBonesCheck)) GetAllBone();
  CheckIK();
}

void CustomPose::DestroyJoints() {
  if (AppStatic::JointHandlerList.empty()) return;
  Scene* scene = GetScene();
  for (auto& m : AppStatic::JointHandlerList)
    if (m) scene->Destroy(m.Get());
  // Emptied before HideCustomGizmo, which would otherwise switch markers on again that were just
  // given to Destroy.
  AppStatic::JointHandlerList = {};
  // The selection goes with the markers.
  if (PoseUI) PoseUI->HidePoseSlider();
  HideCustomGizmo();
  // Both bone references are dropped along with the markers, so no later drag or slider acts on a
  // character that has been left.
  AppStatic::TargetBoneTransform = nullptr;
  _symmetryBoneTransform = nullptr;
  _poseHistory = {};
  _historyIndex = 0;
  SwitchHistoryButton();
  // The target and bend objects belong to the old character and are destroyed; the gizmos are kept
  // for the next one and merely disabled below.
  for (IKSlot& slot : _ik) {
    for (Ref<SceneObject>* h : {&slot.target, &slot.bend})
      if (*h) scene->Destroy(h->Get());
    slot.target = slot.bend = nullptr;
  }
  _ikJointScript = nullptr;
  for (int t = 0; t < 4; ++t) SetGizmoEnabled(IKGizmo(static_cast<IKType>(t)), false);
  SetGizmoEnabled(HipGizmo(), false);
  if (IKBundler* ik = AppStatic::ActiveIKBundler.Get()) ik->CleanIK();
  InitAllBones();
}

void CustomPose::GetAllBone() {
  InitAllBones();
  // Slightly smaller than a finger marker. With FingerScaleRate at 0.5 and JointSize() at 2 the
  // factor is 0.9, against 1.0 for a finger.
  float s = (FingerScaleRate - 0.05f) * JointSize();
  for (auto& r : AppStatic::SkinnedMeshRendererList) {
    if (!r) continue;
    for (const Ref<Transform>& bone : r->Bones()) {
      if (!bone || IsHumanoidBone(bone.Get())) continue;
      // LastBone marks the bone as outside the humanoid set, such as one of hair or clothing.
      SceneObject* m = MakeMarker(JointTemplate.Get(), bone->Owner()->Name(), bone.Get(), ToInt(HumanoidBone::LastBone));
      m->GetTransform()->SetLocalScale(m->GetTransform()->LocalScale() * s);
      _allBonesJointsList.push_back(m);
    }
  }
}

void CustomPose::InitAllBones() {
  for (auto& m : _allBonesJointsList)
    if (m) GetScene()->Destroy(m.Get());
  _allBonesJointsList = {};
}

// Compares names, not pointers, so a mesh bone counts as humanoid even when the animator's
// transform of that name is a different object. Bones carrying the control rig's marker in their
// name count as well. The answer depends on the markers present, so it is incomplete before
// SetJoints has made them.
bool CustomPose::IsHumanoidBone(const Transform* bone) const {
  if (!bone) return false;
  const std::string& name = bone->Owner()->Name();
  if (name.find(VrmControlRig::kBoneMarker) != std::string::npos) return true;
  for (auto& m : AppStatic::JointHandlerList)
    if (m && m->GetTransform()->Parent() && m->GetTransform()->Parent()->Owner()->Name() == name) return true;
  return false;
}

void CustomPose::HandleJointScale() {
  if (JointTemplate) _jointbase = JointTemplate->GetTransform()->LocalScale().x;
  // Scales are set from the template's base, not multiplied onto the current ones, so moving the
  // size slider repeatedly does not compound. Base 0.1 and size 2 give 0.2; at a finger rate of
  // 0.5, fingers get 0.1 and the extra bones 0.09.
  float s = _jointbase * JointSize();
  for (auto& m : AppStatic::JointHandlerList) {
    if (!m) continue;
    JointHandler* j = m->GetComponent<JointHandler>();
    if (!j) continue;
    m->GetTransform()->SetLocalScale(Vector3(IsFingerBone(ToInt(j->BoneId)) ? s * FingerScaleRate : s));
  }
  for (auto& m : _allBonesJointsList)
    if (m) m->GetTransform()->SetLocalScale(Vector3(s * (FingerScaleRate - 0.05f)));
}

void CustomPose::ToogleAllBones() {
  // Switched before the rebuild because SetJoints reads it to decide on the extra markers. The
  // rebuild also clears the selection and restarts the pose history.
  if (AllBonesCheck) AllBonesCheck->SetActive(!AllBonesCheck->ActiveSelf());
  DestroyJoints();
  SetJoints(AppStatic::ActiveCharAnimator.Get());
}

void CustomPose::HideCustomGizmo() {
  SetGizmoEnabled(JointGizmo(), false);
  SetGizmoEnabled(HipGizmo(), false);
  // SelectJoint hides every marker but the chosen one; this brings them all back.
  for (auto& m : AppStatic::JointHandlerList)
    if (m) m->SetActive(true);
  for (auto& m : _allBonesJointsList)
    if (m) m->SetActive(true);
}

// ---------------------------------------------------------------- picking

void CustomPose::LateUpdate() {
  if (!AppStatic::JointHandlerList.empty() && Input::GetMouseButtonDown(0)) GetTappedJoint();
}

void CustomPose::GetTappedJoint() {
  // With a finger down, the interface test must use that finger's id; the mouse test covers the
  // other case.
  bool over_ui = Input::TouchCount() > 0 ? InputRoute::PointerOverUI(Input::GetTouch(0).fingerId)
                                         : InputRoute::MouseOverUI();
  if (over_ui) return;
  Camera* cam = PickCamera();
  if (!cam) return;
  Ray ray = cam->ScreenPointToRay(Input::MousePosition());
  RaycastHit hit;
  // The mask limits the ray to the Joint layer, so the character's body or props in front of a
  // marker do not block the click.
  if (!Physics::Raycast(ray, hit, 2147483648.0f, Layers::Mask({"Joint"}))) {
    GxGizmosEngine* engine = GxGizmosEngine::Get();
    // A click on empty space closes the slider box, except while the pointer is over a gizmo:
    // grabbing a handle misses the markers too and must not end the selection.
    if ((!engine || !engine->HoveredGizmo()) && PoseUI) PoseUI->HidePoseSlider();
    return;
  }
  SceneObject* obj = hit.gameObject();
  // Tested first because IK joints handle their own press and do not go through the bone
  // selection.
  if (IKJoint* ik = obj ? obj->GetComponent<IKJoint>() : nullptr) {
    ik->OnDown();
    return;
  }
  JointHandler* joint = obj ? obj->GetComponent<JointHandler>() : nullptr;
  if (!joint || !obj->CompareTag("Joint")) return;
  SelectJoint(joint);
}

void CustomPose::SelectJoint(JointHandler* joint) {
  SceneObject* obj = joint->Owner();
  Transform* bone = obj->GetTransform()->Parent();
  if (!bone) return;
  for (auto& m : AppStatic::JointHandlerList)
    if (m)
      if (JointHandler* j = m->GetComponent<JointHandler>()) j->UpdateJointTarget(m->Name() == obj->Name());

  // Cleared first, since a bone without a partner would otherwise keep mirroring onto the one
  // chosen before.
  _symmetryBoneTransform = nullptr;
  // A paired humanoid bone finds its partner through the marker with the matching id, whose parent
  // is the bone itself. When there is no such pair, the partner is sought by name among the extra
  // bones, which requires their markers to be shown.
  int partner = GetSymmetryBone(ToInt(joint->BoneId));
  if (partner != ToInt(HumanoidBone::LastBone)) {
    for (auto& m : AppStatic::JointHandlerList)
      if (m)
        if (JointHandler* j = m->GetComponent<JointHandler>(); j && ToInt(j->BoneId) == partner)
          _symmetryBoneTransform = m->GetTransform()->Parent();
  } else {
    std::vector<Transform*> bones;
    for (auto& m : _allBonesJointsList)
      if (m) bones.push_back(m->GetTransform()->Parent());
    _symmetryBoneTransform = FindPartnerByName(bone->Owner()->Name(), bones);
  }

  AppStatic::TargetBoneTransform = bone;
  if (PoseUI) {
    if (PoseUI->BoneNameText) PoseUI->BoneNameText->text = obj->Name();
    PoseUI->SyncSliderValue(bone);
    if (PoseUI->PoseHandleBox) PoseUI->PoseHandleBox->SetActive(true);
  }
  // Turns the marker to the bone's present rotation before the gizmo is attached.
  obj->GetTransform()->SetRotation(bone->Rotation());

  // The hips can be moved as well as turned, so they get the universal gizmo; other bones get
  // rotation alone.
  ObjectTransformGizmo* gizmo = joint->BoneId == HumanoidBone::Hips ? HipGizmo() : JointGizmo();
  SetGizmoEnabled(gizmo, false);
  SetGizmoEnabled(gizmo, true);
  if (gizmo) gizmo->SetTargetObject(bone->Owner());

  for (auto& m : AppStatic::JointHandlerList)
    if (m) m->SetActive(false);
  for (auto& m : _allBonesJointsList)
    if (m) m->SetActive(false);
  // Comes after the two loops because they hide the chosen marker as well.
  obj->SetActive(true);
}

// ---------------------------------------------------------------- bone gizmo drags

void CustomPose::HandleGizmoStart(Gizmo*, int) {
  // Stays up for the whole drag; HandleGizmoEnd lowers it.
  DisableIKJointFlag = true;
  JudgeAllIKEnable();
  FreezeCamera(true);
  Transform* bone = AppStatic::TargetBoneTransform.Get();
  if (bone && IsHumanoidBone(bone)) _gizmoStartPos = Input::MousePosition();
  HidePropsGizmo();
}

void CustomPose::HandleGizmoRotate(Gizmo*, int) {
  if (PoseUI) PoseUI->SyncSliderValue(AppStatic::TargetBoneTransform.Get());
  HandleMirror();
  // With FixedIKCheck shown the IK joints hold their place; otherwise they are carried along with
  // the turned bone.
  if (!Shown(FixedIKCheck)) SyncIKJointPos();
}

void CustomPose::HandleGizmoEnd(Gizmo*, int) {
  // A press that hardly moves adds no undo step. From (100, 100) to (103, 104) the distance is 5
  // and the pose is recorded; released on the same spot it is 0 and nothing is added.
  if (glm::length(Input::MousePosition() - _gizmoStartPos) >= 1.0f) AddPoseHistory();
  FreezeCamera(false);
  DisableIKJointFlag = false;
}

void CustomPose::HandleHipGizmoStart(Gizmo*, int) {
  DisableIKJointFlag = true;
  JudgeAllIKEnable();
  FreezeCamera(true);
  _gizmoStartPos = Input::MousePosition();
  HidePropsGizmo();
}

void CustomPose::HandleHipGizmoMove(Gizmo*, int) {
  if (!Shown(FixedIKCheck)) SyncIKJointPos();
  Transform* bone = AppStatic::TargetBoneTransform.Get();
  // Moving the hips carries the other bones along, so an enabled rotation gizmo is given its
  // target again.
  if (bone && GizmoEnabled(JointGizmo())) JointGizmo()->SetTargetObject(bone->Owner());
}

void CustomPose::SyncHipGizmo() {
  if (!GizmoEnabled(HipGizmo()) || !_anim) return;
  if (Transform* hips = _anim->GetBoneTransform(HumanoidBone::Hips)) HipGizmo()->SetTargetObject(hips->Owner());
}

void CustomPose::SyncGizmoPosFromOutside() {
  Transform* bone = AppStatic::TargetBoneTransform.Get();
  if (bone && GizmoEnabled(JointGizmo())) JointGizmo()->SetTargetObject(bone->Owner());
  SyncHipGizmo();
  // Runs whatever FixedIKCheck says, unlike during drags, because the pose was replaced from
  // outside.
  SyncIKJointPos();
  HidePropsGizmo();
  // The sliders follow the pose that was set (undo, redo, presets).
  if (bone && PoseUI) PoseUI->SyncSliderValue(bone);
}

// Has the parameters of a gizmo event so that it can be subscribed directly; neither argument is
// used.
void CustomPose::SyncRotateGizomoPosOnCharPosChanged(Gizmo*, int) { SyncGizmoPosFromOutside(); }

}  // namespace tv
