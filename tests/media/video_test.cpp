/*
 * Feeds made-up frames to the recorder and the encoder and inspects the files they leave. The
 * tests set the pace themselves: OnFrame offers a frame, WaitIdle lets the encoder finish, and
 * MainQueue::RunPending then delivers the outcome, in that order. Checks of the encoded stream
 * need ffprobe or ffmpeg and are skipped where these are not installed.
 */
#include "platform/video.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "platform/file_picker.h"
#include "platform/log.h"
#include "platform/main_queue.h"
#include "tests/common/temp_dir.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// ffprobe's view of a file's first video stream: key=value pairs.
std::map<std::string, std::string> Probe(const fs::path& file) {
  // With -count_frames ffprobe decodes the stream, so nb_read_frames is a real count and not a
  // number taken from the header.
  ProgramResult r = RunProgram({"ffprobe", "-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries",
                                "stream=codec_name,width,height,nb_read_frames:format=duration", "-of",
                                "default=noprint_wrappers=1", file.string()});
  std::map<std::string, std::string> out;
  std::istringstream in(r.output);
  std::string line;
  while (std::getline(in, line)) {
    auto eq = line.find('=');
    // Lines without '=' are dropped. If ffprobe fails, its keys are missing and read as empty
    // strings, which fail the comparisons.
    if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return out;
}

bool HaveFfprobe() { return FindProgram("ffprobe").has_value(); }

// Frame n of a moving pattern.
void Synthetic(Image& img, int w, int h, int n) {
  // The source sets the picture size itself. Red and blue change with n, so successive frames
  // differ.
  img.Resize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.Set(x, y, {static_cast<uint8_t>(x + n * 4), static_cast<uint8_t>(y * 2), static_cast<uint8_t>(n * 8), 255});
}

// Steps frames until the recorder has taken all of them, then lets the
// encoder finish and runs the completion on the "main thread".
void RunCapture(VideoRecorder& rec) {
  // The upper bound ends the loop even if the recorder never stops taking frames.
  for (int i = 0; i < 100000 && rec.IsTakingFrames(); ++i) {
    rec.OnFrame();
    MainQueue::RunPending();
  }
  rec.WaitIdle();
  MainQueue::RunPending();
}

TEST(VideoTest, TwoSecondCaptureGivesAnMp4OfThatLengthAndSize) {
  test::TempDir dir{"tolvane-media"};
  VideoRecorder rec;
  rec.SetOutputFolder(dir.Path() / "video");
  int frame = 0;
  rec.SetFrameSource([&](Image& img) {
    Synthetic(img, 320, 240, frame++);
    return true;
  });
  // Length is counted in encoded video, not in elapsed time: 2 s at 30 frames a second is 60
  // frames, however fast the loop runs.
  rec.SetStopMode(VideoStopMode::SecondsOfEncodedVideo, 2.0f);
  rec.SelectRecordingResolution(320, 240);
  rec.SetFrameRate(30);
  std::vector<std::string> written;
  rec.FinalFileWritten.Subscribe([&](const std::string& p) { written.push_back(p); });

  ASSERT_TRUE(rec.StartCapture());
  EXPECT_TRUE(rec.IsCapturing());
  Log::SetQuiet(true);
  EXPECT_FALSE(rec.StartCapture());  // one at a time
  Log::SetQuiet(false);
  RunCapture(rec);

  // The source counts its own calls, so this also shows that it was not asked for a frame beyond
  // the last one.
  EXPECT_EQ(frame, 60);
  EXPECT_EQ(rec.FramesCaptured(), 60);
  EXPECT_FALSE(rec.IsCapturing());
  ASSERT_EQ(written.size(), 1u);
  EXPECT_TRUE(fs::exists(written[0]));
  EXPECT_EQ(fs::path(written[0]).extension(), ".mp4");
  // The finished file must be the only one in the folder, so no temporary file may stay behind.
  for (const auto& e : fs::directory_iterator(dir.Path() / "video"))
    EXPECT_EQ(e.path().string(), written[0]) << "leftover file";

  // Frames are not taken while the recorder is idle.
  rec.OnFrame();
  EXPECT_EQ(frame, 60);

  if (!HaveFfprobe()) GTEST_SKIP() << "ffprobe not installed";
  auto info = Probe(written[0]);
  EXPECT_EQ(info["codec_name"], "h264");
  EXPECT_EQ(info["width"], "320");
  EXPECT_EQ(info["height"], "240");
  EXPECT_EQ(info["nb_read_frames"], "60");
  EXPECT_NEAR(std::stod(info["duration"]), 2.0, 0.05);
}

TEST(VideoTest, EncoderScalesFlipsAndKeepsColours) {
  if (!FindProgram("ffmpeg")) GTEST_SKIP() << "ffmpeg not installed";
  test::TempDir dir{"tolvane-media"};
  const fs::path out = dir.Path() / "clip.mp4";
  {
    // Odd sizes round down to even; frames of another size are scaled.
    Mp4Encoder enc(out, {.width = 65, .height = 49, .fps = 10});
    EXPECT_EQ(enc.Width(), 64);
    EXPECT_EQ(enc.Height(), 48);
    // Stored bottom-up: memory rows 0..47 (the picture's bottom) red, the rest blue.
    Image img(128, 96);
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 128; ++x) img.Set(x, y, y < 48 ? Rgba8{230, 20, 20, 255} : Rgba8{20, 20, 230, 255});
    // With bottom_up set, memory row 0 is the lowest line of the picture, so the red half must end
    // up at the bottom of the video.
    for (int i = 0; i < 10; ++i) enc.AddFrame(img, /*bottom_up=*/true);
    EXPECT_FALSE(fs::exists(out));  // under its temporary name until finished
    enc.Finish();
  }
  ASSERT_TRUE(fs::exists(out));
  const fs::path png = dir.Path() / "frame.png";
  ProgramResult r = RunProgram({"ffmpeg", "-v", "error", "-i", out.string(), "-frames:v", "1", "-y", png.string()});
  ASSERT_EQ(r.exit_code, 0);
  const Image f = LoadImageFile(png);
  ASSERT_EQ(f.Width(), 64);
  ASSERT_EQ(f.Height(), 48);
  // Rows 8 and 40 lie well away from the colour edge at row 24, where lossy coding and scaling
  // blend the two halves. The wide bounds below allow for the conversion to video colours.
  const Rgba8 top = f.At(32, 8), bottom = f.At(32, 40);
  EXPECT_GT(top.b, 180);
  EXPECT_LT(top.r, 70);
  EXPECT_GT(bottom.r, 180);
  EXPECT_LT(bottom.b, 70);
  if (HaveFfprobe()) {
    EXPECT_EQ(Probe(out)["nb_read_frames"], "10");
  }
}

TEST(VideoTest, ManualStopFinishesTheFramesTaken) {
  test::TempDir dir{"tolvane-media"};
  VideoRecorder rec;
  rec.SetOutputFolder(dir.Path());
  int frame = 0;
  rec.SetFrameSource([&](Image& img) {
    Synthetic(img, 64, 64, frame);
    // Calls 0, 2, 4, 6 and 8 deliver a frame, so ten calls give five. A call without a frame must
    // not end the capture or be counted.
    return frame++ % 2 == 0;  // every other call has no frame
  });
  rec.SelectRecordingResolution(64, 64);
  std::string written;
  rec.FinalFileWritten.Subscribe([&](const std::string& p) { written = p; });
  ASSERT_TRUE(rec.StartCapture());
  for (int i = 0; i < 10; ++i) rec.OnFrame();
  EXPECT_EQ(rec.FramesCaptured(), 5);
  rec.StopCapture();
  // Offered after the stop, so it must be ignored, while the five frames already taken still
  // become a file.
  rec.OnFrame();
  EXPECT_EQ(rec.FramesCaptured(), 5);
  rec.WaitIdle();
  MainQueue::RunPending();
  ASSERT_FALSE(written.empty());
  if (HaveFfprobe()) {
    EXPECT_EQ(Probe(written)["nb_read_frames"], "5");
  }
}

TEST(VideoTest, FailuresAreReportedAndLeaveNoFile) {
  Log::SetQuiet(true);
  test::TempDir dir{"tolvane-media"};
  std::vector<std::string> failures;
  // The subscription keeps a reference to failures, which is declared before the recorders and so
  // outlives them.
  auto watch = [&](VideoRecorder& r) { r.CaptureFailed.Subscribe([&](const std::string& why) { failures.push_back(why); }); };
  {
    VideoRecorder rec;
    watch(rec);
    rec.SelectRecordingResolution(64, 64);
    EXPECT_FALSE(rec.StartCapture());  // no frame source
    rec.SetFrameSource([](Image& img) {
      img.Resize(8, 8);
      return true;
    });
    rec.SelectRecordingResolution(0, 64);
    EXPECT_FALSE(rec.StartCapture());  // no resolution
    rec.SelectRecordingResolution(64, 64);
    // A plain file with this name makes it impossible to create a folder beneath it.
    std::FILE* f = std::fopen((dir.Path() / "blocker").c_str(), "w");
    std::fclose(f);
    rec.SetOutputFolder(dir.Path() / "blocker" / "video");
    EXPECT_FALSE(rec.StartCapture());  // the folder cannot be made
    EXPECT_FALSE(rec.IsCapturing());
  }
  // One failure for each refused StartCapture, reported without the main queue having run.
  EXPECT_EQ(failures.size(), 3u);
  EXPECT_TRUE(Log::Contains("Video capture failed: no frame source"));

  failures.clear();
  {
    // A frame source that throws ends the capture with a failure.
    VideoRecorder rec;
    watch(rec);
    rec.SetOutputFolder(dir.Path() / "a");
    int n = 0;
    rec.SetFrameSource([&](Image& img) {
      // Three frames have been taken by then, so the capture is under way and a partial file has
      // to be cleaned up.
      if (++n == 4) throw std::runtime_error("camera gone");
      img = Image(32, 32, {1, 2, 3, 255});
      return true;
    });
    rec.SelectRecordingResolution(32, 32);
    bool written = false;
    rec.FinalFileWritten.Subscribe([&](const std::string&) { written = true; });
    ASSERT_TRUE(rec.StartCapture());
    RunCapture(rec);
    EXPECT_FALSE(written);
    ASSERT_EQ(failures.size(), 1u);
    // The exception's text must arrive unchanged as the reason.
    EXPECT_EQ(failures[0], "camera gone");
    // is_empty throws for a missing path, so the folder must still exist while its contents are
    // gone.
    EXPECT_TRUE(fs::is_empty(dir.Path() / "a"));
  }
  {
    // A recorder destroyed mid-capture removes its unfinished file and
    // reports nothing afterwards.
    auto rec = std::make_unique<VideoRecorder>();
    rec->SetOutputFolder(dir.Path() / "b");
    rec->SetFrameSource([](Image& img) {
      img = Image(32, 32, {9, 9, 9, 255});
      return true;
    });
    rec->SelectRecordingResolution(32, 32);
    ASSERT_TRUE(rec->StartCapture());
    for (int i = 0; i < 5; ++i) rec->OnFrame();
    // Neither StopCapture nor WaitIdle is called, so the destructor alone has to end the encoding
    // and remove the file before the folder is checked.
    rec.reset();
    MainQueue::RunPending();
    EXPECT_TRUE(fs::is_empty(dir.Path() / "b"));
  }
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace tv
