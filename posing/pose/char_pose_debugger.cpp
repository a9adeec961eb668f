/*
 * Writes the stored pose once at start, doing nothing without a human animator or readable text.
 */
#include "posing/pose/char_pose_debugger.h"

namespace tv {

void CharPoseDebugger::Start() {
  Animator* a = ThisAnimator.Get();
  if (!a || !a->IsHuman()) return;
  std::optional<HumanoidPose> pose = ParsePoseText(ThisPoseScriptable.Pose, "Debug pose");
  if (!pose) return;
  HumanPoseHandler(a).SetHumanPose(*pose);
}

}  // namespace tv
