/*
 * Hands callbacks from any thread to the thread that calls RunPending, through a mutex-guarded
 * queue held by the current PlatformContext.
 */
#include "platform/main_queue.h"

#include <deque>
#include <mutex>

#include "platform/context.h"

namespace tv {
namespace {
struct Queue {
  std::mutex mutex;
  std::deque<std::function<void()>> pending;
};
Queue& Q() { return PlatformContext::Current().Get<Queue>(); }
}  // namespace

void MainQueue::Post(std::function<void()> fn) {
  Queue& q = Q();
  std::lock_guard lock(q.mutex);
  q.pending.push_back(std::move(fn));
}

size_t MainQueue::RunPending() {
  Queue& q = Q();
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(q.mutex);
    // Taking the whole batch lets the callbacks run without the lock, so one may call Post; its
    // work waits for the next RunPending.
    batch.swap(q.pending);
  }
  for (auto& fn : batch) fn();
  return batch.size();
}

size_t MainQueue::PendingCount() {
  Queue& q = Q();
  std::lock_guard lock(q.mutex);
  return q.pending.size();
}

}  // namespace tv
