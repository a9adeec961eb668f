// The face and pose library boxes through the built program: the eye
// target dragged with its gizmo turns the eyes, and favourite poses with
// their names come back in the next run over the same data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/image.h"
#include "tests/common/program_run.h"

using namespace tv::test;

namespace {

constexpr const char* kEyes = "Canvas/Stage/BoxesPanel/Boxes/EyePosBox";
constexpr const char* kPoses = "Canvas/Stage/BoxesPanel/Boxes/SelectPoseBox";

std::string Fill(std::string text) {
  for (auto [k, v] : {std::pair<std::string, std::string>{"$E", kEyes}, {"$P", kPoses}})
    for (size_t at = text.find(k); at != std::string::npos; at = text.find(k, at + v.size())) text.replace(at, k.size(), v);
  return text;
}

// Sum of absolute channel differences over rows [y0, y1) from the top, x in [x0, x1).
long Difference(const tv::Image& a, const tv::Image& b, int x0, int x1, int y0, int y1) {
  long d = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      tv::Rgba8 p = a.At(x, y), q = b.At(x, y);
      d += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
  return d;
}

tv::Image Load(const std::filesystem::path& p) { return tv::DecodePng(tv::Files::ReadBytes(p)); }

TEST_F(ProgramTest, DraggingTheEyeTargetUpTurnsTheEyes) {
  // On a 540 x 960 screen the target's up arrow passes through (380, 785),
  // above the built-in character's face. Both pictures are taken with the
  // gizmo hidden, so only the eyes differ.
  const std::string steps = Fill(R"([
    {"wait": 8},
    {"press": "Canvas/Stage/Face/ShowEyePos"},
    {"wait": 1},
    {"press": "$E/EyeTarget/Toggle"},
    {"expect": "$E/EyeTarget/On", "active": true},
    {"press": "$E/EyeTarget/Toggle"},
    {"wait": 2},
    {"screenshot": "before.png"},
    {"press": "$E/EyeTarget/Toggle"},
    {"wait": 2},
    {"drag": [380, 785], "to": [380, 880], "frames": 10},
    {"wait": 1},
    {"press": "$E/EyeTarget/Toggle"},
    {"expect": "$E/EyeTarget/Off", "active": true},
    {"wait": 2},
    {"screenshot": "after.png"}
  ])");
  ProgramRun r = RunScript(steps, {"--size", "540x960", "--data-dir", (dir / "data").string()});
  if (r.output.find("headless run without drawing") != std::string::npos) GTEST_SKIP() << "no headless OpenGL";
  ASSERT_EQ(r.status, 0) << r.output;
  tv::Image before = Load(dir / "before.png"), after = Load(dir / "after.png");
  // The band of the eyes (the neck below sways with the spring bones).
  EXPECT_GT(Difference(before, after, 330, 430, 170, 200), 1000) << "the eyes did not move";
}

TEST_F(ProgramTest, FavouritePosesWithTheirNamesComeBackInTheNextRun) {
  const std::string data = (dir / "data").string();
  const std::string first = Fill(R"([
    {"wait": 8},
    {"press": "Canvas/Stage/ShowSelectPose"},
    {"press": "$P/Tabs/Greet"},
    {"expect": "$P/Presets/Greet/wave", "shown": true},
    {"expect": "$P/Presets/Act/point", "shown": false},
    {"press": "$P/Presets/Greet/wave"},
    {"wait": 6},
    {"press": "$P/SaveFavorite"},
    {"press": "$P/Tabs/Act"},
    {"press": "$P/Presets/Act/point"},
    {"wait": 6},
    {"press": "$P/SaveFavorite"},
    {"press": "$P/SaveFavorite"},
    {"expect": "$P/Favorites/FavoriteTile[1]/Label", "value": "2"},
    {"press": "$P/Favorites/FavoriteTile[0]/Rename"},
    {"set": "Canvas/RenameFavorite/Name", "value": "Wave"},
    {"press": "Canvas/RenameFavorite/Done"},
    {"press": "$P/Favorites/FavoriteTile[1]/Delete"},
    {"wait": 1},
    {"expect": "$P/Favorites/FavoriteTile[1]/Label", "value": "2"},
    {"press": "$P/PoseFiles/Export"},
    {"expect_log": "File exported: True", "within": 5}
  ])");
  ProgramRun r = RunScript(first, {"--size", "540x960", "--data-dir", data});
  ASSERT_EQ(r.status, 0) << r.output;

  const std::string second = Fill(R"([
    {"wait": 8},
    {"press": "Canvas/Stage/ShowSelectPose"},
    {"expect": "$P/Favorites/FavoriteTile[0]/Label", "value": "Wave"},
    {"expect": "$P/Favorites/FavoriteTile[1]/Label", "value": "2"},
    {"press": "$P/Favorites/FavoriteTile[0]/Apply"},
    {"wait": 6},
    {"pick": "broken.json"},
    {"press": "$P/PoseFiles/Import"},
    {"expect_log": "Pose refused", "within": 5},
    {"pick": null},
    {"press": "$P/PoseFiles/Import"},
    {"expect_log": "Operation cancelled", "within": 5}
  ])");
  std::ofstream(dir / "broken.json") << R"({"bodyPosition":{"x":0,"y":1,"z":0},"muscles":[0,1]})";
  r = RunScript(second, {"--size", "540x960", "--data-dir", data});
  EXPECT_EQ(r.status, 0) << r.output;
}

}  // namespace
