#pragma once
// A two-colour vertical gradient behind the scene, drawn for each render
// camera on a quad just inside the camera's far plane. Hidden by default;
// cameras may have settings of their own or be left out.
#include <map>
#include <memory>
#include <vector>

#include "gizmo/geometry/base/settings.h"
#include "gizmo/runtime/app/kit_systems.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace tv {

class Camera;

class CameraBackgroundSettings : public Settings {
public:
  CameraBackgroundSettings();
  const Color& FirstColor() const { return _firstColor; }
  void SetFirstColor(const Color& c) { _firstColor = c; }
  const Color& SecondColor() const { return _secondColor; }
  void SetSecondColor(const Color& c) { _secondColor = c; }
  float GradientOffset() const { return _gradientOffset; }
  void SetGradientOffset(float v);  // clamped to [-1, 1]
  bool IsVisible() const { return _isVisible; }
  void SetIsVisible(bool v) { _isVisible = v; }

private:
  Color _firstColor;
  Color _secondColor;
  float _gradientOffset = 0.0f;
  bool _isVisible = false;
};

class GxCameraBackground final : public KitCameraBackground {
public:
  GxCameraBackground() = default;
  GxCameraBackground(const GxCameraBackground&) = delete;

  static GxCameraBackground* Get() { return dynamic_cast<GxCameraBackground*>(KitCameraBackground::Get()); }

  // Draws the background into the camera being rendered.
  void Render_SystemCall(Camera& renderCamera) override;

  void AddRenderIgnoreCamera(Camera* camera);
  void RemoveRenderIgnoreCamera(Camera* camera);
  bool IsRenderIgnoreCamera(const Camera* camera) const;
  std::vector<Camera*> GetAllRenderIgnoreCameras() const;
  // With settings: the camera's own (replacing earlier ones); with none the
  // camera falls back to the default.
  void SetCameraBkSettings(Camera* camera, std::shared_ptr<CameraBackgroundSettings> settings);
  // The default for every camera without settings of its own.
  CameraBackgroundSettings& Settings() { return _bkSettings; }

private:
  const CameraBackgroundSettings& SettingsFor(const Camera& camera) const;

  CameraBackgroundSettings _bkSettings;
  std::vector<Ref<Camera>> _renderIgnoreCameras;
  // By camera instance id; entries of destroyed cameras are dropped.
  std::map<uint64_t, std::pair<Ref<Camera>, std::shared_ptr<CameraBackgroundSettings>>> _cameraToBkSettings;
};

}  // namespace tv
