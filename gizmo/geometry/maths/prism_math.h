#pragma once
// Triangular prisms standing on the XZ plane of their local frame
// TRS(base centre, rotation, 1), axis +Y: a triangle with its base edge at
// the front (-Z) and its apex at the back (+Z), with separate base and top
// sizes.
#include <vector>

#include "gizmo/geometry/maths/tolerance.h"
#include "platform/math.h"

namespace tv::PrismMath {

// Base left, base right, base apex, top left, top apex, top right.
std::vector<Vector3> CalcTriangPrismCornerPoints(const Vector3& baseCenter, float baseWidth, float baseDepth,
                                                 float topWidth, float topDepth, float height,
                                                 const Quaternion& rotation);
// Nearest face hit; never hit when a size is 0. Negative widths and depths
// count as their absolute values.
bool RaycastTriangular(const Ray& ray, float& t, const Vector3& baseCenter, float baseWidth, float baseDepth,
                       float topWidth, float topDepth, float height, const Quaternion& rotation);
// No farther than PtContainEps outside any of the five face planes.
bool ContainsPoint(const Vector3& point, const Vector3& baseCenter, float baseWidth, float baseDepth, float topWidth,
                   float topDepth, float height, const Quaternion& rotation, const PrismEpsilon& epsilon = {});

}  // namespace tv::PrismMath
