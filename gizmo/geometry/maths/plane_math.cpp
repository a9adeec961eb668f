#include "gizmo/geometry/maths/plane_math.h"

#include <cmath>

namespace tv::PlaneMath {

bool Raycast2D(const Vector2& rayOrigin, const Vector2& rayDir, const Vector2& planeNormal,
               const Vector2& ptOnPlane, float& t) {
  t = 0.0f;
  float d = glm::dot(rayDir, planeNormal);
  if (std::fabs(d) < 1e-5f) return false;
  t = glm::dot(planeNormal, rayOrigin - ptOnPlane) / -d;
  return t >= 0.0f;
}

}  // namespace tv::PlaneMath
