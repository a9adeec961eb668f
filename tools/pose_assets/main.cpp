// Writes the default pose and the preset poses (assets/poses/) from their
// recipes: muscle values by name over the rest pose. Run it again after a
// change to the muscle model's axes or ranges, and check the poses on the
// synthetic rig it prints.
//
//   pose_assets [assets-dir]
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/humanoid.h"
#include "platform/humanoid_test_rig.h"

using namespace tv;

namespace {

using Settings = std::vector<std::pair<std::string, float>>;

// Settings are applied from first to last, so when a muscle name appears twice the later value
// wins. The file path may hold a subfolder, such as "presets/wave.json"; main creates it.
struct Recipe {
  const char* file;  // under poses/
  Settings settings;
};

// The same value on both sides: "Arm Down-Up" sets "Left Arm Down-Up" and
// "Right Arm Down-Up"; "Hand.Index.1 Stretched" sets both hands' muscles.
Settings Both(const Settings& s) {
  Settings out;
  for (const auto& [name, v] : s) {
    std::string n = name;
    // The dot matters. "Hand.Index.1 Stretched" is a finger muscle and joins without a space, as
    // "LeftHand.Index.1 Stretched", while "Hand In-Out" is the wrist and becomes "Left Hand
    // In-Out".
    bool hand = n.starts_with("Hand.");
    for (const char* side : {"Left", "Right"}) {
      std::string full = std::string(side) + (hand ? "" : " ") + n;
      out.emplace_back(full, v);
    }
  }
  return out;
}

// Appends the parts in order and keeps duplicates. Put base poses first and overrides last,
// because main lets the last value for a muscle stand.
Settings Join(std::initializer_list<Settings> parts) {
  Settings out;
  for (const Settings& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Relaxed fingers, slightly curled, the thumb resting beside the index.
Settings RelaxedHands() {
  // The index, middle and ring spreads are not set here, so they keep their rest values unless a
  // recipe adds them.
  return Both({{"Hand.Thumb.1 Stretched", 0.2f}, {"Hand.Thumb.Spread", -0.2f}, {"Hand.Thumb.2 Stretched", 0.2f},
               {"Hand.Thumb.3 Stretched", 0.2f}, {"Hand.Index.1 Stretched", 0.2f}, {"Hand.Index.2 Stretched", 0.3f},
               {"Hand.Index.3 Stretched", 0.25f}, {"Hand.Middle.1 Stretched", 0.25f},
               {"Hand.Middle.2 Stretched", 0.35f}, {"Hand.Middle.3 Stretched", 0.3f},
               {"Hand.Ring.1 Stretched", 0.3f}, {"Hand.Ring.2 Stretched", 0.4f}, {"Hand.Ring.3 Stretched", 0.3f},
               {"Hand.Little.1 Stretched", 0.35f}, {"Hand.Little.Spread", 0.2f},
               {"Hand.Little.2 Stretched", 0.45f}, {"Hand.Little.3 Stretched", 0.35f}});
}

// The side is "Left" or "Right" with no trailing space, since finger names start "LeftHand." or
// "RightHand.". Spread muscles are left alone, so after RelaxedHands the thumb spread stays at
// -0.2 and the little finger's at 0.2.
Settings Fist(const char* side) {
  Settings s;
  for (const char* f : {"Index", "Middle", "Ring", "Little"})
    for (const char* j : {".1 Stretched", ".2 Stretched", ".3 Stretched"})
      s.emplace_back(std::string(side) + "Hand." + f + j, 1.0f);
  // Only the first element spells out std::pair; the list takes its type from that one and the
  // other two convert to it.
  for (auto [j, v] : {std::pair{".1 Stretched", 0.6f}, {".2 Stretched", 0.8f}, {".3 Stretched", 0.6f}})
    s.emplace_back(std::string(side) + "Hand.Thumb" + j, v);
  return s;
}

// Arms down at the sides, elbows a little bent.
Settings ArmsDown() {
  return Both({{"Shoulder Down-Up", -1.0f},
               {"Arm Down-Up", -1.0f},
               {"Arm Front-Back", -0.05f},
               {"Forearm Stretch", 0.15f},
               {"Hand In-Out", 0.1f}});
}

std::vector<Recipe> Recipes() {
  // Shared by all the recipes as a base. hands_on_hips sets the same muscle again later, so there
  // 0.15 replaces 0.05.
  Settings legs = Both({{"Upper Leg In-Out", 0.05f}});
  std::vector<Recipe> r;
  r.push_back({"default.json", Join({ArmsDown(), RelaxedHands(), legs})});
  // Only the right arm is raised: "Right Arm Down-Up" goes from -1.0 in ArmsDown to 0.1, while the
  // left stays at -1.0. The third finger joints are not listed, so they keep their RelaxedHands
  // curl.
  r.push_back({"presets/wave.json",
               Join({ArmsDown(), RelaxedHands(), legs,
                     {{"Right Shoulder Down-Up", 0.2f},
                      {"Right Arm Down-Up", 0.1f},
                      {"Right Arm Front-Back", -0.2f},
                      {"Right Arm Twist In-Out", 1.0f},
                      {"Right Forearm Stretch", 0.9f},
                      {"Right Hand In-Out", 0.0f},
                      {"RightHand.Index.1 Stretched", 0.0f},
                      {"RightHand.Index.2 Stretched", 0.0f},
                      {"RightHand.Middle.1 Stretched", 0.0f},
                      {"RightHand.Middle.2 Stretched", 0.0f},
                      {"RightHand.Ring.1 Stretched", 0.0f},
                      {"RightHand.Ring.2 Stretched", 0.0f},
                      {"RightHand.Little.1 Stretched", 0.0f},
                      {"RightHand.Little.2 Stretched", 0.0f},
                      {"RightHand.Index.Spread", 0.5f},
                      {"RightHand.Little.Spread", 0.5f},
                      {"Head Tilt Left-Right", 0.15f}}})});
  // ArmsDown is left out because both arms are set here. The fists must follow RelaxedHands, or
  // its lighter curls would replace theirs.
  r.push_back({"presets/cheer.json",
               Join({RelaxedHands(), legs, Fist("Left"), Fist("Right"),
                     Both({{"Shoulder Down-Up", 0.5f}, {"Arm Down-Up", 0.5f}, {"Arm Front-Back", -0.1f},
                           {"Forearm Stretch", 0.15f}}),
                     {{"Head Nod Down-Up", 0.3f}, {"Spine Front-Back", 0.15f}}})});
  r.push_back({"presets/hands_on_hips.json",
               Join({RelaxedHands(), legs,
                     Both({{"Shoulder Down-Up", -0.4f},
                           {"Arm Down-Up", -0.7f},
                           {"Arm Front-Back", 0.1f},
                           {"Arm Twist In-Out", -1.0f},
                           {"Forearm Stretch", 0.8f},
                           {"Hand Down-Up", -0.2f},
                           {"Upper Leg In-Out", 0.15f}})})});
  // The closing Both overrides ArmsDown, moving "Arm Front-Back" from -0.05 to -0.3 on both sides;
  // the other arm values stay.
  r.push_back({"presets/bow.json",
               Join({ArmsDown(), RelaxedHands(), legs,
                     {{"Spine Front-Back", -0.6f},
                      {"Chest Front-Back", -0.4f},
                      {"UpperChest Front-Back", -0.3f},
                      {"Head Nod Down-Up", -0.4f}},
                     Both({{"Arm Front-Back", -0.3f}})})});
  // Order matters for the right index finger: its first joint is 0.2 from RelaxedHands, 1.0 from
  // Fist, then 0.0 here. The other right fingers stay in the fist.
  r.push_back({"presets/point.json",
               Join({ArmsDown(), RelaxedHands(), legs, Fist("Right"),
                     {{"Right Shoulder Down-Up", 0.0f},
                      {"Right Arm Down-Up", 0.05f},
                      {"Right Arm Front-Back", -0.85f},
                      {"Right Forearm Stretch", 0.0f},
                      {"RightHand.Index.1 Stretched", 0.0f},
                      {"RightHand.Index.2 Stretched", 0.0f},
                      {"RightHand.Index.3 Stretched", 0.0f},
                      {"Head Turn Left-Right", 0.2f}}})});
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path dir = argc > 1 ? argv[1] : TOLVANE_DEFAULT_ASSETS_DIR;
  Scene scene;
  Animator* animator = BuildTestHumanoid(scene)->GetComponent<Animator>();
  HumanPoseHandler handler(animator);
  for (const Recipe& recipe : Recipes()) {
    // Starting from rest for each recipe keeps one recipe's muscles out of the next one's file.
    HumanoidPose pose = HumanoidPose::Rest();
    for (const auto& [name, value] : recipe.settings) {
      int i = MuscleIndexFromName(name);
      // A misspelled name stops the run before this recipe is written, but files from earlier
      // recipes have already been saved.
      if (i < 0) {
        std::fprintf(stderr, "%s: unknown muscle \"%s\"\n", recipe.file, name.c_str());
        return 1;
      }
      // Plain assignment is what makes later settings override earlier ones. The index can't be
      // negative here, so the cast doesn't wrap.
      pose.muscles[static_cast<size_t>(i)] = value;
    }
    std::filesystem::path out = dir / "poses" / recipe.file;
    std::filesystem::create_directories(out.parent_path());
    Files::WriteAtomic(out, HumanoidPoseToJson(pose) + "\n");

    // The rig must take the pose before the bone positions are read below. The file is already
    // written, so the rig only affects the printout.
    handler.SetHumanPose(pose);
    std::printf("%s\n", recipe.file);
    for (HumanoidBone b : {HumanoidBone::Head, HumanoidBone::LeftHand, HumanoidBone::RightHand,
                           HumanoidBone::LeftIndexDistal, HumanoidBone::RightIndexDistal}) {
      Vector3 p = animator->GetBoneTransform(b)->Position();
      std::printf("  %-18s %6.3f %6.3f %6.3f\n", std::string(HumanoidBoneName(b)).c_str(), p.x, p.y, p.z);
    }
  }
  return 0;
}
