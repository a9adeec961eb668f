// Frame-loop overhead: 10,000 components with a per-frame step and 1,000
// Ref reads per frame. Reports nanoseconds per component per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/app.h"
#include "platform/scene.h"

using namespace tv;

namespace {
class Ticker : public Component {
public:
  int ticks = 0;
  void Update() override { ++ticks; }
};

class RefReader : public Component {
public:
  std::vector<Ref<Ticker>> refs;
  long live = 0;
  void Update() override {
    for (auto& r : refs)
      if (r) ++live;
  }
};

void BM_FrameLoop(benchmark::State& state) {
  Scene scene;
  Application app(scene);
  constexpr int kComponents = 10000;
  std::vector<Ticker*> tickers;
  tickers.reserve(kComponents);
  for (int i = 0; i < kComponents; ++i)
    tickers.push_back(scene.CreateObject("t")->AddComponent<Ticker>());
  auto* reader = scene.CreateObject("reader")->AddComponent<RefReader>();
  for (int i = 0; i < 1000; ++i) reader->refs.emplace_back(tickers[(i * 7) % kComponents]);
  app.Step();
  for (auto _ : state) app.Step();
  // seconds / (iterations * components * 1e-9) = nanoseconds per component per frame
  state.counters["ns_per_component"] = benchmark::Counter(
      kComponents * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  benchmark::DoNotOptimize(reader->live);
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);
}  // namespace
