/*
 * Runs work on a few worker threads and hands each completion back through MainQueue. Submit
 * queues a JobState, a Worker takes the first runnable one and runs it, and Deliver then calls the
 * completion if the job was not cancelled and its requester and scene still live. The mutex guards
 * the queue, the live list and the counters, while phase and cancellation are atomics that can be
 * read without it. The functions in Jobs forward to the pool of the current PlatformContext.
 */
#include "platform/jobs.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/context.h"
#include "platform/log.h"
#include "platform/main_queue.h"

namespace tv {

namespace detail {
struct JobState {
  enum Phase : int { Queued, Running, WorkDone, Finished };
  std::atomic<int> phase{Queued};
  std::atomic<bool> cancelled{false};
  std::function<void(const CancelToken&)> work;
  std::function<void()> done;
  std::shared_ptr<Life> requester_life;  // none: no requester
  std::shared_ptr<Life> scene_life;
  Scene* scene = nullptr;
  JobOptions options;
  // Weak, so that a Job handle or a posted completion does not keep the pool alive.
  std::weak_ptr<JobPool::Impl> pool;

  // Phases only move forward (the main thread may finish a job before its
  // worker has marked the work done).
  void Advance(Phase p) {
    int now = phase.load();
    // A failed exchange reloads `now`, so the loop ends once p is stored or the phase is already
    // there. With Finished (3) stored, Advance(WorkDone) sees 3 < 2 fail and changes nothing.
    while (now < p && !phase.compare_exchange_weak(now, p)) {
    }
    phase.notify_all();
  }
};
}  // namespace detail

using detail::JobState;

bool CancelToken::Cancelled() const { return state_ && state_->cancelled.load(std::memory_order_relaxed); }

JobRequester::JobRequester(const Component* c) {
  if (!c) return;
  life_ = c->LifeToken();
  scene_ = c->GetScene();
  // While this is false, Submit uses the scene current at the time of the call instead.
  has_scene_ = scene_ != nullptr;
}

JobRequester::JobRequester(const SceneObject* o) {
  if (!o) return;
  life_ = o->LifeToken();
  scene_ = o->GetScene();
  has_scene_ = scene_ != nullptr;
}

JobRequester::JobRequester(std::shared_ptr<detail::Life> life) : life_(std::move(life)) {}

// ---------------------------------------------------------------- the pool

struct JobPool::Impl {
  PlatformContext* context = nullptr;
  int max_workers = 2;
  std::mutex m;
  std::condition_variable work_cv, idle_cv;
  std::deque<std::shared_ptr<JobState>> queue;
  std::vector<std::shared_ptr<JobState>> live;  // submitted, not finished (main thread's view)
  // Serial keys of the jobs now running; a queued job with one of these keys has to wait.
  std::multiset<std::string> busy_keys;
  std::multiset<std::string> running_kinds;
  std::vector<std::thread> threads;
  // Workers waiting for a job. Submit starts a new thread only when this is 0.
  int idle = 0;
  int running = 0;
  bool stop = false;

  // Under the lock.
  bool Idle(std::string_view kind) const {
    // Looks at queued and running work only. A job whose completion still waits for the main
    // thread counts as idle here, though it is still in `live`.
    if (kind.empty()) return queue.empty() && running == 0;
    if (running_kinds.count(std::string(kind))) return false;
    return std::none_of(queue.begin(), queue.end(), [&](const auto& s) { return s->options.kind == kind; });
  }

  // Needs the lock. Queue order holds except for busy keys: while a job with key "k" runs, a queue
  // of one "k" job and one without a key yields the second.
  std::deque<std::shared_ptr<JobState>>::iterator NextRunnable() {
    for (auto it = queue.begin(); it != queue.end(); ++it)
      if ((*it)->options.serialKey.empty() || !busy_keys.count((*it)->options.serialKey)) return it;
    return queue.end();
  }

  // Takes the lock itself, so callers must not hold it. The functions are cleared first, so what
  // they captured is released outside the lock.
  void Finish(const std::shared_ptr<JobState>& s) {
    if (s->phase.load() == JobState::Finished) return;
    s->work = nullptr;
    s->done = nullptr;
    s->Advance(JobState::Finished);
    std::lock_guard lock(m);
    live.erase(std::remove(live.begin(), live.end(), s), live.end());
  }

  void Worker() {
    PlatformContext::ThreadScope scope(context);
    std::unique_lock lock(m);
    for (;;) {
      auto it = queue.end();
      ++idle;
      // The predicate sets `it` under the lock, which stays held until the erase below, so the
      // iterator cannot go stale.
      work_cv.wait(lock, [&] {
        it = NextRunnable();
        return stop || it != queue.end();
      });
      --idle;
      if (stop) return;
      std::shared_ptr<JobState> s = std::move(*it);
      queue.erase(it);
      const std::string key = s->options.serialKey;
      // Marked before the lock is released, otherwise another worker could start a second job with
      // the same key.
      if (!key.empty()) busy_keys.insert(key);
      running_kinds.insert(s->options.kind);
      ++running;
      lock.unlock();

      s->Advance(JobState::Running);
      bool ok = true;
      // A job cancelled after it was picked skips its work but still goes through Deliver, which
      // finishes it.
      if (!s->cancelled.load()) {
        try {
          s->work(CancelToken(s.get()));
        } catch (const std::exception& e) {
          ok = false;
          Log::Error(std::string("A background job failed: ") + e.what());
        } catch (...) {
          ok = false;
          Log::Error("A background job failed");
        }
      }
      s->work = nullptr;
      // A failed job is treated as cancelled, so its completion is dropped and Job::Cancelled()
      // reports true.
      if (!ok) s->cancelled = true;
      // The completion (or the drop) happens on the main thread; it is queued
      // before anyone waiting for the work hears that it is done.
      MainQueue::Post([s] { Deliver(s); });
      s->Advance(JobState::WorkDone);

      lock.lock();
      --running;
      if (!key.empty()) busy_keys.erase(busy_keys.find(key));
      // Erases one entry through an iterator; erasing by value would also remove other running
      // jobs of the same kind.
      running_kinds.erase(running_kinds.find(s->options.kind));
      // Freeing the key may have made a queued job runnable.
      work_cv.notify_all();
      idle_cv.notify_all();
    }
  }

  static void Deliver(const std::shared_ptr<JobState>& s) {
    auto pool = s->pool.lock();
    bool wanted = !s->cancelled.load() && s->done && (!s->requester_life || s->requester_life->alive) &&
                  (!s->scene_life || s->scene_life->alive);
    // Moved out before Finish clears it. The job is therefore already Finished, and Pending()
    // false, when its completion runs.
    std::function<void()> done = wanted ? std::move(s->done) : nullptr;
    if (pool) pool->Finish(s);
    if (!done) return;
    Scene* previous = Scene::Current();
    std::shared_ptr<detail::Life> previous_life = previous ? previous->LifeToken() : nullptr;
    if (s->scene) s->scene->MakeCurrent();
    try {
      done();
    } catch (const std::exception& e) {
      Log::Error(std::string("A background job's completion failed: ") + e.what());
    }
    // The previous scene comes back only if it survived the completion and the completion did not
    // itself switch to another scene.
    if (s->scene && Scene::Current() == s->scene && previous && previous_life->alive) previous->MakeCurrent();
  }
};

JobPool::JobPool(PlatformContext* context) : impl_(std::make_shared<Impl>()) {
  unsigned hw = std::thread::hardware_concurrency();
  // Some jobs wait long (an encoder, a dialog, a slow answer): at least three
  // threads, and no more than six.
  max_workers_ = static_cast<int>(std::clamp(hw > 1 ? hw - 1 : 1u, 3u, 6u));
  impl_->context = context;
  impl_->max_workers = max_workers_;
}

JobPool::~JobPool() {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(impl_->m);
    impl_->stop = true;
    for (auto& s : impl_->live) s->cancelled = true;
    for (auto& s : impl_->queue) s->Advance(JobState::Finished);
    impl_->queue.clear();
    // The threads are joined outside the lock, since a worker needs it to see `stop` and leave.
    // The join also waits for running work to return, so long work should poll its CancelToken.
    threads.swap(impl_->threads);
  }
  impl_->work_cv.notify_all();
  impl_->idle_cv.notify_all();
  for (auto& t : threads) t.join();
  std::lock_guard lock(impl_->m);
  // What is left had its completion still to come. It was cancelled above, so a later Deliver does
  // not call it.
  for (auto& s : impl_->live) s->Advance(JobState::Finished);
  impl_->live.clear();
}

Job JobPool::Submit(JobRequester requester, std::function<void(const CancelToken&)> work, std::function<void()> done,
                    JobOptions options) {
  auto s = std::make_shared<JobState>();
  s->work = std::move(work);
  s->done = std::move(done);
  s->scene = requester.has_scene_ ? requester.scene_ : Scene::Current();
  if (s->scene) s->scene_life = s->scene->LifeToken();
  s->requester_life = std::move(requester.life_);
  s->options = std::move(options);
  s->pool = impl_;
  {
    std::lock_guard lock(impl_->m);
    // After the stop no worker would take the job. Its handle comes back Finished, so Wait()
    // returns at once and neither function runs.
    if (impl_->stop) {
      s->Advance(JobState::Finished);
      return Job(s);
    }
    impl_->queue.push_back(s);
    impl_->live.push_back(s);
    if (impl_->idle == 0 && static_cast<int>(impl_->threads.size()) < impl_->max_workers)
      impl_->threads.emplace_back([impl = impl_.get()] { impl->Worker(); });
  }
  impl_->work_cv.notify_one();
  return Job(s);
}

size_t JobPool::PendingCount(std::string_view kind) {
  std::lock_guard lock(impl_->m);
  // Includes jobs whose completion has not been delivered, so the count can be above 0 right after
  // WaitIdle returns.
  if (kind.empty()) return impl_->live.size();
  return static_cast<size_t>(std::count_if(impl_->live.begin(), impl_->live.end(),
                                           [&](const auto& s) { return s->options.kind == kind; }));
}

void JobPool::WaitIdle(std::string_view kind) {
  std::unique_lock lock(impl_->m);
  impl_->idle_cv.wait(lock, [&] { return impl_->stop || impl_->Idle(kind); });
}

void JobPool::CancelOrphans() {
  std::vector<std::shared_ptr<JobState>> orphans;
  {
    std::lock_guard lock(impl_->m);
    for (auto& s : impl_->live)
      if ((s->requester_life && !s->requester_life->alive) || (s->scene_life && !s->scene_life->alive))
        orphans.push_back(s);
  }
  // Cancel takes the pool's lock, so it must be called after the block above has released it.
  for (auto& s : orphans) Job(s).Cancel();
}

void JobPool::ParallelFor(size_t n, std::function<void(size_t)> body) {
  if (n == 0) return;
  // Helpers that start after the last index was taken find nothing to do;
  // they only touch this shared state, never the caller's.
  struct Shared {
    std::function<void(size_t)> body;
    size_t n = 0;
    std::atomic<size_t> next{0};
    std::mutex m;
    std::condition_variable cv;
    size_t finished = 0;
    std::exception_ptr error;

    void Run() {
      // Each fetch_add hands an index to just one thread; a value of n or more ends that thread's
      // loop.
      for (size_t i; (i = next.fetch_add(1)) < n;) {
        std::exception_ptr failed;
        try {
          body(i);
        } catch (...) {
          failed = std::current_exception();
        }
        std::lock_guard lock(m);
        if (failed && !error) error = failed;
        // A failed index counts too, otherwise the caller would wait forever. The remaining
        // indices still run, and the first error is rethrown in the caller.
        if (++finished == n) cv.notify_all();
      }
    }
  };
  auto s = std::make_shared<Shared>();
  s->body = std::move(body);
  s->n = n;
  JobRequester none;
  none.has_scene_ = true;  // no scene: nothing runs on the main thread
  // The caller works as well, so n = 2 needs one helper. If all workers are busy, the caller does
  // every index itself.
  const size_t helpers = std::min(n - 1, static_cast<size_t>(max_workers_));
  for (size_t h = 0; h < helpers; ++h) Submit(none, [s](const CancelToken&) { s->Run(); }, nullptr, JobOptions{"", "parallel"});
  s->Run();
  std::unique_lock lock(s->m);
  s->cv.wait(lock, [&] { return s->finished == s->n; });
  if (s->error) std::rethrow_exception(s->error);
}

// ---------------------------------------------------------------- Job, Jobs

void Job::Cancel() {
  // The exchange lets only the first call go on. A running job merely has its flag set and ends
  // when its work returns.
  if (!state_ || state_->cancelled.exchange(true)) return;
  auto pool = state_->pool.lock();
  if (!pool) return;
  bool was_queued = false;
  {
    std::lock_guard lock(pool->m);
    auto it = std::find(pool->queue.begin(), pool->queue.end(), state_);
    if (it != pool->queue.end()) {
      pool->queue.erase(it);
      was_queued = true;
    }
    pool->idle_cv.notify_all();
  }
  // No worker will deliver a job taken off the queue, so it is finished here, after the lock is
  // released.
  if (was_queued) pool->Finish(state_);
}

bool Job::Cancelled() const { return state_ && state_->cancelled.load(); }

bool Job::Pending() const { return state_ && state_->phase.load() != JobState::Finished; }

void Job::Wait() const {
  if (!state_) return;
  // Waits for the work, not the completion, so the main thread can wait without blocking on its
  // own queue. The loop is needed because a change from Queued to Running also wakes it.
  for (int p = state_->phase.load(); p < JobState::WorkDone; p = state_->phase.load()) state_->phase.wait(p);
}

Job Jobs::SubmitErased(JobRequester requester, std::function<void(const CancelToken&)> work,
                       std::function<void()> done, JobOptions options) {
  return PlatformContext::Current().Pool().Submit(std::move(requester), std::move(work), std::move(done),
                                                  std::move(options));
}

size_t Jobs::PendingCount(std::string_view kind) { return PlatformContext::Current().Pool().PendingCount(kind); }
void Jobs::WaitIdle(std::string_view kind) { PlatformContext::Current().Pool().WaitIdle(kind); }
int Jobs::Workers() { return PlatformContext::Current().Pool().Workers(); }
void Jobs::ParallelFor(size_t n, std::function<void(size_t)> body) {
  PlatformContext::Current().Pool().ParallelFor(n, std::move(body));
}
void Jobs::CancelOrphans() { PlatformContext::Current().Pool().CancelOrphans(); }

}  // namespace tv
