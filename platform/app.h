#pragma once
// The frame loop.
//
// One frame, in order:
//   1. the driver's hook (before_frame: window events, a script's step),
//      then the frame's input state (gestures due, Input::NewFrame)
//   2. work posted to the main thread (MainQueue): the completions of
//      background jobs (platform/jobs.h) among them
//   3. creation of new components (deferred Awake / OnEnable)
//   4. start of components not yet started (also those added at run time)
//   5. the input route: UI, text field, gizmo, camera, hotkeys
//   6. per-frame steps (Update)
//   7. next-frame routines, Seconds waits and delayed calls
//   8. late steps (LateUpdate)
//   9. pending destroys applied, then the UI's layout
//  10. each camera in depth order: scene pass, then after-camera steps
//  11. immediate GUI (OnGUI)
//  12. end-of-frame routines
#include <cstdint>
#include <functional>
#include <memory>
#include <random>

#include "platform/scene.h"

namespace tv {

// Frame time. Headless runs advance by a fixed step (1 / frame-rate target),
// so runs are deterministic.
class Time {
public:
  static float DeltaTime();
  static float UnscaledDeltaTime() { return DeltaTime(); }
  static double TimeSinceStart();
  static float TimeF() { return static_cast<float>(TimeSinceStart()); }
  static uint64_t FrameCount();
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  // Seconds per frame in a fixed-step run.
  static float FixedStep() { return 1.0f / static_cast<float>(TargetFrameRate()); }

private:
  friend class Application;
  struct Clock {
    float delta = 0.0f;
    double time = 0.0;
    uint64_t frame = 0;
    int target_fps = 30;
  };
  static Clock& Now();
};

// The shared random source; seedable for repeatable runs.
class Random {
public:
  static void Seed(uint32_t seed) { Engine().seed(seed); }
  // Uniform over the closed range [lo, hi].
  static float Range(float lo, float hi);
  // Uniform integer in [lo, hi) (hi excluded); lo when the range is empty.
  static int Range(int lo, int hi);
  static float Value() { return Range(0.0f, 1.0f); }
  static std::mt19937& Engine();
};

// Draws the cameras of a scene. The renderer calls scene.RunAfterCamera(cam)
// after each camera's scene pass.
class FrameRenderer {
public:
  virtual ~FrameRenderer() = default;
  virtual void RenderFrame(Scene& scene) = 0;
};

class Application {
public:
  // Raises the C library's thresholds for mapping and returning memory, so
  // that the large buffers made and freed every frame (read-backs, skinned
  // vertices, pictures) are reused rather than mapped, faulted in and
  // unmapped again each time. Once, at start.
  static void TuneAllocator();

  explicit Application(Scene& scene);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* Current();
  Scene& GetScene() { return scene_; }

  // Fixed-step time (headless, tests) or wall-clock time (window).
  void SetFixedStep(bool fixed) { fixed_step_ = fixed; }
  bool FixedStep() const { return fixed_step_; }
  void SetRenderer(FrameRenderer* r) { renderer_ = r; }
  FrameRenderer* Renderer() const { return renderer_; }

  // Runs one whole frame.
  void Step();
  void RunFrames(int n);
  // Steps until `done` returns true or `max_frames` ran; returns whether done.
  bool RunUntil(const std::function<bool()>& done, int max_frames);

  // Asks the loop driving this application to stop after the current frame.
  void Quit(int exit_code = 0);
  bool QuitRequested() const { return quit_; }
  int ExitCode() const { return exit_code_; }

  // Hooks around each frame for the program's drivers (window, script).
  std::function<void()> before_frame;
  std::function<void()> after_frame;

private:
  Scene& scene_;
  FrameRenderer* renderer_ = nullptr;
  bool fixed_step_ = true;
  bool quit_ = false;
  int exit_code_ = 0;
  double last_wall_ = -1;
};

}  // namespace tv
