/*
 * Feeds finished screen frames to a video recorder and ties the application clock to it. Enabling
 * starts a single end-of-frame loop; each turn calls the recorder, then holds or frees the clock
 * as the recorder reports. Disabling stops the loop and gives the clock back.
 */
#include "stage/capture/capture_from_camera.h"

#include "platform/app.h"
#include "platform/render/device.h"
#include "platform/render/render_types.h"

namespace tv {

namespace {

// Into the recorder's own frame buffer; alpha is left as drawn (the video
// has none).
bool ReadScreen(Image& frame) {
  RenderDevice* d = RenderDevice::Current();
  if (!d) return false;
  const int w = d->TargetWidth();
  const int h = d->TargetHeight();
  if (w <= 0 || h <= 0) return false;
  d->ReadPixelsInto(nullptr, RectInt(0, 0, w, h), true, true, frame);
  return !frame.Empty();
}

}  // namespace

CaptureFromCamera::CaptureFromCamera() { recorder_.SetFrameSource(&ReadScreen, true); }

CaptureFromCamera::CaptureFromCamera(const CaptureFromCamera& o) : Component(o) {
  // A copy takes over the settings, not a recording in progress; the frame source is registered
  // afresh.
  recorder_.SetFrameSource(&ReadScreen, true);
  recorder_.SetStopMode(o.recorder_.StopMode(), o.recorder_.StopSeconds());
  recorder_.SetFrameRate(o.recorder_.FrameRate());
  recorder_.SetOutputFolder(o.recorder_.OutputFolder());
}

void CaptureFromCamera::OnEnable() {
  recorder_.SetEnabled(true);
  if (!IsRoutineRunning(loop_)) loop_ = StartRoutine(FrameLoop());
}

void CaptureFromCamera::OnDisable() {
  recorder_.SetEnabled(false);
  StopRoutine(loop_);
  // The stopped loop can no longer free the clock, so it is done here.
  HoldClock(false);
}

void CaptureFromCamera::HoldClock(bool hold) {
  Application* app = Application::Current();
  // Repeated calls stop here, so clock_was_fixed_ keeps the setting from before the hold.
  if (!app || hold == clock_held_) return;
  if (hold) {
    clock_was_fixed_ = app->FixedStep();
    app->SetFixedStep(true);
  } else {
    app->SetFixedStep(clock_was_fixed_);
  }
  clock_held_ = hold;
}

Routine CaptureFromCamera::FrameLoop() {
  for (;;) {
    co_await EndOfFrame{};
    recorder_.OnFrame();
    HoldClock(recorder_.IsTakingFrames());
  }
}

}  // namespace tv
