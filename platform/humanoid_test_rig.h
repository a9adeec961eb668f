#pragma once
// A synthetic humanoid for tests: a full skeleton of scene objects standing
// in T-pose (hips 1 m up, facing +Z, arms and fingers along +-X, legs down)
// with an Animator whose avatar is built from it.
#include <string>

#include "platform/humanoid.h"
#include "platform/scene.h"

namespace tv {

struct TestHumanoidOptions {
  // Optional bones to leave out.
  bool chest = true;
  bool upper_chest = true;
  bool neck = true;
  bool shoulders = true;
  bool toes = true;
  bool eyes = true;
  bool jaw = true;
  bool fingers = true;
  // Every bone gets its own arbitrary rest rotation (the T-pose positions
  // stay), as imported rigs have; otherwise every rest rotation is the
  // identity, as in a normalized VRM rig.
  bool skewed_frames = false;
  // A non-humanoid node between the root and the hips, and one under the
  // head with a child of its own (as hair bones are).
  bool extra_nodes = true;
  // Overall size factor (1: hips at 1 m).
  float scale = 1.0f;
};

// The rig's T-pose position of `bone` relative to the root (before the
// size factor), also for bones a rig leaves out.
Vector3 TestHumanoidRestPosition(HumanoidBone bone);

// Builds the rig as a new root object named `name` at the origin and returns
// it; its Animator is built. Bone nodes are named after their bones.
SceneObject* BuildTestHumanoid(Scene& scene, const TestHumanoidOptions& options = {},
                               const std::string& name = "TestHumanoid");

}  // namespace tv
