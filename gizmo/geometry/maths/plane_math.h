#pragma once
// A 2D ray against a line given by its normal and a point on it.
#include "platform/math.h"

namespace tv::PlaneMath {

// t is set to 0 first; a ray parallel to the line (|dot| below 1e-5) misses.
// Otherwise t is stored, negative when the line lies behind the origin, and
// the result is t >= 0.
bool Raycast2D(const Vector2& rayOrigin, const Vector2& rayDir, const Vector2& planeNormal,
               const Vector2& ptOnPlane, float& t);

}  // namespace tv::PlaneMath
