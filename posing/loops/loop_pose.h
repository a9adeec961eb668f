#pragma once
// The loop player of one character (as far as the stage needs it): its
// animator, the base pose captured at start, keyframes and the expression
// flag the loop panel shows.
#include <vector>

#include "platform/humanoid.h"
#include "platform/humanoid_pose.h"
#include "platform/scene.h"

namespace tv {

struct LoopKeyframe {
  HumanoidPose pose;
  int frameCount = 30;
};

class LoopPose final : public Component {
public:
  std::vector<LoopKeyframe> Keyframes;
  bool UseExpression = false;
  bool IsPlaying = false;

  void Start() override;
  const HumanoidPose& BasePose() const { return _basePose; }
  Animator* TargetAnimator() const { return _animator.Get(); }

private:
  Ref<Animator> _animator;
  HumanoidPose _basePose;
};

}  // namespace tv
