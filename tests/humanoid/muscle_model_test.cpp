/*
 * These tests write muscle values onto generated rigs and check them in two ways: by reading the
 * pose back, and by measuring where the bones end up. Write and Read carry a pose to and from a
 * rig, and ExpectPosesNear compares the two. The name and muscle tables are pinned first, since
 * later tests look up muscles by name. A written pose stays on its rig, so tests that measure a
 * change write the rest pose first. The last groups cover which bone descriptions an avatar
 * accepts and how copied characters behave.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/errors.h"
#include "platform/humanoid.h"
#include "platform/humanoid_test_rig.h"

using namespace tv;
using B = HumanoidBone;

namespace {

Animator* AnimatorOf(SceneObject* root) { return root->GetComponent<Animator>(); }

// The fixed seed lets a failing pose be produced again. The range also scales the body values: at
// 1.0 the body height lies between 0.8 and 1.2, and at 1.6 between 0.68 and 1.32.
HumanoidPose RandomPose(uint32_t seed, float range = 1.0f) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(-range, range);
  HumanoidPose p = HumanoidPose::Rest();
  for (float& m : p.muscles) m = u(rng);
  p.bodyPosition = Vector3(u(rng) * 0.3f, 1.0f + u(rng) * 0.2f, u(rng) * 0.3f);
  p.bodyRotation = Quat::Euler(u(rng) * 30.0f, u(rng) * 180.0f, u(rng) * 30.0f);
  return p;
}

// Makes a new handler for each call, so none is kept across a rebuilt avatar.
HumanoidPose Read(Animator* a) {
  HumanoidPose p;
  HumanPoseHandler(a).GetHumanPose(p);
  return p;
}

void Write(Animator* a, const HumanoidPose& p) { HumanPoseHandler(a).SetHumanPose(p); }

// The size check comes first because the loop indexes both lists. A failed ASSERT leaves only this
// helper; the calling test goes on.
void ExpectPosesNear(const HumanoidPose& a, const HumanoidPose& b, float tol, const std::string& what) {
  ASSERT_EQ(a.muscles.size(), b.muscles.size()) << what;
  for (size_t i = 0; i < a.muscles.size(); ++i)
    EXPECT_NEAR(a.muscles[i], b.muscles[i], tol) << what << ": muscle " << i << " " << GetMuscleInfo(int(i)).name;
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(a.bodyPosition[k], b.bodyPosition[k], tol) << what << ": bodyPosition";
  // A quaternion and its negation are the same rotation, hence the absolute value. The dot product
  // is the cosine of half the angle between the two, so a tolerance of 1e-4 still lets through a
  // difference of about 1.6 degrees.
  EXPECT_GT(std::fabs(Quat::Dot(a.bodyRotation, b.bodyRotation)), 1.0f - tol) << what << ": bodyRotation";
}

// The bones' positions relative to the root.
std::vector<Vector3> BonePositions(Animator* a) {
  // Bones the rig lacks are left out, so an index into the result is a bone number only on a full
  // rig. Compare two lists only when they come from rigs with the same bones.
  std::vector<Vector3> out;
  Transform* root = a->GetTransform();
  for (int i = 0; i < kHumanoidBoneCount; ++i)
    if (Transform* t = a->GetBoneTransform(i)) out.push_back(root->InverseTransformPoint(t->Position()));
  return out;
}

// World space, unlike BonePositions. The rig must have the bone, as the pointer is used unchecked.
Vector3 BonePos(Animator* a, B b) { return a->GetBoneTransform(b)->Position(); }

struct RigCase {
  const char* name;
  TestHumanoidOptions options;
};

// The second and third rigs each change one thing, skewed frames or absent bones, so a failure
// there points to its cause. The last combines both with a smaller size.
std::vector<RigCase> RigCases() {
  std::vector<RigCase> cases;
  cases.push_back({"full", {}});
  TestHumanoidOptions skewed;
  skewed.skewed_frames = true;
  cases.push_back({"skewed frames", skewed});
  TestHumanoidOptions missing;
  missing.upper_chest = false;
  missing.toes = false;
  missing.fingers = false;
  cases.push_back({"no upper chest, toes, fingers", missing});
  TestHumanoidOptions bare;
  bare.chest = bare.upper_chest = bare.neck = bare.shoulders = bare.toes = bare.eyes = bare.jaw = bare.fingers = false;
  bare.skewed_frames = true;
  bare.scale = 0.7f;
  cases.push_back({"required bones only, skewed, small", bare});
  return cases;
}

}  // namespace

// Pins the numbers as well as the names: the finger bones fill 24 to 53, UpperChest comes after
// them at 54, and LastBone at 55 marks the end.
TEST(HumanoidBones, NamesMatchTheWireNumbering) {
  EXPECT_EQ(HumanoidBoneName(B::Hips), "Hips");
  EXPECT_EQ(HumanoidBoneName(B::Jaw), "Jaw");
  EXPECT_EQ(ToInt(B::Jaw), 23);
  EXPECT_EQ(HumanoidBoneName(B::LeftThumbProximal), "LeftThumbProximal");
  EXPECT_EQ(ToInt(B::LeftThumbProximal), 24);
  EXPECT_EQ(HumanoidBoneName(B::RightLittleDistal), "RightLittleDistal");
  EXPECT_EQ(ToInt(B::RightLittleDistal), 53);
  EXPECT_EQ(HumanoidBoneName(B::UpperChest), "UpperChest");
  EXPECT_EQ(ToInt(B::UpperChest), 54);
  EXPECT_EQ(HumanoidBoneName(B::LastBone), "LastBone");
  // A number past the end marker gives an empty name.
  EXPECT_EQ(HumanoidBoneName(static_cast<B>(56)), "");
  for (int i = 0; i < kHumanoidBoneCount; ++i) {
    auto b = static_cast<B>(i);
    EXPECT_EQ(HumanoidBoneFromName(HumanoidBoneName(b)), b);
  }
  // The end marker has a name but is not a bone, so looking it up finds nothing. The lookup is
  // also case sensitive.
  EXPECT_FALSE(HumanoidBoneFromName("LastBone"));
  EXPECT_FALSE(HumanoidBoneFromName("hips"));
  // Ids outside the table, on either side, all become LastBone, which here means no bone.
  EXPECT_EQ(HumanoidBoneFromId(-1), B::LastBone);
  EXPECT_EQ(HumanoidBoneFromId(55), B::LastBone);
  // These are the parents in the fixed bone table. Neck answers UpperChest even though a rig may
  // have no upper chest. Hips is the top and answers LastBone.
  EXPECT_EQ(HumanoidBoneParent(B::Neck), B::UpperChest);
  EXPECT_EQ(HumanoidBoneParent(B::RightThumbProximal), B::RightHand);
  EXPECT_EQ(HumanoidBoneParent(B::LeftLittleDistal), B::LeftLittleIntermediate);
  EXPECT_EQ(HumanoidBoneParent(B::Hips), B::LastBone);
}

// Body muscles take indices 0 to 54 and finger muscles 55 to 94, with 20 for each hand and four
// for each finger.
TEST(HumanoidMuscles, TableOrderAndFingerBlock) {
  EXPECT_EQ(GetMuscleInfo(0).name, "Spine Front-Back");
  EXPECT_EQ(GetMuscleInfo(54).name, "Right Hand In-Out");
  EXPECT_THROW(GetMuscleInfo(95), std::out_of_range);
  const char* fingers[] = {"Thumb", "Index", "Middle", "Ring", "Little"};
  for (int hand = 0; hand < 2; ++hand)
    for (int f = 0; f < 5; ++f) {
      // For the right middle finger, hand is 1 and f is 2, so base is 55 + 20 + 8 = 83 and bone is
      // 24 + 15 + 6 = 45.
      int base = 55 + hand * 20 + f * 4;
      std::string prefix = std::string(hand ? "RightHand." : "LeftHand.") + fingers[f];
      EXPECT_EQ(GetMuscleInfo(base).name, prefix + ".1 Stretched");
      // Spread sits between the first and second joints, so a finger has four muscles on three
      // bones, and the joint number is not the offset from base.
      EXPECT_EQ(GetMuscleInfo(base + 1).name, prefix + ".Spread");
      EXPECT_EQ(GetMuscleInfo(base + 2).name, prefix + ".2 Stretched");
      EXPECT_EQ(GetMuscleInfo(base + 3).name, prefix + ".3 Stretched");
      int bone = 24 + hand * 15 + f * 3;
      EXPECT_EQ(ToInt(GetMuscleInfo(base).bone), bone);
      // The fourth muscle belongs to the third bone of the finger, two after the proximal one.
      EXPECT_EQ(ToInt(GetMuscleInfo(base + 3).bone), bone + 2);
    }
  for (int i = 0; i < kHumanoidMuscleCount; ++i) {
    const MuscleInfo& m = GetMuscleInfo(i);
    // Looking up by bone and axis must lead back to the same index, which also proves that no two
    // muscles share an axis of one bone.
    EXPECT_EQ(BoneMuscle(m.bone, m.axis), i) << m.name;
    EXPECT_EQ(MuscleIndexFromName(m.name), i);
    // Zero has to lie strictly inside the range, so that both directions have an extent to scale
    // by.
    EXPECT_LT(m.low, 0.0f);
    EXPECT_GT(m.high, 0.0f);
    // One sample from each side of zero, because the two sides scale differently: muscle 21 goes
    // 90 degrees one way and 50 the other.
    EXPECT_FLOAT_EQ(DegreesToMuscle(i, MuscleToDegrees(i, 0.7f)), 0.7f);
    EXPECT_FLOAT_EQ(DegreesToMuscle(i, MuscleToDegrees(i, -0.4f)), -0.4f);
  }
  EXPECT_FLOAT_EQ(MuscleToDegrees(21, -1.0f), -90.0f);  // Left Upper Leg Front-Back low
  EXPECT_FLOAT_EQ(MuscleToDegrees(21, 1.0f), 50.0f);
  EXPECT_EQ(MuscleIndexFromName("Spine"), -1);
}

TEST(HumanoidPoseModel, RestRigReadsTheRestPose) {
  for (const auto& rc : RigCases()) {
    Scene scene;
    Animator* a = AnimatorOf(BuildTestHumanoid(scene, rc.options));
    HumanoidPose p = Read(a);
    ExpectPosesNear(p, HumanoidPose::Rest(), 1e-5f, rc.name);
  }
}

// Uses full rigs only. With bones missing, some muscles are carried by another bone or dropped,
// and the written values could not come back. Seeds 16 to 20 draw from the wider range.
TEST(HumanoidPoseModel, WriteThenReadGivesThePoseBack) {
  Scene scene;
  for (bool skewed : {false, true}) {
    TestHumanoidOptions o;
    o.skewed_frames = skewed;
    Animator* a = AnimatorOf(BuildTestHumanoid(scene, o));
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      HumanoidPose p = RandomPose(seed, seed > 15 ? 1.6f : 1.0f);  // out-of-range values read back unclamped
      Write(a, p);
      ExpectPosesNear(Read(a), p, 1e-4f, std::string(skewed ? "skewed " : "") + "seed " + std::to_string(seed));
    }
  }
}

// On a rig with missing bones the first read may differ from the random pose that was written, so
// the first read is the reference. Writing it back must change neither the values nor the body.
TEST(HumanoidPoseModel, ReadWriteReadIsStableOnEveryRig) {
  for (const auto& rc : RigCases()) {
    Scene scene;
    Animator* a = AnimatorOf(BuildTestHumanoid(scene, rc.options));
    for (uint32_t seed = 100; seed < 110; ++seed) {
      Write(a, RandomPose(seed));
      HumanoidPose first = Read(a);
      // Taken before the second write, which would otherwise replace the state to compare with.
      // Positions would show a change in the body that the muscle values miss.
      std::vector<Vector3> before = BonePositions(a);
      Write(a, first);
      ExpectPosesNear(Read(a), first, 1e-4f, rc.name);
      std::vector<Vector3> after = BonePositions(a);
      for (size_t i = 0; i < before.size(); ++i)
        EXPECT_LT(Vec3::Distance(before[i], after[i]), 1e-4f) << rc.name << " bone position " << i;
    }
  }
}

// Turns a bone through its Transform instead of Write, so an error in reading cannot be hidden by
// a matching error in writing.
TEST(HumanoidPoseModel, BoneTurnedAboutAMuscleAxisShowsInTheNextRead) {
  for (bool skewed : {false, true}) {
    Scene scene;
    TestHumanoidOptions o;
    o.skewed_frames = skewed;
    Animator* a = AnimatorOf(BuildTestHumanoid(scene, o));
    const Avatar& av = *a->GetAvatar();
    for (int i = 0; i < kHumanoidMuscleCount; ++i) {
      // Undoes the turn of the previous round, so that only one muscle is away from zero.
      Write(a, HumanoidPose::Rest());
      const MuscleInfo& m = GetMuscleInfo(i);
      Transform* t = a->GetBoneTransform(m.bone);
      // Turn the bone in world space (root at the origin, unturned).
      t->SetRotation(Quat::AngleAxis(-15.0f, av.MuscleAxisVector(i)) * t->Rotation());
      HumanoidPose p = Read(a);
      for (int j = 0; j < kHumanoidMuscleCount; ++j) {
        // A negative angle is scaled by the low side of the muscle's range, so the expected value
        // differs between muscles. Every other muscle must stay at zero, or the axes are not
        // cleanly separated.
        float expected = j == i ? DegreesToMuscle(i, -15.0f) : 0.0f;
        EXPECT_NEAR(p.muscles[j], expected, 1e-4f) << "turned " << m.name << ", read " << GetMuscleInfo(j).name;
      }
    }
  }
}

TEST(HumanoidPoseModel, SameValueGivesMirroredRotationsOnBothSides) {
  Scene scene;
  Animator* a = AnimatorOf(BuildTestHumanoid(scene));
  HumanoidPose p = RandomPose(7);
  // Left muscles take their right twin's value; centre muscles stay.
  for (int i = 0; i < kHumanoidMuscleCount; ++i) {
    std::string name(GetMuscleInfo(i).name);
    // Two prefixes are needed, since finger names have a dot after the hand and no space: "Left
    // Hand In-Out" matches the first, "LeftHand.Index.Spread" the second. Only left entries are
    // changed and only right ones are read, so working in place is fine.
    for (auto [l, r] : {std::pair<std::string, std::string>{"Left ", "Right "}, {"LeftHand.", "RightHand."}})
      if (name.starts_with(l)) p.muscles[i] = p.muscles[MuscleIndexFromName(r + name.substr(l.size()))];
  }
  Write(a, p);
  // Counted so that the loop cannot pass by matching no names.
  int pairs = 0;
  for (int i = 0; i < kHumanoidBoneCount; ++i) {
    std::string name(HumanoidBoneName(static_cast<B>(i)));
    if (!name.starts_with("Left")) continue;
    B right = *HumanoidBoneFromName("Right" + name.substr(4));
    Quaternion l = a->GetBoneTransform(i)->LocalRotation();
    Quaternion r = a->GetBoneTransform(right)->LocalRotation();
    // Mirroring left and right keeps a turn about X and reverses turns about Y and Z. Comparing
    // local rotations this way needs the unskewed rig.
    Quaternion mirrored = Quat::Make(r.x, -r.y, -r.z, r.w);
    EXPECT_GT(std::fabs(Quat::Dot(l, mirrored)), 1.0f - 1e-5f) << name;
    ++pairs;
  }
  EXPECT_EQ(pairs, 24);  // 9 limb, eye and toe pairs and 15 finger pairs
}

// What each muscle at +1 (or -1) does to the body, seen from a bone's
// position; the left twin of each right-side row must do the mirror image.
TEST(HumanoidPoseModel, MuscleSignsMoveTheBodyAsNamed) {
  // One row sets a single muscle on a resting rig and says which way the watched bone must go.
  struct Case {
    const char* muscle;
    float value;
    // Has to be moved by the muscle, so it lies below the turned bone and away from the turning
    // axis. An arm twist is watched at the thumb, because a hand in line with the arm would hardly
    // move. Rows for a right-side muscle must watch a bone whose name starts with "Right", since
    // the left twin is made from that name.
    B watched;
    Vector3 direction;  // for a right-side or centre muscle
  };
  const Case cases[] = {
      {"Spine Front-Back", -1, B::Head, {0, 0, 1}},               // bends forward
      {"Spine Left-Right", 1, B::Head, {1, 0, 0}},                // bends right
      {"Chest Twist Left-Right", 1, B::LeftUpperArm, {0, 0, 1}},  // turns right: the left shoulder comes forward
      {"Head Nod Down-Up", -1, B::Jaw, {0, -1, 0}},               // nods down
      {"Head Turn Left-Right", 1, B::RightEye, {1, 0, 0}},        // the face turns right
      {"Right Upper Leg Front-Back", -1, B::RightFoot, {0, 0, 1}},  // leg forward
      {"Right Upper Leg In-Out", 1, B::RightFoot, {1, 0, 0}},       // leg out
      {"Right Lower Leg Stretch", 1, B::RightFoot, {0, 0, -1}},     // knee bends
      {"Right Foot Up-Down", 1, B::RightToes, {0, -1, 0}},          // toes down
      {"Right Shoulder Down-Up", 1, B::RightHand, {0, 1, 0}},       // shrug
      {"Right Arm Down-Up", -1, B::RightHand, {0, -1, 0}},          // arm down
      {"Right Arm Front-Back", -1, B::RightHand, {0, 0, 1}},        // arm forward
      {"Right Arm Twist In-Out", 1, B::RightThumbDistal, {0, 1, 0}},  // thumb turns up when twisting out
      {"Right Forearm Stretch", 1, B::RightHand, {0, 0, 1}},        // elbow bends, hand forward
      {"Right Hand Down-Up", 1, B::RightMiddleDistal, {0, 1, 0}},   // hand up
      {"Right Hand In-Out", 1, B::RightMiddleDistal, {0, 0, -1}},   // toward the little finger
      {"RightHand.Index.1 Stretched", 1, B::RightIndexDistal, {0, -1, 0}},  // curls toward the palm
      {"RightHand.Little.1 Stretched", 1, B::RightLittleDistal, {0, -1, 0}},
      {"RightHand.Middle.2 Stretched", 1, B::RightMiddleDistal, {0, -1, 0}},
      {"RightHand.Thumb.2 Stretched", 1, B::RightThumbDistal, {0, -1, -1}},  // folds under the palm
      {"RightHand.Index.Spread", 1, B::RightIndexDistal, {0, 0, 1}},   // toward the thumb
      {"RightHand.Little.Spread", 1, B::RightLittleDistal, {0, 0, -1}},
  };
  Scene scene;
  Animator* a = AnimatorOf(BuildTestHumanoid(scene));
  for (const Case& c : cases) {
    // The second round turns the row into its left twin.
    for (bool left : {false, true}) {
      std::string name = c.muscle;
      B watched = c.watched;
      Vector3 dir = c.direction;
      if (left) {
        bool sided = false;
        for (auto [r, l] : {std::pair<std::string, std::string>{"Right ", "Left "}, {"RightHand.", "LeftHand."}})
          if (name.starts_with(r)) {
            name = l + name.substr(r.size());
            sided = true;
          }
        // A centre muscle has no twin, so it is tested once.
        if (!sided) continue;
        std::string w(HumanoidBoneName(watched));
        // Drops the five letters of "Right": RightFoot becomes LeftFoot.
        watched = *HumanoidBoneFromName("Left" + w.substr(5));
        dir.x = -dir.x;
      }
      int idx = MuscleIndexFromName(name);
      ASSERT_GE(idx, 0) << name;
      // Clears the pose of the previous case, so the starting position is the one at rest.
      Write(a, HumanoidPose::Rest());
      Vector3 before = BonePos(a, watched);
      HumanoidPose p = HumanoidPose::Rest();
      p.muscles[idx] = c.value;
      Write(a, p);
      Vector3 moved = BonePos(a, watched) - before;
      // Some rows give a direction longer than one, such as (0, -1, -1) for the thumb.
      Vector3 unit = glm::normalize(dir);
      // Requires the movement to lie within about 53 degrees of the named direction, whose cosine
      // is 0.6. Multiplying by the length avoids dividing by it when the bone has not moved.
      EXPECT_GT(glm::dot(moved, unit), 0.6f * glm::length(moved)) << name << " moved " << moved.x << ", "
                                                                    << moved.y << ", " << moved.z;
      // A tiny movement could point the right way by rounding alone.
      EXPECT_GT(glm::length(moved), 0.005f) << name;
    }
  }
}

TEST(HumanoidPoseModel, PoseDoesNotDependOnWhereTheCharacterStands) {
  Scene scene;
  SceneObject* root = BuildTestHumanoid(scene);
  Animator* a = AnimatorOf(root);
  HumanoidPose written = RandomPose(42);
  Write(a, written);
  HumanoidPose at_origin = Read(a);
  std::vector<Vector3> rel = BonePositions(a);

  Transform* rt = root->GetTransform();
  // The bones hang below the root and follow it, so the pose itself is unchanged although every
  // world position is different.
  rt->SetPosition(Vector3(3.0f, 0.5f, -2.0f));
  rt->SetRotation(Quat::Euler(10.0f, 70.0f, -5.0f));
  rt->SetLocalScale(Vector3(1.3f));
  ExpectPosesNear(Read(a), at_origin, 1e-4f, "moved, turned and scaled root");

  // Writing where it stands gives the same body relative to the root.
  Write(a, HumanoidPose::Rest());
  // The rest pose written just before makes this check count: without it the bones would still
  // hold the first write, and a Write that did nothing would pass.
  Write(a, written);
  std::vector<Vector3> rel2 = BonePositions(a);
  for (size_t i = 0; i < rel.size(); ++i) EXPECT_LT(Vec3::Distance(rel[i], rel2[i]), 1e-4f) << i;
}

// Compares positions, not rotations, because the two rigs may need different bone rotations to
// show the same body.
TEST(HumanoidPoseModel, BoneFramesDoNotChangeWhatAPoseLooksLike) {
  Scene scene;
  Animator* plain = AnimatorOf(BuildTestHumanoid(scene, {}, "Plain"));
  TestHumanoidOptions o;
  o.skewed_frames = true;
  Animator* skewed = AnimatorOf(BuildTestHumanoid(scene, o, "Skewed"));
  HumanoidPose p = RandomPose(9);
  Write(plain, p);
  Write(skewed, p);
  for (int i = 0; i < kHumanoidBoneCount; ++i)
    EXPECT_LT(Vec3::Distance(plain->GetBoneTransform(i)->Position(), skewed->GetBoneTransform(i)->Position()), 1e-4f)
        << HumanoidBoneName(static_cast<B>(i));
}

TEST(HumanoidPoseModel, BodyValuesFollowTheCharactersOwnForward) {
  // The same rig with its data turned half a turn: it faces -Z in its root's
  // space. A pose means the same body relative to each rig's own forward.
  Scene scene;
  Animator* plain = AnimatorOf(BuildTestHumanoid(scene, {}, "Plain"));
  SceneObject* turned_root = BuildTestHumanoid(scene, {}, "Turned");
  Animator* turned = AnimatorOf(turned_root);
  // A half turn about Y: a bone at (0.1, 1, 0.2) goes to (-0.1, 1, -0.2). Turning both position
  // and rotation of the root's direct children takes everything below them along, while the root
  // stays unturned.
  const Quaternion half = Quat::AngleAxis(180, Vector3(0, 1, 0));
  for (Transform* c : turned_root->GetTransform()->Children())
    c->SetLocalPositionAndRotation(half * c->LocalPosition(), half * c->LocalRotation());
  // The avatar made with the rig describes the body before the turn. It has to be built again from
  // the turned bones, or its forward would still be the old one.
  HumanDescription desc;
  for (int i = 0; i < kHumanoidBoneCount; ++i) desc.bones[static_cast<size_t>(i)] = turned->GetBoneTransform(i);
  turned->BuildAvatar(desc);
  ASSERT_TRUE(turned->IsHuman());
  EXPECT_NEAR(turned->GetAvatar()->Forward().z, -1.0f, 1e-5f);

  HumanoidPose p = RandomPose(5);
  Write(plain, p);
  Write(turned, p);
  // Both rigs got the same values, so the turned body must be the plain one after the half turn,
  // not a body facing the same way.
  for (int i = 0; i < kHumanoidBoneCount; ++i)
    EXPECT_LT(Vec3::Distance(half * plain->GetBoneTransform(i)->Position(), turned->GetBoneTransform(i)->Position()), 1e-4f)
        << HumanoidBoneName(static_cast<B>(i));
  ExpectPosesNear(Read(turned), p, 1e-4f, "read back from the turned rig");
}

TEST(HumanoidPoseModel, BodyPositionIsInHipsHeights) {
  Scene scene;
  TestHumanoidOptions small;
  small.scale = 0.5f;
  Animator* a = AnimatorOf(BuildTestHumanoid(scene, small));
  // The hips are 0.5 high at this scale, so the values written below are halved on the way to the
  // bone: a height of 0.8 puts the hips at 0.8 * 0.5 = 0.4.
  EXPECT_NEAR(a->GetAvatar()->HipsHeight(), 0.5f, 1e-6f);
  HumanoidPose p = HumanoidPose::Rest();
  p.bodyPosition = Vector3(0.2f, 0.8f, -0.4f);
  Write(a, p);
  Vector3 hips = BonePos(a, B::Hips);
  EXPECT_NEAR(hips.x, 0.1f, 1e-5f);
  EXPECT_NEAR(hips.y, 0.4f, 1e-5f);
  EXPECT_NEAR(hips.z, -0.2f, 1e-5f);
}

// What is carried over is the angle, not the muscle value, so the result depends on the ranges of
// both muscles. Upper chest goes to chest, neck to head and shoulder to arm.
TEST(HumanoidPoseModel, MissingBonesHandTheirMusclesToTheirCarrier) {
  TestHumanoidOptions o;
  o.upper_chest = o.neck = o.shoulders = o.toes = o.fingers = false;
  Scene scene;
  Animator* a = AnimatorOf(BuildTestHumanoid(scene, o));
  EXPECT_EQ(a->GetBoneTransform(B::UpperChest), nullptr);
  EXPECT_EQ(a->GetBoneTransform(B::LeftIndexProximal), nullptr);
  EXPECT_NE(a->GetBoneTransform(B::Chest), nullptr);

  struct Case {
    const char* missing;
    float value;
    // Null when no bone takes over, as for toes and fingers. The value is then dropped and all
    // muscles read zero.
    const char* carrier;
    float expected;
  };
  const Case cases[] = {
      {"UpperChest Front-Back", 1.0f, "Chest Front-Back", 0.5f},  // 20 of 40 degrees
      {"UpperChest Twist Left-Right", -0.5f, "Chest Twist Left-Right", -0.25f},
      {"Neck Turn Left-Right", 0.5f, "Head Turn Left-Right", 0.5f},
      {"Left Shoulder Down-Up", 1.0f, "Left Arm Down-Up", 0.3f},  // 30 of 100
      {"Right Shoulder Front-Back", -1.0f, "Right Arm Front-Back", -0.15f},
      {"Left Toes Up-Down", 1.0f, nullptr, 0.0f},
      {"RightHand.Index.1 Stretched", 1.0f, nullptr, 0.0f},
  };
  for (const Case& c : cases) {
    HumanoidPose p = HumanoidPose::Rest();
    p.muscles[MuscleIndexFromName(c.missing)] = c.value;
    Write(a, p);
    HumanoidPose r = Read(a);
    // Compared exactly, since the muscle of an absent bone must read as plain zero and not as a
    // rounding remainder.
    EXPECT_EQ(r.muscles[MuscleIndexFromName(c.missing)], 0.0f) << c.missing;
    for (int i = 0; i < kHumanoidMuscleCount; ++i) {
      float expected = c.carrier && i == MuscleIndexFromName(c.carrier) ? c.expected : 0.0f;
      EXPECT_NEAR(r.muscles[i], expected, 1e-5f) << c.missing << " -> " << GetMuscleInfo(i).name;
    }
  }
  // The carried angle adds to the carrier's own.
  HumanoidPose p = HumanoidPose::Rest();
  // 0.25 of the chest's 40 degrees is 10, and 0.5 of the upper chest's 20 degrees is 10 more.
  // Together that is 20 of 40, so the chest reads 0.5.
  p.muscles[MuscleIndexFromName("Chest Front-Back")] = 0.25f;
  p.muscles[MuscleIndexFromName("UpperChest Front-Back")] = 0.5f;
  Write(a, p);
  EXPECT_NEAR(Read(a).muscles[MuscleIndexFromName("Chest Front-Back")], 0.5f, 1e-5f);
}

TEST(HumanoidPoseModel, WriteToleratesShortAndBrokenValues) {
  Scene scene;
  Animator* a = AnimatorOf(BuildTestHumanoid(scene));
  // Starts away from rest, so the rest values expected later can only come from the second write.
  HumanoidPose p = RandomPose(3);
  Write(a, p);
  HumanoidPose bad;
  // Only the first value is usable. The NaN, the infinity and all muscles beyond the end of this
  // short list count as zero.
  bad.muscles = {0.5f, std::nanf(""), std::numeric_limits<float>::infinity()};
  // One NaN component brings in the rest position as a whole.
  bad.bodyPosition = Vector3(std::nanf(""), 0, 0);
  // A quaternion of length zero stands for no rotation and cannot be normalized, so the rest
  // rotation takes its place.
  bad.bodyRotation = Quat::Make(0, 0, 0, 0);
  Write(a, bad);
  HumanoidPose r = Read(a);
  HumanoidPose expected = HumanoidPose::Rest();
  expected.muscles[0] = 0.5f;
  ExpectPosesNear(r, expected, 1e-5f, "short and broken pose");
}

TEST(HumanoidAvatar, RefusesBrokenDescriptions) {
  Scene scene;
  SceneObject* root = BuildTestHumanoid(scene);
  Animator* a = AnimatorOf(root);
  HumanDescription good;
  // Collected before the first refused build, because afterwards the Animator gives no bones.
  for (int i = 0; i < kHumanoidBoneCount; ++i) good.bones[i] = a->GetBoneTransform(i);

  struct Case {
    const char* what;
    // Breaks a fresh copy of the good description, so the cases do not add up.
    std::function<void(HumanDescription&)> change;
    const char* message;
  };
  Transform* outside = scene.CreateObject("Outside")->GetTransform();
  // In the swapped arm case both nodes are below the root and each is used once, so only the check
  // of a bone against its parent can catch it. The root fails as hips because it is not below
  // itself.
  const Case cases[] = {
      {"no left hand", [](HumanDescription& d) { d[B::LeftHand] = nullptr; }, "missing required bone LeftHand"},
      {"node twice", [&](HumanDescription& d) { d[B::Chest] = d[B::Spine]; }, "plays both"},
      {"not below root", [&](HumanDescription& d) { d[B::Jaw] = outside; }, "not below the character root"},
      {"not below parent",
       [&](HumanDescription& d) { std::swap(d[B::LeftLowerArm], d[B::LeftUpperArm]); }, "is not below"},
      {"root as hips", [&](HumanDescription& d) { d[B::Hips] = root->GetTransform(); }, "not below the character root"},
  };
  for (const Case& c : cases) {
    HumanDescription d = good;
    c.change(d);
    try {
      a->BuildAvatar(d);
      // Reached only when the build did not throw.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
    // A refused build also takes away the avatar the Animator had: in the first case it was human
    // just before.
    EXPECT_FALSE(a->IsHuman()) << c.what;
    EXPECT_EQ(a->GetBoneTransform(B::Hips), nullptr);
  }
  HumanoidPose p;
  // A handler on an Animator without an avatar can still be made and asked. It reports itself
  // invalid and gives the rest pose.
  HumanPoseHandler invalid(a);
  EXPECT_FALSE(invalid.IsValid());
  invalid.GetHumanPose(p);
  EXPECT_EQ(p, HumanoidPose::Rest());
  // Earlier refusals must not stop a good description from being accepted later.
  a->BuildAvatar(good);
  EXPECT_TRUE(a->IsHuman());
}

TEST(HumanoidAvatar, CopiesOfACharacterUseTheirOwnBones) {
  Scene scene;
  SceneObject* original = BuildTestHumanoid(scene);
  SceneObject* copy = scene.Instantiate(original);
  Animator* ca = AnimatorOf(copy);
  ASSERT_TRUE(ca->IsHuman());
  // The avatar is shared by pointer, so it cannot be what tells the two characters' bones apart.
  // Each Animator has to find the nodes under its own root.
  EXPECT_EQ(ca->GetAvatar(), AnimatorOf(original)->GetAvatar());
  for (int i = 0; i < kHumanoidBoneCount; ++i) {
    Transform* t = ca->GetBoneTransform(i);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsChildOf(copy->GetTransform())) << i;
  }
  HumanoidPose p = RandomPose(5);
  Write(ca, p);
  ExpectPosesNear(Read(ca), p, 1e-4f, "copy");
  ExpectPosesNear(Read(AnimatorOf(original)), HumanoidPose::Rest(), 1e-5f, "original untouched");
  // A destroyed bone reads as none.
  scene.DestroyImmediate(ca->GetBoneTransform(B::LeftIndexDistal)->Owner());
  EXPECT_EQ(ca->GetBoneTransform(B::LeftIndexDistal), nullptr);
  // The values are not checked; reading with one bone gone just has to finish.
  Read(ca);
}

// Every Stretched muscle at +1 turns its finger bone toward the palm (the
// palm faces down in the T-pose), and the left hand does the mirror image.
TEST(HumanoidPoseModel, EveryFingerCurlsTowardThePalmOnBothHands) {
  for (bool skewed : {false, true}) {
    Scene scene;
    TestHumanoidOptions o;
    o.skewed_frames = skewed;
    Animator* a = AnimatorOf(BuildTestHumanoid(scene, o));
    const Avatar& av = *a->GetAvatar();
    // The way a bone points: its twist axis carried along with the bone.
    auto pointing = [&](B b) {
      int id = ToInt(b);
      Transform* t = a->GetBoneTransform(b);
      // Finger bones come in threes starting at 24, so the remainder is 0 for proximal, 1 for
      // intermediate and 2 for distal. LeftIndexDistal is 29, and (29 - 24) % 3 = 2. Other bones
      // must not be passed in.
      if ((id - ToInt(B::LeftThumbProximal)) % 3 < 2)
        return glm::normalize(a->GetBoneTransform(id + 1)->Position() - t->Position());
      // The distal bone: its rest direction from its parent, carried by its turn.
      Vector3 rest = av.RestPosition(b) - av.RestPosition(static_cast<B>(id - 1));
      // Rotation times inverse rest rotation is the turn made since rest, in which the bone's own
      // frame cancels out. Skewed rigs can therefore be held to the same limits.
      return glm::normalize(t->Rotation() * glm::inverse(av.RestRotation(b)) * rest);
    };
    for (const char* finger : {"Thumb", "Index", "Middle", "Ring", "Little"}) {
      for (const char* joint : {".1 Stretched", ".2 Stretched", ".3 Stretched"}) {
        Vector3 change[2];
        for (int side = 0; side < 2; ++side) {
          std::string name = std::string(side ? "RightHand." : "LeftHand.") + finger + joint;
          int m = MuscleIndexFromName(name);
          B bone = GetMuscleInfo(m).bone;
          Write(a, HumanoidPose::Rest());
          Vector3 before = pointing(bone);
          HumanoidPose p = HumanoidPose::Rest();
          p.muscles[m] = 1.0f;
          Write(a, p);
          change[side] = pointing(bone) - before;
          // The difference of two unit vectors: 0.1 is a turn of a little under 6 degrees.
          EXPECT_GT(glm::length(change[side]), 0.1f) << name << (skewed ? " skewed" : "");
          EXPECT_LT(change[side].y, -0.6f * glm::length(change[side])) << name << (skewed ? " skewed" : "")
                                                                        << ": toward the palm";
        }
        EXPECT_LT(Vec3::Distance(change[0], Vector3(-change[1].x, change[1].y, change[1].z)), 1e-4f)
            << finger << joint << ": mirrored";
      }
    }
  }
}

// The pose flip: swapping the sides' values and negating the centre's
// sideways and twist muscles gives the mirror image of every bone's local
// rotation (x, -y, -z, w), on a rig whose reference rotations are the identity.
TEST(HumanoidPoseModel, FlippedMusclesGiveTheMirroredPose) {
  Scene scene;
  Animator* a = AnimatorOf(BuildTestHumanoid(scene));
  HumanoidPose p = RandomPose(11);
  HumanoidPose flipped = p;
  for (int i = 0; i < kHumanoidMuscleCount; ++i) {
    std::string name(GetMuscleInfo(i).name);
    int twin = -1;
    // Tests the unchanged name against all four prefixes, so a swap from left to right is not
    // swapped back by the next pair.
    for (auto [from, to] : {std::pair<std::string, std::string>{"Left ", "Right "}, {"Right ", "Left "},
                            {"LeftHand.", "RightHand."}, {"RightHand.", "LeftHand."}})
      if (name.starts_with(from)) twin = MuscleIndexFromName(to + name.substr(from.size()));
    if (twin >= 0) {
      // Reads from p, because the twin's entry in flipped may already be overwritten. No sign
      // change is needed, since equal values on both sides are already mirror images.
      flipped.muscles[i] = p.muscles[twin];
    } else if (name.find("Left-Right") != std::string::npos) {
      // Front-back and nodding muscles of the centre keep their value, because mirroring left and
      // right does not change them.
      flipped.muscles[i] = -p.muscles[i];
    }
  }
  flipped.bodyPosition.x = -p.bodyPosition.x;
  flipped.bodyRotation = Quat::Make(p.bodyRotation.x, -p.bodyRotation.y, -p.bodyRotation.z, p.bodyRotation.w);

  Write(a, p);
  std::vector<Quaternion> before(kHumanoidBoneCount);
  // Saved before the second write, which replaces these rotations.
  for (int i = 0; i < kHumanoidBoneCount; ++i) before[i] = a->GetBoneTransform(i)->LocalRotation();
  Write(a, flipped);
  for (int i = 1; i < kHumanoidBoneCount; ++i) {
    std::string name(HumanoidBoneName(static_cast<B>(i)));
    // A centre bone is its own twin and is compared with its own mirrored rotation.
    int twin = i;
    if (name.starts_with("Left")) twin = ToInt(*HumanoidBoneFromName("Right" + name.substr(4)));
    if (name.starts_with("Right")) twin = ToInt(*HumanoidBoneFromName("Left" + name.substr(5)));
    Quaternion q = before[twin];
    Quaternion mirrored = Quat::Make(q.x, -q.y, -q.z, q.w);
    EXPECT_GT(std::fabs(Quat::Dot(a->GetBoneTransform(i)->LocalRotation(), mirrored)), 1.0f - 1e-5f) << name;
  }
  // Reading the flipped pose gives the flipped values back.
  ExpectPosesNear(Read(a), flipped, 1e-4f, "flipped");
}
