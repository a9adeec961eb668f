// The whole app's frame headless at the phone size (540 x 960): the scene's
// steps, every camera through the scene renderer and the UI drawn over it;
// the UI drawing alone; and the UI hit test. Milliseconds per frame on this machine's GL
// (Mesa's software renderer without a GPU).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/app_scene.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render/gl_device.h"
#include "platform/render/scene_renderer.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "platform/ui_painter.h"

using namespace tv;

namespace {

// The app's scene on a headless screen, as `tolvane --headless` runs it.
struct AppRun {
  std::filesystem::path dir;
  std::unique_ptr<GlDevice> device;
  std::unique_ptr<SceneRenderer> renderer;
  std::unique_ptr<UIPainter> painter;
  std::unique_ptr<ScreenFrame> frame;
  std::unique_ptr<Scene> scene;
  std::unique_ptr<Application> app;

  bool Start(std::string* why) {
    if (!GlDevice::HeadlessAvailable(why)) return false;
    Log::SetQuiet(true);
    dir = std::filesystem::temp_directory_path() / ("tolvane_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Files::SetPersistentDir(dir);
    Prefs::UseFolder({});
    Screen::SetSize(540, 960);
    device = GlDevice::CreateHeadless();
    device->MakeCurrent();
    renderer = std::make_unique<SceneRenderer>(*device);
    painter = std::make_unique<UIPainter>();
    frame = std::make_unique<ScreenFrame>(*renderer, painter.get());
    scene = std::make_unique<Scene>();
    scene->MakeCurrent();
    app = std::make_unique<Application>(*scene);
    app->SetRenderer(frame.get());
    app::AppContext ctx(*scene, *app);
    ctx.width = Screen::Width();
    ctx.height = Screen::Height();
    ctx.dataDir = dir;
    app::BuildAppScene(ctx);
    app->RunFrames(5);  // loads, first uploads
    return true;
  }
  ~AppRun() {
    if (device) device->MakeCurrent();
    app.reset();
    scene.reset();
    frame.reset();
    painter.reset();
    renderer.reset();
    device.reset();
    Files::WaitIdle();
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
};

// Starts the run, or marks the benchmark skipped.
bool Started(AppRun& run, benchmark::State& state) {
  std::string why;
  if (run.Start(&why)) return true;
  state.SkipWithError(("no headless OpenGL: " + why).c_str());
  return false;
}

void BM_AppFrameHeadless(benchmark::State& state) {
  AppRun run;
  if (!Started(run, state)) return;
  for (auto _ : state) run.app->Step();
}
BENCHMARK(BM_AppFrameHeadless)->Unit(benchmark::kMillisecond);

void BM_UIDrawHeadless(benchmark::State& state) {
  AppRun run;
  if (!Started(run, state)) return;
  state.counters["draw_items"] = static_cast<double>(UI::DrawItems().size());
  for (auto _ : state) {
    run.painter->Draw(Screen::Width(), Screen::Height());
    run.device->Finish();
  }
}
BENCHMARK(BM_UIDrawHeadless)->Unit(benchmark::kMillisecond);

// The pointer-over-UI hit test (made once a frame by the input route for
// each touch), over the stage (no panel there) and over a panel.
void BM_UIHitTest(benchmark::State& state) {
  AppRun run;
  if (!Started(run, state)) return;
  const Vector2 points[] = {Vector2(Screen::Width() * 0.5f, Screen::Height() * 0.5f), Vector2(4.0f, 4.0f)};
  const Vector2 at = points[state.range(0)];
  bool over = false;
  for (auto _ : state) benchmark::DoNotOptimize(over = UI::IsPointerOverUI(at));
  state.counters["over_ui"] = over ? 1 : 0;
}
BENCHMARK(BM_UIHitTest)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
