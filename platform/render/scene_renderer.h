#pragma once
// Draws a scene's cameras: per camera in depth order, its clear, the opaque
// renderers on its culling mask front to back, the sky, the transparent ones
// back to front, then the scene's after-camera steps, into the screen or the
// camera's target texture. A directional light with shadows first renders a
// shadow map from the casters.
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
};

}  // namespace tv
