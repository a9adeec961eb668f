// One frame of pose-loop playback on a built-in character: the blend of two
// keyframes' 95 muscles and 18 expressions and the eyes, written to the
// character (the loop player's frame step; the VRM runtime's own late work
// is not included).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/app.h"
#include "platform/log.h"
#include "platform/vrm/vrm_loader.h"
#include "posing/loops/loop_pose.h"
#include "stage/characters/app_static.h"

namespace {

using namespace tv;

LoopPoseData Key(float v) {
  LoopPoseData k;
  k.Values.assign(kHumanoidMuscleCount, v);
  k.FrameSteps = 30;
  for (int p = 0; p < kExpressionPresetCount; ++p) k.Expressions[static_cast<ExpressionPreset>(p)] = v * (p % 3);
  k.Yaw = 10 * v;
  return k;
}

void BM_LoopFrame(benchmark::State& state) {
  Log::SetQuiet(true);
  AppStatic::Reset();
  Scene scene;
  scene.MakeCurrent();
  Application app(scene);
  VrmInstance* vrm = VrmLoader::Load(scene, std::filesystem::path(TOLVANE_DEFAULT_ASSETS_DIR) / "characters" / "tolva.vrm");
  auto* loop = vrm->Owner()->AddComponent<LoopPose>();
  loop->LoopPoseList = {Key(0.1f), Key(0.4f), Key(0.2f)};
  loop->LoopFlag = true;
  app.RunFrames(1);
  for (auto _ : state) {
    loop->Update();
    if (loop->EachLoopCounter == 1) loop->EachLoopCounter = 2;  // keep to blended frames
  }
  state.counters["expressions"] = static_cast<double>(vrm->ExpressionKeys().size());
}
BENCHMARK(BM_LoopFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
