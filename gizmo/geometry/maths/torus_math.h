#pragma once
// Tori about the rotation's up axis: a round torus (core radius from the
// centre to the tube's centre line, tube radius) and a cylindrical torus
// (the same ring with a rectangular cross-section of half-width HrzRadius in
// the ring plane and half-height VertRadius along the axis). Ray casts treat
// both as a thick ring of rectangular cross-section.
#include <vector>

#include "gizmo/geometry/maths/aabb.h"
#include "gizmo/geometry/maths/tolerance.h"
#include "platform/math.h"

namespace tv::TorusMath {

inline float CalcSphereRadius(float coreRadius, float tubeRadius) { return coreRadius + tubeRadius; }
// Centred at the origin, size (2 (core + hrz), 2 vert, 2 (core + hrz)).
AABB CalcCylModelAABB(float coreRadius, float hrzRadius, float vertRadius);
AABB CalcCylAABB(const Vector3& center, float coreRadius, float hrzRadius, float vertRadius,
                 const Quaternion& rotation);
// centre - right R, + look R, + right R, - look R with R = core + radius.
std::vector<Vector3> Calc3DHrzExtentPoints(const Vector3& center, float coreRadius, float radius,
                                           const Quaternion& rotation);
// The nearest hit of the ring, its distance in t (0 on a miss). A ray
// exactly parallel to the axis misses.
bool Raycast(const Ray& ray, float& t, const Vector3& center, float coreRadius, float tubeRadius,
             const Quaternion& rotation, const TorusEpsilon& epsilon = {});
bool RaycastCylindrical(const Ray& ray, float& t, const Vector3& center, float coreRadius, float hrzRadius,
                        float vertRadius, const Quaternion& rotation, const TorusEpsilon& epsilon = {});

}  // namespace tv::TorusMath
