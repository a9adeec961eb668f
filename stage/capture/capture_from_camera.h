#pragma once
// The video recorder as a scene component: at the end of every frame, while
// it is enabled and capturing, it hands the frame as drawn on the screen (the
// stage camera's picture; the UI is hidden while recording) to the recorder.
// While frames are being taken the application runs on a fixed step of one
// video frame, so the scene moves in the video as it would in real time
// however long each frame takes to draw and encode.
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/video.h"

namespace tv {

class CaptureFromCamera final : public Component {
public:
  CaptureFromCamera();
  CaptureFromCamera(const CaptureFromCamera& o);

  VideoRecorder& Recorder() { return recorder_; }
  const VideoRecorder& Recorder() const { return recorder_; }

  void OnEnable() override;
  void OnDisable() override;

private:
  Routine FrameLoop();
  void HoldClock(bool hold);
  VideoRecorder recorder_;
  RoutineId loop_ = 0;
  bool clock_held_ = false;
  bool clock_was_fixed_ = false;
};

}  // namespace tv
