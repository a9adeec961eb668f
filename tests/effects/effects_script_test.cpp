// The built program run headless with scripts, as a person uses the effects
// box: an effect changes the picture on the screen, and a favourite saved in
// one run is there in the next, applies, and is deleted with its file.
// Skips itself when the program is not built or the run has no drawing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/image.h"
#include "platform/json.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

fs::path Program() { return fs::path(TOLVANE_BINARY_DIR) / "tolvane"; }

const std::string kBox = "Canvas/Stage/BoxesPanel/Boxes/EffectBox/";

struct EffectsScript : ::testing::Test {
  fs::path dir;
  std::string output;

  void SetUp() override {
    if (!fs::exists(Program())) GTEST_SKIP() << "the program is not built: " << Program();
    std::string tmpl = (fs::temp_directory_path() / "tolvane-effects-run-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(tmpl.data()));
    dir = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }

  // Runs a script over the same data folder each time; the exit status.
  int Run(const std::string& steps) {
    fs::path script = dir / "script.json";
    std::ofstream(script) << steps;
    fs::path out = dir / "output.txt";
    const std::string d = dir.string();
    std::string cmd = "env HOME='" + d + "' TMPDIR='" + d + "' ASAN_OPTIONS=detect_leaks=0 '" + Program().string() +
                      "' --headless --size 540x960 --data-dir '" + d + "/data' --script '" + script.string() +
                      "' > '" + out.string() + "' 2>&1";
    int raw = std::system(cmd.c_str());
    std::ifstream in(out);
    output.assign(std::istreambuf_iterator<char>(in), {});
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  bool NoDrawing() const { return output.find("headless run without drawing") != std::string::npos; }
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
  int status = Run(first);
  if (NoDrawing()) GTEST_SKIP() << "no headless drawing on this machine";
  ASSERT_EQ(status, 0) << output;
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
  status = Run(second);
  ASSERT_EQ(status, 0) << output;
  EXPECT_FALSE(fs::exists(dir / "data" / "postEffects" / "Old photo.json"));
}

}  // namespace
}  // namespace tv
