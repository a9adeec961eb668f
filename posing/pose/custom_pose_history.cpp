// Mirroring, the left/right flip and the pose history of the posing
// controller.
#include "gizmo/sliders/gizmos/object_transform_gizmo.h"
#include "posing/hands/hand_changer.h"
#include "posing/pose/custom_pose.h"
#include "posing/pose/pose_ui.h"
#include "stage/characters/app_static.h"
#include "stage/characters/char_manager.h"
#include "stage/characters/pose_scriptable.h"

namespace tv {

// Uses the partner stored when the bone was selected and copies rotation only, so a bone's
// position is not mirrored. Without a partner, or with the mark hidden, nothing changes.
void CustomPose::HandleMirror() {
  Transform* bone = AppStatic::TargetBoneTransform.Get();
  Transform* partner = _symmetryBoneTransform.Get();
  if (!bone || !partner || !Shown(MirrorCheck)) return;
  HandleSpecificMirror(bone->LocalRotation(), partner);
}

void CustomPose::ToggleMirrorCheck() {
  if (MirrorCheck) MirrorCheck->SetActive(!MirrorCheck->ActiveSelf());
}

// The hand changer's finger takes precedence, and the animator's bone is the fallback. The result
// can still be null, so callers must test it.
Transform* CustomPose::FingerBone(int id) const {
  if (HandChanger* hands = AppStatic::HandChanger.Get())
    if (Transform* t = hands->Finger(static_cast<HumanoidBone>(id))) return t;
  Animator* a = AppStatic::ActiveCharAnimator.Get();
  return a ? a->GetBoneTransform(id) : nullptr;
}

void CustomPose::FlipHorizontalPose() {
  constexpr int kFingers = 15;
  constexpr int kPairs = 8 + kFingers;
  // Left and right bones of each pair: limbs, then fingers.
  const Ref<Transform>* limbs[2][8] = {
      {&AppStatic::LeftUpperLeg, &AppStatic::LeftLowerLeg, &AppStatic::LeftFoot, &AppStatic::LeftToes,
       &AppStatic::LeftShoulder, &AppStatic::LeftUpperArm, &AppStatic::LeftLowerArm, &AppStatic::LeftHand},
      {&AppStatic::RightUpperLeg, &AppStatic::RightLowerLeg, &AppStatic::RightFoot, &AppStatic::RightToes,
       &AppStatic::RightShoulder, &AppStatic::RightUpperArm, &AppStatic::RightLowerArm, &AppStatic::RightHand}};
  Transform* bones[2][kPairs] = {};
  // All rotations are read before any is written. Mirroring pair by pair in place would overwrite
  // the left rotation that the right bone still needs.
  Quaternion read[2][kPairs];
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < 8; ++i) bones[side][i] = limbs[side][i]->Get();
    // Counts on the fifteen right finger ids following directly after the fifteen left ones: side
    // 1 with i = 0 reads LeftThumbProximal + 15 into slot 8.
    for (int i = 0; i < kFingers; ++i)
      bones[side][8 + i] = FingerBone(ToInt(HumanoidBone::LeftThumbProximal) + side * kFingers + i);
    // Identity only fills the slot of a missing bone. It is not applied, because the loop below
    // skips a pair unless both bones exist.
    for (int i = 0; i < kPairs; ++i) read[side][i] = bones[side][i] ? bones[side][i]->LocalRotation() : Quat::Identity();
  }
  for (int i = 0; i < kPairs; ++i) {
    if (!bones[0][i] || !bones[1][i]) continue;
    HandleSpecificMirror(read[1][i], bones[0][i]);
    HandleSpecificMirror(read[0][i], bones[1][i]);
  }
  if (Animator* a = AppStatic::ActiveCharAnimator.Get()) {
    using B = HumanoidBone;
    // Bones on the body's midline have no partner, so each is mirrored onto itself: a turn about
    // local x stays, while turns about y and z change sign.
    for (B b : {B::Hips, B::Chest, B::Head, B::Jaw, B::Neck, B::Spine, B::UpperChest})
      if (Transform* t = a->GetBoneTransform(b)) HandleSpecificMirror(t->LocalRotation(), t);
  }
  // The limbs have moved, so the handles must follow before a later drag starts from their old
  // places.
  SyncIKJointPos();
  // The sliders show the flipped angles (they would write the old ones back).
  if (Transform* bone = AppStatic::TargetBoneTransform.Get())
    if (PoseUI) PoseUI->SyncSliderValue(bone);
  AddPoseHistory();
}

void CustomPose::AddPoseHistory() {
  // Only posing mode keeps a history, and only of humanoid bones.
  if (AppStatic::JointHandlerList.empty()) return;
  Transform* bone = AppStatic::TargetBoneTransform.Get();
  if (bone && !IsHumanoidBone(bone)) return;
  Animator* a = AppStatic::ActiveCharAnimator.Get();
  SceneObject* root = AppStatic::CharSceneObject.Get();
  if (!a || !a->IsHuman() || !root) return;
  // The handler is rebuilt for each entry, so it belongs to the animator that is active now and
  // not to an earlier character.
  _posehandler = std::make_unique<HumanPoseHandler>(a, a->GetTransform());
  _tmpPose = CharManager::ReadPoseAtOrigin(root, *_posehandler);
  // A new edit after an undo drops the entries that could still be redone. With 5 entries and
  // index 2 the list shrinks to 3, the push makes it 4 and the index becomes 3.
  if (_historyIndex + 1 < static_cast<int>(_poseHistory.size()))
    _poseHistory.resize(static_cast<size_t>(_historyIndex + 1));
  _poseHistory.push_back(HumanoidPoseToJson(_tmpPose));
  _historyIndex = static_cast<int>(_poseHistory.size()) - 1;
  SwitchHistoryButton();
}

void CustomPose::Undo() {
  if (_historyIndex <= 0) return;
  // The index moves first because ApplyPoseFromHistory reads the entry it points at. Entry 0 is
  // the oldest pose and cannot be undone.
  --_historyIndex;
  ApplyPoseFromHistory();
  SwitchHistoryButton();
}

void CustomPose::Redo() {
  // The size is cast to int before subtracting, so an empty history gives -1 and returns here
  // instead of wrapping to a huge unsigned value.
  if (_historyIndex >= static_cast<int>(_poseHistory.size()) - 1) return;
  ++_historyIndex;
  ApplyPoseFromHistory();
  SwitchHistoryButton();
}

void CustomPose::ApplyPoseFromHistory() {
  if (_poseHistory.empty() || _historyIndex < 0 || _historyIndex >= static_cast<int>(_poseHistory.size())) return;
  bool mirror = Shown(MirrorCheck);
  // While the mark is hidden HandleMirror returns early, so syncing the sliders below cannot copy
  // the selected bone over its partner in the restored pose. The user's setting comes back
  // afterwards.
  if (MirrorCheck) MirrorCheck->SetActive(false);
  if (std::optional<HumanoidPose> pose = ParsePoseText(_poseHistory[static_cast<size_t>(_historyIndex)], "history"))
    if (CharManager* cm = AppStatic::CharManager.Get()) cm->SetPose(*pose);
  if (Transform* bone = AppStatic::TargetBoneTransform.Get()) {
    ObjectTransformGizmo* g = JointGizmo();
    if (g && g->Gizmo()->IsEnabled()) g->SetTargetObject(bone->Owner());
    if (PoseUI) PoseUI->SyncSliderValue(bone);
  }
  if (MirrorCheck) MirrorCheck->SetActive(mirror);
  SyncIKJointPos();
}

void CustomPose::SwitchHistoryButton() {
  bool any = !_poseHistory.empty();
  // With 3 entries, index 1 shows both buttons, index 2 only undo and index 0 only redo.
  if (UndoButton) UndoButton->SetActive(any && _historyIndex > 0);
  if (RedoButton) RedoButton->SetActive(any && _historyIndex < static_cast<int>(_poseHistory.size()) - 1);
}

}  // namespace tv
