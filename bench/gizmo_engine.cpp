// The gizmo engine's per-frame update with 40 gizmos of 10 handles each
// (spheres and turned boxes, as caps and slider ends are), the pointer held
// over the middle of the screen so that the hover test ray-casts every handle
// and several gizmos compete. Goal: under 50 us a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/kit_bench_scene.h"
#include "gizmo/geometry/shapes/box_shape_3d.h"
#include "gizmo/geometry/shapes/sphere_shape_3d.h"

using namespace tv;

namespace {

void BM_GizmoEngineUpdate(benchmark::State& state) {
  bench::KitBenchScene kit(Vector3(0, 0, -12));
  GxGizmosEngine* engine = kit.engine;
  std::vector<std::unique_ptr<Shape3D>> shapes;
  for (int g = 0; g < 40; ++g) {
    Gizmo* gizmo = engine->CreateGizmo();
    // A 8 x 5 grid of gizmos, every other row a step deeper.
    Vector3 origin(static_cast<float>(g % 8) - 3.5f, static_cast<float>(g / 8) - 2.0f, static_cast<float>(g % 2));
    gizmo->Transform().SetPosition3D(origin);
    for (int h = 0; h < 10; ++h) {
      GizmoHandle* handle = gizmo->CreateHandle(GizmoHandleId::PXSlider + h);
      Vector3 offset(0.3f * static_cast<float>(h % 3), 0.3f * static_cast<float>(h / 3), 0);
      if (h % 2 == 0) {
        auto s = std::make_unique<SphereShape3D>();
        s->SetCenter(origin + offset);
        s->SetRadius(0.2f);
        handle->Add3DShape(s.get());
        shapes.push_back(std::move(s));
      } else {
        auto b = std::make_unique<BoxShape3D>();
        b->SetCenter(origin + offset);
        b->SetSize(Vector3(0.3f, 0.1f, 0.1f));
        b->SetRotation(Quat::Euler(0, 30, 15));
        handle->Add3DShape(b.get());
        shapes.push_back(std::move(b));
      }
    }
  }
  kit.HoldPointer(Vector2(270, 480));
  for (auto _ : state) engine->Update_SystemCall();
  state.counters["hovered"] = engine->HoveredGizmo() ? 1 : 0;
  Input::Reset();
}
BENCHMARK(BM_GizmoEngineUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
