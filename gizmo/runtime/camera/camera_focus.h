#pragma once
// Where a camera must stand to frame a world box: in front of the box's
// centre, along the camera's own look axis, at the distance under which the
// box's whole diagonal fills the view height (plus the settings' extra
// distance), never nearer than the near clip plane. The perspective field
// of view is used for orthographic cameras too.
#include "gizmo/geometry/maths/aabb.h"
#include "platform/math.h"

namespace tv {

class Camera;
class CameraFocusSettings;

namespace CameraFocus {

struct Data {
  Data(const Vector3& cameraWorldPosition, const Vector3& focusPoint)
      : CameraWorldPosition(cameraWorldPosition),
        FocusPoint(focusPoint),
        FocusPointOffset(glm::length(cameraWorldPosition - focusPoint)) {}
  Vector3 CameraWorldPosition;
  Vector3 FocusPoint;
  // |CameraWorldPosition - FocusPoint|.
  float FocusPointOffset;
};

Data CalculateFocusData(const Camera& camera, const AABB& box, const CameraFocusSettings& settings);

}  // namespace CameraFocus
}  // namespace tv
