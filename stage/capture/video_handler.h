#pragma once
// The video panel's handler: records the stage for the chosen number of
// seconds at the screen's resolution with the UI hidden, optionally while
// the main camera circles the world origin, then saves the file to the
// gallery. A recording that fails, or does not finish in time, brings the UI
// back with an error line.
#include <string>

#include "platform/events.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "stage/capture/capture_from_camera.h"

namespace tv {

class VideoHandler final : public Component {
public:
  // Set in the scene. The handler's own object must not be under UISceneObject.
  Ref<SceneObject> UISceneObject;
  Ref<SceneObject> VideoExportPanel;
  Ref<CaptureFromCamera> ThisCaptureFromCamera;
  Ref<Slider> VideoDurationSlider;
  Ref<Toggle> AutoRotateToggle;
  Ref<Slider> AutoRotateSlider;
  Ref<SceneObject> AutoRotateSliderArea;

  // The camera that circles; none: MainCameraHandler.MainCamera, else the
  // scene's main camera.
  Ref<Transform> MainCamera;

  // Seconds of frame time past the video's length after which a recording
  // that has not been written counts as failed.
  float completionTimeout = 30.0f;

  void HandleVideoPanel(bool isActive);
  void HandleAutoRotateToggle();
  // Starts a recording.
  void Gallery();
  // The recorder's final-file event.
  void OnCompleteFinalFileWriting(const std::string& path);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool IsRecording() const { return recording_; }
  Vector2 Resolution() const { return _resolution; }

  static constexpr const char* kAlbum = "Gallery/TLV";
  static constexpr const char* kGalleryFileName = "tlvvideo.mp4";

private:
  Routine DisableCaputure();
  Routine Watchdog(float seconds, uint64_t recording);
  void OnCaptureFailed(const std::string& why);
  void EndRecording();
  // The UI and the stage's axis cross, hidden while recording.
  void ShowOverlays(bool shown);
  Transform* CircleTarget() const;

  Vector2 _resolution{0, 0};
  bool recording_ = false;
  uint64_t recording_id_ = 0;
  RoutineId watchdog_ = 0;
  Ref<CaptureFromCamera> subscribed_to_;
  EventToken written_token_ = 0;
  EventToken failed_token_ = 0;
};

}  // namespace tv
