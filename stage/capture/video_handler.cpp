/*
 * Runs one video recording at a time, from hiding the UI to handing the finished file to the
 * gallery. Gallery configures and starts the recorder; the end then arrives as one of the
 * recorder's two events, subscribed in Start, or from the watchdog routine when neither comes in
 * time. All endings pass through EndRecording, which frees the handler for the next recording, and
 * bring the overlays back. Separately, Update turns the camera around the world's vertical axis
 * whenever the auto-rotate toggle is on, recording or not.
 */
#include "stage/capture/video_handler.h"

#include <cmath>
#include <filesystem>

#include "platform/app.h"
#include "platform/errors.h"
#include "platform/gallery.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/screen.h"
#include "posing/props/props_handler.h"
#include "stage/characters/app_static.h"
#include "stage/shell/main_camera_handler.h"
#include "stage/shell/panel_switcher.h"

namespace tv {

void VideoHandler::Start() {
  CaptureFromCamera* cap = ThisCaptureFromCamera.Get();
  if (!cap) {
    Log::Error("The video handler has no recorder.");
    return;
  }
  VideoRecorder& rec = cap->Recorder();
  rec.SetStopMode(VideoStopMode::SecondsOfEncodedVideo);
  // The callbacks hold a Ref instead of a raw this and check it on each event, so an event after
  // the handler is gone does nothing.
  Ref<VideoHandler> self(this);
  written_token_ = rec.FinalFileWritten.Subscribe([self](const std::string& path) {
    if (VideoHandler* h = self.Get()) h->OnCompleteFinalFileWriting(path);
  });
  failed_token_ = rec.CaptureFailed.Subscribe([self](const std::string& why) {
    if (VideoHandler* h = self.Get()) h->OnCaptureFailed(why);
  });
  // Remembers which recorder holds the subscriptions, so that OnDestroy unsubscribes there even if
  // ThisCaptureFromCamera has been changed since.
  subscribed_to_ = cap;
}

void VideoHandler::OnDestroy() {
  if (CaptureFromCamera* cap = subscribed_to_.Get()) {
    cap->Recorder().FinalFileWritten.Unsubscribe(written_token_);
    cap->Recorder().CaptureFailed.Unsubscribe(failed_token_);
  }
}

void VideoHandler::HandleVideoPanel(bool isActive) {
  if (SceneObject* p = VideoExportPanel.Get()) p->SetActive(isActive);
  // Runs on opening and closing alike, so neither the position controls nor the props gizmo are
  // left on when a recording starts.
  if (PanelSwitcher* ps = AppStatic::PanelSwitcher.Get()) ps->HandleCharPos(false);
  if (PropsHandler* props = AppStatic::PropsHandler.Get()) props->HideGizmo();
}

void VideoHandler::ShowOverlays(bool shown) {
  if (SceneObject* ui = UISceneObject.Get()) ui->SetActive(shown);
  if (MainCameraHandler* cam = AppStatic::MainCameraHandler.Get()) cam->ShowSceneGizmo(shown);
}

void VideoHandler::HandleAutoRotateToggle() {
  const Toggle* t = AutoRotateToggle.Get();
  if (SceneObject* area = AutoRotateSliderArea.Get()) area->SetActive(t && t->IsOn());
}

void VideoHandler::Gallery() {
  CaptureFromCamera* cap = ThisCaptureFromCamera.Get();
  if (!cap) {
    Log::Error("The video handler has no recorder.");
    return;
  }
  VideoRecorder& rec = cap->Recorder();
  // recording_ stays true after capturing ends, until the file is written or the recording fails;
  // IsCapturing also covers a capture that was not started here.
  if (recording_ || rec.IsCapturing()) {
    Log::Info("A recording is already running.");
    return;
  }
  cap->SetEnabled(true);
  HandleVideoPanel(false);
  ShowOverlays(false);
  // Without a slider the recorder's current length is kept.
  const float seconds = VideoDurationSlider ? VideoDurationSlider->Value() : rec.StopSeconds();
  rec.SetStopMode(VideoStopMode::SecondsOfEncodedVideo, seconds);
  // One video frame per app frame, at the app's frame rate.
  rec.SetFrameRate(Time::TargetFrameRate());
  _resolution = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  rec.SelectRecordingResolution(static_cast<int>(std::trunc(_resolution.x)), static_cast<int>(_resolution.y));
  rec.SetCameraRenderResolution(_resolution);

  // Set before StartCapture because CaptureFailed can fire inside that call. OnCaptureFailed
  // clears the flag, and the check below uses it to avoid reporting the same failure twice.
  recording_ = true;
  ++recording_id_;
  if (!rec.StartCapture()) {
    // CaptureFailed has brought the UI back when the encoder refused to
    // start; any other refusal is handled here.
    if (recording_) OnCaptureFailed("the recorder did not start");
    return;
  }
  StopRoutine(watchdog_);
  // The wait covers the video plus the time to finish the file: a 10 second video with the default
  // timeout of 30 is given up after 40 seconds.
  watchdog_ = StartRoutine(Watchdog(seconds + completionTimeout, recording_id_));
}

Routine VideoHandler::Watchdog(float seconds, uint64_t recording) {
  co_await Seconds(seconds);
  // Nothing to do if the recording has ended or a newer one has taken its place; the id tells two
  // recordings apart when recording_ is true for both.
  if (!recording_ || recording != recording_id_) co_return;
  if (CaptureFromCamera* cap = ThisCaptureFromCamera.Get()) cap->Recorder().StopCapture();
  OnCaptureFailed("the file was not written in time");
}

// The common end for an encoder failure, a refused start and a timeout. Switching the toggle off
// also stops the camera's circling.
void VideoHandler::OnCaptureFailed(const std::string& why) {
  Log::Error("Video recording failed: " + why);
  EndRecording();
  ShowOverlays(true);
  if (Toggle* t = AutoRotateToggle.Get()) t->SetIsOn(false);
}

void VideoHandler::EndRecording() {
  recording_ = false;
  StopRoutine(watchdog_);
  watchdog_ = 0;
}

void VideoHandler::OnCompleteFinalFileWriting(const std::string& path) {
  // Comes first so that the watchdog cannot report a failure for a file that is already written.
  EndRecording();
  Log::Info("The file is at: " + path);
  ShowOverlays(true);
  try {
    // The callback captures its own copy of path, so it does not depend on the caller's string if
    // it runs after this method has returned.
    Gallery::SaveVideoToGallery(path, kAlbum, kGalleryFileName, [path](bool ok, const std::string& saved) {
      Log::Info(std::string("Media save result: ") + (ok ? "True" : "False") + " " + saved);
      // The recorder's file is a temporary one: once the gallery has its
      // copy it goes; after a failed save it stays.
      if (ok) {
        std::error_code ec;
        // The error_code overload does not throw; a file that cannot be deleted is simply left
        // behind.
        std::filesystem::remove(path, ec);
      }
    });
  } catch (const PlatformError& e) {
    Log::Error(std::string("Media save result: False ") + e.what());
  }
  // Rotation ends whether or not the gallery save succeeds.
  StartRoutine(DisableCaputure());
}

Routine VideoHandler::DisableCaputure() {
  co_await EndOfFrame{};
  if (Toggle* t = AutoRotateToggle.Get()) t->SetIsOn(false);
}

Transform* VideoHandler::CircleTarget() const {
  if (Transform* t = MainCamera.Get()) return t;
  // A handler without a camera falls through to the scene's main camera.
  if (MainCameraHandler* h = AppStatic::MainCameraHandler.Get())
    if (Camera* c = h->MainCamera.Get()) return c->GetTransform();
  Camera* cam = Camera::Main();
  return cam ? cam->GetTransform() : nullptr;
}

void VideoHandler::Update() {
  const Toggle* t = AutoRotateToggle.Get();
  if (!t || !t->IsOn()) return;
  Transform* cam = CircleTarget();
  if (!cam) return;
  const float speed = AutoRotateSlider ? AutoRotateSlider->Value() : 0.0f;
  // Scaling by the frame time makes the turn independent of the frame rate: speed 20 over a 0.05
  // second frame turns by 1. Without a slider the speed is 0 and the camera stays put.
  cam->RotateAround(Vector3(0, 0, 0), Vector3(0, 1, 0), speed * Time::DeltaTime());
}

}  // namespace tv
