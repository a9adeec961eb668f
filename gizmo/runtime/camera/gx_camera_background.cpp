/*
 * Draws a gradient quad behind the scene for the camera being rendered, unless that camera is
 * ignored or its settings are hidden. SettingsFor picks the camera's own record or the shared
 * default; the quad is then fitted to the frustum and drawn with the pooled gradient material.
 * Cameras are held weakly, so lookups pass over destroyed ones, and RemoveRenderIgnoreCamera and
 * SetCameraBkSettings sweep them out.
 */
#include "gizmo/runtime/camera/gx_camera_background.h"

#include <algorithm>

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/geometry/render/gx_system_values.h"
#include "gizmo/geometry/render/material_pool.h"
#include "gizmo/geometry/shapes/quad_shape_3d.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"

namespace tv {

CameraBackgroundSettings::CameraBackgroundSettings()
    : _firstColor(GxSystemValues::CameraBkGradientFirstColor()),
      _secondColor(GxSystemValues::CameraBkGradientSecondColor()) {}

void CameraBackgroundSettings::SetGradientOffset(float v) { _gradientOffset = Mathf::Clamp(v, -1.0f, 1.0f); }

void GxCameraBackground::AddRenderIgnoreCamera(Camera* camera) {
  if (camera && !IsRenderIgnoreCamera(camera)) _renderIgnoreCameras.emplace_back(camera);
}

void GxCameraBackground::RemoveRenderIgnoreCamera(Camera* camera) {
  std::erase_if(_renderIgnoreCameras, [camera](const Ref<Camera>& c) { return !c || c == camera; });
}

bool GxCameraBackground::IsRenderIgnoreCamera(const Camera* camera) const {
  return camera && std::any_of(_renderIgnoreCameras.begin(), _renderIgnoreCameras.end(),
                               [camera](const Ref<Camera>& c) { return c == camera; });
}

std::vector<Camera*> GxCameraBackground::GetAllRenderIgnoreCameras() const {
  std::vector<Camera*> out;
  for (const Ref<Camera>& c : _renderIgnoreCameras)
    if (c) out.push_back(c.Get());
  return out;
}

void GxCameraBackground::SetCameraBkSettings(Camera* camera, std::shared_ptr<CameraBackgroundSettings> settings) {
  if (!camera) return;
  std::erase_if(_cameraToBkSettings, [](const auto& e) { return !e.second.first; });
  // The settings are shared, not copied: later edits through the caller's pointer show in the next
  // draw.
  if (settings) _cameraToBkSettings[camera->InstanceId()] = {camera, std::move(settings)};
  else _cameraToBkSettings.erase(camera->InstanceId());
}

const CameraBackgroundSettings& GxCameraBackground::SettingsFor(const Camera& camera) const {
  auto it = _cameraToBkSettings.find(camera.InstanceId());
  return it != _cameraToBkSettings.end() && it->second.first ? *it->second.second : _bkSettings;
}

void GxCameraBackground::Render_SystemCall(Camera& renderCamera) {
  if (IsRenderIgnoreCamera(&renderCamera)) return;
  const CameraBackgroundSettings& s = SettingsFor(renderCamera);
  if (!s.IsVisible()) return;
  const Transform& t = *renderCamera.GetTransform();
  const float far = renderCamera.FarClipPlane();
  QuadShape3D quad;
  // Sized for the far plane but placed at 98 percent of its distance, so the quad stays in front
  // of the far plane and, in a perspective camera, overlaps the view edges; at far 1000 it stands
  // at 980. The 0.01 adds a small margin.
  quad.SetSize(Vector2(CameraEx::GetFrustumWidthFromDistance(renderCamera, far) + 0.01f,
                       CameraEx::GetFrustumHeightFromDistance(renderCamera, far) + 0.01f));
  quad.SetRotation(t.Rotation());
  quad.SetCenter(t.Position() + t.Forward() * (far * 0.98f));
  const std::shared_ptr<Material>& material = MaterialPool::Get().LinearGradientCameraBk();
  if (!material) return;
  // Values are set before SetPass, and SetPass before RenderSolid, because the quad is not handed
  // the material and draws with the active pass.
  material->SetColor("_FirstColor", s.FirstColor());
  material->SetColor("_SecondColor", s.SecondColor());
  material->SetFloat("_GradientOffset", s.GradientOffset());
  material->SetFloat("_FarPlaneHeight", quad.Size().y);
  material->SetPass(0);
  quad.RenderSolid();
}

}  // namespace tv
