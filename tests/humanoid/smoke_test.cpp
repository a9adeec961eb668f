/*
 * Builds the test humanoid and checks that its untouched pose reads as zero muscles and a body
 * height of 1.
 */
#include <gtest/gtest.h>
#include "platform/humanoid_test_rig.h"
using namespace tv;
TEST(Smoke, Build) {
  Scene scene;
  SceneObject* root = BuildTestHumanoid(scene);
  auto* anim = root->GetComponent<Animator>();
  ASSERT_TRUE(anim->IsHuman());
  HumanPoseHandler h(anim);
  HumanoidPose p;
  h.GetHumanPose(p);
  for (float m : p.muscles) EXPECT_NEAR(m, 0, 1e-5);
  EXPECT_NEAR(p.bodyPosition.y, 1, 1e-5);
}
