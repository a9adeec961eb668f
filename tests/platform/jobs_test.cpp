// The worker pool: completions in the requester's scene, dropped with the
// requester or on cancel, serial keys, the thread bound, shutdown and
// parallel loops.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/app.h"
#include "platform/context.h"
#include "platform/jobs.h"
#include "platform/log.h"
#include "platform/main_queue.h"
#include "platform/scene.h"

using namespace tv;
using namespace std::chrono_literals;

namespace {

// Work that runs until it is cancelled or released.
struct Gate {
  std::atomic<bool> open{false};
  // Tests wait on this count to be sure the work is really running before they cancel it or shut
  // down.
  std::atomic<int> entered{0};
  // Blocks the worker until one of the two happens. The result is true if the token was cancelled
  // and false if the gate was merely opened.
  bool Hold(const CancelToken& cancel) {
    ++entered;
    while (!open && !cancel.Cancelled()) std::this_thread::sleep_for(1ms);
    return cancel.Cancelled();
  }
};

// Runs the main queue until `done` or a second has passed.
bool PumpUntil(const std::function<bool()>& done) {
  // Each round does what a frame would: it looks for destroyed requesters, then runs the
  // completions that are due. It must be called on the main thread, since completions run inside
  // it. The condition is tested once more at the end, so a change made in the last round still
  // counts.
  for (int i = 0; i < 1000 && !done(); ++i) {
    Jobs::CancelOrphans();
    MainQueue::RunPending();
    std::this_thread::sleep_for(1ms);
  }
  return done();
}

}  // namespace

TEST(Jobs, ACompletionRunsInTheRequestersSceneOnTheMainThread) {
  Scene a, b;
  a.MakeCurrent();
  Component* requester = a.CreateObject("Loader")->AddComponent<Component>();
  const auto main_thread = std::this_thread::get_id();
  std::thread::id work_thread;
  Scene* ran_in = nullptr;
  Jobs::Submit(
      requester, [&](const CancelToken&) { work_thread = std::this_thread::get_id(); return 42; },
      [&](int v) {
        EXPECT_EQ(std::this_thread::get_id(), main_thread);
        EXPECT_EQ(v, 42);
        // Only the pointer is recorded here; comparing it outside shows that the completion saw
        // scene a although b had become current.
        ran_in = Scene::Current();
        Scene::Current()->CreateObject("Made");
      });
  b.MakeCurrent();  // the scene changes before the work is done
  ASSERT_TRUE(PumpUntil([&] { return ran_in != nullptr; }));
  EXPECT_NE(work_thread, main_thread);
  EXPECT_EQ(ran_in, &a);
  // The object made through Scene::Current() landed in the requester's scene and not in the one
  // current when the queue was pumped.
  EXPECT_NE(a.Find("Made"), nullptr);
  EXPECT_EQ(b.Find("Made"), nullptr);
  EXPECT_EQ(Scene::Current(), &b) << "the current scene comes back";
  EXPECT_EQ(Jobs::PendingCount(), 0u);
}

TEST(Jobs, CancelledOrOrphanedJobsNeverComplete) {
  Scene scene;
  scene.MakeCurrent();
  struct Case {
    const char* name;
    std::function<void(Job&, SceneObject*)> end;  // ends the job's use while the work runs
  };
  const std::vector<Case> cases = {
      {"cancelled", [](Job& job, SceneObject*) { job.Cancel(); }},
      {"requester destroyed", [&](Job&, SceneObject* o) { scene.DestroyImmediate(o); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The gate is never opened in this loop, so only a cancelled token can end the work. If the
    // token were not set, Wait below would hang.
    Gate gate;
    bool completed = false;
    SceneObject* owner = scene.CreateObject("Owner");
    Job job = Jobs::Submit(owner, [&](const CancelToken& t) { return gate.Hold(t); }, [&](bool) { completed = true; });
    while (gate.entered == 0) std::this_thread::sleep_for(1ms);
    c.end(job, owner);
    // The work sees its token once the pool notices (each frame).
    Jobs::CancelOrphans();
    job.Wait();
    EXPECT_TRUE(job.Cancelled());
    // Wait covers the work itself; the queue is pumped as well so that a completion posted by
    // mistake would get its chance to run and be caught.
    EXPECT_TRUE(PumpUntil([&] { return !job.Pending(); }));
    EXPECT_FALSE(completed);
  }

  // Cancelled before it starts: the work never runs.
  Gate hold;
  std::vector<Job> busy;
  // One blocked job per worker fills the pool, so the next job has to stay in the queue.
  for (int i = 0; i < Jobs::Workers(); ++i)
    busy.push_back(Jobs::Submit(nullptr, [&](const CancelToken& t) { hold.Hold(t); }, nullptr));
  bool ran = false;
  // Work and completion set the same flag, so either of them running would fail the test.
  Job waiting = Jobs::Submit(nullptr, [&](const CancelToken&) { ran = true; }, [&] { ran = true; });
  waiting.Cancel();
  // A job cancelled while queued stops being pending at once, without pumping the queue.
  EXPECT_FALSE(waiting.Pending());
  hold.open = true;
  Jobs::WaitIdle();
  EXPECT_TRUE(PumpUntil([&] { return Jobs::PendingCount() == 0; }));
  EXPECT_FALSE(ran);
}

TEST(Jobs, SerialKeysKeepOrderAndThePoolStaysWithinItsBound) {
  std::mutex m;
  std::vector<int> order;
  std::atomic<int> now{0}, most{0};
  for (int i = 0; i < 12; ++i)
    Jobs::Submit(nullptr, [&, i](const CancelToken&) {
      int n = ++now;
      // Keeps a running maximum without a lock. When the exchange fails, seen is reloaded with the
      // current value, and the loop goes on until the maximum is stored or is already at least n.
      for (int seen = most; n > seen && !most.compare_exchange_weak(seen, n);) {
      }
      std::this_thread::sleep_for(2ms);
      --now;
      // Jobs 0, 3, 6 and 9 share the key "one file" and must run in the order submitted. The
      // others have an empty key and may run in any order, so they are not recorded.
      if (i % 3 == 0) {
        std::lock_guard lock(m);
        order.push_back(i);
      }
    }, nullptr, JobOptions{i % 3 == 0 ? "one file" : "", "test"});
  // The second field of JobOptions is the label that PendingCount filters by.
  EXPECT_EQ(Jobs::PendingCount("test"), 12u);
  EXPECT_EQ(Jobs::PendingCount("other"), 0u);
  Jobs::WaitIdle();
  EXPECT_EQ(order, (std::vector<int>{0, 3, 6, 9}));
  // An upper bound only, as timing decides how many jobs really overlap.
  EXPECT_LE(most.load(), Jobs::Workers());
  EXPECT_TRUE(PumpUntil([] { return Jobs::PendingCount("test") == 0; }));
}

TEST(Jobs, AFailingWorkIsLoggedAndItsCompletionDropped) {
  Log::SetQuiet(true);
  bool completed = false;
  // The return type is spelled out because a lambda that only throws would be deduced as void, and
  // the completion expects an int.
  Job job = Jobs::Submit(nullptr, [](const CancelToken&) -> int { throw std::runtime_error("disk on fire"); },
                         [&](int) { completed = true; });
  EXPECT_TRUE(PumpUntil([&] { return !job.Pending(); }));
  EXPECT_FALSE(completed);
  EXPECT_TRUE(Log::Contains("disk on fire"));
}

TEST(Jobs, ShuttingDownWithJobsInFlightJoinsThemAndRunsNoCompletion) {
  Gate gate;
  std::atomic<int> cancelled_seen{0};
  bool completed = false;
  // The handles are declared outside the block so that they can still be asked about their state
  // after the pool has gone. The gate and the counters sit outside as well, since the running work
  // refers to them.
  std::vector<Job> jobs;
  {
    PlatformContext context;
    Scene scene;
    Component* requester = scene.CreateObject("R")->AddComponent<Component>();
    for (int i = 0; i < 10; ++i)
      jobs.push_back(Jobs::Submit(
          requester, [&](const CancelToken& t) {
            if (gate.Hold(t)) ++cancelled_seen;
          },
          [&] { completed = true; }));
    while (gate.entered < Jobs::Workers()) std::this_thread::sleep_for(1ms);
  }  // the context goes with its pool; the scene first
  EXPECT_EQ(cancelled_seen.load(), gate.entered.load()) << "every running job was told to stop";
  EXPECT_LT(gate.entered.load(), 10) << "queued jobs never started";
  for (Job& j : jobs) EXPECT_FALSE(j.Pending());
  // Gives any completion that was posted during shutdown the chance to run, so its absence is a
  // real result.
  MainQueue::RunPending();
  EXPECT_FALSE(completed);
}

TEST(Jobs, ParallelForRunsEachIndexOnceAlsoFromInsideBusyPoolWork) {
  // Every index once, on more than one thread when there is work enough.
  std::vector<std::atomic<int>> runs(200);
  std::mutex m;
  std::set<std::thread::id> threads;
  Jobs::ParallelFor(runs.size(), [&](size_t i) {
    ++runs[i];
    // Without this pause one thread could finish all 200 indices before another joined in, and the
    // thread count below would be 1.
    std::this_thread::sleep_for(100us);
    std::lock_guard lock(m);
    threads.insert(std::this_thread::get_id());
  });
  for (auto& r : runs) EXPECT_EQ(r.load(), 1);
  EXPECT_GT(threads.size(), 1u);
  Jobs::ParallelFor(0, [](size_t) { FAIL() << "no index to run"; });

  // From work on a pool whose every thread is taken: the caller does it all.
  Gate gate;
  std::vector<Job> held;
  // These take all workers but one, and the outer job takes the last. If its inner loop waited for
  // a free worker, it would never finish.
  for (int i = 0; i < Jobs::Workers() - 1; ++i) held.push_back(Jobs::Submit(nullptr, [&](const CancelToken& c) { gate.Hold(c); }, nullptr));
  std::atomic<int> inner{0};
  Job outer = Jobs::Submit(nullptr, [&](const CancelToken&) { Jobs::ParallelFor(50, [&](size_t) { ++inner; }); }, nullptr);
  // Returns while the gate is still closed, so the 50 inner calls ran without help from the held
  // workers.
  outer.Wait();
  EXPECT_EQ(inner.load(), 50);
  gate.open = true;
  for (Job& j : held) j.Wait();

  // The first failure comes back once the other indices ran.
  std::atomic<int> ran{0};
  EXPECT_THROW(Jobs::ParallelFor(20,
                                 [&](size_t i) {
                                   ++ran;
                                   if (i == 3) throw std::runtime_error("three");
                                 }),
               std::runtime_error);
  // Includes the failing index, which is counted before it throws; the other 19 are not skipped
  // because of it.
  EXPECT_EQ(ran.load(), 20);
  // Leaves no job pending for later tests that check the total count.
  ASSERT_TRUE(PumpUntil([] { return Jobs::PendingCount() == 0; }));
}
