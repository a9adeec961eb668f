#pragma once
// H.264 video in MP4 files: an encoder fed with RGBA frames, and a recorder
// that the frame loop drives once per frame, encoding on the worker pool.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/errors.h"
#include "platform/events.h"
#include "platform/image.h"
#include "platform/jobs.h"
#include "platform/math.h"

namespace tv {

class VideoError : public PlatformError {
public:
  using PlatformError::PlatformError;
};

struct VideoEncoderSettings {
  int width = 0;  // odd sizes are rounded down to even (4:2:0 needs it)
  int height = 0;
  int fps = 30;
  int crf = 23;                     // x264 quality: lower is better, 18..28 sensible
  std::string preset = "veryfast";  // x264 speed preset
};

// Writes H.264 (libx264, else any H.264 encoder FFmpeg has) into an MP4 file.
// The file is written under a temporary name beside `path` and renamed to
// `path` by Finish; an encoder destroyed before Finish removes it.
// Frame i is stamped i / fps seconds. Frames of another size are scaled.
class Mp4Encoder {
public:
  Mp4Encoder(const std::filesystem::path& path, const VideoEncoderSettings& settings);  // VideoError
  ~Mp4Encoder();
  Mp4Encoder(const Mp4Encoder&) = delete;
  Mp4Encoder& operator=(const Mp4Encoder&) = delete;

  // `bottom_up`: the image's rows run from the bottom (a GL read-back).
  void AddFrame(const Image& frame, bool bottom_up = false);  // VideoError
  void Finish();                                              // VideoError

  int Width() const;
  int Height() const;
  int Fps() const;
  int64_t FrameCount() const;
  const std::string& CodecName() const;
  const std::filesystem::path& Path() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

enum class VideoStopMode {
  Manual,                // runs until StopCapture
  SecondsOfEncodedVideo  // ends by itself after StopSeconds() of video
};

// Records frames from a frame source into an MP4 file.
//
// The frame loop calls OnFrame once per frame; while capturing, each call
// takes exactly one frame from the source and queues it for the encoder
// thread. The queue is bounded: when the encoder falls behind, OnFrame waits
// for a free slot, so no frame is dropped and the frame loop slows instead.
// Frames are stamped by index / frame rate, so the file's timing does not
// depend on the wall clock; the frame loop should step its clock by
// CaptureDelta() per frame while IsCapturing() (that keeps the scene's motion
// in step with the video).
//
// The completion events run on the main thread (through MainQueue).
class VideoRecorder {
public:
  // Fills `frame` (any size; it is scaled to the recording resolution) with
  // the picture of this frame. Rows from the top unless the source was set
  // bottom-up. Return false to skip this frame.
  using FrameSource = std::function<bool(Image& frame)>;

  VideoRecorder();
  // Ends a capture still running; its unfinished file is removed.
  ~VideoRecorder();
  VideoRecorder(const VideoRecorder&) = delete;
  VideoRecorder& operator=(const VideoRecorder&) = delete;

  // Like a component's enabled flag: OnFrame does nothing while disabled.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  void SetFrameSource(FrameSource source, bool bottom_up = false);

  VideoStopMode StopMode() const { return stop_mode_; }
  void SetStopMode(VideoStopMode mode) { stop_mode_ = mode; }
  float StopSeconds() const { return stop_seconds_; }
  void SetStopSeconds(float seconds) { stop_seconds_ = seconds; }
  void SetStopMode(VideoStopMode mode, float seconds) {
    stop_mode_ = mode;
    stop_seconds_ = seconds;
  }

  // The size of the encoded video, in pixels.
  void SelectRecordingResolution(int width, int height);
  int RecordingWidth() const { return rec_width_; }
  int RecordingHeight() const { return rec_height_; }
  // The size at which the frame source should render its camera.
  void SetCameraRenderResolution(Vector2 size) { camera_resolution_ = size; }
  Vector2 CameraRenderResolution() const { return camera_resolution_; }

  int FrameRate() const { return settings_.fps; }
  void SetFrameRate(int fps);
  float CaptureDelta() const { return 1.0f / static_cast<float>(settings_.fps); }
  void SetQuality(int crf, std::string preset);

  // Default: the temporary folder's "video" folder.
  const std::filesystem::path& OutputFolder() const { return output_folder_; }
  void SetOutputFolder(std::filesystem::path folder) { output_folder_ = std::move(folder); }

  // Opens a new file and starts taking frames. False when a capture is still
  // running, or there is no frame source or resolution, or the encoder cannot
  // start (the reason is logged and CaptureFailed raised).
  bool StartCapture();
  // Ends the capture after the frames taken so far; the file is finished as
  // usual and FinalFileWritten follows.
  void StopCapture();
  // From StartCapture until the file is written (or the capture failed).
  bool IsCapturing() const { return state_ != State::Idle; }
  // True while frames are still being taken.
  bool IsTakingFrames() const { return state_ == State::Recording; }
  int64_t FramesCaptured() const { return frames_taken_; }

  void OnFrame();

  // The finished file's path.
  Event<const std::string&> FinalFileWritten;
  // The reason a capture failed.
  Event<const std::string&> CaptureFailed;

  // Blocks until the encoder thread has finished the current capture; the
  // completion event is still queued on the main thread.
  void WaitIdle();

  static constexpr int kQueueFrames = 6;

private:
  enum class State { Idle, Recording, Finishing };
  struct Shared;

  struct Encoded {
    std::string path, error;
    bool aborted = false;
  };
  static Encoded Encode(Shared& s, const CancelToken& cancel);
  void OnCaptureEnded(const std::string& path, const std::string& error);
  void EndTakingFrames();
  void Fail(const std::string& why);

  bool enabled_ = true;
  FrameSource source_;
  bool bottom_up_ = false;
  VideoStopMode stop_mode_ = VideoStopMode::Manual;
  float stop_seconds_ = 10;
  int rec_width_ = 0;
  int rec_height_ = 0;
  Vector2 camera_resolution_{0, 0};
  VideoEncoderSettings settings_;
  std::filesystem::path output_folder_;
  State state_ = State::Idle;
  int64_t frames_taken_ = 0;
  int64_t frames_target_ = 0;
  std::shared_ptr<Shared> shared_;
};

}  // namespace tv
