#include "platform/app.h"

#include <chrono>

#include "platform/main_queue.h"

namespace tv {

namespace {
Application* g_app = nullptr;

double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

std::mt19937& Random::Engine() {
  static std::mt19937 engine(12345u);
  return engine;
}

float Random::Range(float lo, float hi) {
  if (!(hi > lo)) return lo;
  // Closed range: draw over [0, 1] inclusive.
  uint32_t r = Engine()();
  return lo + (hi - lo) * (static_cast<float>(r) / 4294967295.0f);
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  std::uniform_int_distribution<int> d(lo, hi - 1);
  return d(Engine());
}

Application::Application(Scene& scene) : scene_(scene) {
  g_app = this;
  scene_.MakeCurrent();
  Time::delta_ = 0.0f;
  Time::time_ = 0.0;
  Time::frame_ = 0;
}

Application::~Application() {
  if (g_app == this) g_app = nullptr;
}

Application* Application::Current() { return g_app; }

void Application::Step() {
  scene_.MakeCurrent();
  if (fixed_step_) {
    Time::delta_ = Time::frame_ == 0 ? 0.0f : Time::FixedStep();
  } else {
    double now = WallSeconds();
    Time::delta_ = last_wall_ < 0 ? 0.0f : static_cast<float>(std::min(now - last_wall_, 0.25));
    last_wall_ = now;
  }
  Time::time_ += Time::delta_;
  Time::frame_ += 1;
  scene_.SetFrameCount(Time::frame_);
  scene_.SetClock(Time::time_);

  if (before_frame) before_frame();
  MainQueue::RunPending();
  scene_.RunCreation();
  scene_.RunStart();
  scene_.RunUpdate();
  scene_.RunRoutines(RoutineWait::NextFrame);
  scene_.RunLateUpdate();
  scene_.ApplyDestroys();
  if (renderer_) renderer_->RenderFrame(scene_);
  scene_.RunGUI();
  scene_.RunRoutines(RoutineWait::EndOfFrame);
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
  return done();
}

void Application::Quit(int code) {
  quit_ = true;
  exit_code_ = code;
}

}  // namespace tv
