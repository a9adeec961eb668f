// Recording the stage at 1080 x 1920: the three-character stage drawn for N
// frames while the app's recorder takes each one, against the same frames
// drawn alone, and the recorder's peak memory against ffmpeg's encoding the
// same raw frames with the same preset (skipped without headless OpenGL or
// an ffmpeg program).
//
// BM_RecordOverRender: "x_render" is (drawing + recording + finishing the
//   file) / drawing alone (aim: 1.2 or less); "peak_mb" is the rise of the
//   process's peak resident memory while recording, "ffmpeg_mb" ffmpeg's
//   peak, "x_ffmpeg" their ratio (aim: 1.5 or less).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/three_characters.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/main_queue.h"
#include "platform/render/device.h"
#include "platform/render/gl_device.h"
#include "platform/render/scene_renderer.h"
#include "platform/screen.h"
#include "stage/capture/capture_from_camera.h"

using namespace tv;
namespace fs = std::filesystem;

namespace {

constexpr int kW = 1080, kH = 1920, kFrames = 30;

long StatusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
  return 0;
}

// Peak resident set of `ffmpeg` encoding the raw RGBA file, in kB; -1 when
// it cannot run.
long FfmpegPeakKb(const fs::path& raw, const fs::path& out, const std::string& preset, int crf) {
  const std::string size = std::to_string(kW) + "x" + std::to_string(kH);
  const std::string crfText = std::to_string(crf);
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    std::freopen("/dev/null", "w", stderr);
    execlp("ffmpeg", "ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgba", "-s",
           size.c_str(), "-r", "30", "-i", raw.c_str(), "-c:v", "libx264", "-preset", preset.c_str(), "-crf",
           crfText.c_str(), "-pix_fmt", "yuv420p", out.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage ru{};
  if (wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return ru.ru_maxrss;
}

void BM_RecordOverRender(benchmark::State& state) {
  Log::SetQuiet(true);
  bench::DrawnStage drawn(kW, kH);
  if (!drawn.error.empty()) {
    state.SkipWithError(drawn.error.c_str());
    return;
  }
  bench::Stage& stage = *drawn.stage;
  Application& app = *drawn.app;
  auto* capture = stage.scene.CreateObject("Capture")->AddComponent<CaptureFromCamera>();
  VideoRecorder& rec = capture->Recorder();
  const fs::path folder = Files::TemporaryDir() / "bench-record";
  rec.SetOutputFolder(folder);
  rec.SelectRecordingResolution(kW, kH);
  app.Step();
  using Clock = std::chrono::steady_clock;
  double alone = 0, recorded = 0, peakKb = 0, ffmpegKb = 0;
  int frame = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
      stage.Move(frame++);
      app.Step();
    }
    auto t1 = Clock::now();
    std::string written;
    auto token = rec.FinalFileWritten.Subscribe([&](const std::string& p) { written = p; });
    const long before = StatusKb("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5";
    auto t2 = Clock::now();
    rec.StartCapture();
    for (int i = 0; i < kFrames; ++i) {
      stage.Move(frame++);
      app.Step();
    }
    rec.StopCapture();
    rec.WaitIdle();
    MainQueue::RunPending();
    auto t3 = Clock::now();
    peakKb += static_cast<double>(StatusKb("VmHWM:") - before);
    rec.FinalFileWritten.Unsubscribe(token);
    if (written.empty()) {
      state.SkipWithError("the recording was not written");
      return;
    }
    fs::remove(written);
    alone += std::chrono::duration<double>(t1 - t0).count();
    recorded += std::chrono::duration<double>(t3 - t2).count();
  }
  // ffmpeg on the same frames, read back from the same stage.
  const fs::path raw = folder / "frames.rgba";
  {
    std::ofstream out(raw, std::ios::binary);
    for (int i = 0; i < kFrames; ++i) {
      stage.Move(frame++);
      app.Step();
      Image img = RenderDevice::Current()->ReadPixels(nullptr, RectInt(0, 0, kW, kH), false, true);
      out.write(reinterpret_cast<const char*>(img.Data()), static_cast<std::streamsize>(img.SizeBytes()));
    }
  }
  const long ff = FfmpegPeakKb(raw, folder / "ffmpeg.mp4", "veryfast", 23);
  fs::remove_all(folder);
  const double n = static_cast<double>(state.iterations());
  state.counters["x_render"] = alone > 0 ? recorded / alone : 0;
  state.counters["render_ms"] = alone / n / kFrames * 1e3;
  state.counters["record_ms"] = recorded / n / kFrames * 1e3;
  state.counters["peak_mb"] = peakKb / n / 1024;
  if (ff > 0) {
    ffmpegKb = static_cast<double>(ff);
    state.counters["ffmpeg_mb"] = ffmpegKb / 1024;
    state.counters["x_ffmpeg"] = peakKb / n / ffmpegKb;
  }
  state.SetLabel(std::to_string(kFrames) + " frames, " + drawn.device->Name());
}
BENCHMARK(BM_RecordOverRender)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
