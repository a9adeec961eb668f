#pragma once
// The platform's state in one object: input and its route, the UI's event
// state, preferences, time, the screen, application services, the log, the
// main-thread queue and the worker pool. The static facades (Input, UI,
// Prefs, Time, Screen, Jobs, ...) forward to the current context.
//
// A program makes one at the start of main and lets it go at the end (the
// worker pool is joined then); each test gets a fresh one. Contexts nest: a
// new context is current until it goes, then the one before it is current
// again. Without any, a process-wide context serves.
//
// Each facade keeps its state in a type of its own, private to its .cpp, and
// reaches it with Get<T>(): made on first use, destroyed with the context in
// the reverse order of creation, after the worker pool has been joined.
// The pool's threads see their own context as the current one.
#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace tv {

class JobPool;

class PlatformContext {
public:
  PlatformContext();
  ~PlatformContext();
  PlatformContext(const PlatformContext&) = delete;
  PlatformContext& operator=(const PlatformContext&) = delete;

  static PlatformContext& Current();

  // This context's T (default-constructed on first use). Safe from any thread.
  template <typename T>
  T& Get() {
    const size_t i = SlotOf<T>();
    if (Slot* s = slots_[i].load(std::memory_order_acquire)) return static_cast<Holder<T>*>(s)->value;
    return static_cast<Holder<T>*>(Make(i, [] { return std::unique_ptr<Slot>(new Holder<T>()); }))->value;
  }

  // The worker pool (platform/jobs.h), made on first use.
  JobPool& Pool();

  // Makes `ctx` current on this thread only, for as long as the guard lives
  // (the pool's workers).
  class ThreadScope {
  public:
    explicit ThreadScope(PlatformContext* ctx);
    ~ThreadScope();
    ThreadScope(const ThreadScope&) = delete;
    ThreadScope& operator=(const ThreadScope&) = delete;

  private:
    PlatformContext* previous_;
  };

private:
  struct Slot {
    virtual ~Slot() = default;
  };
  template <typename T>
  struct Holder final : Slot {
    T value{};
  };
  static constexpr size_t kMaxSlots = 64;

  static size_t NewSlot();
  template <typename T>
  static size_t SlotOf() {
    static const size_t slot = NewSlot();
    return slot;
  }
  Slot* Make(size_t i, std::unique_ptr<Slot> (*make)());

  std::array<std::atomic<Slot*>, kMaxSlots> slots_{};
  std::vector<size_t> order_;  // slots in the order they were made
  std::mutex make_mutex_;
  std::unique_ptr<JobPool> pool_;
  PlatformContext* previous_ = nullptr;
};

}  // namespace tv
