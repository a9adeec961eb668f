#pragma once
// Frame-stepped routines: C++20 coroutines started on a component.
//
//   Routine Blink(Component* self) {
//     co_await NextFrame{};       // after the next frame's per-frame steps
//     co_await EndOfFrame{};      // after the frame is drawn
//     co_await Seconds{0.5f};     // after half a second of frame time
//     co_await Other(self);       // runs another routine to its end
//   }
//   StartRoutine(Blink(this));
//
// A started routine runs its first step at once. It ends when its body
// returns, when it is stopped, or when its component's object is destroyed or
// deactivated. An exception escaping a routine is logged and ends it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace tv {

class Component;
class Scheduler;

enum class RoutineWait : uint8_t { None, NextFrame, EndOfFrame, Seconds, Done };

// Scheduling state of one started (top-level) routine.
struct RoutineState {
  uint64_t id = 0;
  Component* owner = nullptr;
  std::coroutine_handle<> resume_point;  // innermost suspended coroutine
  RoutineWait wait = RoutineWait::None;
  uint64_t wait_frame = 0;  // frame in which the wait was requested
  double wake_time = 0;
  bool stopped = false;
};

class Routine {
public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept {
      auto& p = h.promise();
      if (p.continuation) return p.continuation;
      if (p.state) p.state->wait = RoutineWait::Done;
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(h_); }
  bool Done() const { return !h_ || h_.done(); }
  Handle handle() const { return h_; }
  Handle Release() { return std::exchange(h_, {}); }

  // Awaiting a routine inside another runs it as a child step of the same
  // started routine.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  template <typename P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    h_.promise().state = parent.promise().state;
    h_.promise().continuation = parent;
    return h_;
  }
  void await_resume() {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
  }

private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

namespace detail {
// Implemented by the scheduler: the frame counter and the clock.
uint64_t RoutineFrame();
double RoutineClock();
void Suspend(Routine::promise_type& p, std::coroutine_handle<> h, RoutineWait w, double wake);
}  // namespace detail

// Resume after the per-frame steps of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { detail::Suspend(h.promise(), h, RoutineWait::NextFrame, 0); }
  void await_resume() const noexcept {}
};

// Resume at the end of the current frame, after it is drawn.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { detail::Suspend(h.promise(), h, RoutineWait::EndOfFrame, 0); }
  void await_resume() const noexcept {}
};

// Resume once `seconds` of frame time have passed (at the earliest next frame).
struct Seconds {
  float seconds = 0;
  explicit Seconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    detail::Suspend(h.promise(), h, RoutineWait::Seconds, detail::RoutineClock() + seconds);
  }
  void await_resume() const noexcept {}
};

using RoutineId = uint64_t;

}  // namespace tv
