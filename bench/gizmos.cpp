// One frame of a move gizmo and a rotation gizmo, as the stage shows them
// on a bone and an IK target: the engine's update (layout, hotkeys, the
// hover test with the pointer held over the rotation gizmo's rings) and the
// render of both gizmos into a recording device. Goal: under 100 us of CPU
// a frame.
#include <benchmark/benchmark.h>

#include "bench/kit_bench_scene.h"
#include "gizmo/sliders/gizmos/gizmo_kind_makers.h"
#include "gizmo/sliders/gizmos/object_transform_gizmo.h"
#include "platform/render/gl.h"
#include "platform/render/recording_device.h"

using namespace tv;

namespace {

void BM_MoveAndRotationGizmoFrame(benchmark::State& state) {
  bench::KitBenchScene kit(Vector3(0, 1, -12));
  Scene& scene = kit.scene;
  Camera* camera = kit.camera;
  GxGizmosEngine* engine = kit.engine;
  AddGizmoKindMakers(*engine);

  SceneObject* bone = scene.CreateObject("Bone");
  SceneObject* ikTarget = scene.CreateObject("IKTarget");
  ikTarget->GetTransform()->SetPosition(Vector3(3, 0, 0));
  ObjectTransformGizmo* rotation = engine->CreateObjectRotationGizmo();
  ObjectTransformGizmo* move = engine->CreateObjectMoveGizmo();
  rotation->SetTargetObject(bone);
  move->SetTargetObject(ikTarget);

  RecordingDevice device(540, 960);
  Vector3 onRing = camera->WorldToScreenPoint(Vector3(0, 0.8f, 0));
  kit.HoldPointer(Vector2(onRing.x, onRing.y));
  for (auto _ : state) {
    engine->Update_SystemCall();
    RenderDevice::SetCurrent(&device);
    GL::BeginCamera(*camera);
    engine->Render_SystemCall(*camera);
    GL::EndCamera();
    RenderDevice::SetCurrent(nullptr);
    device.ClearCalls();
  }
  state.counters["hovered"] = engine->HoveredGizmo() ? 1 : 0;
  Input::Reset();
}
BENCHMARK(BM_MoveAndRotationGizmoFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
