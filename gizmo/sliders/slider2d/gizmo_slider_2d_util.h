#pragma once
// What the 2D sliders share: the screen length a world vector has during a
// scale drag, and the world point under a screen point on the near plane.
#include <cmath>

#include "gizmo/geometry/helpers/camera_ex.h"
#include "platform/render/camera.h"

namespace tv::GizmoSlider2DUtil {

// The screen length of `axis` x `scale` at `origin` for the camera, negative
// for a negative scale; without a camera, `lookLength` x `scale`.
inline float ScaledScreenLength(const Camera* camera, const Vector3& origin, const Vector3& axis, float scale,
                                float lookLength) {
  if (!camera) return lookLength * scale;
  float length = glm::length(Vector3Ex::ConvertDirTo2D(origin, origin + axis * scale, *camera));
  return scale < 0.0f ? -length : length;
}

// Where the ray through the screen point meets the camera's near plane.
inline Vector3 NearPlanePointUnder(const Camera& camera, const Vector2& screenPoint) {
  return camera.ScreenToWorldPoint(Vector3(screenPoint, camera.NearClipPlane()));
}

}  // namespace tv::GizmoSlider2DUtil
