/*
 * Writes RGBA images to an H.264 MP4 through FFmpeg, and runs captures that encode on a worker job
 * while the main thread supplies frames. The encoder writes to a ".part" file that takes its final
 * name once everything is flushed and closed. A capture passes image buffers round a loop: OnFrame
 * fills one and queues it, Encode compresses it and hands it back as spare, so a slow encoder
 * holds the main thread up instead of growing memory. Both sides meet in Shared, under its mutex.
 * Ending is a signal, after which the queue is still encoded and OnCaptureEnded reports the path
 * or the error.
 */
#include "platform/video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/jobs.h"

namespace tv {

namespace {
std::string AvError(int code) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, buf, sizeof buf);
  return buf;
}

// FFmpeg's own chatter (encoder statistics) stays off standard error.
void QuietFfmpeg() {
  // The log level is global to the process, so it is set once, even if encoders are created on
  // several threads.
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_ERROR); });
}

bool SupportsYuv420(const AVCodec* codec) {
  // A null list means the codec does not state its formats; it is accepted here and avcodec_open2
  // gets to decide.
  if (!codec->pix_fmts) return true;
  for (const AVPixelFormat* p = codec->pix_fmts; *p != AV_PIX_FMT_NONE; ++p)
    if (*p == AV_PIX_FMT_YUV420P) return true;
  return false;
}
}  // namespace

// ---------------------------------------------------------------------------
// Mp4Encoder

struct Mp4Encoder::Impl {
  std::filesystem::path path;
  // The output path with ".part" appended. It stays empty until Open has checked the settings,
  // which tells the destructor whether there can be a file to remove.
  std::filesystem::path temp_path;
  VideoEncoderSettings settings;
  std::string codec_name;
  AVFormatContext* fmt = nullptr;
  AVCodecContext* ctx = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* sws = nullptr;
  // Source size that `sws` was built for; Add rebuilds the converter when an image of another size
  // arrives.
  int sws_src_w = 0, sws_src_h = 0;
  // Frames the encoder has accepted, and also the timestamp of the next one.
  int64_t frames = 0;
  bool finished = false;

  // Also cleans up after an Open that threw halfway: the FFmpeg free functions accept null, and
  // `fmt` is checked. The file is closed here because avformat_free_context does not do it, and
  // closed before the removal. The error_code overload keeps a failed removal from throwing out of
  // a destructor.
  ~Impl() {
    sws_freeContext(sws);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&ctx);
    if (fmt) {
      if (fmt->pb) avio_closep(&fmt->pb);
      avformat_free_context(fmt);
    }
    if (!finished && !temp_path.empty()) {
      std::error_code ec;
      std::filesystem::remove(temp_path, ec);
    }
  }

  // Opens `codec` with our settings; false (context freed) when it will not open.
  bool TryOpen(const AVCodec* codec, std::string* why) {
    ctx = avcodec_alloc_context3(codec);
    if (!ctx) {
      *why = "out of memory";
      return false;
    }
    ctx->width = settings.width;
    ctx->height = settings.height;
    // One tick is one frame, so timestamps can be plain frame numbers.
    ctx->time_base = AVRational{1, settings.fps};
    ctx->framerate = AVRational{settings.fps, 1};
    ctx->pix_fmt = AV_PIX_FMT_YUV420P;
    // At most two seconds between key frames, such as 60 frames at 30 fps, which bounds how far a
    // player must decode when seeking.
    ctx->gop_size = settings.fps * 2;
    // These tags only describe the pixels. The conversion set up in Add has to produce the same
    // matrix and range, or players show wrong colours.
    ctx->colorspace = AVCOL_SPC_BT709;
    ctx->color_primaries = AVCOL_PRI_BT709;
    ctx->color_trc = AVCOL_TRC_BT709;
    ctx->color_range = AVCOL_RANGE_MPEG;
    ctx->thread_count = 0;  // as many as useful
    // MP4 keeps the codec headers in the file header rather than in the stream, and the encoder
    // must know this before it is opened.
    if (fmt->oformat->flags & AVFMT_GLOBALHEADER) ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* opts = nullptr;
    if (std::string(codec->name) == "libx264") {
      av_dict_set(&opts, "preset", settings.preset.c_str(), 0);
      av_dict_set(&opts, "crf", std::to_string(settings.crf).c_str(), 0);
    } else {
      // Other encoders lack the crf and preset options used above, so they get an eighth of a bit
      // per pixel: 1920 x 1080 at 30 fps gives 7,776,000 bits per second. The cast comes first
      // because the product can exceed 32 bits at the largest sizes.
      ctx->bit_rate = static_cast<int64_t>(settings.width) * settings.height * settings.fps / 8;
    }
    const int rc = avcodec_open2(ctx, codec, &opts);
    // avcodec_open2 leaves the options it did not use in the dictionary, so it is freed on success
    // and failure alike.
    av_dict_free(&opts);
    if (rc < 0) {
      *why = std::string(codec->name) + ": " + AvError(rc);
      avcodec_free_context(&ctx);
      return false;
    }
    codec_name = codec->name;
    return true;
  }

  void Open() {
    QuietFfmpeg();
    if (settings.fps < 1 || settings.fps > 240) throw VideoError("frame rate " + std::to_string(settings.fps) + " is out of range");
    // 4:2:0 chroma covers 2 x 2 pixel blocks, so odd sizes are rounded down: 1281 becomes 1280. A
    // size of 1 becomes 0 and is refused below.
    settings.width &= ~1;
    settings.height &= ~1;
    if (settings.width < 2 || settings.height < 2 || settings.width > 8192 || settings.height > 8192)
      throw VideoError("video size " + std::to_string(settings.width) + " x " + std::to_string(settings.height) +
                       " is out of range");
    temp_path = path;
    temp_path += ".part";
    // The format is named outright because the ".part" ending would not identify it.
    int rc = avformat_alloc_output_context2(&fmt, nullptr, "mp4", temp_path.c_str());
    if (rc < 0 || !fmt) throw VideoError("cannot create an MP4 writer: " + AvError(rc));

    std::string why;
    bool open = false;
    // libx264 is preferred; failing that, the first other H.264 encoder that takes YUV 4:2:0 and
    // opens is used. `why` keeps the last failure for the message.
    if (const AVCodec* x264 = avcodec_find_encoder_by_name("libx264")) open = TryOpen(x264, &why);
    if (!open) {
      void* it = nullptr;
      while (const AVCodec* c = av_codec_iterate(&it)) {
        if (!av_codec_is_encoder(c) || c->id != AV_CODEC_ID_H264 || std::string(c->name) == "libx264") continue;
        if (!SupportsYuv420(c)) continue;
        if ((open = TryOpen(c, &why))) break;
      }
    }
    if (!open) throw VideoError(why.empty() ? "no H.264 encoder available" : "no H.264 encoder would open (" + why + ")");

    stream = avformat_new_stream(fmt, nullptr);
    if (!stream) throw VideoError("cannot add a video stream");
    // Only a request: avformat_write_header may choose another time base, which is why Drain
    // rescales every packet.
    stream->time_base = ctx->time_base;
    stream->avg_frame_rate = ctx->framerate;
    rc = avcodec_parameters_from_context(stream->codecpar, ctx);
    if (rc < 0) throw VideoError("cannot set the stream parameters: " + AvError(rc));

    rc = avio_open(&fmt->pb, temp_path.c_str(), AVIO_FLAG_WRITE);
    if (rc < 0) throw VideoError("cannot open " + temp_path.string() + ": " + AvError(rc));
    AVDictionary* mux = nullptr;
    // Moves the index to the front of the file when the trailer is written, so playback can start
    // before the whole file has been loaded.
    av_dict_set(&mux, "movflags", "+faststart", 0);
    rc = avformat_write_header(fmt, &mux);
    av_dict_free(&mux);
    if (rc < 0) throw VideoError("cannot write the MP4 header: " + AvError(rc));

    frame = av_frame_alloc();
    packet = av_packet_alloc();
    if (!frame || !packet) throw VideoError("out of memory");
    frame->format = ctx->pix_fmt;
    frame->width = ctx->width;
    frame->height = ctx->height;
    rc = av_frame_get_buffer(frame, 0);
    if (rc < 0) throw VideoError("cannot allocate a video frame: " + AvError(rc));
  }

  // Writes out every packet the encoder has ready. EAGAIN means it wants more input, and EOF that
  // a flush is complete; both end the loop normally.
  void Drain() {
    for (;;) {
      int rc = avcodec_receive_packet(ctx, packet);
      if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
      if (rc < 0) throw VideoError("encoding failed: " + AvError(rc));
      // From frame ticks to the muxer's units: with a stream time base of 1/15360, timestamp 3 at
      // 30 fps becomes 1536.
      av_packet_rescale_ts(packet, ctx->time_base, stream->time_base);
      packet->stream_index = stream->index;
      rc = av_interleaved_write_frame(fmt, packet);
      if (rc < 0) throw VideoError("writing the video failed: " + AvError(rc));
    }
  }

  void Add(const Image& img, bool bottom_up) {
    if (finished) throw VideoError("the video is already finished");
    if (img.Empty()) throw VideoError("empty video frame");
    // Equal sizes need no filtering, so the cheap point mode does; otherwise the image is
    // stretched to the video size without keeping its proportions.
    const int flags = (img.Width() == ctx->width && img.Height() == ctx->height) ? SWS_POINT : SWS_BILINEAR;
    if (!sws || sws_src_w != img.Width() || sws_src_h != img.Height()) {
      sws_freeContext(sws);
      sws = sws_getContext(img.Width(), img.Height(), AV_PIX_FMT_RGBA, ctx->width, ctx->height, AV_PIX_FMT_YUV420P,
                           flags | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
      if (!sws) throw VideoError("cannot convert frames of size " + std::to_string(img.Width()) + " x " +
                                 std::to_string(img.Height()));
      // Full-range RGB in, limited-range BT.709 out, as the stream is tagged.
      sws_setColorspaceDetails(sws, sws_getCoefficients(SWS_CS_ITU709), 1, sws_getCoefficients(SWS_CS_ITU709), 0, 0,
                               1 << 16, 1 << 16);
      sws_src_w = img.Width();
      sws_src_h = img.Height();
    }
    // The encoder may still hold a reference to the previous picture's buffer. This gives the
    // frame a buffer of its own in that case, so the conversion does not overwrite a picture still
    // being encoded.
    int rc = av_frame_make_writable(frame);
    if (rc < 0) throw VideoError("cannot reuse the video frame: " + AvError(rc));
    const uint8_t* src = img.Data();
    int stride = static_cast<int>(img.Stride());
    // Starting at the last row with a negative stride flips the image without a copy: at 720 rows,
    // reading begins at row 719 and moves up.
    if (bottom_up) {
      src = img.Row(img.Height() - 1);
      stride = -stride;
    }
    sws_scale(sws, &src, &stride, 0, img.Height(), frame->data, frame->linesize);
    frame->pts = frames;
    rc = avcodec_send_frame(ctx, frame);
    if (rc < 0) throw VideoError("encoding failed: " + AvError(rc));
    ++frames;
    Drain();
  }

  // The order matters: a null frame flushes the encoder, Drain writes the delayed packets, then
  // come trailer, close and rename. `finished` is set last, so a failure at any step leaves the
  // ".part" file for the destructor to remove. Calling it again after success does nothing.
  void Finish() {
    if (finished) return;
    int rc = avcodec_send_frame(ctx, nullptr);
    if (rc < 0 && rc != AVERROR_EOF) throw VideoError("encoding failed: " + AvError(rc));
    Drain();
    rc = av_write_trailer(fmt);
    if (rc < 0) throw VideoError("cannot finish the MP4 file: " + AvError(rc));
    rc = avio_closep(&fmt->pb);
    if (rc < 0) throw VideoError("cannot close the MP4 file: " + AvError(rc));
    std::error_code ec;
    std::filesystem::rename(temp_path, path, ec);
    if (ec) throw VideoError("cannot move the video to " + path.string() + ": " + ec.message());
    finished = true;
  }
};

// If Open throws, ~Mp4Encoder does not run, but the already built impl_ is destroyed and releases
// what was opened.
Mp4Encoder::Mp4Encoder(const std::filesystem::path& path, const VideoEncoderSettings& settings)
    : impl_(std::make_unique<Impl>()) {
  impl_->path = path;
  impl_->settings = settings;
  impl_->Open();
}

Mp4Encoder::~Mp4Encoder() = default;

void Mp4Encoder::AddFrame(const Image& frame, bool bottom_up) { impl_->Add(frame, bottom_up); }
void Mp4Encoder::Finish() { impl_->Finish(); }
// The size after Open rounded it to even numbers, which may be one less than requested.
int Mp4Encoder::Width() const { return impl_->settings.width; }
int Mp4Encoder::Height() const { return impl_->settings.height; }
int Mp4Encoder::Fps() const { return impl_->settings.fps; }
int64_t Mp4Encoder::FrameCount() const { return impl_->frames; }
const std::string& Mp4Encoder::CodecName() const { return impl_->codec_name; }
const std::filesystem::path& Mp4Encoder::Path() const { return impl_->path; }

// ---------------------------------------------------------------------------
// VideoRecorder

// State shared between the main thread and the encoder thread of one capture.
struct VideoRecorder::Shared {
  // Guards the queue, the spare list, the counters and flags, and `error`. `bottom_up` and
  // `encoder` are set before the job is submitted.
  std::mutex mutex;
  std::condition_variable cv;
  std::deque<std::unique_ptr<Image>> queue;  // frames waiting for the encoder
  std::vector<std::unique_ptr<Image>> spare;  // buffers to reuse
  // Images created so far, counted up to kQueueFrames and never down, since buffers are reused for
  // the whole capture.
  int buffers = 0;
  bool end = false;    // no more frames will come
  bool abort = false;  // the recorder is going away
  std::string error;   // first encoding failure
  bool bottom_up = false;
  std::unique_ptr<Mp4Encoder> encoder;
  Job job;  // the encoder, on the worker pool
  VideoRecorder* owner = nullptr;  // read and reset on the main thread only
};

VideoRecorder::VideoRecorder() = default;

// Drops a running capture: Encode sees `abort`, skips what is still queued and discards the file.
// The wait comes before `owner` is cleared, and a completion delivered later finds no owner to
// call.
VideoRecorder::~VideoRecorder() {
  if (!shared_) return;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->abort = true;
  }
  shared_->cv.notify_all();
  shared_->job.Wait();
  shared_->owner = nullptr;
}

// The source is called afresh for each frame, while the row order is copied when a capture starts.
void VideoRecorder::SetFrameSource(FrameSource source, bool bottom_up) {
  source_ = std::move(source);
  bottom_up_ = bottom_up;
}

void VideoRecorder::SelectRecordingResolution(int width, int height) {
  rec_width_ = width;
  rec_height_ = height;
}

// Checked when the encoder opens, so a rate outside 1 to 240 shows up as a failed StartCapture.
void VideoRecorder::SetFrameRate(int fps) { settings_.fps = fps; }

void VideoRecorder::SetQuality(int crf, std::string preset) {
  settings_.crf = crf;
  settings_.preset = std::move(preset);
}

void VideoRecorder::Fail(const std::string& why) {
  Log::Error("Video capture failed: " + why);
  CaptureFailed.Raise(why);
}

namespace {
std::filesystem::path NewCapturePath(const std::filesystem::path& folder) {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &tm);
  // A second capture within the same second gets "_1" before the extension, then "_2". The ".part"
  // name is tested too, because an unfinished capture does not yet have its final file.
  for (int n = 0;; ++n) {
    std::string name = std::string("capture_") + stamp + (n ? "_" + std::to_string(n) : "") + ".mp4";
    std::filesystem::path p = folder / name;
    std::error_code ec;
    if (!std::filesystem::exists(p, ec) && !std::filesystem::exists(std::filesystem::path(p) += ".part", ec)) return p;
  }
}
}  // namespace

bool VideoRecorder::StartCapture() {
  // Only logged, without CaptureFailed, since listeners would take that event for the capture
  // still running.
  if (state_ != State::Idle) {
    Log::Error("Video capture: a capture is already running");
    return false;
  }
  if (!source_) {
    Fail("no frame source");
    return false;
  }
  if (rec_width_ <= 0 || rec_height_ <= 0) {
    Fail("no recording resolution selected");
    return false;
  }
  if (shared_) shared_->job.Wait();
  auto s = std::make_shared<Shared>();
  s->owner = this;
  s->bottom_up = bottom_up_;
  std::filesystem::path path;
  try {
    if (output_folder_.empty()) output_folder_ = Files::TemporaryDir() / "video";
    std::error_code ec;
    std::filesystem::create_directories(output_folder_, ec);
    if (ec) throw VideoError("cannot create " + output_folder_.string() + ": " + ec.message());
    path = NewCapturePath(output_folder_);
    VideoEncoderSettings settings = settings_;
    settings.width = rec_width_;
    settings.height = rec_height_;
    // Opened here rather than in the job, so a bad setting or unwritable folder fails this call
    // and the state stays Idle.
    s->encoder = std::make_unique<Mp4Encoder>(path, settings);
  } catch (const std::exception& e) {
    Fail(e.what());
    return false;
  }
  frames_taken_ = 0;
  // Seconds become a frame count, at least one: 2.5 s at 30 fps gives 75 frames, and 0.01 s rounds
  // to 0 and is raised to 1.
  frames_target_ = stop_mode_ == VideoStopMode::SecondsOfEncodedVideo
                       ? std::max<int64_t>(1, std::llround(static_cast<double>(stop_seconds_) * settings_.fps))
                       : INT64_MAX;
  shared_ = s;
  state_ = State::Recording;
  s->job = Jobs::Submit(
      nullptr, [s](const CancelToken& cancel) { return Encode(*s, cancel); },
      [weak = std::weak_ptr<Shared>(s)](Encoded e) {
        // The completion holds only a weak reference, so it does not keep the capture's state
        // alive; an aborted capture raises no event.
        auto s = weak.lock();
        if (s && s->owner && !e.aborted) s->owner->OnCaptureEnded(e.path, e.error);
      },
      JobOptions{"", "video"});
  Log::Info("Video capture started: " + std::to_string(s->encoder->Width()) + " x " +
            std::to_string(s->encoder->Height()) + " at " + std::to_string(settings_.fps) + " fps, " +
            s->encoder->CodecName() + ", " + path.string());
  return true;
}

// Stops intake only: queued frames are still encoded, and the state returns to Idle in
// OnCaptureEnded. Outside Recording it does nothing, so repeated stops are harmless.
void VideoRecorder::EndTakingFrames() {
  if (state_ != State::Recording) return;
  state_ = State::Finishing;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->end = true;
  }
  shared_->cv.notify_all();
}

void VideoRecorder::StopCapture() { EndTakingFrames(); }

void VideoRecorder::OnFrame() {
  if (!enabled_ || state_ != State::Recording) return;
  Shared& s = *shared_;
  std::unique_ptr<Image> img;
  {
    std::unique_lock lock(s.mutex);
    // Blocks the calling thread until a buffer is free, another may be created, or the capture has
    // failed. Frames are thus delayed rather than dropped.
    s.cv.wait(lock, [&] { return !s.spare.empty() || s.buffers < kQueueFrames || !s.error.empty(); });
    if (!s.error.empty()) {
      // EndTakingFrames takes the same mutex, which is not recursive, so holding it here would
      // deadlock.
      lock.unlock();
      EndTakingFrames();
      return;
    }
    if (!s.spare.empty()) {
      img = std::move(s.spare.back());
      s.spare.pop_back();
    } else {
      ++s.buffers;
    }
  }
  if (!img) img = std::make_unique<Image>();
  bool took = false;
  try {
    // Runs without the lock, so the encoder can go on while the frame is read. A false result
    // means no frame this time: the buffer goes back to the spares and nothing is counted.
    took = source_(*img);
    if (took && img->Empty()) throw VideoError("the frame source gave an empty frame");
  } catch (const std::exception& e) {
    {
      std::lock_guard lock(s.mutex);
      if (s.error.empty()) s.error = e.what();
      s.spare.push_back(std::move(img));
    }
    EndTakingFrames();
    return;
  }
  {
    std::lock_guard lock(s.mutex);
    if (took)
      s.queue.push_back(std::move(img));
    else
      s.spare.push_back(std::move(img));
  }
  s.cv.notify_all();
  if (took && ++frames_taken_ >= frames_target_) EndTakingFrames();
}

// Does not end the capture itself; the job runs on until a stop, the frame target or a failure
// signals the end.
void VideoRecorder::WaitIdle() {
  if (!shared_) return;
  shared_->job.Wait();
}

void VideoRecorder::OnCaptureEnded(const std::string& path, const std::string& error) {
  // Set before either event is raised, so handlers find the recorder idle.
  state_ = State::Idle;
  if (error.empty()) {
    Log::Info("Video capture finished: " + std::to_string(frames_taken_) + " frames in " + path);
    FinalFileWritten.Raise(path);
  } else {
    Fail(error);
  }
}

// Encodes queued frames until the main thread signals the end, then
// finishes the file. A recorder going away (or the pool shutting down) ends
// it early, and the unfinished file is removed.
VideoRecorder::Encoded VideoRecorder::Encode(Shared& s, const CancelToken& cancel) {
  using namespace std::chrono_literals;
  std::string error;
  bool aborted = false;
  for (;;) {
    std::unique_ptr<Image> img;
    {
      // The wait wakes every 50 ms because cancelling the token does not notify the condition
      // variable.
      std::unique_lock lock(s.mutex);
      while (s.queue.empty() && !s.end && !s.abort && !cancel.Cancelled()) s.cv.wait_for(lock, 50ms);
      // An abort wins over queued frames, whereas a normal end leaves the loop only when the queue
      // is empty.
      aborted = s.abort || cancel.Cancelled();
      if (aborted || s.queue.empty()) break;  // gone, or the end reached and everything encoded
      img = std::move(s.queue.front());
      s.queue.pop_front();
      // Picks up a failure from either thread. Later frames are then taken and returned without
      // encoding, so that OnFrame is not left waiting for a buffer.
      error = s.error;
    }
    if (error.empty()) {
      try {
        s.encoder->AddFrame(*img, s.bottom_up);
      } catch (const std::exception& e) {
        error = e.what();
      }
    }
    {
      std::lock_guard lock(s.mutex);
      if (!error.empty() && s.error.empty()) s.error = error;
      s.spare.push_back(std::move(img));
    }
    s.cv.notify_all();
  }
  {
    // Read again because the frame source may have failed after the last frame was taken from the
    // queue.
    std::lock_guard lock(s.mutex);
    error = s.error;
  }
  Encoded out;
  out.aborted = aborted;
  if (!aborted && error.empty()) {
    try {
      if (s.encoder->FrameCount() == 0) throw VideoError("no frames were captured");
      s.encoder->Finish();
      out.path = s.encoder->Path().string();
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  out.error = error;
  s.encoder.reset();  // removes an unfinished file
  return out;
}

}  // namespace tv
