#pragma once
// Waits for the worker pool's work and steps frames for the completions
// until no job is pending (or `max_rounds` rounds are spent, when work
// keeps submitting more). True when none is left.
#include "platform/app.h"
#include "platform/jobs.h"

namespace tv::test {

inline bool SettleJobs(Application& app, int max_rounds = 20) {
  for (int i = 0; i < max_rounds && Jobs::PendingCount() > 0; ++i) {
    Jobs::WaitIdle();
    app.Step();
  }
  return Jobs::PendingCount() == 0;
}

}  // namespace tv::test
