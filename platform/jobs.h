#pragma once
// The platform's one worker pool. Work that would hold up the main thread
// (file reads and writes, VRM parsing, animation import, image decoding,
// HTTP, encoding) runs here, and its result comes back on the main thread:
//
//   Job job = Jobs::Submit(this,                                    // the requester
//       [path](const CancelToken& cancel) { return Parse(path, cancel); },  // a worker
//       [self = Ref(this)](Parsed result) { self->Use(result); });   // the main thread
//
// - The requester is the component or scene object the work is for (or a
//   liveness token, or none). The completion runs at the start of a later
//   frame with the requester's scene current, so a load asked for in one
//   scene never builds into another; it is dropped, never run, once the
//   requester is gone. With no requester the scene current at the call is
//   used, and the completion is dropped only when that scene is gone.
// - Job::Cancel drops the completion and tells the work through its token,
//   which long work polls; a job cancelled before it starts never runs. A
//   destroyed requester cancels its jobs the same way (checked each frame).
// - Jobs with the same serial key run one after another in the order they
//   were submitted; the others run side by side on at most Workers() threads.
// - Work runs with the submitting platform context current on its thread
//   (the log, the folders, the limits), and touches no scene object. Work
//   that can fail returns its error in its result; an exception that leaves
//   the work is logged and the completion dropped.
// - The pool belongs to the platform context. When the context goes, queued
//   jobs are dropped, running ones are told to cancel and are joined, and no
//   completion runs; no thread outlives it.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/scene.h"

namespace tv {

namespace detail {
struct JobState;
}

// Tells work that its result is no longer wanted.
class CancelToken {
public:
  bool Cancelled() const;

private:
  friend class JobPool;
  explicit CancelToken(const detail::JobState* s) : state_(s) {}
  const detail::JobState* state_;
};

// Who a job is for.
class JobRequester {
public:
  JobRequester() = default;
  JobRequester(std::nullptr_t) {}
  JobRequester(const Component* c);
  JobRequester(const SceneObject* o);
  template <typename T>
  JobRequester(const Ref<T>& r) : JobRequester(r.Get()) {}
  // Something that is not a scene object: alive while the token is.
  explicit JobRequester(std::shared_ptr<detail::Life> life);

private:
  friend class JobPool;
  std::shared_ptr<detail::Life> life_;  // none: no requester
  Scene* scene_ = nullptr;  // none: the scene current at the call
  bool has_scene_ = false;
};

struct JobOptions {
  // Jobs with the same key run one after another, in submission order.
  std::string serialKey;
  // A name the job is counted under (Jobs::PendingCount).
  std::string kind;
};

// A submitted job; copies refer to the same job. An empty Job refers to none.
class Job {
public:
  Job() = default;
  // Main thread: the completion will not run; the work sees its token set.
  void Cancel();
  bool Cancelled() const;
  // Until its completion ran or was dropped.
  bool Pending() const;
  // Blocks until the work has finished, or was dropped before it started.
  void Wait() const;

private:
  friend class JobPool;
  explicit Job(std::shared_ptr<detail::JobState> s) : state_(std::move(s)) {}
  std::shared_ptr<detail::JobState> state_;
};

class Jobs {
public:
  // `work` takes a const CancelToken& and returns a result R (or nothing);
  // `done` takes the R (or nothing) and may be empty.
  template <typename Work, typename Done>
  static Job Submit(JobRequester requester, Work work, Done done, JobOptions options = {});

  // Jobs of this kind (every kind when empty) whose completion has not run
  // or been dropped yet.
  static size_t PendingCount(std::string_view kind = {});
  // Blocks until no work of this kind (of any kind when empty) is queued or
  // running; completions may still wait for the main thread.
  static void WaitIdle(std::string_view kind = {});
  // The pool's bound on threads.
  static int Workers();
  // Runs body(i) for every i in [0, n) on the calling thread and on pool
  // threads that are free, and returns once every call has returned (the
  // caller works through the indices itself, so this never waits on a busy
  // pool and may be called from pool work). The first exception a call
  // throws is rethrown here once the others have run.
  static void ParallelFor(size_t n, std::function<void(size_t)> body);
  // Cancels the jobs whose requester is gone (the frame loop, each frame).
  static void CancelOrphans();

private:
  static Job SubmitErased(JobRequester requester, std::function<void(const CancelToken&)> work,
                          std::function<void()> done, JobOptions options);
};

template <typename Work, typename Done>
Job Jobs::Submit(JobRequester requester, Work work, Done done, JobOptions options) {
  using R = std::invoke_result_t<Work&, const CancelToken&>;
  if constexpr (std::is_void_v<R>) {
    return SubmitErased(std::move(requester), std::move(work), std::function<void()>(std::move(done)),
                        std::move(options));
  } else {
    std::function<void(R)> then(std::move(done));
    auto result = std::make_shared<std::optional<R>>();
    std::function<void()> complete;
    if (then) complete = [then = std::move(then), result] { then(std::move(**result)); };
    return SubmitErased(
        std::move(requester),
        [work = std::move(work), result](const CancelToken& cancel) mutable { result->emplace(work(cancel)); },
        std::move(complete), std::move(options));
  }
}

// The pool behind Jobs: one per platform context (PlatformContext::Pool).
class JobPool {
public:
  explicit JobPool(class PlatformContext* context);
  ~JobPool();
  JobPool(const JobPool&) = delete;
  JobPool& operator=(const JobPool&) = delete;

  Job Submit(JobRequester requester, std::function<void(const CancelToken&)> work, std::function<void()> done,
             JobOptions options);
  size_t PendingCount(std::string_view kind);
  void WaitIdle(std::string_view kind);
  void CancelOrphans();
  void ParallelFor(size_t n, std::function<void(size_t)> body);
  int Workers() const { return max_workers_; }

  struct Impl;

private:
  std::shared_ptr<Impl> impl_;
  int max_workers_;
};

}  // namespace tv
