#include "posing/loops/loop_pose.h"

namespace tv {

void LoopPose::Start() {
  _animator = GetComponent<Animator>();
  if (_animator && _animator->IsHuman()) HumanPoseHandler(_animator.Get()).GetHumanPose(_basePose);
}

}  // namespace tv
