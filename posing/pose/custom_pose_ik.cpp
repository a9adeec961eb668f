// The IK handles of posing mode: where they are made and re-placed, the
// check marks that show them and their move gizmos, their drags with the
// mirroring of the dragged limb, and the look-at-camera step.
#include <array>

#include "gizmo/runtime/core/gx_gizmos_engine.h"
#include "gizmo/sliders/gizmos/object_transform_gizmo.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/render/camera.h"
#include "posing/ik/ik_bundler.h"
#include "posing/pose/custom_pose.h"
#include "posing/props/props_handler.h"
#include "stage/characters/app_static.h"
#include "stage/shell/main_camera_handler.h"

namespace tv {

namespace {

using B = HumanoidBone;

// The loops cast 0 to 3 to IKType, so the four limb types must hold those values and LOOK_AT must
// stay outside them.
constexpr int kLimbs = 4;

IKBundler* Bundle() { return AppStatic::ActiveIKBundler.Get(); }

// Returns null without a bundler and also for LOOK_AT, which has its own solver type. Callers use
// that null to skip limb work.
TwoBoneIK* Solver(IKType t) {
  IKBundler* ik = Bundle();
  if (!ik) return nullptr;
  switch (t) {
    case IKType::LEFT_HAND: return ik->LeftHandIK.Get();
    case IKType::RIGHT_HAND: return ik->RightHandIK.Get();
    case IKType::LEFT_FOOT: return ik->LeftFootIK.Get();
    case IKType::RIGHT_FOOT: return ik->RightFootIK.Get();
    case IKType::LOOK_AT: break;
  }
  return nullptr;
}

LookAtSolver* LookAt() {
  IKBundler* ik = Bundle();
  return ik ? ik->LookAt.Get() : nullptr;
}

bool IsArm(IKType t) { return t == IKType::LEFT_HAND || t == IKType::RIGHT_HAND; }
bool IsLeft(IKType t) { return t == IKType::LEFT_HAND || t == IKType::LEFT_FOOT; }

IKType OtherSide(IKType t) {
  switch (t) {
    case IKType::LEFT_HAND: return IKType::RIGHT_HAND;
    case IKType::RIGHT_HAND: return IKType::LEFT_HAND;
    case IKType::LEFT_FOOT: return IKType::RIGHT_FOOT;
    case IKType::RIGHT_FOOT: return IKType::LEFT_FOOT;
    case IKType::LOOK_AT: break;
  }
  return t;
}

// The limb's bones in mirroring order: arms shoulder, lower arm, upper arm,
// hand; legs lower leg, upper leg, foot, toes.
std::array<Transform*, 4> Chain(IKType t) {
  // LOOK_AT counts as neither arm nor left and would yield the right leg, so callers must sort it
  // out beforehand.
  bool left = IsLeft(t);
  if (IsArm(t))
    return left ? std::array<Transform*, 4>{AppStatic::LeftShoulder.Get(), AppStatic::LeftLowerArm.Get(),
                                            AppStatic::LeftUpperArm.Get(), AppStatic::LeftHand.Get()}
                : std::array<Transform*, 4>{AppStatic::RightShoulder.Get(), AppStatic::RightLowerArm.Get(),
                                            AppStatic::RightUpperArm.Get(), AppStatic::RightHand.Get()};
  return left ? std::array<Transform*, 4>{AppStatic::LeftLowerLeg.Get(), AppStatic::LeftUpperLeg.Get(),
                                          AppStatic::LeftFoot.Get(), AppStatic::LeftToes.Get()}
              : std::array<Transform*, 4>{AppStatic::RightLowerLeg.Get(), AppStatic::RightUpperLeg.Get(),
                                          AppStatic::RightFoot.Get(), AppStatic::RightToes.Get()};
}

// The arm chain ends in the hand at index 3. The leg chain has the toes there, so its end bone is
// the foot at index 2.
Transform* EndBone(IKType t) { return Chain(t)[3 - (IsArm(t) ? 0 : 1)]; }
Transform* MiddleBone(IKType t) { return Chain(t)[IsArm(t) ? 1 : 0]; }

// Falls back to world +Z when there is no hips transform, so bend goals still get a usable
// direction.
Vector3 HipsForward() {
  Transform* hips = AppStatic::CharCenterTransform.Get();
  return hips ? hips->Forward() : Vector3(0, 0, 1);
}

Transform* HeadBone() {
  IKBundler* ik = Bundle();
  Transform* head = ik ? ik->Head() : nullptr;
  return head ? head : AppStatic::HeadTransform.Get();
}

void SetPref(const char* key, bool on) {
  Prefs::SetInt(key, on ? 1 : 0);
  Prefs::Save();
}

}  // namespace

// ---------------------------------------------------------------- making and placing

void CustomPose::MakeIKJoint(int boneId) {
  struct Row {
    B bone;
    IKType type;
    bool target;
  };
  // Maps a bone to its limb and to the handle it gets: true makes the solver's target, false its
  // bend goal. LeftLowerLeg, for example, gets the bend goal of the left foot's solver. Bones not
  // listed get no handle.
  static constexpr Row kRows[] = {
      {B::LeftLowerLeg, IKType::LEFT_FOOT, false},  {B::RightLowerLeg, IKType::RIGHT_FOOT, false},
      {B::LeftFoot, IKType::LEFT_FOOT, true},       {B::RightFoot, IKType::RIGHT_FOOT, true},
      {B::Head, IKType::LOOK_AT, true},             {B::LeftLowerArm, IKType::LEFT_HAND, false},
      {B::RightLowerArm, IKType::RIGHT_HAND, false}, {B::LeftHand, IKType::LEFT_HAND, true},
      {B::RightHand, IKType::RIGHT_HAND, true}};
  const Row* row = nullptr;
  for (const Row& r : kRows)
    if (ToInt(r.bone) == boneId) row = &r;
  if (!row || AppStatic::JointHandlerList.empty()) return;
  // The handle is placed and named after the last marker in the list, so this must run right after
  // the marker of this same bone was added.
  Transform* marker = AppStatic::JointHandlerList.back()->GetTransform();
  IKSlot& slot = _ik[static_cast<int>(row->type)];
  const std::string bone = marker->Owner()->Name();

  if (row->type == IKType::LOOK_AT) {
    LookAtSolver* look = LookAt();
    if (!look) return;
    SceneObject* h = MakeIKHandle(IKJointLookAtTemplate.Get(), bone + " LookAt", marker, row->type);
    look->target = h->GetTransform();
    // The slot must be filled before SyncLookAt, which finds the handle there and returns if it is
    // empty.
    slot.target = h;
    SyncLookAt();
    h->GetTransform()->SetLocalScale(0.6f * _ikScale);
    return;
  }
  TwoBoneIK* solver = Solver(row->type);
  if (!solver) return;
  if (row->target) {
    SceneObject* h = MakeIKHandle(IKJointTemplate.Get(), bone + " IK", marker, row->type);
    solver->target = h->GetTransform();
    slot.target = h;
    // The handle has no parent by now, so this also clears the world rotation it inherited from
    // the marker.
    h->GetTransform()->SetLocalRotation(Quat::Identity());
    h->GetTransform()->SetLocalScale(_ikScale);
    // A gizmo that already exists is pointed at the new handle, since its former target may belong
    // to an earlier posing session.
    if (slot.gizmo) slot.gizmo->SetTargetObject(h);
  } else {
    SceneObject* h = MakeIKHandle(IKJointSmallTemplate.Get(), bone + " Bend", marker, row->type);
    solver->bendGoal = h->GetTransform();
    // PlaceBendGoal looks the handle up in the slot, so this has to come first.
    slot.bend = h;
    PlaceBendGoal(row->type);
    // Bend goals are smaller than targets: the initial scale of 0.2 gives 0.12 on each axis.
    h->GetTransform()->SetLocalScale(0.6f * _ikScale);
  }
}

// A clone of the template at the marker's place, free of the character.
SceneObject* CustomPose::MakeIKHandle(SceneObject* tmpl, const std::string& name, Transform* marker, IKType type) {
  Scene* scene = GetScene();
  SceneObject* h = tmpl ? scene->Instantiate(tmpl, marker) : scene->CreateObject(name, marker);
  h->SetName(name);
  h->SetActive(true);
  // Zeroed while still a child of the marker, which puts the handle on the bone. Detaching then
  // keeps that world place; in the reverse order the handle would land at the world origin.
  h->GetTransform()->SetLocalPosition(Vector3(0.0f));
  h->GetTransform()->SetParent(nullptr, true);
  IKJoint* j = h->GetComponent<IKJoint>();
  if (!j) j = h->AddComponent<IKJoint>();
  // Without a collider from the template the handle could not be picked, so it gets a sphere on
  // the "Joint" layer. If that layer name is unknown the object keeps its layer.
  if (!h->GetComponent<Collider>()) {
    h->AddComponent<SphereCollider>();
    if (int layer = Layers::NameToLayer("Joint"); layer >= 0) h->SetLayer(layer);
  }
  j->ThisIKType = type;
  _ikJointScript = j;
  return h;
}

// Knees 0.2 in front of the hips' facing; elbows 0.1 behind it and back
// toward the shoulder.
void CustomPose::PlaceBendGoal(IKType type) {
  SceneObject* h = _ik[static_cast<int>(type)].bend.Get();
  Transform* middle = MiddleBone(type);
  if (!h || !middle) return;
  Vector3 p = middle->Position();
  if (IsArm(type)) {
    Transform* hand = EndBone(type);
    Vector3 heading = hand ? hand->Position() - p : Vector3(0.0f);
    float len = glm::length(heading);
    // With the elbow at the origin, the hips facing +Z and the hand toward +X, the goal lands at
    // (-0.1, 0, -0.1). The length test avoids dividing by zero when hand and elbow coincide.
    p += 0.1f * (-HipsForward() - (len > 0.0f ? heading / len : Vector3(0.0f)));
  } else {
    p += 0.2f * HipsForward();
  }
  h->GetTransform()->SetPositionAndRotation(p, Quat::Identity());
}

void CustomPose::SyncIKJointPos() {
  if (AppStatic::JointHandlerList.empty()) return;
  // The solvers go off before the handles move, so they cannot pull the limbs away from the pose
  // just set. While fixed IK is shown they are left as they are.
  if (!Shown(FixedIKCheck)) DisableIK();
  SyncIKPosHandR();
  SyncIKPosHandL();
  SyncIKPosFootR();
  SyncIKPosFootL();
  SyncLookAt();
}

// The handle is brought to the limb, not the limb to the handle, so the next drag starts from the
// current pose. The gizmo is retargeted last to pick up the handle's new place.
void CustomPose::SyncIKPos(IKType type) {
  if (!Solver(type)) return;
  IKSlot& slot = _ik[static_cast<int>(type)];
  if (SceneObject* h = slot.target.Get())
    if (Transform* end = EndBone(type)) h->GetTransform()->SetPosition(end->Position());
  PlaceBendGoal(type);
  if (slot.target && slot.gizmo) slot.gizmo->SetTargetObject(slot.target.Get());
}

void CustomPose::SyncLookAt() {
  SceneObject* h = _ik[static_cast<int>(IKType::LOOK_AT)].target.Get();
  Transform* head = HeadBone();
  if (!LookAt() || !h || !head) return;
  // Half a unit in front of the face, so the handle agrees with the direction the head already
  // has.
  h->GetTransform()->SetPositionAndRotation(head->Position() + 0.5f * head->Forward(), Quat::Identity());
}

// ---------------------------------------------------------------- check marks

void CustomPose::CheckIK() {
  bool ik = Shown(IKCheck);
  if (LookAtCameraButton) LookAtCameraButton->SetInteractable(ik);
  for (int t = 0; t < kLimbs; ++t) {
    auto type = static_cast<IKType>(t);
    if (!Solver(type)) continue;
    IKSlot& slot = _ik[t];
    // A move gizmo needs the handles shown, its own mark shown and an existing target handle.
    SetGizmoEnabled(IKGizmo(type), ik && Shown(IKGizmoCheck) && slot.target);
    for (Ref<SceneObject>* h : {&slot.target, &slot.bend})
      if (*h) (*h)->SetActive(ik);
  }
  if (SceneObject* look = _ik[static_cast<int>(IKType::LOOK_AT)].target.Get()) look->SetActive(ik);
}

// Hiding the handles also clears the gizmo and fixed marks, but the remembered gizmo choice stays
// and returns on the next show. The fixed mark does not come back. Only marks change here; callers
// run CheckIK to apply them.
void CustomPose::HandleIKCheck(bool active) {
  if (IKCheck) IKCheck->SetActive(active);
  if (active) {
    if (IKGizmoCheck) IKGizmoCheck->SetActive(_prev_ik_gizmo_active);
  } else {
    if (IKGizmoCheck) IKGizmoCheck->SetActive(false);
    if (FixedIKCheck) FixedIKCheck->SetActive(false);
  }
  SetPref(IK_CHECK_UI_KEY, active);
}

void CustomPose::ToggleIKCheck() {
  if (!IKCheck || !IKGizmoCheck) return;
  HandleIKCheck(!Shown(IKCheck));
  CheckIK();
}

void CustomPose::ToggleIKGizmoCheck() {
  if (!IKGizmoCheck) return;
  bool on = !IKGizmoCheck->ActiveSelf();
  IKGizmoCheck->SetActive(on);
  // Must be set before HandleIKCheck, which restores the gizmo mark from this field and would
  // otherwise switch it off again.
  _prev_ik_gizmo_active = on;
  SetPref(IK_GIZMO_UI_KEY, on);
  if (on && !Shown(IKCheck)) HandleIKCheck(true);
  CheckIK();
  // Runs after CheckIK because HandleIKGizmoUpdate skips gizmos that are not enabled yet.
  if (on) HandleIKGizmoUpdate();
}

void CustomPose::ToggleFixedIKCheck() {
  if (FixedIKCheck) FixedIKCheck->SetActive(!FixedIKCheck->ActiveSelf());
}

void CustomPose::RestoreIKChecks() {
  // Restored first because the gizmo mark below depends on it. With handles stored as 0 and gizmos
  // as 1, the gizmo mark stays hidden but is remembered, and the next ToggleIKCheck shows both.
  if (Prefs::HasKey(IK_CHECK_UI_KEY) && IKCheck) IKCheck->SetActive(Prefs::GetInt(IK_CHECK_UI_KEY) == 1);
  if (Prefs::HasKey(IK_GIZMO_UI_KEY)) {
    _prev_ik_gizmo_active = Prefs::GetInt(IK_GIZMO_UI_KEY) == 1;
    if (IKGizmoCheck) IKGizmoCheck->SetActive(Shown(IKCheck) && _prev_ik_gizmo_active);
  }
}

void CustomPose::DisableIK() {
  if (IKBundler* ik = Bundle()) ik->HandleIKStatus(false);
}

void CustomPose::JudgeAllIKEnable() {
  if (IKBundler* ik = Bundle()) ik->HandleIKStatus(Shown(FixedIKCheck));
}

// ---------------------------------------------------------------- drags

void CustomPose::HandleIKGizmoUpdate() {
  for (int t = 0; t < kLimbs; ++t) {
    ObjectTransformGizmo* g = IKGizmo(static_cast<IKType>(t));
    if (GizmoEnabled(g) && _ik[t].target) g->SetTargetObject(_ik[t].target.Get());
  }
  // The solvers may have moved the selected bone as well, so its rotation gizmo is re-placed with
  // the others.
  Transform* bone = AppStatic::TargetBoneTransform.Get();
  if (bone && GizmoEnabled(JointGizmo())) JointGizmo()->SetTargetObject(bone->Owner());
}

void CustomPose::StartIKFromGizmo(IKType type) {
  // Set only for gizmo drags; a touch drag enters through StartIK directly. HandleIKGizmoEnd
  // clears it.
  DisableIKJointFlag = true;
  StartIK(type);
}

void CustomPose::StartIK(IKType type) {
  if (!Bundle()) return;
  FreezeCamera(true);
  // HandleIKGizmoEnd needs the start position to tell a drag from a tap, and the type to know
  // which solver to finish.
  _gizmoStartPos = Input::MousePosition();
  _ikDragType = type;
  if (type == IKType::LOOK_AT) {
    if (LookAtSolver* look = LookAt()) {
      look->SetEnabled(true);
      // The target is linked again because WaitAndEndLookAtIKCamera leaves it null.
      if (SceneObject* h = _ik[static_cast<int>(type)].target.Get()) look->target = h->GetTransform();
    }
  } else if (TwoBoneIK* solver = Solver(type)) {
    solver->SetEnabled(true);
  }
  if (PropsHandler* p = AppStatic::PropsHandler.Get()) p->HideGizmo();
}

void CustomPose::UpdateIK(IKType type) {
  if (type == IKType::LOOK_AT) {
    HandleIKUpdateLookAt();
    return;
  }
  HandleIKGizmoUpdate();
  if (!Shown(MirrorCheck)) return;
  // Both chains list their bones in the same order, so equal indices are left and right partners.
  // Missing bones are skipped.
  std::array<Transform*, 4> from = Chain(type), to = Chain(OtherSide(type));
  for (size_t i = 0; i < from.size(); ++i)
    if (from[i] && to[i]) HandleSpecificMirror(from[i]->LocalRotation(), to[i]);
  // The mirrored limb moved without its own solver, so its handles are brought after it.
  SyncIKPos(OtherSide(type));
}

void CustomPose::HandleIKUpdateLookAt() {
  HandleIKGizmoUpdate();
  // Turning the upper body carries the arms along, so the hand handles follow. With fixed IK they
  // must stay put, as they are what pins the hands.
  if (!Shown(FixedIKCheck)) {
    SyncIKPosHandL();
    SyncIKPosHandR();
  }
}

void CustomPose::HandleIKGizmoEnd(Gizmo*, int) {
  DisableIKJointFlag = false;
  // The limb takes the handle's last place before the solvers go off.
  if (TwoBoneIK* solver = Solver(_ikDragType); solver && solver->Enabled()) {
    solver->Solve();
    UpdateIK(_ikDragType);
  }
  DisableIK();
  FreezeCamera(false);
  // Less than one unit of pointer travel counts as a tap and leaves no history entry: moving by
  // (0.6, 0.6) is about 0.85 and is ignored, while (1, 0) is recorded.
  if (glm::length(Input::MousePosition() - _gizmoStartPos) >= 1.0f) AddPoseHistory();
}

// ---------------------------------------------------------------- look at the camera

void CustomPose::LookAtIKToCamera() {
  LookAtSolver* look = LookAt();
  Camera* camera = PickCamera();
  if (!look || !camera) return;
  look->SetEnabled(true);
  // Hands and feet must hold their places while the spine turns. Bundle() cannot be null here,
  // since LookAt() found its solver through it.
  if (Shown(FixedIKCheck)) Bundle()->HandleIKStatus(true);
  look->target = camera->GetTransform();
  StartRoutine(WaitAndEndLookAtIKCamera());
}

Routine CustomPose::WaitAndEndLookAtIKCamera() {
  // The solver gets the rest of this frame to turn the head toward the camera; clearing the target
  // earlier would leave the pose unchanged.
  co_await EndOfFrame{};
  // Fetched again after the wait, because the character may have changed or gone in the meantime.
  if (LookAtSolver* look = LookAt()) look->target = nullptr;
  DisableIK();
  // The handles are moved to the new pose only once the solvers are off, and the pose is recorded
  // last so that the entry holds the finished turn.
  SyncIKJointPos();
  if (Shown(FixedIKCheck)) SyncLookAt();
  AddPoseHistory();
}

}  // namespace tv
