// Screenshot export: the centred crop of a 1080 x 1920 preview and its PNG
// written to the temporary folder (what a save or a share does after the
// grab), and the grab itself, a read-back of a drawn 1080 x 1920 screen on
// the headless OpenGL device (skipped where there is none). Milliseconds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/app.h"
#include "platform/files.h"
#include "platform/log.h"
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

void BM_CropAndWritePng(benchmark::State& state) {
  const int cropW = static_cast<int>(state.range(0)), cropH = static_cast<int>(state.range(1));
  auto preview = Preview(1080, 1920);
  const std::filesystem::path out = std::filesystem::temp_directory_path() / "tolvane-bench-sharedimg.png";
  for (auto _ : state) {
    auto crop = ScreenShotHandler::GetCenterClippedTexture(*preview, cropW, cropH);
    auto png = crop->EncodeToPNG();
    Files::WriteAtomic(out, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  }
  std::filesystem::remove(out);
}
BENCHMARK(BM_CropAndWritePng)->Args({1080, 1920})->Args({1080, 608})->Unit(benchmark::kMillisecond);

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
