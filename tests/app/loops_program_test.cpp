// The pose loop through the built program: three keyframes of different
// poses, a scrubbed blend and a played frame captured as keyframes, the loop
// exported, and after a restart imported and exported again unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/image.h"
#include "posing/loops/loop_file.h"
#include "tests/common/program_run.h"

namespace tv {
namespace {

using test::Fill;
using test::ProgramRun;

// Drives the program twice over one data folder with step scripts, then judges the result from the
// loop files it exports, read back by ReadVPDLoop. The first run builds five keyframes and exports
// them; the second imports a copy of that file and exports again, and the two are compared
// keyframe by keyframe. OnlyLoopFile finds each export, BlendError holds captured poses against
// computed blends, and MeanDifference compares thumbnails. The order matters: the first export is
// copied aside and removed before the second run starts.
class LoopsProgram : public test::ProgramTest {};

// The one file in `folder` ending in ".vpdloop".
std::filesystem::path OnlyLoopFile(const std::filesystem::path& folder) {
  // Collects every match instead of stopping at the first, so that two files can be told from one.
  // A missing folder, no match and several matches all give an empty path, which the test asserts
  // against.
  std::vector<std::filesystem::path> found;
  if (std::filesystem::is_directory(folder))
    for (const auto& e : std::filesystem::directory_iterator(folder))
      if (e.path().extension() == ".vpdloop") found.push_back(e.path());
  return found.size() == 1 ? found[0] : std::filesystem::path();
}

// Largest muscle difference between `k` and the blend of a and b by e.
float BlendError(const LoopPoseData& k, const LoopPoseData& a, const LoopPoseData& b, float e) {
  // Walks k's muscles, so a and b need at least as many values. With a value of 0.2 in a, 0.6 in b
  // and e = 0.25 the blend is 0.3, so 0.35 in k counts as an error of 0.05.
  float worst = 0;
  for (size_t i = 0; i < k.Values.size(); ++i)
    worst = std::max(worst, std::fabs(k.Values[i] - (a.Values[i] + (b.Values[i] - a.Values[i]) * e)));
  return worst;
}

// Averages over red, green and blue on the 0 to 255 scale and leaves alpha out. The loops follow
// a's size, so b must be at least as large. If red alone differs by 9 in every pixel, the result
// is 3.
float MeanDifference(const Texture2D& a, const Texture2D& b) {
  double sum = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      Color32 p = a.GetPixel32(x, y), q = b.GetPixel32(x, y);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
  return static_cast<float>(sum / (3.0 * a.Width() * a.Height()));
}

TEST_F(LoopsProgram, CapturePlayScrubExportRestartAndImport) {
  const std::string arm = "Stage/Characters/Tolva/Root/Hips/Spine/Chest/UpperChest/LeftShoulder/LeftUpperArm/LeftUpperArm";
  const std::string pose_step = R"(
    {"press": "Canvas/Stage/BoxesPanel/CloseBox"},
    {"press": "Canvas/Stage/HomeInner/CustomPose"},
    {"wait": 1},
    {"tap": "$ARM"},
    {"wait": 1},
    {"set": "Canvas/Stage/CustomPosePanel/Bone/$AXIS", "value": $ANGLE},
    {"press": "Canvas/Stage/CustomPosePanel/Done"},
    {"wait": 1},
    {"press": "Canvas/Stage/ShowLoops"},
    {"press": "$B/Capture/Add"},
    {"wait": 2},)";
  // The number after the slash in the count is the last keyframe's index, so three keyframes read
  // "/2". Until the first capture both sides are dashes and Play can't be pressed.
  std::string steps = R"([
    {"wait": 8, "comment": "the built-in character reaches its pose"},
    {"press": "Canvas/Stage/ShowLoops"},
    {"expect": "$B/Playback/Count", "value": "-/-"},
    {"expect": "$B/Playback/Play", "interactable": false},
    {"press": "$B/Capture/Add"},
    {"wait": 2},)" +
                      Fill(pose_step, {{"$AXIS", "X"}, {"$ANGLE", "50"}}) +
                      Fill(pose_step, {{"$AXIS", "Z"}, {"$ANGLE", "-40"}}) + R"(
    {"expect": "$B/Playback/Count", "value": "0.0/2"},
    {"expect": "$B/Keyframes/Keyframe2/Top/Overlay", "active": true},
    {"expect": "$B/Keyframes/Keyframe1/Top/Overlay", "active": false},
    {"set": "$B/Keyframes/Keyframe1/Easing", "value": 1, "comment": "ease in"},
    {"set": "$B/Keyframes/Keyframe0/Frames", "value": 4},
    {"set": "$B/Scrub", "value": 1.5},
    {"expect": "$B/Playback/Count", "value": "1.5/2"},
    {"press": "$B/Capture/Add", "comment": "keyframe 3: the scrubbed blend"},
    {"wait": 2},
    {"press": "$B/Playback/Play"},
    {"expect": "$B/Playback/Icon", "value": "Pause"},
    {"wait": 2},
    {"press": "$B/Playback/Play"},
    {"expect": "$B/Playback/Icon", "value": "Play"},
    {"press": "$B/Capture/Add", "comment": "keyframe 4: a played frame of segment 0"},
    {"wait": 2},
    {"press": "$B/OpenFiles"},
    {"press": "$B/Files/Export"},
    {"expect_log": "File exported: True", "within": 10},
    {"expect": "$B/Files", "active": false}
  ])";
  // $ARM and $B stay in the text through the inner fills, which replace just $AXIS and $ANGLE, and
  // are filled in here for the whole script.
  steps = Fill(steps, {{"$ARM", arm}, {"$B", "Canvas/Stage/BoxesPanel/Boxes/LoopBox"}});
  const auto data = dir / "data";
  ProgramRun r = RunScript(steps, {"--size", "540x960", "--data-dir", data.string()});
  ASSERT_EQ(r.status, 0) << r.output;
  const auto exported = OnlyLoopFile(data / "exports");
  ASSERT_FALSE(exported.empty());
  const LoadedLoop first = ReadVPDLoop(test::ReadWholeFile(exported));
  ASSERT_EQ(first.Keyframes.size(), 5u);
  const auto& k = first.Keyframes;
  EXPECT_EQ(k[0].FrameSteps, 4);
  EXPECT_EQ(k[1].ThisEasingType, EasingType::EASEIN);
  // Blending k[0] with itself gives k[0], so this is the largest muscle difference between the two
  // poses. If the poses were equal, the blend checks below would pass for any fraction.
  EXPECT_GT(BlendError(k[1], k[0], k[0], 0), 0.05f) << "the poses differ";
  EXPECT_GT(BlendError(k[2], k[1], k[1], 0), 0.05f);
  // Halfway through segment 1 with ease-in: a quarter of the way.
  EXPECT_LT(BlendError(k[3], k[1], k[2], 0.25f), 2e-3f);
  // A played frame shows segment 0 at some j/4, eased out.
  float best = 1e9f;
  // The frame at which playing stopped isn't fixed, so the nearest of five candidates counts.
  // Keyframe 0's four frame steps put them at 0, 0.25, 0.5, 0.75 and 1 before easing.
  for (int j = 0; j <= 4; ++j) best = std::min(best, BlendError(k[4], k[0], k[1], Ease(EasingType::EASEOUT, j / 4.0f)));
  EXPECT_LT(best, 2e-3f);
  EXPECT_FALSE(k[0].Expressions.empty()) << "every expression of the model is kept";
  if (!r.NoDrawing()) {
    // The thumbnails show the stage: not one flat colour.
    const Texture2D& t = *k[0].PoseThumbnail;
    Color32 corner = t.GetPixel32(0, 0);
    bool varied = false;
    // One sampled pixel whose red is more than 20 away from the corner's is enough; every fourth
    // row and column is looked at.
    for (int y = 0; y < t.Height() && !varied; y += 4)
      for (int x = 0; x < t.Width(); x += 4) varied |= std::abs(t.GetPixel32(x, y).r - corner.r) > 20;
    EXPECT_TRUE(varied);
  }

  // A fresh start: import, the loop plays at once, export it again.
  std::filesystem::copy_file(exported, dir / "kept.vpdloop");
  // With the first export gone, the file found after the second run must be the second export, and
  // OnlyLoopFile can't meet both.
  std::filesystem::remove(exported);
  std::string again = Fill(R"([
    {"wait": 8},
    {"press": "Canvas/Stage/ShowLoops"},
    {"press": "$B/OpenFiles"},
    {"press": "$B/Files/Import"},
    {"pick": "$FILE"},
    {"expect": "$B/Playback/Count", "value": "0.0/4", "within": 30},
    {"expect": "$B/Playback/Icon", "value": "Pause"},
    {"set": "$B/Scrub", "value": 2.0, "comment": "stops playing"},
    {"expect": "$B/Playback/Icon", "value": "Play"},
    {"press": "$B/OpenFiles"},
    {"press": "$B/Files/Export"},
    {"expect_log": "File exported: True", "within": 10}
  ])",
                           {{"$B", "Canvas/Stage/BoxesPanel/Boxes/LoopBox"}, {"$FILE", (dir / "kept.vpdloop").string()}});
  r = RunScript(again, {"--size", "540x960", "--data-dir", data.string()});
  ASSERT_EQ(r.status, 0) << r.output;
  const auto second_file = OnlyLoopFile(data / "exports");
  ASSERT_FALSE(second_file.empty());
  const LoadedLoop second = ReadVPDLoop(test::ReadWholeFile(second_file));
  ASSERT_EQ(second.Keyframes.size(), 5u);
  EXPECT_EQ(second.EnableExpressionFlag, first.EnableExpressionFlag);
  // Pose, timing and expressions must come back exactly equal, while thumbnails may differ by a
  // mean of less than 3 levels out of 255.
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(second.Keyframes[i].Values, k[i].Values);
    EXPECT_EQ(second.Keyframes[i].BodyPosition, k[i].BodyPosition);
    EXPECT_EQ(second.Keyframes[i].FrameSteps, k[i].FrameSteps);
    EXPECT_EQ(second.Keyframes[i].ThisEasingType, k[i].ThisEasingType);
    EXPECT_EQ(second.Keyframes[i].Expressions, k[i].Expressions);
    EXPECT_EQ(second.Keyframes[i].Yaw, k[i].Yaw);
    EXPECT_LT(MeanDifference(*second.Keyframes[i].PoseThumbnail, *k[i].PoseThumbnail), 3.0f);
  }
}

}  // namespace
}  // namespace tv
