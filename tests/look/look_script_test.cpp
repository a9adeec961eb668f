// The built program run headless with a script, as a person would use the
// look bar: backgrounds fill the view up to its corners, light and wind
// sliders take their values, and the ground-shadow choice outlives a
// restart. Skips itself when the program is not built or cannot draw.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/image.h"
#include "platform/json.h"
#include "platform/math.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

fs::path Program() { return fs::path(TOLVANE_BINARY_DIR) / "tolvane"; }

struct LookScript : ::testing::Test {
  fs::path dir;
  std::string output;

  void SetUp() override {
    if (!fs::exists(Program())) GTEST_SKIP() << "the program is not built: " << Program();
    std::string tmpl = (fs::temp_directory_path() / "tolvane-look-run-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(tmpl.data()));
    dir = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
  int Run(const Json& steps) {
    fs::path script = dir / "script.json";
    std::ofstream(script) << steps.dump(1);
    fs::path out = dir / "output.txt";
    const std::string d = dir.string();
    std::string cmd = "env HOME='" + d + "' XDG_CONFIG_HOME='" + d + "/config' TMPDIR='" + d +
                      "' ASAN_OPTIONS=detect_leaks=0 '" + Program().string() + "' --headless --size 540x960 --data-dir '" +
                      d + "/data' --script '" + script.string() + "' > '" + out.string() + "' 2>&1";
    int raw = std::system(cmd.c_str());
    std::ifstream in(out);
    output.assign(std::istreambuf_iterator<char>(in), {});
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
};

const char* kBox = "Canvas/Stage/BoxesPanel/Boxes/";

std::string Box(const std::string& rest) { return kBox + rest; }

TEST_F(LookScript, BackgroundsLightWindAndTheStoredGroundShadow) {
  Json steps = Json::array({
      {{"wait", 3}},
      {{"press", "Canvas/LookBar/Background"}},
      {{"press", Box("BackgroundBox/Presets/Studio")}},
      {{"wait", 1}},
      {{"screenshot", (dir / "studio.png").string()}},
      {{"press", "Canvas/LookBar/Light"}},
      {{"expect", Box("LightBox/RotationX")}, {"value", 120}},
      {{"set", Box("LightBox/Intensity")}, {"value", 1.5}},
      {{"press", Box("LightBox/Reset")}},
      {{"expect", Box("LightBox/RotationY")}, {"value", 0}},
      {{"press", Box("LightBox/GroundShadow/Toggle")}},
      {{"expect", Box("LightBox/GroundShadow/Check")}, {"active", false}},
      {{"press", "Canvas/LookBar/Wind"}},
      {{"press", Box("WindBox/Buttons/Reset")}},
      {{"expect", Box("WindBox/Strength")}, {"value", 0.5}},
      {{"expect", Box("WindBox/DirectionY")}, {"value", 90}},
      {{"press", "Canvas/LookBar/Position"}},
      {{"press", Box("PositionBox/Vertical/Up")}},
      {{"press", Box("PositionBox/Reset")}},
  });
  int status = Run(steps);
  if (output.find("headless run without drawing") != std::string::npos) GTEST_SKIP() << "no drawing here";
  ASSERT_EQ(status, 0) << output;

  // The picture covers the view up to its top right and bottom right
  // corners (above the bars).
  Image shot = LoadImageFile(dir / "studio.png");
  for (Vector2Int p : {Vector2Int(shot.Width() - 3, 60), Vector2Int(shot.Width() - 3, shot.Height() * 3 / 4)}) {
    Rgba8 c = shot.At(p.x, p.y);
    EXPECT_NEAR(c.r, 70, 12) << p.x << "," << p.y;
    EXPECT_NEAR(c.b, 76, 12) << p.x << "," << p.y;
  }

  // The hidden ground shadow comes back hidden.
  status = Run(Json::array({{{"wait", 2}}, {{"expect", Box("LightBox/GroundShadow/Check")}, {"active", false}}}));
  EXPECT_EQ(status, 0) << output;
}

}  // namespace
}  // namespace tv
