// The built program run headless with a script, as a person would use the
// look bar: backgrounds fill the view up to its corners, light and wind
// sliders take their values, and the ground-shadow choice outlives a
// restart. Skips itself when the program is not built or cannot draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/image.h"
#include "platform/json.h"
#include "platform/math.h"
#include "tests/common/program_run.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

struct LookScript : test::ProgramTest {
  test::ProgramRun Run(const Json& steps) {
    const std::string d = dir.string();
    return RunScript(steps.dump(1), {"--size", "540x960", "--data-dir", d + "/data"},
                     {{"HOME", d}, {"XDG_CONFIG_HOME", d + "/config"}, {"TMPDIR", d},
                      {"ASAN_OPTIONS", "detect_leaks=0"}});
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
  test::ProgramRun run = Run(steps);
  if (run.NoDrawing()) GTEST_SKIP() << "no drawing here";
  ASSERT_EQ(run.status, 0) << run.output;

  // The picture covers the view up to its top right and bottom right
  // corners (above the bars).
  Image shot = LoadImageFile(dir / "studio.png");
  for (Vector2Int p : {Vector2Int(shot.Width() - 3, 120), Vector2Int(shot.Width() - 3, shot.Height() * 2 / 3)}) {
    Rgba8 c = shot.At(p.x, p.y);
    EXPECT_NEAR(c.r, 70, 12) << p.x << "," << p.y;
    EXPECT_NEAR(c.b, 76, 12) << p.x << "," << p.y;
  }

  // The hidden ground shadow comes back hidden.
  run = Run(Json::array({{{"wait", 2}}, {{"expect", Box("LightBox/GroundShadow/Check")}, {"active", false}}}));
  EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
}  // namespace tv
