// The built program's rotation gizmo as a person meets it: the wind box's
// direction handle (shown while the box is open), dragged on its Y ring by a
// script, turns the wind about the vertical (the box's slider shows it) and
// the kit's undo takes the whole drag back in one step; dragged along its
// screen ring, it tilts the wind up or down about the view axis.
#include <gtest/gtest.h>

#include <string>

#include "tests/common/program_run.h"

using namespace tv::test;

namespace {

// The stage camera looks at the wind node from the front, a little below
// it; on a 540 x 960 screen the handle's Y ring passes through this point,
// 45 degrees round from the side facing the camera.
constexpr const char* kOnYRing = "[343, 669]";
// The top of the screen ring around the handle's sphere (centre near
// [380, 669]).
constexpr const char* kOnScreenRing = "[380, 727]";

std::string Steps(const std::string& body) {
  return R"([
  {"wait": 5},
  {"press": "Canvas/LookBar/Wind"},
  {"wait": 2},
  {"expect": "LookStage/WindDirection", "active": true},
  {"expect": "Canvas/Stage/BoxesPanel/Boxes/WindBox/DirectionY", "value": 90},
)" + body + "]";
}

TEST_F(ProgramTest, DraggingTheWindHandlesYRingTurnsTheWindAboutTheVertical) {
  // 100 pixels along the ring at 0.45 degrees a pixel; the pointer moves
  // almost along the ring's tangent on screen.
  const std::string drag =
      std::string(R"({"drag": )") + kOnYRing + R"(, "to": [243, 669], "frames": 10},
  {"expect": "Canvas/Stage/BoxesPanel/Boxes/WindBox/DirectionY", "value": 135, "tolerance": 1},
  {"expect": "Canvas/Stage/BoxesPanel/Boxes/WindBox/DirectionX", "value": 0, "tolerance": 0.5},
  {"key": "Z", "mods": ["ctrl"]},
  {"wait": 1},
)";
  // After the undo the same drag again lands on the same direction: the
  // undo took back all of the first drag.
  const std::string again = std::string(R"({"drag": )") + kOnYRing + R"(, "to": [243, 669], "frames": 10},
  {"expect": "Canvas/Stage/BoxesPanel/Boxes/WindBox/DirectionY", "value": 135, "tolerance": 1}
)";
  ProgramRun r = RunScript(Steps(drag + again), {"--size", "540x960", "--data-dir", (dir / "data").string()});
  if (r.output.find("headless run without drawing") != std::string::npos) GTEST_SKIP() << "no headless OpenGL";
  EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(ProgramTest, DraggingTheWindHandlesScreenRingTiltsTheWind) {
  // 50 pixels along the top of the ring, leftwards: 22.5 degrees about the
  // view axis, which turns the wind (along +X) up; "around" stays.
  const std::string drag = std::string(R"({"drag": )") + kOnScreenRing + R"(, "to": [330, 727], "frames": 10},
  {"expect": "Canvas/Stage/BoxesPanel/Boxes/WindBox/DirectionX", "value": 22.5, "tolerance": 1},
  {"expect": "Canvas/Stage/BoxesPanel/Boxes/WindBox/DirectionY", "value": 90, "tolerance": 0.5}
)";
  ProgramRun r = RunScript(Steps(drag), {"--size", "540x960", "--data-dir", (dir / "data").string()});
  if (r.output.find("headless run without drawing") != std::string::npos) GTEST_SKIP() << "no headless OpenGL";
  EXPECT_EQ(r.status, 0) << r.output;
}

}  // namespace
