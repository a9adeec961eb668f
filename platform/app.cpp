/*
 * Drives a program frame by frame: Step advances the clock and then runs input, posted work,
 * component steps, layout and drawing in a fixed order. Clock, random source and current
 * application live in the active PlatformContext, while the Application object keeps the step
 * mode, hooks and quit state.
 */
#include "platform/app.h"

#include <malloc.h>

#include <chrono>

#include "platform/context.h"
#include "platform/input.h"
#include "platform/input_route.h"
#include "platform/jobs.h"
#include "platform/main_queue.h"
#include "platform/ui.h"

namespace tv {

namespace {
struct CurrentApplication {
  Application* app = nullptr;
};
Application*& CurrentApp() { return PlatformContext::Current().Get<CurrentApplication>().app; }

double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}


// The fixed seed gives each new source the same sequence until Random::Seed is called.
struct RandomSource {
  std::mt19937 engine{12345u};
};
}  // namespace

Time::Clock& Time::Now() { return PlatformContext::Current().Get<Clock>(); }
float Time::DeltaTime() { return Now().delta; }
double Time::TimeSinceStart() { return Now().time; }
uint64_t Time::FrameCount() { return Now().frame; }
int Time::TargetFrameRate() { return Now().target_fps; }
// Keeps the rate positive, since FixedStep divides by it.
void Time::SetTargetFrameRate(int fps) { Now().target_fps = fps > 0 ? fps : 30; }

std::mt19937& Random::Engine() { return PlatformContext::Current().Get<RandomSource>().engine; }

float Random::Range(float lo, float hi) {
  // Written with ! so that a NaN bound also ends here.
  if (!(hi > lo)) return lo;
  // Closed range: draw over [0, 1] inclusive.
  uint32_t r = Engine()();
  return lo + (hi - lo) * (static_cast<float>(r) / 4294967295.0f);
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // The distribution includes both ends, hence hi - 1: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> d(lo, hi - 1);
  return d(Engine());
}

void Application::TuneAllocator() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest glibc allows
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

Application::Application(Scene& scene) : scene_(scene) {
  CurrentApp() = this;
  scene_.MakeCurrent();
  Time::Clock& clock = Time::Now();
  clock.delta = 0.0f;
  clock.time = 0.0;
  clock.frame = 0;
}

Application::~Application() {
  // A newer Application may hold the slot by now, and it must stay registered.
  if (CurrentApp() == this) CurrentApp() = nullptr;
}

Application* Application::Current() { return CurrentApp(); }

void Application::Step() {
  scene_.MakeCurrent();
  Time::Clock& clock = Time::Now();
  if (fixed_step_) {
    clock.delta = clock.frame == 0 ? 0.0f : Time::FixedStep();
  } else {
    double now = WallSeconds();
    // The negative start value marks the first frame. The cap keeps a long stall from becoming one
    // huge step: a 2 second pause counts as 0.25.
    clock.delta = last_wall_ < 0 ? 0.0f : static_cast<float>(std::min(now - last_wall_, 0.25));
    last_wall_ = now;
  }
  clock.time += clock.delta;
  clock.frame += 1;
  scene_.SetFrameCount(clock.frame);
  scene_.SetClock(clock.time);

  if (before_frame) before_frame();
  InputGestures::Step();
  Input::NewFrame();
  Jobs::CancelOrphans();
  MainQueue::RunPending();
  scene_.RunCreation();
  scene_.RunStart();
  InputRoute::Run(scene_);
  scene_.RunUpdate();
  scene_.RunRoutines(RoutineWait::NextFrame);
  scene_.RunLateUpdate();
  scene_.ApplyDestroys();
  UI::Layout();
  if (renderer_) renderer_->RenderFrame(scene_);
  scene_.RunGUI();
  scene_.RunRoutines(RoutineWait::EndOfFrame);
  // Catches destroys requested since the pass above, by drawing, GUI or end-of-frame routines.
  scene_.ApplyDestroys();
  if (after_frame) after_frame();
}

void Application::RunFrames(int n) {
  for (int i = 0; i < n && !quit_; ++i) Step();
}

bool Application::RunUntil(const std::function<bool()>& done, int max_frames) {
  for (int i = 0; i < max_frames; ++i) {
    if (done()) return true;
    Step();
  }
  // Checks once more, as the last step may have met the condition.
  return done();
}

void Application::Quit(int code) {
  quit_ = true;
  exit_code_ = code;
}

}  // namespace tv
