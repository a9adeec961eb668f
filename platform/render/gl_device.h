#pragma once
// The OpenGL 3.3 core device, through libepoxy: on its own EGL surfaceless
// context (headless: tests, scripts, CI; Mesa's software renderer when there
// is no GPU) or on a context someone else made current (the SDL2 window).
#include <memory>
#include <string>

#include "platform/render/device.h"

namespace tv {

class GlDevice final : public RenderDevice {
public:
  // A device with its own headless context. The "screen" is an off-screen
  // framebuffer of Screen::Width() x Screen::Height(). RenderError when EGL
  // cannot give a context (the message says why).
  static std::unique_ptr<GlDevice> CreateHeadless();
  // A device on the context current on this thread; the screen is
  // framebuffer 0 of Screen::Width() x Screen::Height().
  static std::unique_ptr<GlDevice> CreateForCurrentContext();
  // Whether a headless context can be had here; `why` gets the reason when not.
  static bool HeadlessAvailable(std::string* why = nullptr);

  ~GlDevice() override;
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;

  std::string Name() const override;
  int MaxTextureSize() const override;
  void BeginTarget(RenderTexture* target) override;
  int TargetWidth() const override;
  int TargetHeight() const override;
  void SetViewport(const RectInt& r) override;
  void Clear(bool color, bool depth, const Color& c) override;
  void SetLighting(const LightingState& l) override;
  void DrawSky(const Material& sky, const ViewState& view) override;
  void DrawMesh(const DrawCommand& c) override;
  void DrawImmediate(const ImmediateCommand& c) override;
  void BeginShadowMap(const ShadowSetup& s) override;
  void EndShadowMap() override;
  void DrawPostPass(const PostPassCommand& c) override;
  Image ReadPixels(RenderTexture* source, const RectInt& r, bool with_alpha, bool bottom_up = false) override;
  // Headless screens only; a window's samples are its context's.
  void SetScreenSamples(int samples) override;
  int ScreenSamples() const override;
  void Finish() override;
  void EndFrame() override;

  // Makes this device's own context current (headless devices).
  void MakeCurrent();
  // The GL name of the screen framebuffer (0 in a window).
  unsigned ScreenFramebuffer() const;

  struct Impl;

private:
  explicit GlDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tv
