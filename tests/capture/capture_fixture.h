#pragma once
// Shared pieces of the capture tests: a device whose screen holds a known
// pattern, and a fresh set of folders (preferences, temporary, pictures,
// share outbox) for each test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

extern "C" {
#include <libavformat/avformat.h>
}

#include "platform/app.h"
#include "platform/files.h"
#include "platform/gallery.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render/device.h"
#include "platform/screen.h"
#include "platform/share.h"
#include "stage/characters/app_static.h"
#include "tests/common/app_folders.h"

namespace tv::test {

namespace fs = std::filesystem;

// Seconds of video in an MP4 file, by the container's own account (-1 when
// it cannot be read).
inline double DurationOf(const fs::path& file) {
  AVFormatContext* ctx = nullptr;
  if (avformat_open_input(&ctx, file.c_str(), nullptr, nullptr) != 0) return -1;
  double seconds = -1;
  if (avformat_find_stream_info(ctx, nullptr) >= 0 && ctx->duration > 0)
    seconds = static_cast<double>(ctx->duration) / AV_TIME_BASE;
  avformat_close_input(&ctx);
  return seconds;
}

// The screen: pixel (x, y from the bottom) is (x, y, stage, 200), so a read
// shows where it came from and which version of the stage it saw.
class PatternDevice final : public RenderDevice {
public:
  int stage = 1;
  int reads = 0;
  int w, h;
  PatternDevice(int width, int height) : w(width), h(height) {}

  static Rgba8 At(int x, int y, int stage) {
    return {static_cast<uint8_t>(x & 255), static_cast<uint8_t>(y & 255), static_cast<uint8_t>(stage), 200};
  }

  std::string Name() const override { return "pattern"; }
  int MaxTextureSize() const override { return 16384; }
  void BeginTarget(RenderTexture*) override {}
  int TargetWidth() const override { return w; }
  int TargetHeight() const override { return h; }
  void SetViewport(const RectInt&) override {}
  void Clear(bool, bool, const Color&) override {}
  void SetLighting(const LightingState&) override {}
  void DrawSky(const Material&, const ViewState&) override {}
  void DrawMesh(const DrawCommand&) override {}
  void DrawImmediate(const ImmediateCommand&) override {}
  void BeginShadowMap(const ShadowSetup&) override {}
  void EndShadowMap() override {}
  void DrawPostPass(const PostPassCommand&) override {}
  Image ReadPixels(RenderTexture*, const RectInt& r, bool with_alpha, bool bottom_up) override {
    ++reads;
    Image img(r.width, r.height);
    for (int j = 0; j < r.height; ++j)
      for (int i = 0; i < r.width; ++i) {
        Rgba8 c = At(r.x + i, r.y + j, stage);
        if (!with_alpha) c.a = 255;
        img.Set(i, bottom_up ? j : r.height - 1 - j, c);
      }
    return img;
  }
};

// The app folders, with the pictures and share outbox folders beside them.
class Folders : public AppFolders {
public:
  Folders() {
    Gallery::SetPicturesDir(Root() / "pictures");
    ShareSheet::SetOutboxDir(Root() / "outbox");
  }
  ~Folders() {
    Gallery::WaitIdle();
    Gallery::SetPicturesDir({});
    ShareSheet::SetOutboxDir({});
  }
  fs::path Album() const { return Root() / "pictures" / "Gallery" / "TLV"; }
};

}  // namespace tv::test
