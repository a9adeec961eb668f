// Frame cost of the stage on the OpenGL device (Mesa's software renderer on
// machines without a GPU): three built-in characters with toon shading,
// outlines and the directional shadow on a shadow-catching ground, their arms
// moving every frame so skinning runs each time (or still).
//
// BM_StageFrame/<width>/<height>/<quality level>/<moving>: milliseconds per
//   frame, the scene renderer's own CPU time ("cpu_ms"), draw calls and
//   triangles per frame. With <moving> 0 the arms stay still, so the shadow
//   map drawn in the first frame is kept. Level 3 is the app's default (2x anti-aliasing, 1024 shadow map),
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
  bench::DrawnStage drawn(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!drawn.error.empty()) {
    state.SkipWithError(drawn.error.c_str());
    return;
  }
  SceneRenderer& renderer = *drawn.renderer;
  renderer.ApplyQuality(static_cast<int>(state.range(2)));
  Stage& stage = *drawn.stage;
  Application& app = *drawn.app;
  app.Step();  // uploads and compiles outside the timing
  int frame = 0;
  double cpu = 0, draws = 0, tris = 0;
  const bool moving = state.range(3) != 0;
  for (auto _ : state) {
    if (moving) stage.Move(frame++);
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
  state.SetLabel(drawn.device->Name());
}
BENCHMARK(BM_StageFrame)
    ->Args({540, 960, 3, 1})
    ->Args({1080, 1920, 3, 1})
    ->Args({540, 960, 1, 1})
    ->Args({1080, 1920, 1, 1})
    ->Args({540, 960, 3, 0})
    ->Args({1080, 1920, 3, 0})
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
