// Humanoid pose access: one read plus one write of a full pose on a 55-bone
// avatar (the synthetic rig, with imported-style bone frames). Aim: under
// 20 microseconds per read plus write.
#include <benchmark/benchmark.h>

#include "platform/humanoid.h"
#include "platform/humanoid_test_rig.h"

using namespace tv;

namespace {

void BM_ReadPlusWrite(benchmark::State& state) {
  Scene scene;
  TestHumanoidOptions o;
  o.skewed_frames = state.range(0) != 0;
  Animator* a = BuildTestHumanoid(scene, o)->GetComponent<Animator>();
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
  state.SetLabel(o.skewed_frames ? "skewed frames" : "identity frames");
}
BENCHMARK(BM_ReadPlusWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
