#include "platform/main_queue.h"

#include <deque>
#include <mutex>

namespace tv {
namespace {
std::mutex g_mutex;
std::deque<std::function<void()>> g_queue;
}  // namespace

void MainQueue::Post(std::function<void()> fn) {
  std::lock_guard lock(g_mutex);
  g_queue.push_back(std::move(fn));
}

size_t MainQueue::RunPending() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(g_mutex);
    batch.swap(g_queue);
  }
  for (auto& fn : batch) fn();
  return batch.size();
}

size_t MainQueue::PendingCount() {
  std::lock_guard lock(g_mutex);
  return g_queue.size();
}

}  // namespace tv
