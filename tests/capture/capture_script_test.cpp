// The built program run headless with a script, as a person would use the
// photo and video panels: the shipped screenshot script saves a picture of
// the stage, and a two-second video with the camera circling ends up in the
// gallery. Skips itself when the
// program is not built or the run has no drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/image.h"
#include "platform/json.h"
#include "tests/capture/capture_fixture.h"
#include "tests/common/program_run.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using test::DurationOf;

struct CaptureScript : test::ProgramTest {
  std::string output;

  // Runs the script with a home, temporary and data folder of its own, so
  // the gallery is <dir>/Pictures. Returns the exit status.
  int Run(const Json& steps) {
    const std::string d = dir.string();
    const test::ProgramRun run = RunScript(steps.dump(1), {"--size", "256x256"},
                                           {{"HOME", d},
                                            {"XDG_CONFIG_HOME", d + "/config"},
                                            {"TMPDIR", d},
                                            {"XDG_DATA_HOME", d + "/xdg"},
                                            {"ASAN_OPTIONS", "detect_leaks=0"}});
    output = run.output;
    return run.status;
  }
  fs::path Album() const { return dir / "Pictures" / "Gallery" / "TLV"; }
};

// A pixel that is not the background (transparent, as the default sky
// grabs with alpha).
bool IsStage(const Rgba8& p) { return p.a > 128; }

TEST_F(CaptureScript, TheScreenshotScriptSavesTheStageToTheGallery) {
  const Json steps = Json::parse(Files::ReadText(fs::path(TOLVANE_DEFAULT_ASSETS_DIR) / "scripts" / "screenshot.json"));
  const int status = Run(steps);
  if (output.find("headless run without drawing") != std::string::npos)
    GTEST_SKIP() << "no headless drawing on this machine";
  ASSERT_EQ(status, 0) << output;

  // The whole 256 x 256 stage: the character in the middle, the background
  // in the corners.
  const fs::path png = Album() / "tolvane.png";
  ASSERT_TRUE(fs::exists(png)) << output;
  Image shot = LoadImageFile(png);
  ASSERT_EQ(shot.Width(), 256);
  ASSERT_EQ(shot.Height(), 256);
  for (auto [x, y] : {std::pair{0, 0}, {255, 0}, {0, 255}, {255, 255}})
    EXPECT_FALSE(IsStage(shot.At(x, y))) << "corner " << x << "," << y;
  int stage = 0;
  for (int y = 96; y < 160; ++y)
    for (int x = 96; x < 160; ++x) stage += IsStage(shot.At(x, y));
  EXPECT_GT(stage, 200) << "the middle of the picture shows no character";
  EXPECT_NE(output.find("Media save result: True " + png.string()), std::string::npos) << output;
}

TEST_F(CaptureScript, ATwoSecondVideoWithTheCameraCirclingGoesToTheGallery) {
  const Json steps = Json::parse(R"([
    {"wait": 10},
    {"press": "Canvas/AppBar/Video"},
    {"set": "Canvas/VideoPanel/Duration", "value": 2},
    {"toggle": "Canvas/VideoPanel/AutoRotate", "value": true},
    {"press": "Canvas/VideoPanel/Record"},
    {"wait": 60, "comment": "the recording: two seconds at 30 frames a second"},
    {"wait": 240, "comment": "the file is finished and saved beside the frames"},
    {"expect": "Canvas/VideoPanel/AutoRotate", "value": false},
    {"expect_log": "Media save result: True"},
    {"quit": 0}
  ])");
  const int status = Run(steps);
  if (output.find("headless run without drawing") != std::string::npos)
    GTEST_SKIP() << "no headless drawing on this machine";
  ASSERT_EQ(status, 0) << output;
  const fs::path mp4 = Album() / "tlvvideo.mp4";
  ASSERT_TRUE(fs::exists(mp4)) << output;
  EXPECT_NEAR(DurationOf(mp4), 2.0, 0.1);
  EXPECT_NE(output.find("The file is at: "), std::string::npos);
}

// Pixels of the axis cross's red X cone: nothing else on the default stage
// is that red.
int AxisCrossRed(const Image& img) {
  int n = 0;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) {
      Rgba8 p = img.At(x, y);
      n += p.a > 128 && p.r > 140 && p.g < 90 && p.b < 60;
    }
  return n;
}

TEST_F(CaptureScript, TheStagesAxisCrossStaysOutOfPhotosAndVideosAndComesBackAfter) {
  const std::string cross = "GyrexApp/GxGizmosEngine/SceneGizmoCamera";
  const Json steps = Json::parse(test::Fill(R"([
    {"wait": 10},
    {"expect": "$C", "active": true},
    {"press": "Canvas/AppBar/Photo"},
    {"wait": 5},
    {"press": "Canvas/PhotoPanel/Gallery"},
    {"settle": 900},
    {"wait": 2},
    {"expect": "$C", "active": true, "comment": "back once the picture is taken"},
    {"press": "Canvas/AppBar/Video"},
    {"set": "Canvas/VideoPanel/Duration", "value": 1},
    {"press": "Canvas/VideoPanel/Record"},
    {"wait": 3},
    {"screenshot": "recording.png", "comment": "what the video takes"},
    {"expect_log": "The file is at: ", "within": 300},
    {"wait": 1},
    {"expect": "$C", "active": true}
  ])",
                                            {{"$C", cross}}));
  const int status = Run(steps);
  if (output.find("headless run without drawing") != std::string::npos)
    GTEST_SKIP() << "no headless drawing on this machine";
  ASSERT_EQ(status, 0) << output;
  const fs::path png = Album() / "tolvane.png";
  ASSERT_TRUE(fs::exists(png)) << output;
  EXPECT_EQ(AxisCrossRed(LoadImageFile(png)), 0) << "the photo";
  ASSERT_TRUE(fs::exists(dir / "recording.png")) << output;
  EXPECT_EQ(AxisCrossRed(LoadImageFile(dir / "recording.png")), 0) << "the video's frame";
}

}  // namespace
}  // namespace tv
