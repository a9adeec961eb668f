/*
 * Builds corner points of equilateral and right-angled triangles, and tests points and rays
 * against arbitrary 3D triangles. Both ray casts share PlanarRaycast: it meets the triangle's
 * plane, asks an in-plane test whether the point counts, and otherwise tries a thin box for rays
 * that run almost along the plane. The filled cast plugs in Contains3DPoint and the wire cast
 * plugs in NearEdges. The 2D containment test lifts its input to z = 0 and reuses the 3D one.
 */
#include "gizmo/geometry/maths/triangle_math.h"

#include <cmath>

#include "gizmo/geometry/maths/box_math.h"
#include "gizmo/geometry/maths/quad_math.h"
#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv::TriangleMath {

namespace {
Vector3 Normal(const Vector3& p0, const Vector3& p1, const Vector3& p2) {
  return Vector3Ex::Normalize(glm::cross(p1 - p0, p2 - p0));
}
bool IsZero(const Vector3& v) { return v == Vector3(0.0f); }

// Distances are to segments, not infinite lines, so the border zone ends in a round cap at each
// corner.
bool NearEdges(const Vector3& point, const Vector3& p0, const Vector3& p1, const Vector3& p2, float wireEps) {
  return Vector3Ex::GetDistanceToSegment(point, p0, p1) <= wireEps ||
         Vector3Ex::GetDistanceToSegment(point, p1, p2) <= wireEps ||
         Vector3Ex::GetDistanceToSegment(point, p2, p0) <= wireEps;
}

// Catches rays seen nearly edge-on, for which the plane hit is missing or far from the triangle.
// It needs a non-zero ExtrudeEps to give the box thickness, and steeper rays are turned away
// because the plane test already decides them.
bool SlabRaycast(const Ray& ray, float& t, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                 const Vector3& n, const TriangleEpsilon& eps) {
  if (eps.ExtrudeEps() == 0.0f) return false;
  if (std::fabs(glm::dot(ray.direction, n)) >= ExtrudeEpsThreshold::Get()) return false;
  OBB box = Calc3DTriangleOBB(p0, p1, p2, n, eps);
  return BoxMath::Raycast(ray, t, box.Center(), box.Size(), box.Rotation());
}

// The shared planar pattern with either in-plane test.
template <typename InPlane>
bool PlanarRaycast(const Ray& ray, float& t, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                   const TriangleEpsilon& eps, InPlane inPlane) {
  t = 0.0f;
  Vector3 n = Normal(p0, p1, p2);
  if (IsZero(n)) return false;
  Plane plane(n, p0);
  float enter;
  if (plane.Raycast(ray, enter) && inPlane(ray.GetPoint(enter))) {
    t = enter;
    return true;
  }
  if (SlabRaycast(ray, t, p0, p1, p2, n, eps)) return true;
  // The failed box cast was handed t as its output, so it is cleared again to keep 0 on a miss.
  t = 0.0f;
  return false;
}
}  // namespace

float GetEqTriangleAltitude(float sideLength) { return sideLength * kEqTriangleAltFactor; }

float GetEqTriangleCentroidAltitude(float sideLength) { return sideLength * kEqTriangleAltFactor / 3.0f; }

std::vector<Vector3> CalcEqTriangle3DPoints(const Vector3& centroid, float sideLength, const Quaternion& rotation) {
  Vector3 up = rotation * Vector3(0, 1, 0), right = rotation * Vector3(1, 0, 0);
  float a = GetEqTriangleAltitude(sideLength), c = GetEqTriangleCentroidAltitude(sideLength);
  // The base lies c below the centroid and the apex a - c above it. For side 2 at the origin,
  // unrotated, a is about 1.732 and c about 0.577, giving (-1, -0.577), (0, 1.155) and (1,
  // -0.577).
  Vector3 base = centroid - up * c;
  return {base - right * (sideLength * 0.5f), centroid + up * (a - c), base + right * (sideLength * 0.5f)};
}

std::vector<Vector2> CalcEqTriangle2DPoints(const Vector2& centroid, float sideLength, const Quaternion& rotation) {
  Vector3 up3 = rotation * Vector3(0, 1, 0), right3 = rotation * Vector3(1, 0, 0);
  // Dropping z keeps full lengths only for rotations about the z axis; a tilt out of the XY plane
  // foreshortens the triangle.
  Vector2 up(up3.x, up3.y), right(right3.x, right3.y);
  float a = GetEqTriangleAltitude(sideLength), c = GetEqTriangleCentroidAltitude(sideLength);
  Vector2 base = centroid - up * c;
  return {base - right * (sideLength * 0.5f), centroid + up * (a - c), base + right * (sideLength * 0.5f)};
}

float CalcRATriangleHypotenuse(float side0, float side1) { return std::sqrt(side0 * side0 + side1 * side1); }

float CalcRATriangleHypotenuse(const Vector2& sides) { return CalcRATriangleHypotenuse(sides.x, sides.y); }

float CalcRATriangleAltitude(const Vector2& sides) {
  float h = CalcRATriangleHypotenuse(sides);
  // Twice the area is both x * y and h * altitude, so sides 3 and 4 give 12 / 5 = 2.4. The test
  // avoids 0 / 0.
  return h > 0.0f ? sides.x * sides.y / h : 0.0f;
}

std::vector<Vector3> CalcRATriangle3DPoints(const Vector3& rightAngleCorner, float xLength, float yLength,
                                            const Quaternion& triangleRotation) {
  Vector3 right = triangleRotation * Vector3(1, 0, 0), up = triangleRotation * Vector3(0, 1, 0);
  return {rightAngleCorner, rightAngleCorner + up * yLength, rightAngleCorner + right * xLength};
}

std::vector<Vector2> CalcRATriangle2DPoints(const Vector2& rightAngleCorner, float xLength, float yLength,
                                            float degreeTriRotation) {
  Vector2 right, up;
  QuadMath::Calc2DQuadRightUp(degreeTriRotation, right, up);
  return {rightAngleCorner, rightAngleCorner + up * yLength, rightAngleCorner + right * xLength};
}

OBB Calc3DTriangleOBB(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& normal,
                      const TriangleEpsilon& epsilon) {
  // Longest edge; the first is favoured by a small bias.
  Vector3 a = p0, b = p1, c = p2;
  // The bias keeps p0-p1 as the base edge on near ties, so rounding does not flip the box's frame.
  // If that edge wins, the bias stays in L: length 1 becomes about 1.000005.
  float sq = glm::dot(p1 - p0, p1 - p0) + 1e-5f;
  float sq12 = glm::dot(p2 - p1, p2 - p1);
  if (sq12 > sq) {
    a = p1, b = p2, c = p0;
    sq = sq12;
  }
  float sq20 = glm::dot(p0 - p2, p0 - p2);
  if (sq20 > sq) {
    a = p2, b = p0, c = p1;
    sq = sq20;
  }
  float L = std::sqrt(sq);
  Vector3 look = Vector3Ex::Normalize(b - a);
  Quaternion rotation = Quat::LookRotation(look, normal);
  Vector3 right = rotation * Vector3(1, 0, 0);
  // Signed, as c may lie on either side of the edge: the size takes |h| while the centre moves by
  // h / 2. For a (0, 0, 0), b (0, 0, 4), c (2, 0, 2) and normal +Y, h is 2 and the centre (1, 0,
  // 2). Since a-b is the longest edge, c projects between its ends and L covers the whole
  // triangle.
  float h = glm::dot(c - a, right);
  Vector3 size(2.0f * epsilon.AreaEps() + std::fabs(h), 2.0f * epsilon.ExtrudeEps(), 2.0f * epsilon.AreaEps() + L);
  Vector3 center = a + right * (h * 0.5f) + look * (L * 0.5f);
  return OBB(center, size, rotation);
}

bool Raycast(const Ray& ray, float& t, const Vector3& p0, const Vector3& p1, const Vector3& p2,
             const TriangleEpsilon& epsilon) {
  return PlanarRaycast(ray, t, p0, p1, p2, epsilon,
                       [&](const Vector3& p) { return Contains3DPoint(p, false, p0, p1, p2, epsilon); });
}

bool RaycastWire(const Ray& ray, float& t, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                 const TriangleEpsilon& epsilon) {
  return PlanarRaycast(ray, t, p0, p1, p2, epsilon,
                       [&](const Vector3& p) { return NearEdges(p, p0, p1, p2, epsilon.WireEps()); });
}

// Without checkOnPlane the height above the plane is ignored, which suits the ray cast, whose
// point already lies on it.
bool Contains3DPoint(const Vector3& point, bool checkOnPlane, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                     const TriangleEpsilon& epsilon) {
  Vector3 n = Normal(p0, p1, p2);
  if (IsZero(n)) return false;
  if (checkOnPlane && std::fabs(glm::dot(point - p0, n)) > epsilon.ExtrudeEps()) return false;
  const Vector3* pts[3] = {&p0, &p1, &p2};
  for (int i = 0; i < 3; ++i) {
    const Vector3& s = *pts[i];
    const Vector3& e = *pts[(i + 1) % 3];
    // m points out of the triangle for either winding, because swapping two corners reverses both
    // the edge direction and n. A positive dot product is thus the distance outside that edge, and
    // AreaEps pushes each edge outwards by that much.
    Vector3 m = Vector3Ex::Normalize(glm::cross(e - s, n));
    if (glm::dot(point - s, m) > epsilon.AreaEps()) return false;
  }
  return true;
}

bool Contains2DPoint(const Vector2& point, const Vector2& p0, const Vector2& p1, const Vector2& p2,
                     const TriangleEpsilon& epsilon) {
  return Contains3DPoint(Vector3(point, 0.0f), false, Vector3(p0, 0.0f), Vector3(p1, 0.0f), Vector3(p2, 0.0f),
                         epsilon);
}

}  // namespace tv::TriangleMath
