// The two-bone solver's joint placement and turn, and the IK bundle a
// character gets.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/humanoid_test_rig.h"
#include "platform/scene.h"
#include "posing/ik/ik_bundler.h"

using namespace tv;

namespace {

// Upper bone 1 long along +X from the origin, lower bone 1 long beyond it.
struct Chain {
  // Owns the objects behind all the pointers below, so they are valid as long as the chain is.
  Scene scene;
  Transform *parent, *child, *end, *target, *goal;
  TwoBoneIK* ik;
  // The arguments are the lengths of the upper and lower bone. Each is set as a local offset, so
  // the chain starts out straight with the hand at (a + b, 0, 0).
  Chain(float a = 1.0f, float b = 1.0f) {
    parent = scene.CreateObject("Upper")->GetTransform();
    child = scene.CreateObject("Lower", parent)->GetTransform();
    end = scene.CreateObject("Hand", child)->GetTransform();
    child->SetLocalPosition(Vector3(a, 0, 0));
    end->SetLocalPosition(Vector3(b, 0, 0));
    target = scene.CreateObject("Target")->GetTransform();
    goal = scene.CreateObject("Goal")->GetTransform();
    // Off to +Z, so a target on the X axis gives a bend in a known direction.
    goal->SetPosition(Vector3(1, 0, 5));
    // The solver sits on the last bone of the limb, as it does in the bundle made for a character.
    ik = end->Owner()->AddComponent<TwoBoneIK>();
    ik->InitIK(parent, child, end);
    ik->target = target;
    ik->bendGoal = goal;
  }
};

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_LT(glm::length(a - b), tol) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                     << ", " << b.z << ")";
}

TEST(TwoBoneIK, TargetsPlaceTheJointAndTheEnd) {
  // How far the joint stands off the axis in the first case: with bones of 1 and a target at
  // distance 1 it is level with 0.5, so sqrt(1 - 0.25), about 0.87.
  const float s = std::sqrt(0.75f);
  struct Case {
    const char* what;
    float a, b;
    // For the target at height 1.2 the circle has its centre at 0.6 and a radius of sqrt(1 - 0.36)
    // = 0.8. The goal's direction across the axis is (1, 0, 5), of length sqrt(26), which gives
    // 0.8 / sqrt(26) and 4 / sqrt(26). In the last case the bones differ by 1.5, more than the
    // distance of 1, so the joint goes to 2 and the end comes back to 1.5.
    Vector3 target, joint, end;
  } cases[] = {
      // d = 1: the joint on the circle at x = 0.5, toward the bend goal (+Z).
      {"reachable", 1, 1, {1, 0, 0}, {0.5f, 0, s}, {1, 0, 0}},
      // The goal (1, 0, 5) seen from the circle's centre (0, 0.6, 0) across the axis.
      {"reachable off axis", 1, 1, {0, 1.2f, 0}, {0.8f / std::sqrt(26.0f), 0.6f, 4.0f / std::sqrt(26.0f)}, {0, 1.2f, 0}},
      // Beyond reach: straight toward the target, the end short of it.
      {"beyond reach", 1, 1, {0, 3, 0}, {0, 1, 0}, {0, 2, 0}},
      {"exactly at reach", 1, 1, {2, 0, 0}, {1, 0, 0}, {2, 0, 0}},
      // Closer than |b - a|: the joint straight toward the target, the lower
      // bone turned back at it.
      {"too close", 2, 0.5f, {0, 0, 1}, {0, 0, 2}, {0, 0, 1.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Chain ch(c.a, c.b);
    ch.target->SetPosition(c.target);
    // Asked before solving: the joint's place is worked out from the target, the goal and the
    // lengths, and Solve then has to put the bone there.
    ExpectNear(ch.ik->GetJointPosition(), c.joint);
    // True means the bones were turned, not that the target was reached; the out-of-reach cases
    // return it too.
    ASSERT_TRUE(ch.ik->Solve());
    ExpectNear(ch.child->Position(), c.joint);
    ExpectNear(ch.end->Position(), c.end);
    // The solver may only turn bones. A changed length would mean it had moved or stretched one.
    EXPECT_NEAR(glm::length(ch.child->Position() - ch.parent->Position()), c.a, 1e-4);
    EXPECT_NEAR(glm::length(ch.end->Position() - ch.child->Position()), c.b, 1e-4);
  }
}

TEST(TwoBoneIK, BendGoalSwingsTheJointAroundTheAxisOnly) {
  Chain ch;
  ch.target->SetPosition(Vector3(1.2f, 0, 0));
  Vector3 joints[3];
  // All level with the circle's centre at x = 0.6, in three directions around the axis. The third
  // is between -Y and -Z, so the joint goes to about -0.57 on both.
  Vector3 goals[3] = {{0.6f, 4, 0}, {0.6f, 0, 4}, {0.6f, -3, -3}};
  for (int i = 0; i < 3; ++i) {
    ch.goal->SetPosition(goals[i]);
    // The same chain is solved again without being straightened, so the result must not depend on
    // the bend left by the previous goal.
    ASSERT_TRUE(ch.ik->Solve());
    joints[i] = ch.child->Position();
    ExpectNear(ch.end->Position(), Vector3(1.2f, 0, 0));
    EXPECT_NEAR(joints[i].x, 0.6f, 1e-4);
    // The bones of 1 and the target distance of 1.2 fix the circle's radius at sqrt(1 - 0.36) =
    // 0.8; the goal just picks the point on it.
    EXPECT_NEAR(glm::length(Vector3(0, joints[i].y, joints[i].z)), 0.8f, 1e-4);
  }
  EXPECT_GT(joints[0].y, 0.79f);
  EXPECT_GT(joints[1].z, 0.79f);
  // A goal on the limb axis puts the joint at the circle's centre.
  ch.goal->SetPosition(Vector3(5, 0, 0));
  // Such a goal has no direction across the axis, so there is no side to bend to and the result
  // must still be a plain finite point.
  ExpectNear(ch.ik->GetJointPosition(), Vector3(0.6f, 0, 0));
}

// Each case takes away something the solution divides by or aims with: a direction to the target,
// a bone's length or the goal. Solve must then return false before it turns anything.
TEST(TwoBoneIK, DegenerateCasesLeaveTheBonesAlone) {
  struct Case {
    const char* what;
    float a, b;
    Vector3 target;
    bool goal;
  } cases[] = {
      {"target at the root", 1, 1, {0, 0, 0}, true},
      {"upper bone of no length", 0, 1, {0, 1, 0}, true},
      {"lower bone of no length", 1, 0, {0, 1, 0}, true},
      {"no bend goal", 1, 1, {0, 1, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Chain ch(c.a, c.b);
    ch.target->SetPosition(c.target);
    if (!c.goal) ch.ik->bendGoal = nullptr;
    EXPECT_FALSE(ch.ik->Solve());
    // The chain is built without any rotation, so identity means untouched.
    EXPECT_EQ(ch.parent->Rotation(), Quat::Identity());
    EXPECT_EQ(ch.child->Rotation(), Quat::Identity());
  }
  Chain missing;
  missing.ik->target = nullptr;
  EXPECT_FALSE(missing.ik->Solve());
  // The first and third points are the same, which leaves one direction without length; the answer
  // is no turn.
  EXPECT_EQ(TwoBoneIK::GetDeltaRotation(Vector3(1, 1, 1), Vector3(2, 1, 1), Vector3(1, 1, 1)), Quat::Identity());
}

// Builds rigs with and without the optional bones and checks which ones the look-at chain takes.
TEST(IKBundler, CreateIKBuildsTheLimbsAndTheSpineChainOfTheRig) {
  struct Case {
    const char* what;
    bool chest, upper_chest, neck;
    // The expected chain runs from the chest up to the neck, without the bones a rig lacks. With
    // no neck it is empty, even though both chest bones are there.
    std::vector<HumanoidBone> spine;
  } cases[] = {
      {"full", true, true, true, {HumanoidBone::Chest, HumanoidBone::UpperChest, HumanoidBone::Neck}},
      {"no upper chest", true, false, true, {HumanoidBone::Chest, HumanoidBone::Neck}},
      {"no chest", false, false, true, {HumanoidBone::Neck}},
      {"no neck", true, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    TestHumanoidOptions o;
    o.chest = c.chest;
    o.upper_chest = c.upper_chest;
    o.neck = c.neck;
    SceneObject* rig = BuildTestHumanoid(scene, o);
    auto* a = rig->GetComponent<Animator>();
    auto* bundle = rig->AddComponent<IKBundler>();
    bundle->CreateIK(a);
    ASSERT_EQ(bundle->LimbSolvers().size(), 4u);
    // The solver is named after the hand or foot it moves and sits on that bone, while its parent
    // and child are the two bones above.
    EXPECT_EQ(bundle->LeftHandIK->Owner(), a->GetBoneTransform(HumanoidBone::LeftHand)->Owner());
    EXPECT_EQ(bundle->RightFootIK->boneParent.Get(), a->GetBoneTransform(HumanoidBone::RightUpperLeg));
    EXPECT_EQ(bundle->RightFootIK->boneChild.Get(), a->GetBoneTransform(HumanoidBone::RightLowerLeg));
    ASSERT_TRUE(bundle->LookAt);
    EXPECT_EQ(bundle->LookAt->Owner(), a->GetBoneTransform(HumanoidBone::Head)->Owner());
    std::vector<Transform*> want, got;
    for (HumanoidBone b : c.spine) want.push_back(a->GetBoneTransform(b));
    for (auto& t : bundle->SpineChain()) got.push_back(t.Get());
    // Compares the order too, not just which bones are in the chain.
    EXPECT_EQ(got, want);
    // Everything off and without targets; the switch reaches all five.
    for (TwoBoneIK* s : bundle->LimbSolvers()) EXPECT_FALSE(s->Enabled());
    EXPECT_FALSE(bundle->LookAt->Enabled());
    bundle->HandleIKStatus(true);
    for (TwoBoneIK* s : bundle->LimbSolvers()) EXPECT_TRUE(s->Enabled());
    EXPECT_TRUE(bundle->LookAt->Enabled());
    // Any transform will do; it gives CleanIK a target to clear, which would otherwise be empty
    // already.
    bundle->LeftHandIK->target = rig->GetTransform();
    bundle->CleanIK();
    EXPECT_FALSE(bundle->LeftHandIK->Enabled());
    EXPECT_FALSE(bundle->LeftHandIK->target);
  }
}

TEST(IKBundler, AnEnabledSolverPullsTheHandInTheFrame) {
  Scene scene;
  SceneObject* rig = BuildTestHumanoid(scene);
  auto* a = rig->GetComponent<Animator>();
  auto* bundle = rig->AddComponent<IKBundler>();
  bundle->CreateIK(a);
  Transform* hand = a->GetBoneTransform(HumanoidBone::LeftHand);
  Transform* shoulder = a->GetBoneTransform(HumanoidBone::LeftUpperArm);
  Transform* target = scene.CreateObject("T")->GetTransform();
  Transform* goal = scene.CreateObject("G")->GetTransform();
  // Given from the shoulder, about 0.37 away, so it doesn't depend on where the rig stands. The
  // last check needs it to be within the arm's reach.
  Vector3 want = shoulder->Position() + Vector3(0.1f, -0.3f, 0.2f);
  target->SetPosition(want);
  goal->SetPosition(shoulder->Position() + Vector3(0, -0.2f, -1));
  bundle->LeftHandIK->target = target;
  bundle->LeftHandIK->bendGoal = goal;
  Vector3 before = hand->Position();
  // There is no application here, so the test runs the steps of a frame itself, in their order.
  scene.RunCreation();
  scene.RunStart();
  scene.RunUpdate();
  // The target and goal are already set, so being switched off is the one thing that holds the
  // solver back.
  EXPECT_EQ(hand->Position(), before) << "off: nothing moves";
  bundle->LeftHandIK->SetEnabled(true);
  // Run again after enabling, so that the solver gets its start before its first update.
  scene.RunStart();
  scene.RunUpdate();
  ExpectNear(hand->Position(), want, 1e-3f);
}

}  // namespace
