#pragma once
// The loop player of one character: keyframes of pose, expressions and eye
// direction played as a frame-counted loop with an easing per segment, and
// the host of a loaded VRM animation (while one is loaded the keyframe loop
// idles).
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/humanoid.h"
#include "platform/humanoid_clip.h"
#include "platform/humanoid_pose.h"
#include "platform/render/texture.h"
#include "platform/scene.h"
#include "platform/vrm/vrm_animation.h"
#include "platform/vrm/vrm_instance.h"

namespace tv {

enum class EasingType : int { LINEAR = 0, EASEIN = 1, EASEOUT = 2, EASEINOUT = 3 };

struct LoopPoseData {
  Vector3 BodyPosition{0.0f};
  Quaternion BodyRotation = Quat::Identity();
  std::vector<float> Values;
  EasingType ThisEasingType = EasingType::EASEOUT;
  std::shared_ptr<Texture2D> PoseThumbnail;  // 64 x 64, owned by the keyframe
  int FrameSteps = 8;
  std::map<ExpressionKey, float> Expressions;
  float Yaw = 0.0f;
  float Pitch = 0.0f;

  // FrameSteps as played: below 1 counts as 1.
  int Steps() const { return FrameSteps < 1 ? 1 : FrameSteps; }
};

// The easing curves, t in [0, 1].
float EaseInQuad(float t);
float EaseOutQuad(float t);
float EaseInOutQuad(float t);
// The eased fraction of `type`, clamped to [0, 1] (NaN gives 0).
float Ease(EasingType type, float t);

class LoopPose final : public Component {
public:
  std::vector<LoopPoseData> LoopPoseList;
  bool LoopFlag = false;
  int LoopCount = 0;
  int EachLoopCounter = 0;
  bool EnableExpressionFlag = true;
  Ref<VrmAnimationInstance> Vrma;
  Ref<HumanoidClipPlayer> VrmAnimationCompo;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Shows keyframe `keyInt` (keyFloat 0) or its blend towards the next one.
  void ApplyPose(int keyInt, float keyFloat);
  static void ApplyExpression(const std::map<ExpressionKey, float>& weights, VrmInstance* instance);
  static void ApplyLookAt(float yaw, float pitch, VrmInstance* instance);

  // Makes the animation current on the character and plays it; one already
  // loaded is removed first.
  void ApplyVRMA(VrmAnimationInstance* vrma, HumanoidClipPlayer* player);
  // Takes the animation off (its object is destroyed) and gives the
  // character back the pose, expressions and eyes it had before it.
  void RemoveVRMA();
  // Play resumes at the time kept by the last pause; pause keeps the time.
  void HandleVRMA(bool play);
  void ReplayVrma();
  void UpdateTime();
  // Poses the character from the animation at `seconds` and leaves it
  // paused there (play resumes from that time).
  void ScrubVRMA(float seconds);
  float PausedTime() const { return _time; }

  // Refills the working pose from the character (root at the origin).
  void GetBasePose();
  float LastAppliedValue() const { return _applyValue; }
  // The pose the keyframe application writes (filled on first use).
  const HumanoidPose& WorkingPose() const { return _targetPose; }

private:
  bool EnsureSetUp();
  void WritePose();

  Ref<Animator> _animator;
  std::unique_ptr<HumanPoseHandler> _posehandler;
  HumanoidPose _targetPose;
  Ref<VrmInstance> _vrmInstance;
  float _applyValue = 0.0f;
  std::map<ExpressionKey, float> _applyExpressions;
  float _time = 0.0f;
  bool _setUp = false;

  // The character as it stood before the VRM animation.
  struct Before {
    HumanoidPose pose;
    std::map<ExpressionKey, float> expressions;
    LookAtTargetMode lookMode = LookAtTargetMode::YawPitch;
    Ref<Transform> lookTarget;
    float yaw = 0.0f, pitch = 0.0f;
  };
  std::optional<Before> _beforeVrma;
};

}  // namespace tv
