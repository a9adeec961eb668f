#pragma once
// The video recorder as a scene component: at the end of every frame, while
// it is enabled and capturing, it hands the frame as drawn on the screen (the
// stage camera's picture; the UI is hidden while recording) to the recorder.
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
  VideoRecorder recorder_;
  RoutineId loop_ = 0;
};

}  // namespace tv
