// Pictures and videos framed as a person expects, through the built program:
// the README's plain headless run saves a picture whose character stands
// whole with its middle in the middle fifth across, and so does the last
// frame of a 2 second video taken while the camera circles the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/file_picker.h"
#include "platform/image.h"
#include "platform/json.h"
#include "tests/common/program_run.h"

namespace tv::test {
namespace {

namespace fs = std::filesystem;

// Where the character is in a picture: the box and the mean column of the
// pixels that are its own.
struct Found {
  int count = 0;
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  double mean_x = 0;
};

template <typename IsCharacter>
Found Locate(const Image& img, IsCharacter is_character) {
  Found f;
  double sum = 0;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x)
      if (is_character(img.At(x, y))) {
        ++f.count;
        sum += x;
        f.x0 = std::min(f.x0, x);
        f.x1 = std::max(f.x1, x);
        f.y0 = std::min(f.y0, y);
        f.y1 = std::max(f.y1, y);
      }
  if (f.count) f.mean_x = sum / f.count;
  return f;
}

// Centred (its middle in the middle fifth across), whole (clear of every
// edge) and large enough to be the subject.
void ExpectFramed(const Image& img, const Found& f, const std::string& what) {
  ASSERT_GT(f.count, img.Width() * img.Height() / 50) << what << ": no character";
  EXPECT_GT(f.mean_x, img.Width() * 0.4) << what;
  EXPECT_LT(f.mean_x, img.Width() * 0.6) << what;
  const int margin = std::max(2, img.Width() / 100);
  EXPECT_GE(f.x0, margin) << what;
  EXPECT_GE(f.y0, margin) << what;
  EXPECT_LT(f.x1, img.Width() - margin) << what;
  EXPECT_LT(f.y1, img.Height() - margin) << what;
  EXPECT_GT(f.y1 - f.y0, img.Height() / 2) << what << ": the character is small";
}

struct FramingTest : ProgramTest {
  std::string home() const { return (dir / "home").string(); }
  ProgramRun Run(std::vector<std::string> args) {
    ProgramOptions o;
    o.args = std::move(args);
    o.args.insert(o.args.end(), {"--data-dir", (dir / "data").string()});
    o.env = {{"HOME", home()}, {"XDG_CONFIG_HOME", home() + "/config"}, {"XDG_DATA_HOME", home() + "/share"},
             {"TMPDIR", (dir / "tmp").string()}, {"ASAN_OPTIONS", "detect_leaks=0"}};
    fs::create_directories(dir / "tmp");
    o.output_file = dir / "out.txt";
    o.errors_file = dir / "err.txt";
    return RunProgram(o);
  }
  // The path after the last "Media save result: True " line.
  static std::string SavedPath(const std::string& log) {
    const std::string key = "Media save result: True ";
    size_t at = log.rfind(key);
    if (at == std::string::npos) return {};
    size_t end = log.find('\n', at);
    return log.substr(at + key.size(), end == std::string::npos ? std::string::npos : end - at - key.size());
  }
};

TEST_F(FramingTest, ThePlainHeadlessRunsPictureHasTheCharacterWholeAndCentred) {
  ProgramRun r = Run({"--headless"});
  if (r.errors.find("headless run without drawing") != std::string::npos) GTEST_SKIP() << "no headless OpenGL";
  ASSERT_EQ(r.status, 0) << r.errors;
  std::string path = r.output.substr(0, r.output.find('\n'));
  if (const char* keep = std::getenv("TOLVANE_KEEP_FRAMING_SHOTS"))
    fs::copy_file(path, fs::path(keep) / "picture.png", fs::copy_options::overwrite_existing);
  Image img = LoadImageFile(path);
  EXPECT_EQ(img.Width(), 540);
  EXPECT_EQ(img.Height(), 960);
  // The default sky is left out of the picture: the character is what is opaque.
  ExpectFramed(img, Locate(img, [](Rgba8 p) { return p.a > 128; }), "picture");
}

TEST_F(FramingTest, TheLastFrameOfATwoSecondVideoHasTheCharacterWholeAndCentred) {
  if (!FindProgram("ffmpeg")) GTEST_SKIP() << "no ffmpeg to read the video back";
  const std::string box = "Canvas/Stage/BoxesPanel/Boxes/BackgroundBox/Presets/Studio";
  Json steps = Json::array({
      {{"wait", 10}},
      {{"press", "Canvas/LookBar/Background"}},
      {{"press", box}},
      {{"press", "Canvas/Stage/BoxesPanel/CloseBox"}},
      {{"press", "Canvas/AppBar/Video"}},
      {{"set", "Canvas/VideoPanel/Duration"}, {"value", 2}},
      {{"toggle", "Canvas/VideoPanel/AutoRotate"}, {"value", true}},
      {{"set", "Canvas/VideoPanel/SpeedArea/Speed"}, {"value", 90}},
      {{"press", "Canvas/VideoPanel/Record"}},
      {{"expect_log", "Media save result: True"}, {"within", 900}},
      {{"quit", 0}},
  });
  std::ofstream(dir / "video.json") << steps.dump(1);
  ProgramRun r = Run({"--headless", "--size", "270x480", "--script", (dir / "video.json").string()});
  if (r.errors.find("headless run without drawing") != std::string::npos) GTEST_SKIP() << "no headless OpenGL";
  ASSERT_EQ(r.status, 0) << r.errors;
  std::string video = SavedPath(r.errors);
  ASSERT_TRUE(fs::exists(video)) << r.errors;

  // Every frame written over one picture leaves the last one.
  const fs::path last = dir / "last.png";
  ProgramResult f = tv::RunProgram({"ffmpeg", "-v", "error", "-i", video, "-update", "1", "-y", last.string()});
  ASSERT_EQ(f.exit_code, 0) << f.error;
  if (const char* keep = std::getenv("TOLVANE_KEEP_FRAMING_SHOTS"))
    fs::copy_file(last, fs::path(keep) / "video_last_frame.png", fs::copy_options::overwrite_existing);
  Image img = LoadImageFile(last);
  EXPECT_EQ(img.Width(), 270);
  // The studio background is a flat grey (70, 70, 76): the character is what
  // differs clearly (not the coding's ringing), but for its shadow on the
  // ground (a darker grey).
  auto character = [](Rgba8 p) {
    int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
    bool shadow = hi < 64 && hi - lo < 16;
    return !shadow && std::abs(p.r - 70) + std::abs(p.g - 70) + std::abs(p.b - 76) > 100;
  };
  ExpectFramed(img, Locate(img, character), "last video frame");
}

}  // namespace
}  // namespace tv::test
