#pragma once
// The posing controls of the app's stage scene, as its builder made them:
// the selected-bone panel, the mirror, all-bones and IK marks (IK on, its
// gizmos and fixed IK off), the look-at-camera button and the history
// buttons.
#include "platform/humanoid_test_rig.h"
#include "platform/physics.h"
#include "posing/ik/ik_bundler.h"
#include "posing/pose/joint_handler.h"
#include "posing/pose/pose_ui.h"
#include "tests/stage/stage_fixture.h"

namespace tv::test {

struct PosingScene {
  StageScene& s;
  PoseUI* ui = nullptr;
  SceneObject* mirror = nullptr;
  SceneObject* allBones = nullptr;
  SceneObject* undo = nullptr;
  SceneObject* redo = nullptr;
  SceneObject* ikCheck = nullptr;
  SceneObject* ikGizmoCheck = nullptr;
  SceneObject* fixedIK = nullptr;
  Button* lookAtCamera = nullptr;

  explicit PosingScene(StageScene& stage) : s(stage) {
    CustomPose* cp = s.posing;
    ui = cp->PoseUI.Get();
    mirror = cp->MirrorCheck.Get();
    allBones = cp->AllBonesCheck.Get();
    undo = cp->UndoButton.Get();
    redo = cp->RedoButton.Get();
    ikCheck = cp->IKCheck.Get();
    ikGizmoCheck = cp->IKGizmoCheck.Get();
    fixedIK = cp->FixedIKCheck.Get();
    lookAtCamera = cp->LookAtCameraButton.Get();
    EXPECT_TRUE(ui && mirror && allBones && undo && redo && ikCheck && ikGizmoCheck && fixedIK && lookAtCamera)
        << "the app's posing controls";
  }

  // Lets the first character reach its pose and opens custom pose mode.
  void EnterPosing() {
    s.Frames(7);
    s.panels->HandleCustomPose(true);
  }

  Animator* Anim() const { return AppStatic::ActiveCharAnimator.Get(); }
  Transform* Bone(HumanoidBone b) const { return Anim()->GetBoneTransform(b); }
  JointHandler* Marker(HumanoidBone b) const {
    for (auto& m : AppStatic::JointHandlerList)
      if (JointHandler* j = m->GetComponent<JointHandler>(); j && j->BoneId == b) return j;
    return nullptr;
  }
  void Select(HumanoidBone b) const { s.posing->SelectJoint(Marker(b)); }
};

// A test on a fresh stage scene, entering posing mode.
struct PosingModeTest : StageTest {
  std::unique_ptr<PosingScene> posing;
  void TearDown() override {
    posing.reset();
    StageTest::TearDown();
  }
  PosingScene& Enter() {
    posing = std::make_unique<PosingScene>(Start());
    posing->EnterPosing();
    return *posing;
  }
};

// Equal rotations (q and -q alike), each component within `tol`.
inline void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float tol = 1e-4f) {
  Quaternion c = glm::dot(a, b) < 0 ? -b : b;
  float worst = std::max(std::max(std::fabs(a.x - c.x), std::fabs(a.y - c.y)),
                         std::max(std::fabs(a.z - c.z), std::fabs(a.w - c.w)));
  EXPECT_LT(worst, tol) << "rotations differ";
}

}  // namespace tv::test
