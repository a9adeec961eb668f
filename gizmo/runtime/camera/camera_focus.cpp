/*
 * Computes the camera position and focus point that frame a box.
 */
#include "gizmo/runtime/camera/camera_focus.h"

#include <algorithm>

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/runtime/camera/camera_settings.h"
#include "platform/render/camera.h"

namespace tv {

CameraFocus::Data CameraFocus::CalculateFocusData(const Camera& camera, const AABB& box,
                                                  const CameraFocusSettings& settings) {
  float d = CameraEx::GetFrustumDistanceFromHeight(camera, glm::length(box.Size())) + settings.FocusDistanceAdd();
  // A box without size and with no extra distance would otherwise put the camera on the focus
  // point itself.
  d = std::max(d, camera.NearClipPlane());
  return Data(box.Center() - camera.GetTransform()->Forward() * d, box.Center());
}

}  // namespace tv
