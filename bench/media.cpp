// Media figures: PNG and JPEG encoding of a full portrait screen, and video
// capture speed against real time at 1080 x 1920, 30 frames a second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/image.h"
#include "platform/log.h"
#include "platform/main_queue.h"
#include "platform/video.h"

namespace {

using namespace tv;

// A stand-in for a rendered stage: a vertical gradient sky, a floor, and a
// few soft shapes whose position moves with `t`.
Image Stage(int w, int h, int t) {
  Image img(w, h);
  for (int y = 0; y < h; ++y) {
    uint8_t* row = img.Row(y);
    for (int x = 0; x < w; ++x) {
      uint8_t* p = row + x * 4;
      // Integer arithmetic: at h = 1920 the floor begins at row 1441, and the sky's red climbs
      // from 120 to 195 at row 1440, so the casts to a byte do not overflow.
      const bool floor = y > h * 3 / 4;
      p[0] = floor ? 90 : static_cast<uint8_t>(120 + y * 100 / h);
      p[1] = floor ? 80 : static_cast<uint8_t>(160 + y * 60 / h);
      p[2] = floor ? 70 : 235;
      p[3] = 255;
      // Each disc has a radius of 0.12 of the width, about 130 pixels at 1080. The weight s is 1
      // at its centre and 0 at its rim, so it fades into what is already there; where discs
      // overlap, the later k is blended over the earlier one.
      for (int k = 0; k < 3; ++k) {
        const float cx = w * (0.3f + 0.2f * k) + 40 * std::sin(0.1f * t + k);
        const float cy = h * (0.35f + 0.1f * k);
        const float d = std::hypot(x - cx, y - cy) / (w * 0.12f);
        if (d < 1) {
          const float s = 1 - d * d;
          p[0] = static_cast<uint8_t>(p[0] * (1 - s) + (k == 0 ? 240 : 60) * s);
          p[1] = static_cast<uint8_t>(p[1] * (1 - s) + (k == 1 ? 200 : 50) * s);
          p[2] = static_cast<uint8_t>(p[2] * (1 - s) + (k == 2 ? 220 : 80) * s);
        }
      }
    }
  }
  return img;
}

const Image& Portrait() {
  // Built on the first call and then kept, so the encoders and the decoder all work on the same t
  // = 0 picture.
  static const Image img = Stage(1080, 1920, 0);
  return img;
}

void BM_PngEncode1080x1920(benchmark::State& state) {
  const bool fast = state.range(0) != 0;
  size_t bytes = 0;
  for (auto _ : state) {
    auto out = EncodePng(Portrait(), fast);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["file_KiB"] = static_cast<double>(bytes) / 1024.0;
  state.SetLabel(fast ? "fast (zlib 1, sub filter)" : "zlib 6, adaptive filters");
}
BENCHMARK(BM_PngEncode1080x1920)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_JpegEncode1080x1920(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(EncodeJpeg(Portrait(), 75).data());
}
BENCHMARK(BM_JpegEncode1080x1920)->Unit(benchmark::kMillisecond);

void BM_PngDecode1080x1920(benchmark::State& state) {
  // Encoded once ahead of the loop, which leaves only decoding in the timing.
  const auto png = EncodePng(Portrait(), true);
  for (auto _ : state) benchmark::DoNotOptimize(DecodePng(png).Data());
}
BENCHMARK(BM_PngDecode1080x1920)->Unit(benchmark::kMillisecond);

// One iteration records 4 seconds (120 frames) through the recorder, frame
// source to finished file. "x_realtime" is seconds of video per second.
void BM_VideoCapture1080x1920at30(benchmark::State& state) {
  Log::SetQuiet(true);
  // Eight different pictures, drawn before the timed loop, keep successive frames from being
  // identical. At 4 bytes a pixel they hold about 66 MB together.
  static std::vector<Image> frames = [] {
    std::vector<Image> f;
    for (int i = 0; i < 8; ++i) f.push_back(Stage(1080, 1920, i));
    return f;
  }();
  const auto folder = std::filesystem::temp_directory_path() / "tolvane-bench-video";
  constexpr int kSeconds = 4;
  for (auto _ : state) {
    VideoRecorder rec;
    rec.SetOutputFolder(folder);
    int n = 0;
    rec.SetFrameSource([&](Image& img) {
      // The count restarts with each recorder, so 120 frames run through the eight pictures 15
      // times.
      const Image& src = frames[n++ % frames.size()];
      img.Resize(src.Width(), src.Height());
      std::memcpy(img.Data(), src.Data(), src.SizeBytes());  // as a read-back would
      return true;
    });
    // The recorder ends the capture itself after 4 seconds of video; the OnFrame loop below relies
    // on that, as nothing here calls a stop.
    rec.SetStopMode(VideoStopMode::SecondsOfEncodedVideo, kSeconds);
    rec.SelectRecordingResolution(1080, 1920);
    rec.SetFrameRate(30);
    std::string path;
    rec.FinalFileWritten.Subscribe([&](const std::string& p) { path = p; });
    if (!rec.StartCapture()) {
      state.SkipWithError("capture did not start");
      break;
    }
    while (rec.IsTakingFrames()) rec.OnFrame();
    // Wait first, then run the queue: callbacks posted while the file was being finished run
    // before path is read.
    rec.WaitIdle();
    MainQueue::RunPending();
    state.PauseTiming();
    // With an error code, a failed removal does not throw; the deletion is also kept out of the
    // timing.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    state.ResumeTiming();
  }
  // The rate is 4 x iterations / elapsed seconds: three recordings taking 6 seconds in all give 2.
  state.counters["x_realtime"] = benchmark::Counter(kSeconds, benchmark::Counter::kIsIterationInvariantRate);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_VideoCapture1080x1920at30)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
