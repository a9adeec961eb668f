#include "platform/context.h"

#include <cstdio>
#include <cstdlib>

#include "platform/jobs.h"

namespace tv {

namespace {
std::atomic<PlatformContext*> g_current{nullptr};
thread_local PlatformContext* t_scoped = nullptr;
std::atomic<size_t> g_next_slot{0};
}  // namespace

PlatformContext::PlatformContext() { previous_ = g_current.exchange(this); }

PlatformContext::~PlatformContext() {
  // No work may run while the states go.
  pool_.reset();
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) delete slots_[*it].exchange(nullptr);
  PlatformContext* self = this;
  g_current.compare_exchange_strong(self, previous_);
}

PlatformContext& PlatformContext::Current() {
  if (t_scoped) return *t_scoped;
  if (PlatformContext* c = g_current.load(std::memory_order_acquire)) return *c;
  // Code that never made a context shares one that lives as long as the process.
  static PlatformContext* process_wide = new PlatformContext();
  PlatformContext* c = g_current.load(std::memory_order_acquire);
  return c ? *c : *process_wide;
}

JobPool& PlatformContext::Pool() {
  std::lock_guard lock(make_mutex_);
  if (!pool_) pool_ = std::make_unique<JobPool>(this);
  return *pool_;
}

size_t PlatformContext::NewSlot() {
  size_t slot = g_next_slot.fetch_add(1);
  if (slot >= kMaxSlots) {
    std::fprintf(stderr, "PlatformContext: more than %zu kinds of state\n", kMaxSlots);
    std::abort();
  }
  return slot;
}

PlatformContext::Slot* PlatformContext::Make(size_t i, std::unique_ptr<Slot> (*make)()) {
  // Made outside the lock: a state may reach other states while it is built.
  std::unique_ptr<Slot> made = make();
  std::lock_guard lock(make_mutex_);
  if (Slot* s = slots_[i].load(std::memory_order_acquire)) return s;
  order_.push_back(i);
  slots_[i].store(made.get(), std::memory_order_release);
  return made.release();
}

PlatformContext::ThreadScope::ThreadScope(PlatformContext* ctx) : previous_(t_scoped) { t_scoped = ctx; }
PlatformContext::ThreadScope::~ThreadScope() { t_scoped = previous_; }

}  // namespace tv
