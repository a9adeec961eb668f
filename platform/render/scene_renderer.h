#pragma once
// Draws a scene's cameras: per camera in depth order, its clear, the opaque
// renderers on its culling mask front to back, the sky, the transparent ones
// back to front, its post-processing passes, then the scene's after-camera
// steps, into the screen or the camera's target texture. A directional light
// with shadows first renders a shadow map from the casters.
//
// The quality level (AppServices::QualityLevel) sets the shadow map size,
// whether shadows are drawn and the screen's anti-aliasing; it is applied at
// construction and whenever AppServices::QualityChanged is raised.
//
// A camera with post-processing draws its scene into a scratch target of its
// viewport's size, runs the passes and writes the last one into its viewport
// together with the scene's depth, so after-camera drawing is still hidden
// by the scene. One that clears only depth (or nothing) starts from the
// picture already in its viewport.
//
// Give it to Application::SetRenderer (or call RenderFrame yourself) with a
// device made as gl_device.h says; the screen is the device's screen
// (framebuffer 0 in a window, an off-screen framebuffer headless).
#include <memory>

#include "platform/app.h"
#include "platform/image.h"
#include "platform/render/camera.h"
#include "platform/render/device.h"

namespace tv {

class SceneRenderer final : public FrameRenderer {
public:
  // Makes `device` the current device too.
  explicit SceneRenderer(RenderDevice& device);
  ~SceneRenderer() override;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  void RenderFrame(Scene& scene) override;
  // One camera with its after-camera steps (Camera::Render).
  void RenderCamera(Scene& scene, Camera& cam);

  RenderDevice& Device() { return device_; }
  const FrameStats& LastFrameStats() const { return last_stats_; }

  // The screen as drawn by the last frame, rows from the top.
  Image ReadScreen(bool with_alpha = true);
  // Renders `cam` (with its after-camera steps) into a new width x height
  // picture and reads it back, rows from the top (bottom_up: from the
  // bottom). The camera's own target is left as it was. Without alpha,
  // alpha reads 255. For screenshots at a size, thumbnails and video frames.
  Image RenderToImage(Scene& scene, Camera& cam, int width, int height, bool with_alpha = true, bool bottom_up = false);

  // The settings of a quality level (0 "Very Low" .. 5 "Ultra").
  struct QualitySettings {
    bool shadows = true;
    int shadow_map_size = 2048;
    int msaa = 1;
  };
  static QualitySettings QualityFor(int level);
  void ApplyQuality(int level);

  // The renderer Camera::Render uses.
  static SceneRenderer* Current();

  // Whether shadow maps are drawn (on by default).
  void SetShadowsEnabled(bool on) { shadows_enabled_ = on; }
  bool ShadowsEnabled() const { return shadows_enabled_; }

private:
  struct Impl;
  RenderDevice& device_;
  std::unique_ptr<Impl> impl_;
  FrameStats last_stats_;
  bool shadows_enabled_ = true;
  bool quality_shadows_ = true;
  uint64_t quality_token_ = 0;
};

}  // namespace tv
