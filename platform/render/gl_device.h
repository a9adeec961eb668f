#pragma once
// The OpenGL 3.3 core device, through libepoxy: on its own EGL surfaceless
// context (headless: tests, scripts, CI; Mesa's software renderer when there
// is no GPU) or on a context someone else made current (the SDL2 window).
//
// Use:
//   window:   make the window's context current, then
//               auto dev = GlDevice::CreateForCurrentContext();
//               SceneRenderer r(*dev); app.SetRenderer(&r);
//             each frame draws into framebuffer 0 (Screen::Width() x
//             Screen::Height(); keep Screen's size at the drawable size) and
//             leaves it bound with plain state for the UI; swap afterwards.
//             ReadPixels(nullptr, ...) reads the back buffer, so read before
//             the swap.
//   headless: if (GlDevice::HeadlessAvailable(&why)) dev = GlDevice::CreateHeadless();
//             the screen is an off-screen framebuffer the size of Screen,
//             remade when Screen's size changes; SceneRenderer::ReadScreen()
//             reads it. Call MakeCurrent() before your own GL calls.
//   either:   SceneRenderer::RenderToImage renders one camera into an
//             off-screen target of any size and reads it back.
// A device and everything drawn with it belong to the thread that made it.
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
  uint64_t ShadowMapSerial() const override;
  void DrawPostPass(const PostPassCommand& c) override;
  void CopyViewportTo(RenderTexture& dst) override;
  Image ReadPixels(RenderTexture* source, const RectInt& r, bool with_alpha, bool bottom_up = false) override;
  void ReadPixelsInto(RenderTexture* source, const RectInt& r, bool with_alpha, bool bottom_up, Image& out) override;
  // Headless screens only; a window's samples are its context's. On a
  // software renderer the screen is not multisampled (it would double the
  // frame time); render textures keep the samples asked for.
  void SetScreenSamples(int samples) override;
  int ScreenSamples() const override;
  void Finish() override;
  void EndFrame() override;

  // Whether the context draws on the CPU (Mesa's llvmpipe and the like).
  bool IsSoftware() const;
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
