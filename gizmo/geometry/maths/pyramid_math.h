#pragma once
// Pyramids with a rectangular base on the XZ plane of their local frame
// TRS(base centre, rotation, 1) and the tip at local (0, height, 0).
#include <vector>

#include "gizmo/geometry/maths/tolerance.h"
#include "platform/math.h"

namespace tv::PyramidMath {

// centre + right w + look d, + right w - look d, - right w - look d,
// - right w + look d (w, d: half the base width and depth).
std::vector<Vector3> CalcBaseCornerPoints(const Vector3& baseCenter, float baseWidth, float baseDepth,
                                          const Quaternion& rotation);
// Nearest hit among the base and the four sides.
bool Raycast(const Ray& ray, float& t, const Vector3& baseCenter, float baseWidth, float baseDepth, float height,
             const Quaternion& rotation);
// No farther than PtContainEps outside the base plane or any side plane.
bool ContainsPoint(const Vector3& point, const Vector3& baseCenter, float baseWidth, float baseDepth, float height,
                   const Quaternion& rotation, const PyramidEpsilon& epsilon = {});

}  // namespace tv::PyramidMath
