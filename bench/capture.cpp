// Screenshot export: a 1080 x 1920 photo saved to the gallery (what a save
// does after the grab), and the grab itself, a read-back of a drawn
// 1080 x 1920 screen on the headless OpenGL device (skipped where there is
// none). Milliseconds.
#include <benchmark/benchmark.h>
#include <png.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/app.h"
#include "platform/files.h"
#include "platform/gallery.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/main_queue.h"
#include "platform/render/camera.h"
#include "platform/render/gl_device.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/texture.h"
#include "platform/screen.h"
#include "stage/capture/screen_shot_handler.h"

namespace {

using namespace tv;

std::shared_ptr<Texture2D> Preview(int w, int h) {
  auto t = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32, false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel32(x, y, Color32(static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y), 255));
  t->Apply();
  return t;
}

// A 1080 x 1920 photo saved to the gallery as the photo panel does it.
// "main_ms": time on the main thread; "total_ms": until the files are on
// disk; "libpng_ms": libpng's simplified writer saving the same picture;
// "x_libpng": total over libpng (aim: 1.3 or less; main thread under 5 ms).
void BM_PhotoSave(benchmark::State& state) {
  Log::SetQuiet(true);
  auto preview = Preview(1080, 1920);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tolvane-bench-photo";
  std::filesystem::create_directories(dir);
  Files::SetTemporaryDir(dir);
  Gallery::SetPicturesDir(dir / "pictures");
  using Clock = std::chrono::steady_clock;
  double mainS = 0, totalS = 0, pngS = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    Job job = ScreenShotHandler::SavePhoto(preview, 1080, 1920, ExportType::GALLERY);
    auto t1 = Clock::now();
    job.Wait();
    auto t2 = Clock::now();
    MainQueue::RunPending();
    Image picture(1080, 1920);
    const ImageView view = preview->View();
    for (int y = 0; y < picture.Height(); ++y) std::memcpy(picture.Row(y), view.Row(y), picture.Stride());
    auto t3 = Clock::now();
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(picture.Width());
    img.height = static_cast<png_uint_32>(picture.Height());
    img.format = PNG_FORMAT_RGBA;
    png_image_write_to_file(&img, (dir / "libpng.png").c_str(), 0, picture.Data(), 0, nullptr);
    png_image_free(&img);
    auto t4 = Clock::now();
    mainS += std::chrono::duration<double>(t1 - t0).count();
    totalS += std::chrono::duration<double>(t2 - t0).count();
    pngS += std::chrono::duration<double>(t4 - t3).count();
  }
  std::filesystem::remove_all(dir);
  const double n = static_cast<double>(state.iterations());
  state.counters["main_ms"] = mainS / n * 1e3;
  state.counters["total_ms"] = totalS / n * 1e3;
  state.counters["libpng_ms"] = pngS / n * 1e3;
  state.counters["x_libpng"] = pngS > 0 ? totalS / pngS : 0;
}
BENCHMARK(BM_PhotoSave)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_GrabScreen1080x1920(benchmark::State& state) {
  std::string why;
  if (!GlDevice::HeadlessAvailable(&why)) {
    state.SkipWithError(("no headless OpenGL: " + why).c_str());
    return;
  }
  Log::SetQuiet(true);
  Screen::SetSize(1080, 1920);
  auto device = GlDevice::CreateHeadless();
  SceneRenderer renderer(*device);
  Scene scene;
  scene.MakeCurrent();
  Application app{scene};
  app.SetRenderer(&renderer);
  auto* cam = scene.CreateObject("Camera")->AddComponent<Camera>();
  cam->SetClearFlags(CameraClearFlags::SolidColor);
  cam->SetBackgroundColor(Color(0.2f, 0.3f, 0.5f, 0.0f));
  app.Step();
  for (auto _ : state) {
    auto grab = std::make_shared<Texture2D>(1080, 1920, TextureFormat::RGBA32, false);
    grab->ReadPixels(RectInt(0, 0, 1080, 1920), 0, 0);
    grab->Apply();
    benchmark::DoNotOptimize(grab);
  }
}
BENCHMARK(BM_GrabScreen1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace
