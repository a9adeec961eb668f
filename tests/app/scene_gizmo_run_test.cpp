// The scene orientation gizmo in the built program's stage corner: a tap on
// its +X cone turns the stage camera to look from +X (the +X cone, now along
// the view, fades out and the character is seen from the side), a finger
// drag afterwards goes on from that view, and taps on the cube switch to
// orthographic and back (the camera panel's mark follows). And the first
// gizmo sample's universal gizmo on a box: its scale cap grows the box and
// its ring turns it, both where the box stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/image.h"
#include "tests/common/program_run.h"

using namespace tv;
using namespace tv::test;

namespace {

// On a 540 x 960 screen the gizmo's square is the stage area's top right
// corner, 90 pixels wide: its cube at [495, 838], the +X cone (seen from the
// front, pointing left) to the cube's left.
constexpr int kConeX = 475, kConeY = 838;

// Sample points (every `step` pixels of the top-down rectangle) whose
// colour changed clearly between the two pictures.
int ChangedPoints(const Image& a, const Image& b, int x0, int y0, int x1, int y1, int step) {
  int changed = 0;
  for (int y = y0; y < y1; y += step)
    for (int x = x0; x < x1; x += step) {
      Rgba8 p = a.At(x, y), q = b.At(x, y);
      changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
    }
  return changed;
}

bool Reddish(const Image& img, int x, int yUp) {
  Rgba8 c = img.At(x, img.Height() - 1 - yUp);
  return c.r > 150 && c.g < 110 && c.b < 110;
}

TEST_F(ProgramTest, TheSceneGizmoTurnsTheCameraAndSwitchesItsProjection) {
  const std::string steps = R"([
  {"wait": 5},
  {"screenshot": "front.png"},
  {"tap": [475, 838]},
  {"wait": 40},
  {"screenshot": "side.png"},
  {"drag": [380, 500], "to": [400, 500], "frames": 5},
  {"wait": 2},
  {"screenshot": "after_drag.png"},
  {"tap": [495, 838]},
  {"expect": "Canvas/Camera/Modes/OrthographicCheck", "active": true, "within": 60},
  {"wait": 30},
  {"tap": [495, 838]},
  {"expect": "Canvas/Camera/Modes/OrthographicCheck", "active": false, "within": 60}
])";
  ProgramRun r = RunScript(steps, {"--size", "540x960", "--data-dir", (dir / "data").string()});
  if (r.output.find("headless run without drawing") != std::string::npos) GTEST_SKIP() << "no headless OpenGL";
  ASSERT_EQ(r.status, 0) << r.output;

  Image front = LoadImageFile(dir / "front.png");
  Image side = LoadImageFile(dir / "side.png");
  Image afterDrag = LoadImageFile(dir / "after_drag.png");
  // The red +X cone is there from the front; looking from +X it has faded.
  EXPECT_TRUE(Reddish(front, kConeX, kConeY));
  EXPECT_FALSE(Reddish(side, kConeX, kConeY));
  // A small drag afterwards turns the view on from the side (the cone stays
  // faded); a jump back to the old angles would show it again.
  EXPECT_FALSE(Reddish(afterDrag, kConeX, kConeY));
  // The stage picture itself changed: the character is seen from the side.
  EXPECT_GT(ChangedPoints(front, side, 240, 150, 520, 650, 10), 100);
}

// A sample script in the program: a tap on one of its boxes gives that box
// the move gizmo, which then shows around it; an unknown sample is refused.
TEST_F(ProgramTest, AGizmoSampleRunsFromTheCommandLine) {
  const std::string steps = R"([
  {"wait": 5},
  {"screenshot": "before.png"},
  {"tap": [290, 770]},
  {"wait": 3},
  {"screenshot": "after.png"}
])";
  ProgramRun r = RunScript(steps, {"--size", "540x960", "--data-dir", (dir / "data").string(), "--gizmo-sample",
                                   "Tut_1_Enabling_and_Disabling_Gizmos"});
  if (r.output.find("headless run without drawing") != std::string::npos) GTEST_SKIP() << "no headless OpenGL";
  ASSERT_EQ(r.status, 0) << r.output;
  Image before = LoadImageFile(dir / "before.png");
  Image after = LoadImageFile(dir / "after.png");
  EXPECT_GT(ChangedPoints(before, after, 225, 90, 400, 300, 3), 30);

  ProgramRun bad = RunScript("[]", {"--gizmo-sample", "Tut_9"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("no sample named"), std::string::npos) << bad.output;
}

// The green box of the first gizmo sample (top-down pixels around where it
// stands): how many, their middle and their width.
struct GreenBox {
  int count = 0;
  double x = 0, y = 0;
  int width = 0;
};
GreenBox FindGreenBox(const Image& img) {
  GreenBox b;
  int left = img.Width(), right = -1;
  for (int y = 360; y < 560; ++y)
    for (int x = 380; x < 540; ++x) {
      Rgba8 c = img.At(x, y);
      if (c.g > 150 && c.r < 120 && c.b < 120) {
        ++b.count, b.x += x, b.y += y;
        left = std::min(left, x), right = std::max(right, x);
      }
    }
  if (b.count) b.x /= b.count, b.y /= b.count, b.width = right - left + 1;
  return b;
}

// The sample's universal gizmo (T) on the box, with a drag from `from` to
// `to`: the box before and after (none without headless drawing).
struct UniversalGizmoBox : ProgramTest {
  std::pair<GreenBox, GreenBox> Drag(const std::string& from, const std::string& to) {
    const std::string steps = R"([
  {"wait": 5},
  {"tap": [470, 500]},
  {"key": "T"},
  {"wait": 2},
  {"screenshot": "before.png"},
  {"drag": )" + from + R"(, "to": )" + to + R"(, "frames": 20},
  {"wait": 2},
  {"screenshot": "after.png"}
])";
    ProgramRun r = RunScript(steps, {"--size", "540x960", "--data-dir", (dir / "data").string(), "--gizmo-sample",
                                     "Tut_1_Enabling_and_Disabling_Gizmos"});
    if (r.NoDrawing()) return {};
    EXPECT_EQ(r.status, 0) << r.output;
    if (r.status != 0) return {};
    return {FindGreenBox(LoadImageFile(dir / "before.png")), FindGreenBox(LoadImageFile(dir / "after.png"))};
  }
};

// A drag outward from the gizmo's centre, where the uniform scale cap is,
// grows the box where it stands.
TEST_F(UniversalGizmoBox, TheScaleCapGrowsItInPlace) {
  auto [before, after] = Drag("[470, 500]", "[530, 600]");
  if (!before.count) GTEST_SKIP() << "no headless OpenGL";
  ASSERT_GT(before.count, 1000);
  EXPECT_GT(after.count, before.count * 13 / 10);
  EXPECT_NEAR(after.x, before.x, 4.0);
  EXPECT_NEAR(after.y, before.y, 4.0);
}

// Along the ring about the view axis (seen as a circle round the centre,
// 53 pixels out), a drag turns the box in the screen's plane where it
// stands: as big as before, its middle kept, its outline wider.
TEST_F(UniversalGizmoBox, TheRingAboutTheViewAxisTurnsItInPlace) {
  auto [before, after] = Drag("[506, 537]", "[466, 577]");
  if (!before.count) GTEST_SKIP() << "no headless OpenGL";
  ASSERT_GT(before.count, 1000);
  EXPECT_NEAR(after.count, before.count, before.count * 0.1);
  EXPECT_GT(after.width, before.width * 6 / 5);
  EXPECT_NEAR(after.x, before.x, 3.0);
  EXPECT_NEAR(after.y, before.y, 3.0);
}

}  // namespace
