// The debug component writes its stored pose onto its animator at start.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/humanoid_test_rig.h"
#include "platform/log.h"
#include "posing/pose/char_pose_debugger.h"

using namespace tv;

namespace {

// The first half round-trips a pose through its JSON text and the rig's bones, and the second
// gives the component text it has to refuse.
TEST(CharPoseDebugger, WritesThePoseAtStartAndRefusesBadText) {
  Log::SetQuiet(true);
  Scene scene;
  SceneObject* rig = BuildTestHumanoid(scene);
  auto* a = rig->GetComponent<Animator>();
  HumanoidPose pose = HumanoidPose::Rest();
  // Values stay within 0.2 of zero and differ from muscle to muscle, so a pose written in the
  // wrong order would not read back equal.
  for (size_t i = 0; i < pose.muscles.size(); ++i) pose.muscles[i] = 0.2f * std::cos(static_cast<float>(i));
  auto* debug = rig->AddComponent<CharPoseDebugger>();
  debug->ThisAnimator = a;
  debug->ThisPoseScriptable.Pose = HumanoidPoseToJson(pose);
  scene.RunCreation();
  scene.RunStart();
  HumanoidPose read;
  HumanPoseHandler(a).GetHumanPose(read);
  for (size_t i = 0; i < pose.muscles.size(); ++i) EXPECT_NEAR(read.muscles[i], pose.muscles[i], 1e-4) << i;

  Scene other;
  SceneObject* rig2 = BuildTestHumanoid(other);
  // Taken before start, so the exact comparison below shows that a refused pose leaves this bone
  // unmoved.
  Quaternion before = rig2->GetComponent<Animator>()->GetBoneTransform(HumanoidBone::LeftUpperArm)->LocalRotation();
  auto* bad = rig2->AddComponent<CharPoseDebugger>();
  bad->ThisAnimator = rig2->GetComponent<Animator>();
  // This is well-formed JSON with a number for bodyPosition, so the refusal has to come from the
  // content rather than from a syntax error.
  bad->ThisPoseScriptable.Pose = "{\"bodyPosition\":1}";
  other.RunCreation();
  other.RunStart();
  EXPECT_EQ(rig2->GetComponent<Animator>()->GetBoneTransform(HumanoidBone::LeftUpperArm)->LocalRotation(), before);
  EXPECT_TRUE(Log::Contains("Pose refused (Debug pose)"));
}

}  // namespace
