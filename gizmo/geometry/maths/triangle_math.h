#pragma once
// Triangles: equilateral and right-angled corner points, and containment,
// border and ray casts of arbitrary 3D triangles. A triangle's normal is
// normalise((p1 - p0) x (p2 - p0)); a degenerate triangle (zero normal)
// contains nothing and is never hit.
#include <vector>

#include "gizmo/geometry/maths/obb.h"
#include "gizmo/geometry/maths/tolerance.h"
#include "platform/math.h"

namespace tv::TriangleMath {

// sqrt(3) / 2.
inline constexpr float kEqTriangleAltFactor = 0.8660254f;
inline float EqTriangleAltFactor() { return kEqTriangleAltFactor; }
float GetEqTriangleAltitude(float sideLength);
// Distance from the centroid to the base.
float GetEqTriangleCentroidAltitude(float sideLength);
// Left base corner, apex, right base corner.
std::vector<Vector3> CalcEqTriangle3DPoints(const Vector3& centroid, float sideLength, const Quaternion& rotation);
std::vector<Vector2> CalcEqTriangle2DPoints(const Vector2& centroid, float sideLength, const Quaternion& rotation);
float CalcRATriangleHypotenuse(float side0, float side1);
float CalcRATriangleHypotenuse(const Vector2& sides);
// Altitude onto the hypotenuse; 0 when both sides are 0.
float CalcRATriangleAltitude(const Vector2& sides);
// Corner, corner + up * yLength, corner + right * xLength.
std::vector<Vector3> CalcRATriangle3DPoints(const Vector3& rightAngleCorner, float xLength, float yLength,
                                            const Quaternion& triangleRotation);
std::vector<Vector2> CalcRATriangle2DPoints(const Vector2& rightAngleCorner, float xLength, float yLength,
                                            float degreeTriRotation);
// Slab box over the triangle's bounding rectangle in the frame of its
// longest edge, AreaEps to spare on each side and ExtrudeEps off the plane.
OBB Calc3DTriangleOBB(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& normal,
                      const TriangleEpsilon& epsilon = {});

bool Raycast(const Ray& ray, float& t, const Vector3& p0, const Vector3& p1, const Vector3& p2,
             const TriangleEpsilon& epsilon = {});
bool RaycastWire(const Ray& ray, float& t, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                 const TriangleEpsilon& epsilon = {});
bool Contains3DPoint(const Vector3& point, bool checkOnPlane, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                     const TriangleEpsilon& epsilon = {});
bool Contains2DPoint(const Vector2& point, const Vector2& p0, const Vector2& p1, const Vector2& p2,
                     const TriangleEpsilon& epsilon = {});

}  // namespace tv::TriangleMath
