#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/humanoid.h"
#include "platform/humanoid_test_rig.h"
#include "platform/look_at_solver.h"

using namespace tv;
using B = HumanoidBone;

namespace {

// A rig with the look-at solver set up as the IK bundle does: on the head,
// chain [chest, upper chest, neck] (as far as present), root the hips.
struct LookRig {
  Scene scene;
  Application app{scene};
  SceneObject* root = nullptr;
  Animator* animator = nullptr;
  LookAtSolver* solver = nullptr;
  Transform* goal = nullptr;

  explicit LookRig(TestHumanoidOptions o = {}) {
    root = BuildTestHumanoid(scene, o);
    animator = root->GetComponent<Animator>();
    Transform* head = animator->GetBoneTransform(B::Head);
    solver = head->Owner()->AddComponent<LookAtSolver>();
    std::vector<Transform*> spine;
    for (B b : {B::Chest, B::UpperChest, B::Neck})
      if (Transform* t = animator->GetBoneTransform(b)) spine.push_back(t);
    solver->SetChain(spine, head, {}, animator->GetBoneTransform(B::Hips));
    goal = scene.CreateObject("Goal")->GetTransform();
  }
  Transform* Bone(B b) const { return animator->GetBoneTransform(b); }
  Vector3 ToGoal() const { return glm::normalize(goal->Position() - Bone(B::Head)->Position()); }
  std::vector<Quaternion> Locals() const {
    std::vector<Quaternion> out;
    for (int i = 0; i < kHumanoidBoneCount; ++i)
      if (Transform* t = animator->GetBoneTransform(i)) out.push_back(t->LocalRotation());
    return out;
  }
};

float AngleBetween(const Vector3& a, const Vector3& b) { return Vec3::Angle(a, b); }

}  // namespace

TEST(LookAtSolver, TurnsHeadAndSpineTowardTheTargetLateInTheFrame) {
  for (bool skewed : {false, true}) {
    TestHumanoidOptions o;
    o.skewed_frames = skewed;
    LookRig r(o);
    Quaternion hips = r.Bone(B::Hips)->Rotation();
    Quaternion chest = r.Bone(B::Chest)->LocalRotation();
    // At rest the head faces the body's forward (+Z on this rig).
    EXPECT_LT(AngleBetween(r.solver->HeadForward(), Vector3(0, 0, 1)), 1e-3f);
    r.goal->SetPosition(Vector3(1.5f, 2.2f, 1.0f));  // up, to the right
    r.solver->target = r.goal;
    r.app.Step();
    const char* what = skewed ? "skewed" : "plain";
    EXPECT_LT(AngleBetween(r.solver->HeadForward(), r.ToGoal()), 0.5f) << what;
    EXPECT_GT(Quat::Angle(r.Bone(B::Chest)->LocalRotation(), chest), 3.0f) << what << ": the spine takes part";
    EXPECT_LT(Quat::Angle(r.Bone(B::Hips)->Rotation(), hips), 1e-3f) << what << ": the root stays";
    // The head stays upright: its up has no sideways lean toward +-X beyond the turn.
    Vector3 head_up = r.Bone(B::Head)->Rotation() * glm::inverse(r.animator->GetAvatar()->RestRotation(B::Head)) *
                      Vector3(0, 1, 0);
    Vector3 side = glm::normalize(glm::cross(Vector3(0, 1, 0), r.solver->HeadForward()));
    EXPECT_LT(std::fabs(glm::dot(head_up, side)), 1e-3f) << what;
  }
}

TEST(LookAtSolver, LookingStraightUpTipsTheHeadBack) {
  LookRig r;
  r.goal->SetPosition(Vector3(0.0f, 5.0f, -0.01f));  // right above the head
  r.solver->target = r.goal;
  r.app.Step();
  EXPECT_LT(AngleBetween(r.solver->HeadForward(), r.ToGoal()), 0.5f);
  Vector3 head_up = r.Bone(B::Head)->Rotation() * Vector3(0, 1, 0);  // identity reference rotations
  EXPECT_LT(head_up.z, -0.99f);
}

TEST(LookAtSolver, SharesTheTurnBetweenSpineAndHeadByTheBodyWeight) {
  LookRig r;
  r.goal->SetPosition(Vector3(3.0f, 1.56f, 0.0f));  // 90 degrees to the right, at head height
  r.solver->target = r.goal;
  r.solver->headWeight = 0.0f;  // the spine's share alone
  r.app.Step();
  // The neck (last spine bone) faces the head's way; half the turn is done.
  float turned = AngleBetween(r.solver->HeadForward(), Vector3(0, 0, 1));
  EXPECT_NEAR(turned, 45.0f, 3.0f);
}

TEST(LookAtSolver, ClampKeepsTheHeadWithinItsRange) {
  struct Case {
    float clamp;
    Vector3 goal;
    float max_from_forward;
  };
  const Case cases[] = {
      {0.5f, {-0.5f, 1.6f, -3.0f}, 90.0f},  // behind: stops at 90 degrees
      {0.75f, {3.0f, 1.6f, 0.5f}, 45.0f},
      {0.0f, {-0.5f, 1.6f, -3.0f}, 180.0f},  // no clamp: turns all the way round
  };
  for (const Case& c : cases) {
    LookRig r;
    r.goal->SetPosition(c.goal);
    r.solver->target = r.goal;
    r.solver->clampWeight = c.clamp;
    r.app.Step();
    Vector3 f = r.solver->HeadForward();
    float from_forward = AngleBetween(f, r.solver->BodyForward());
    EXPECT_LE(from_forward, c.max_from_forward + 0.5f) << c.clamp;
    if (c.clamp > 0.0f) {
      EXPECT_GE(from_forward, c.max_from_forward - 0.5f) << c.clamp << ": turns as far as it may";
      EXPECT_GT(f.x * c.goal.x, 0.0f) << c.clamp << ": toward the target's side";
    } else {
      EXPECT_LT(AngleBetween(f, r.ToGoal()), 0.5f);
    }
  }
}

TEST(LookAtSolver, DoesNothingWithoutWeightTargetOrWhenOff) {
  enum Mode { kZeroWeight, kNoTarget, kDisabled, kZeroPartWeights };
  for (Mode m : {kZeroWeight, kNoTarget, kDisabled, kZeroPartWeights}) {
    LookRig r;
    std::vector<Quaternion> before = r.Locals();
    r.goal->SetPosition(Vector3(2, 2, 1));
    if (m != kNoTarget) r.solver->target = r.goal;
    if (m == kZeroWeight) r.solver->weight = 0.0f;
    if (m == kDisabled) r.solver->SetEnabled(false);
    if (m == kZeroPartWeights) r.solver->bodyWeight = r.solver->headWeight = 0.0f;
    r.app.RunFrames(2);
    std::vector<Quaternion> after = r.Locals();
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i], after[i]) << "mode " << m << " bone " << i;
  }
}

TEST(LookAtSolver, SolvingEveryFrameDoesNotBuildUpAndTheLastPoseStays) {
  LookRig r;
  r.solver->headWeight = 0.5f;  // leaves part of the turn undone
  r.goal->SetPosition(Vector3(2, 1.6f, 1));
  r.solver->target = r.goal;
  r.app.Step();
  std::vector<Quaternion> once = r.Locals();
  r.app.RunFrames(3);
  std::vector<Quaternion> more = r.Locals();
  for (size_t i = 0; i < once.size(); ++i) EXPECT_LT(Quat::Angle(once[i], more[i]), 1e-3f) << i;

  // A pose written by someone else becomes the new starting pose.
  HumanoidPose p = HumanoidPose::Rest();
  p.muscles[MuscleIndexFromName("Head Tilt Left-Right")] = 0.5f;
  HumanPoseHandler(r.animator).SetHumanPose(p);
  r.app.Step();
  EXPECT_GT(Quat::Angle(r.Bone(B::Head)->LocalRotation(), once.back()), 0.0f);

  // Switched off, the solved pose remains.
  r.solver->SetEnabled(false);
  std::vector<Quaternion> solved = r.Locals();
  r.app.RunFrames(2);
  EXPECT_EQ(r.Locals(), solved);
}

TEST(LookAtSolver, WorksWithShortChainsAndTurnsEyes) {
  TestHumanoidOptions o;
  o.chest = o.upper_chest = o.neck = false;
  LookRig r(o);
  Transform* head = r.Bone(B::Head);
  r.solver->SetChain({}, head, {r.Bone(B::LeftEye), r.Bone(B::RightEye)}, r.Bone(B::Hips));
  r.solver->eyesWeight = 1.0f;
  r.solver->eyesClampWeight = 0.0f;
  r.solver->headWeight = 0.5f;
  r.goal->SetPosition(Vector3(-2.0f, 1.0f, 2.0f));
  r.solver->target = r.goal;
  Quaternion spine = r.Bone(B::Spine)->LocalRotation();
  r.app.Step();
  EXPECT_EQ(r.Bone(B::Spine)->LocalRotation(), spine);
  float head_error = AngleBetween(r.solver->HeadForward(), r.ToGoal());
  EXPECT_GT(head_error, 5.0f);
  // The eyes make up the rest: each looks straight at the target.
  const Avatar& av = *r.animator->GetAvatar();
  for (B eye : {B::LeftEye, B::RightEye}) {
    Transform* t = r.Bone(eye);
    Vector3 f = t->Rotation() * glm::inverse(av.RestRotation(eye)) * Vector3(0, 0, 1);
    EXPECT_LT(AngleBetween(f, glm::normalize(r.goal->Position() - t->Position())), 0.5f);
  }
}
