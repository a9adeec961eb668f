#pragma once
// Discs and rings: extent points, containment, border tests and ray casts.
#include <vector>

#include "gizmo/geometry/maths/tolerance.h"
#include "platform/math.h"

namespace tv::CircleMath {

// Top, right, bottom, left: centre + up r, + right r, - up r, - right r.
std::vector<Vector3> Calc3DExtentPoints(const Vector3& circleCenter, float circleRadius,
                                        const Quaternion& circleRotation);
std::vector<Vector2> Calc2DExtentPoints(const Vector2& circleCenter, float circleRadius, float degreeCircleRotation);
// Disc: plane hit within r + RadiusEps; else (ExtrudeEps not 0, ray nearly
// edge-on) the capped cylinder +-ExtrudeEps about the plane, radius
// r + RadiusEps. Distance in t, 0 on a miss.
bool Raycast(const Ray& ray, float& t, const Vector3& circleCenter, float circleRadius, const Vector3& circleNormal,
             const CircleEpsilon& epsilon = {});
// Ring: plane hit within WireEps of the radius; the edge-on slab is the
// cylinder of radius r + WireEps (an edge-on ring is hit across its disc).
bool RaycastWire(const Ray& ray, float& t, const Vector3& circleCenter, float circleRadius,
                 const Vector3& circleNormal, const CircleEpsilon& epsilon = {});
bool Contains3DPoint(const Vector3& point, bool checkOnPlane, const Vector3& circleCenter, float circleRadius,
                     const Vector3& circleNormal, const CircleEpsilon& epsilon = {});
bool Contains2DPoint(const Vector2& point, const Vector2& circleCenter, float circleRadius,
                     const CircleEpsilon& epsilon = {});
bool Is2DPointOnBorder(const Vector2& point, const Vector2& circleCenter, float circleRadius,
                       const CircleEpsilon& epsilon = {});

}  // namespace tv::CircleMath
