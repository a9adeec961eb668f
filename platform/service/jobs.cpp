/*
 * Runs `work` in one main-queue task and posts `done` as another once `work` has returned.
 */
#include "platform/service/jobs.h"

#include "platform/main_queue.h"

namespace tv::service {

void RunJob(std::function<void()> work, std::function<void()> done) {
  MainQueue::Post([work = std::move(work), done = std::move(done)]() mutable {
    work();
    MainQueue::Post(std::move(done));
  });
}

}  // namespace tv::service
