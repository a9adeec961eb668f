// The character-position gizmo in the built program: "Move character" shows
// a universal gizmo at the active character's feet, drawn over the
// character; dragging its X axis moves the character while the camera
// stays; a character switched in takes the moved place, and position mode
// ends.
#include <gtest/gtest.h>

#include <string>

#include "platform/image.h"
#include "tests/common/program_run.h"

using namespace tv;
using namespace tv::test;

namespace {

// Red pixels on the screen row (top down) between x0 and x1.
int RedOnRow(const Image& img, int y, int x0, int x1) {
  int n = 0;
  for (int x = x0; x < x1; ++x) {
    Rgba8 c = img.At(x, y);
    n += c.r > 150 && c.g < 110 && c.b < 110;
  }
  return n;
}

TEST_F(ProgramTest, TheCharacterPositionGizmoMovesTheCharacterAndTheSwitchKeepsThePlace) {
  // On a 540 x 960 screen the stage picture is 569 pixels tall (the stage
  // area's 320 of 540 pixels across) and the framed camera stands 6.05 in
  // front of the feet, level, with a 20 degree field of view: a pixel there
  // is 2 * 6.05 * tan(10) / 569 = 0.00375 across. The gizmo's X axis points
  // to the screen's left (the camera looks along -Z), from its centre near
  // [380, 348] (y up); 50 pixels along it are 0.187 in +X.
  const std::string steps = R"([
  {"wait": 5},
  {"screenshot": "hidden.png"},
  {"press": "Canvas/Camera/Actions/CharPosStart"},
  {"expect": "Canvas/Camera/Actions/CharPosDone", "active": true},
  {"wait": 3},
  {"screenshot": "shown.png"},
  {"drag": [350, 348], "to": [300, 348], "frames": 10},
  {"wait": 2},
  {"expect": "Main Camera", "position": [0, 0.869, 6.048], "tolerance": 0.002},
  {"expect": "Stage/Characters/Tolva", "position": [0.187, 0, 0], "tolerance": 0.005},
  {"press": "Canvas/Stage/Mode/ChangeCharacter"},
  {"press": "Canvas/Stage/BoxesPanel/Boxes/ChangeCharacterBox/Tiles/Tile[1]"},
  {"expect": "Stage/Characters/Vane", "position": [0.187, 0, 0], "tolerance": 0.005, "within": 30},
  {"expect": "Canvas/Camera/Actions/CharPosDone", "active": false},
  {"expect": "Canvas/Camera/Actions/CharPosStart", "active": true}
])";
  ProgramRun r = RunScript(steps, {"--size", "540x960", "--data-dir", (dir / "data").string()});
  if (r.NoDrawing()) GTEST_SKIP() << "no headless OpenGL";
  ASSERT_EQ(r.status, 0) << r.output;

  // The X axis crosses the character's feet and their shadow on row 612.
  Image hidden = LoadImageFile(dir / "hidden.png");
  Image shown = LoadImageFile(dir / "shown.png");
  EXPECT_EQ(RedOnRow(hidden, 612, 326, 372), 0);
  EXPECT_GT(RedOnRow(shown, 612, 326, 372), 30);
}

}  // namespace
