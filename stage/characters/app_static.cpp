/*
 * Fills and clears the shared static state that handlers use to reach each other and the active
 * character. The limb-bone fields are derived from ActiveCharAnimator, so they must be filled
 * again whenever that animator changes; Reset relies on the same method to empty them.
 */
#include "stage/characters/app_static.h"

#include "platform/render/renderer.h"

namespace tv {

void AppStatic::SetSymmetryHumanBones() {
  Animator* a = ActiveCharAnimator.Get();
  // Every field is assigned on each call, even without an animator, so no bone of the previous
  // character lingers.
  auto bone = [a](HumanoidBone b) -> Ref<Transform> { return a ? a->GetBoneTransform(b) : nullptr; };
  LeftUpperLeg = bone(HumanoidBone::LeftUpperLeg);
  LeftLowerLeg = bone(HumanoidBone::LeftLowerLeg);
  LeftFoot = bone(HumanoidBone::LeftFoot);
  LeftToes = bone(HumanoidBone::LeftToes);
  LeftShoulder = bone(HumanoidBone::LeftShoulder);
  LeftUpperArm = bone(HumanoidBone::LeftUpperArm);
  LeftLowerArm = bone(HumanoidBone::LeftLowerArm);
  LeftHand = bone(HumanoidBone::LeftHand);
  RightUpperLeg = bone(HumanoidBone::RightUpperLeg);
  RightLowerLeg = bone(HumanoidBone::RightLowerLeg);
  RightFoot = bone(HumanoidBone::RightFoot);
  RightToes = bone(HumanoidBone::RightToes);
  RightShoulder = bone(HumanoidBone::RightShoulder);
  RightUpperArm = bone(HumanoidBone::RightUpperArm);
  RightLowerArm = bone(HumanoidBone::RightLowerArm);
  RightHand = bone(HumanoidBone::RightHand);
}

// Statics outlive a scene, so a mutable field added to the class needs a line here too, or its old
// value carries over.
void AppStatic::Reset() {
  CharManager.Reset();
  MainCameraHandler.Reset();
  ChangeCharacter.Reset();
  BackgroundChange.Reset();
  PanelSwitcher.Reset();
  EmoteHandler.Reset();
  MaterialHandler.Reset();
  EyePosHandler.Reset();
  FavoritePoseHandler.Reset();
  HandChanger.Reset();
  CustomBg.Reset();
  PropsHandler.Reset();
  PoseShare.Reset();
  EffectHandler.Reset();
  QualityHandler.Reset();
  CharViewListHandler.Reset();
  TransparentShadowHandler.Reset();
  LoopPoseHandler.Reset();
  FavoritePostEffects.Reset();
  CustomPose.Reset();

  JointHandlerList = {};
  TargetBoneTransform.Reset();
  TargetHumanPose = HumanoidPose{};
  ActiveCharIndex = 0;
  ActiveCharAnimator.Reset();
  CharSceneObject.Reset();
  ActiveLoopPose.Reset();
  FacePerFrame.Reset();
  IsDefaultSkybox = true;
  TargetVrmInstance.Reset();
  ActiveIKBundler.Reset();
  HeadTransform.Reset();
  CharCenterTransform.Reset();
  UsingVrmrFlag = false;
  SkinnedMeshRendererList = {};
  WithBlendShapeSkinnedMeshRendererList = {};
  ActiveCharAnimator.Reset();
  // Must follow the reset of ActiveCharAnimator: with no animator it empties all the bones, while
  // before it the old character's bones would be filled in again.
  SetSymmetryHumanBones();
}

}  // namespace tv
