// The built program run headless with scripts, as a person uses the effects
// box: an effect changes the picture on the screen, and a favourite saved in
// one run is there in the next, applies, and is deleted with its file.
// Skips itself when the program is not built or the run has no drawing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/image.h"
#include "platform/json.h"
#include "tests/common/program_run.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

const std::string kBox = "Canvas/Stage/BoxesPanel/Boxes/EffectBox/";

struct EffectsScript : test::ProgramTest {
  // Runs a script over the same data folder each time.
  test::ProgramRun Run(const std::string& steps) {
    const std::string d = dir.string();
    return RunScript(steps, {"--size", "540x960", "--data-dir", d + "/data"},
                     {{"HOME", d}, {"TMPDIR", d}, {"ASAN_OPTIONS", "detect_leaks=0"}});
  }
};

TEST_F(EffectsScript, AFavouriteSavedInOneRunAppliesInTheNextAndIsDeleted) {
  const std::string first = R"([
    {"wait": 3},
    {"press": "Canvas/AppBar/Effects"},
    {"screenshot": "plain.png"},
    {"toggle": ")" + kBox + R"(SepiaToggle", "value": true},
    {"set": ")" + kBox + R"(SepiaContent/FadeSlider", "value": 0.8},
    {"wait": 1},
    {"screenshot": "sepia.png"},
    {"press": ")" + kBox + R"(Favorites/OpenFavoriteModal"},
    {"set": ")" + kBox + R"(Favorites/FavoriteModal/FavoriteNameInput", "value": "Old photo"},
    {"press": ")" + kBox + R"(Favorites/FavoriteModal/Buttons/AddButton"},
    {"wait": 60, "comment": "the file is written on a worker thread"},
    {"expect": ")" + kBox + R"(Favorites/FavoriteArea/FavoriteButton/Apply", "active": true},
    {"quit": 0}
  ])";
  test::ProgramRun run = Run(first);
  if (run.NoDrawing()) GTEST_SKIP() << "no headless drawing on this machine";
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(fs::exists(dir / "data" / "postEffects" / "Old photo.json"));

  // The stage to the right of the panel looks different with sepia on.
  Image plain = LoadImageFile(dir / "plain.png");
  Image sepia = LoadImageFile(dir / "sepia.png");
  int changed = 0;
  for (int y = 100; y < 700; y += 4)
    for (int x = 320; x < 520; x += 4) {
      Rgba8 a = plain.At(x, y), b = sepia.At(x, y);
      changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
    }
  EXPECT_GT(changed, 1000);

  const std::string second = R"([
    {"wait": 10},
    {"expect": ")" + kBox + R"(SepiaToggle", "value": false},
    {"press": "Canvas/AppBar/Effects"},
    {"press": ")" + kBox + R"(Favorites/FavoriteArea/FavoriteButton/Apply"},
    {"expect": ")" + kBox + R"(SepiaToggle", "value": true},
    {"expect": ")" + kBox + R"(SepiaContent/FadeSlider", "value": 0.8},
    {"press": ")" + kBox + R"(Favorites/FavoriteArea/FavoriteButton/Delete"},
    {"wait": 2},
    {"quit": 0}
  ])";
  run = Run(second);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(fs::exists(dir / "data" / "postEffects" / "Old photo.json"));
}

}  // namespace
}  // namespace tv
