#pragma once
// The queue on which work finished on other threads continues on the main
// thread. Any thread may Post; the frame loop runs what is pending once per
// frame, before the per-frame steps.
#include <functional>

namespace tv {

class MainQueue {
public:
  static void Post(std::function<void()> fn);
  // Runs everything posted before the call; returns how many ran.
  static size_t RunPending();
  static size_t PendingCount();
};

}  // namespace tv
