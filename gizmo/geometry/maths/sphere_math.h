#pragma once
// Ray casts, containment and extent points of spheres. The radius is grown
// by the tolerance's RadiusEps.
#include <vector>

#include "gizmo/geometry/maths/tolerance.h"
#include "platform/math.h"

namespace tv::SphereMath {

// Nearest non-negative hit distance in t (0 on a miss); a ray that starts
// inside gets the exit distance.
bool Raycast(const Ray& ray, float& t, const Vector3& sphereCenter, float sphereRadius,
             const SphereEpsilon& epsilon = {});
bool Raycast(const Ray& ray, const Vector3& sphereCenter, float sphereRadius, const SphereEpsilon& epsilon = {});
// Both crossings in ascending order; from inside both hold the exit distance.
// Both 0 on a miss.
bool Raycast(const Ray& ray, float& t0, float& t1, const Vector3& sphereCenter, float sphereRadius,
             const SphereEpsilon& epsilon = {});
// |point - centre| <= radius + RadiusEps.
bool ContainsPoint(const Vector3& point, const Vector3& sphereCenter, float sphereRadius,
                   const SphereEpsilon& epsilon = {});
// centre - right r, centre + up r, centre + right r, centre - up r.
std::vector<Vector3> CalcRightUpExtents(const Vector3& sphereCenter, float sphereRadius, const Vector3& right,
                                        const Vector3& up);

}  // namespace tv::SphereMath
