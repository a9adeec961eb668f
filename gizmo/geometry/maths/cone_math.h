#pragma once
// Ray casts, containment and base extent points of cones given by the
// centre and radius of the base, a height and a rotation. The axis is the
// rotation's up direction; the tip lies at base centre + up * height.
#include <vector>

#include "gizmo/geometry/maths/tolerance.h"
#include "platform/math.h"

namespace tv::ConeMath {

// centre + right r, centre - look r, centre - right r, centre + look r.
std::vector<Vector3> CalcConeBaseExtentPoints(const Vector3& baseCenter, float baseRadius,
                                              const Quaternion& rotation);
// The base disc is tested first and wins when hit; otherwise the nearest
// non-negative crossing of the side, which must lie within VertEps of the
// height range. HrzEps is not used here. A cone of (near) zero height is
// never hit.
bool Raycast(const Ray& ray, float& t, const Vector3& baseCenter, float baseRadius, float height,
             const Quaternion& rotation, const ConeEpsilon& epsilon = {});
// A cone of (near) zero height contains nothing.
bool ContainsPoint(const Vector3& point, const Vector3& baseCenter, float baseRadius, float height,
                   const Quaternion& rotation, const ConeEpsilon& epsilon = {});

}  // namespace tv::ConeMath
