// VMC sending: building and sending one frame's packets (55 bones, six
// trackers, OK and T) for a character with every humanoid bone, to a UDP
// socket on 127.0.0.1: microseconds a frame (aim: under 50) and packets a
// second. Also counts heap allocations per frame (aim: none).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/app.h"
#include "platform/humanoid_test_rig.h"
#include "platform/log.h"
#include "stage/characters/app_static.h"
#include "stage/vmc/sample_bones_send_bundle.h"

namespace {
std::atomic<uint64_t> g_allocs{0};
}  // namespace

void* operator new(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace tv;

// A bound socket that nobody reads; the kernel drops what does not fit.
struct Sink {
  int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  int port = 0;
  Sink() {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~Sink() { ::close(fd); }
};

void BM_VmcFrame55Bones(benchmark::State& state) {
  Log::SetQuiet(true);
  Sink sink;
  Scene scene;
  Application app{scene};
  AppStatic::CharSceneObject = BuildTestHumanoid(scene);
  SceneObject* obj = scene.CreateObject("VMC");
  obj->AddComponent<OscClientComponent>("127.0.0.1", sink.port);
  auto* sender = obj->AddComponent<SampleBonesSendBundle>();
  app.Step();
  sender->UpdateModel();
  sender->SendFrame();  // the buffers grow to the frame's size once

  uint64_t allocs_before = g_allocs.load();
  for (auto _ : state) sender->SendFrame();
  uint64_t allocs = g_allocs.load() - allocs_before;
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Four datagrams a frame: the bone bundle, the tracker bundle, OK and T.
  state.counters["packets/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 4.0, benchmark::Counter::kIsRate);
  AppStatic::Reset();
}
BENCHMARK(BM_VmcFrame55Bones)->Unit(benchmark::kMicrosecond);

}  // namespace
