// Frame cost of the stage on the OpenGL device (Mesa's software renderer on
// machines without a GPU): three built-in characters with toon shading,
// outlines and the directional shadow on a shadow-catching ground, their arms
// moving every frame so skinning runs each time.
//
// BM_StageFrame/<width>/<height>/<quality level>: milliseconds per frame, the
//   scene renderer's own CPU time ("cpu_ms"), draw calls and triangles per
//   frame. Level 3 is the app's default (2x anti-aliasing, 1024 shadow map),
//   level 1 has no anti-aliasing and a 512 shadow map. On a software renderer
//   the screen is never multisampled, so levels differ by the shadow map.
// BM_Skinning: deforming the three characters' skinned meshes alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/humanoid.h"
#include "platform/render/camera.h"
#include "platform/render/gl_device.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_renderer.h"
#include "platform/screen.h"
#include "platform/vrm/vrm_loader.h"
#include "bench/three_characters.h"

using namespace tv;
namespace fs = std::filesystem;

namespace {

using bench::Stage;

void BM_StageFrame(benchmark::State& state) {
  std::string why;
  if (!GlDevice::HeadlessAvailable(&why)) {
    state.SkipWithError(("no headless OpenGL: " + why).c_str());
    return;
  }
  Application::TuneAllocator();  // as the program does at start
  Screen::SetSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  RenderSettings::Reset();
  auto device = GlDevice::CreateHeadless();
  SceneRenderer renderer(*device);
  renderer.ApplyQuality(static_cast<int>(state.range(2)));
  Stage stage;
  if (!stage.error.empty()) {
    state.SkipWithError(stage.error.c_str());
    return;
  }
  Application app(stage.scene);
  app.SetFixedStep(true);
  app.SetRenderer(&renderer);
  app.Step();  // uploads and compiles outside the timing
  int frame = 0;
  double cpu = 0, draws = 0, tris = 0;
  for (auto _ : state) {
    stage.Move(frame++);
    app.Step();
    const FrameStats& st = renderer.LastFrameStats();
    cpu += st.cpu_ms;
    draws += st.draw_calls;
    tris += static_cast<double>(st.triangles);
  }
  double n = static_cast<double>(state.iterations());
  state.counters["cpu_ms"] = cpu / n;
  state.counters["draw_calls"] = draws / n;
  state.counters["triangles"] = tris / n;
  state.SetLabel(device->Name());
}
BENCHMARK(BM_StageFrame)
    ->Args({540, 960, 3})
    ->Args({1080, 1920, 3})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Skinning(benchmark::State& state) {
  Stage stage;
  if (!stage.error.empty()) {
    state.SkipWithError(stage.error.c_str());
    return;
  }
  int frame = 0;
  size_t vertices = 0;
  for (auto _ : state) {
    stage.Move(frame++);
    vertices = 0;
    for (auto* smr : stage.skinned) vertices += smr->Deform().positions.size();
    benchmark::DoNotOptimize(vertices);
  }
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_Skinning)->Unit(benchmark::kMillisecond);

}  // namespace
