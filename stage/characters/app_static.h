#pragma once
// The app's static hub: one field per handler of the scene, the active
// character's state and the posing state. Never instantiated.
//
// Each handler writes its own field in its creation step (Awake); every
// creation step runs before any start step, so later code may rely on the
// fields of the handlers that are in the scene.
#include <string>
#include <vector>

#include "platform/humanoid.h"
#include "platform/humanoid_pose.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace tv {

class Animator;
class SkinnedMeshRenderer;
class VrmInstance;

class CharManager;
class MainCameraHandler;
class ChangeCharacter;
class BackgroundChange;
class PanelSwitcher;
class EmoteHandler;
class MaterialHandler;
class EyePosHandler;
class FavoritePoseHandler;
class HandChanger;
class CustomBg;
class PropsHandler;
class PoseShare;
class EffectHandler;
class QualityHandler;
class CharViewListHandler;
class TransparentShadowHandler;
class LoopPoseHandler;
class FavoritePostEffects;
class CustomPose;
class LoopPose;
class FacePerFrame;
class IKBundler;

class AppStatic {
public:
  AppStatic() = delete;

  // Handlers, in declaration order.
  static inline Ref<tv::CharManager> CharManager;
  static inline Ref<tv::MainCameraHandler> MainCameraHandler;
  static inline Ref<tv::ChangeCharacter> ChangeCharacter;
  static inline Ref<tv::BackgroundChange> BackgroundChange;
  static inline Ref<tv::PanelSwitcher> PanelSwitcher;
  static inline Ref<tv::EmoteHandler> EmoteHandler;
  static inline Ref<tv::MaterialHandler> MaterialHandler;
  static inline Ref<tv::EyePosHandler> EyePosHandler;
  static inline Ref<tv::FavoritePoseHandler> FavoritePoseHandler;
  static inline Ref<tv::HandChanger> HandChanger;
  static inline Ref<tv::CustomBg> CustomBg;
  static inline Ref<tv::PropsHandler> PropsHandler;
  static inline Ref<tv::PoseShare> PoseShare;
  static inline Ref<tv::EffectHandler> EffectHandler;
  static inline Ref<tv::QualityHandler> QualityHandler;
  static inline Ref<tv::CharViewListHandler> CharViewListHandler;
  static inline Ref<tv::TransparentShadowHandler> TransparentShadowHandler;
  static inline Ref<tv::LoopPoseHandler> LoopPoseHandler;
  static inline Ref<tv::FavoritePostEffects> FavoritePostEffects;
  static inline Ref<tv::CustomPose> CustomPose;

  // Posing and active-character state.
  // Joint markers while custom pose mode is open; empty means none exist.
  static inline std::vector<Ref<SceneObject>> JointHandlerList;
  static inline Ref<Transform> TargetBoneTransform;
  static inline HumanoidPose TargetHumanPose;
  static inline int ActiveCharIndex = 0;
  static inline Ref<Animator> ActiveCharAnimator;
  static inline Ref<SceneObject> CharSceneObject;
  static inline Ref<LoopPose> ActiveLoopPose;
  static inline Ref<tv::FacePerFrame> FacePerFrame;
  static inline bool IsDefaultSkybox = true;
  static inline Ref<VrmInstance> TargetVrmInstance;
  static inline Ref<IKBundler> ActiveIKBundler;
  static inline Ref<Transform> HeadTransform;
  static inline Ref<Transform> CharCenterTransform;
  static inline bool UsingVrmrFlag = false;
  static inline const std::string VRM_PATH = "VRM_PATH";
  static inline std::vector<Ref<SkinnedMeshRenderer>> SkinnedMeshRendererList;
  static inline std::vector<Ref<SkinnedMeshRenderer>> WithBlendShapeSkinnedMeshRendererList;
  static inline const std::string AppHashTag = "#Tolvane #tolvane";

  // Limb bones of the active character (SetSymmetryHumanBones).
  static inline Ref<Transform> LeftUpperLeg, LeftLowerLeg, LeftFoot, LeftToes;
  static inline Ref<Transform> LeftShoulder, LeftUpperArm, LeftLowerArm, LeftHand;
  static inline Ref<Transform> RightUpperLeg, RightLowerLeg, RightFoot, RightToes;
  static inline Ref<Transform> RightShoulder, RightUpperArm, RightLowerArm, RightHand;

  static inline const Color32 WhiteColor{255, 255, 255, 255};
  static inline const Color32 GreyColor{100, 100, 100, 255};

  // Fills the sixteen limb-bone fields from ActiveCharAnimator; a bone the
  // avatar lacks (or no animator) gives an empty field.
  static void SetSymmetryHumanBones();

  // Back to the initial values (a new scene, tests).
  static void Reset();
};

}  // namespace tv
