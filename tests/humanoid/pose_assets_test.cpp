/*
 * Checks the pose files in the assets folder by putting each on several rigs and looking at the
 * result. LoadPose parses a file, HumanPoseHandler writes it to a rig, and the tests then read the
 * values back or measure bones with At. Because At counts in hips heights, the same limits serve
 * rigs of different size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "platform/humanoid.h"
#include "platform/humanoid_test_rig.h"

using namespace tv;
using B = HumanoidBone;
namespace fs = std::filesystem;

namespace {

const fs::path kPoses = fs::path(TOLVANE_DEFAULT_ASSETS_DIR) / "poses";

HumanoidPose LoadPose(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return HumanoidPoseFromJson(ss.str());
}

std::vector<fs::path> PoseFiles() {
  std::vector<fs::path> out{kPoses / "default.json"};
  for (const auto& e : fs::directory_iterator(kPoses / "presets"))
    if (e.path().extension() == ".json") out.push_back(e.path());
  // Directory order is not specified, so the presets are sorted to give the same order everywhere.
  // The default pose stays first.
  std::sort(out.begin() + 1, out.end());
  return out;
}

std::vector<std::pair<std::string, TestHumanoidOptions>> Rigs() {
  TestHumanoidOptions skewed;
  skewed.skewed_frames = true;
  TestHumanoidOptions bare;
  bare.upper_chest = bare.toes = bare.fingers = bare.shoulders = false;
  bare.scale = 0.6f;
  return {{"plain", {}}, {"skewed", skewed}, {"bare and small", bare}};
}

// A bone's position relative to the root, in hips heights.
Vector3 At(Animator* a, B b) {
  // Dividing by the hips height takes out the rig's size: a limit of 0.3 means 0.3 hips heights on
  // the small rig too. The bone must exist on the rig.
  return a->GetTransform()->InverseTransformPoint(a->GetBoneTransform(b)->Position()) / a->GetAvatar()->HipsHeight();
}

}  // namespace

TEST(HumanoidPoseAssets, EveryPoseIsWellFormedAndRoundTrips) {
  std::vector<fs::path> files = PoseFiles();
  // Stops the test from passing on a nearly empty folder.
  ASSERT_GE(files.size(), 5u);
  for (const fs::path& f : files) {
    HumanoidPose pose = LoadPose(f);
    // Writing accepts larger values, so the limit for stored poses has to be checked here.
    for (float m : pose.muscles) EXPECT_LE(std::fabs(m), 1.0f) << f;
    for (const auto& [name, options] : Rigs()) {
      Scene scene;
      Animator* a = BuildTestHumanoid(scene, options)->GetComponent<Animator>();
      HumanPoseHandler h(a);
      h.SetHumanPose(pose);
      HumanoidPose first, second;
      h.GetHumanPose(first);
      // Writes back what was read, so the second read shows whether the pose settles after one
      // pass.
      h.SetHumanPose(first);
      h.GetHumanPose(second);
      for (int i = 0; i < kHumanoidMuscleCount; ++i) {
        // The rig without fingers lacks other bones too, and their muscles are carried elsewhere
        // or dropped. Only the second read can be compared there.
        if (options.fingers) {
          EXPECT_NEAR(first.muscles[i], pose.muscles[i], 1e-4f) << f << " " << name << " " << i;
        }
        EXPECT_NEAR(second.muscles[i], first.muscles[i], 1e-4f) << f << " " << name << " " << i;
      }
    }
  }
}

TEST(HumanoidPoseAssets, DefaultPoseStandsWithHandsAtTheSides) {
  HumanoidPose pose = LoadPose(kPoses / "default.json");
  for (const auto& [name, options] : Rigs()) {
    Scene scene;
    Animator* a = BuildTestHumanoid(scene, options)->GetComponent<Animator>();
    HumanPoseHandler(a).SetHumanPose(pose);
    Vector3 hips = At(a, B::Hips);
    for (auto [hand, arm, leg] : {std::tuple{B::LeftHand, B::LeftUpperArm, B::LeftUpperLeg},
                                  std::tuple{B::RightHand, B::RightUpperArm, B::RightUpperLeg}}) {
      Vector3 h = At(a, hand);
      EXPECT_LT(h.y, At(a, arm).y - 0.3f) << name << ": below the shoulder";
      EXPECT_NEAR(h.y, hips.y, 0.25f) << name << ": at hip height";
      // Absolute values let one check serve both sides; the sign is tested on the next line, where
      // the product is positive only if hand and leg are on the same side.
      EXPECT_GT(std::fabs(h.x), std::fabs(At(a, leg).x) + 0.05f) << name << ": beside the hip";
      EXPECT_GT(h.x * At(a, leg).x, 0.0f) << name << ": on its own side";
      EXPECT_LT(std::fabs(h.z), 0.2f) << name << ": neither far forward nor back";
    }
    // Symmetric: the left hand is the mirror image of the right.
    Vector3 l = At(a, B::LeftHand), r = At(a, B::RightHand);
    EXPECT_LT(Vec3::Distance(l, Vector3(-r.x, r.y, r.z)), 1e-4f) << name;
    // The head must be as high as in the rest pose, so a default pose that leans or bends the
    // spine noticeably would fail.
    EXPECT_NEAR(At(a, B::Head).y, TestHumanoidRestPosition(B::Head).y, 1e-3f) << name << ": stands upright";
  }
}

TEST(HumanoidPoseAssets, PresetsLookAsNamed) {
  struct Case {
    const char* file;
    // Gets a rig that already holds the pose.
    std::function<bool(Animator*)> holds;
    const char* what;
  };
  // The margin of 0.1 hips heights asks for a hand clearly above the head bone, not level with it.
  auto above_head = [](Animator* a, B hand) { return At(a, hand).y > At(a, B::Head).y + 0.1f; };
  const Case cases[] = {
      {"wave.json", [&](Animator* a) { return above_head(a, B::RightHand) && !above_head(a, B::LeftHand); },
       "the right hand up, the left down"},
      {"cheer.json", [&](Animator* a) { return above_head(a, B::RightHand) && above_head(a, B::LeftHand); },
       "both hands up"},
      {"hands_on_hips.json",
       [](Animator* a) {
         return std::fabs(At(a, B::LeftHand).y - At(a, B::Hips).y) < 0.1f &&
                std::fabs(At(a, B::RightHand).y - At(a, B::Hips).y) < 0.1f &&
                std::fabs(At(a, B::RightHand).x) < 0.3f;
       },
       "hands at the hips"},
      {"bow.json", [](Animator* a) { return At(a, B::Head).z > At(a, B::Hips).z + 0.2f; }, "head bent forward"},
      {"point.json",
       [](Animator* a) {
         // Measured at the last index finger bone, so the whole arm and finger must reach forward,
         // at least half a hips height ahead of the root.
         Vector3 tip = At(a, B::RightIndexDistal);
         return tip.z > 0.5f && std::fabs(tip.y - At(a, B::RightUpperArm).y) < 0.15f;
       },
       "the right index points ahead at shoulder height"},
  };
  for (const Case& c : cases) {
    HumanoidPose pose = LoadPose(kPoses / "presets" / c.file);
    for (const auto& [name, options] : Rigs()) {
      // This check needs the right index finger, and At cannot measure a bone the rig lacks.
      if (!options.fingers && std::string(c.file) == "point.json") continue;
      Scene scene;
      Animator* a = BuildTestHumanoid(scene, options)->GetComponent<Animator>();
      HumanPoseHandler(a).SetHumanPose(pose);
      EXPECT_TRUE(c.holds(a)) << c.file << " on " << name << ": " << c.what;
    }
  }
}
