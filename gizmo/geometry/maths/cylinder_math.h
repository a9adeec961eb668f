#pragma once
// Ray casts, containment and extent points of capped cylinders given by the
// centres of their two caps and a radius. RadiusEps widens the radius,
// VertEps moves each cap outward along the axis.
#include <vector>

#include "gizmo/geometry/maths/tolerance.h"
#include "platform/math.h"

namespace tv::CylinderMath {

// centre + right r, centre - look r, centre - right r, centre + look r.
std::vector<Vector3> CalcExtentPoints(const Vector3& center, float radius, const Quaternion& rotation);

// The nearest hit ahead of the origin among the side wall and the two caps,
// its distance in t (0 on a miss). A ray that misses the infinite cylinder
// or runs exactly parallel to its axis misses, caps included.
bool Raycast(const Ray& ray, float& t, const Vector3& cylAxisPt0, const Vector3& cylAxisPt1, float cylRadius,
             float cylHeight, const CylinderEpsilon& epsilon = {});
// Height |cylAxisPt1 - cylAxisPt0|.
bool Raycast(const Ray& ray, float& t, const Vector3& cylAxisPt0, const Vector3& cylAxisPt1, float cylRadius,
             const CylinderEpsilon& epsilon = {});
// The side wall only: the nearest non-negative crossing, when it lies
// between the caps.
bool RaycastNoCaps(const Ray& ray, float& t, const Vector3& cylAxisPt0, const Vector3& cylAxisPt1, float cylRadius,
                   float cylHeight, const CylinderEpsilon& epsilon = {});
bool RaycastNoCaps(const Ray& ray, float& t, const Vector3& cylAxisPt0, const Vector3& cylAxisPt1, float cylRadius,
                   const CylinderEpsilon& epsilon = {});
bool ContainsPoint(const Vector3& point, const Vector3& cylAxisPt0, const Vector3& cylAxisPt1, float cylRadius,
                   float cylHeight, const CylinderEpsilon& epsilon = {});
bool ContainsPoint(const Vector3& point, const Vector3& cylAxisPt0, const Vector3& cylAxisPt1, float cylRadius,
                   const CylinderEpsilon& epsilon = {});

}  // namespace tv::CylinderMath
