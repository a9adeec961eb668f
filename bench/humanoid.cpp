// Humanoid pose access: one read plus one write of a full pose on a 55-bone
// avatar (the synthetic rig with identity or imported-style bone frames, and
// the built-in character Tolva). Aim: under 20 microseconds per read plus
// write.
#include <benchmark/benchmark.h>

#include "platform/humanoid.h"
#include "platform/humanoid_test_rig.h"
#include "platform/vrm/vrm_loader.h"

using namespace tv;

namespace {

void BM_ReadPlusWrite(benchmark::State& state) {
  Scene scene;
  TestHumanoidOptions o;
  o.skewed_frames = state.range(0) == 1;
  Animator* a = nullptr;
  if (state.range(0) == 2)
    a = VrmLoader::Load(scene, std::string(TOLVANE_DEFAULT_ASSETS_DIR) + "/characters/tolva.vrm")->Owner()->GetComponent<Animator>();
  else
    a = BuildTestHumanoid(scene, o)->GetComponent<Animator>();
  HumanPoseHandler handler(a);
  HumanoidPose pose = HumanoidPose::Rest();
  for (int i = 0; i < kHumanoidMuscleCount; ++i) pose.muscles[i] = 0.3f * std::sin(0.7f * static_cast<float>(i));
  handler.SetHumanPose(pose);
  HumanoidPose read;
  for (auto _ : state) {
    handler.GetHumanPose(read);
    // Feed the read back with a small change so the write is never a no-op.
    read.muscles[0] += 1e-4f;
    handler.SetHumanPose(read);
    benchmark::DoNotOptimize(read.muscles.data());
  }
  const char* labels[] = {"identity frames", "skewed frames", "tolva.vrm"};
  state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_ReadPlusWrite)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
