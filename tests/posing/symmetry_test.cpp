// Bone partners, finger bones, the mirror rule and the L/R name rule.
#include <gtest/gtest.h>

#include "platform/scene.h"
#include "posing/pose/custom_pose.h"

using namespace tv;

namespace {

TEST(BoneSymmetry, PartnersFollowTheTable) {
  struct Case {
    int id, partner;
  } cases[] = {{0, 55},  {1, 2},   {2, 1},   {3, 4},   {4, 3},   {5, 6},   {6, 5},   {7, 55},  {8, 55},
               {9, 55},  {10, 55}, {11, 12}, {12, 11}, {13, 14}, {14, 13}, {15, 16}, {16, 15}, {17, 18},
               {18, 17}, {19, 20}, {20, 19}, {21, 55}, {22, 55}, {23, 55}, {24, 39}, {35, 50}, {38, 53},
               {39, 24}, {50, 35}, {53, 38}, {54, 55}, {55, 55}, {-1, 55}, {56, 55}, {1000, 55}};
  for (const Case& c : cases) EXPECT_EQ(CustomPose::GetSymmetryBone(c.id), c.partner) << "id " << c.id;
  // Every partner is the partner's partner, and the other side of the body.
  for (int id = 1; id <= 53; ++id) {
    int p = CustomPose::GetSymmetryBone(id);
    if (p == 55) continue;
    EXPECT_EQ(CustomPose::GetSymmetryBone(p), id);
    std::string a(HumanoidBoneName(HumanoidBoneFromId(id))), b(HumanoidBoneName(HumanoidBoneFromId(p)));
    auto side = [](const std::string& n) { return n.rfind("Left", 0) == 0 ? 4 : n.rfind("Right", 0) == 0 ? 5 : 0; };
    ASSERT_TRUE(side(a) && side(b)) << a << " / " << b;
    EXPECT_NE(side(a), side(b)) << a << " / " << b;
    EXPECT_EQ(a.substr(static_cast<size_t>(side(a))), b.substr(static_cast<size_t>(side(b)))) << a << " / " << b;
  }
}

TEST(BoneSymmetry, FingerBonesAre24To53) {
  for (int id = -1; id <= 56; ++id) EXPECT_EQ(CustomPose::IsFingerBone(id), id >= 24 && id <= 53) << id;
}

TEST(BoneSymmetry, MirrorNegatesYAndZAndTwiceIsTheStart) {
  Scene scene;
  Transform* t = scene.CreateObject("Bone")->GetTransform();
  Quaternion q = Quat::Euler(20, 35, -50);
  CustomPose::HandleSpecificMirror(q, t);
  Quaternion m = t->LocalRotation();
  EXPECT_FLOAT_EQ(m.x, q.x);
  EXPECT_FLOAT_EQ(m.y, -q.y);
  EXPECT_FLOAT_EQ(m.z, -q.z);
  EXPECT_FLOAT_EQ(m.w, q.w);
  CustomPose::HandleSpecificMirror(m, t);
  Quaternion back = t->LocalRotation();
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(back[i], q[i], 1e-6);
  // The Euler angles the sliders show: x kept, y and z negated.
  Vector3 e = CustomPose::RoundEular(Quat::EulerAngles(m));
  EXPECT_NEAR(e.x, 20, 1e-3);
  EXPECT_NEAR(e.y, -35, 1e-3);
  EXPECT_NEAR(e.z, 50, 1e-3);
}

TEST(BoneSymmetry, NameRulePairsLAndRAndTheSecondCandidateWins) {
  Scene scene;
  std::vector<Transform*> bones;
  for (const char* n : {"HairL", "HairR", "LR_Tail", "RL_Tail", "LL_Tail", "earl", "earr"})
    bones.push_back(scene.CreateObject(n)->GetTransform());
  auto partner = [&](const char* n) -> std::string {
    Transform* t = CustomPose::FindPartnerByName(n, bones);
    return t ? t->Owner()->Name() : "";
  };
  EXPECT_EQ(partner("HairL"), "HairR");
  EXPECT_EQ(partner("HairR"), "HairL");
  // "LR_Tail": L->R gives "RR_Tail" (none), R->L gives "LL_Tail".
  EXPECT_EQ(partner("LR_Tail"), "LL_Tail");
  // "RL_Tail": L->R gives "RR_Tail" (none), R->L gives "LL_Tail".
  EXPECT_EQ(partner("RL_Tail"), "LL_Tail");
  // Both candidates exist: the second (every R to L) wins.
  scene.CreateObject("RR_Tail");
  bones.push_back(scene.Find("RR_Tail")->GetTransform());
  EXPECT_EQ(partner("LR_Tail"), "LL_Tail");
  EXPECT_EQ(partner("LL_Tail"), "RR_Tail");
  // Case-sensitive: lower-case letters pair with nothing.
  EXPECT_EQ(partner("earl"), "");
  EXPECT_EQ(partner("Spine"), "");
}

TEST(BoneSymmetry, RoundEularFoldsAbove180) {
  EXPECT_EQ(CustomPose::RoundEular(Vector3(0, 180, 359)), Vector3(0, 180, -1));
  EXPECT_EQ(CustomPose::RoundEular(Vector3(180.5f, 90, 270)), Vector3(-179.5f, 90, -90));
}

}  // namespace
