/*
 * Tests points and rays against discs and rings, and lists a circle's extreme points. Both ray
 * casts share one routine, which tries the plane first and falls back to a thin cylinder when the
 * ray runs almost along the plane; they differ only in the in-plane test and the cylinder radius
 * they pass.
 */
#include "gizmo/geometry/maths/circle_math.h"

#include <cmath>

#include "gizmo/geometry/maths/cylinder_math.h"
#include "gizmo/geometry/maths/quad_math.h"
#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv::CircleMath {

namespace {
// The caller's inPlane test gets the plane hit and decides whether it counts; slabRadius serves
// the cylinder fallback alone.
template <typename InPlane>
bool PlanarRaycast(const Ray& ray, float& t, const Vector3& center, const Vector3& normal, float slabRadius,
                   const CircleEpsilon& eps, InPlane inPlane) {
  t = 0.0f;
  Vector3 n = Vector3Ex::Normalize(normal);
  Plane plane(n, center);
  float enter;
  // The order matters: enter is read only after the plane reports a hit.
  if (plane.Raycast(ray, enter) && inPlane(ray.GetPoint(enter))) {
    t = enter;
    return true;
  }
  // The dot product nears 0 as the ray turns parallel to the plane, where a plane hit is missing
  // or unstable. With no extrusion the two cylinder ends would coincide, so the fallback is left
  // out.
  if (eps.ExtrudeEps() != 0.0f && std::fabs(glm::dot(ray.direction, n)) < ExtrudeEpsThreshold::Get()) {
    Vector3 off = n * eps.ExtrudeEps();
    if (CylinderMath::Raycast(ray, t, center - off, center + off, slabRadius)) return true;
  }
  // The cylinder cast was handed t as its output, so the miss value is set again.
  t = 0.0f;
  return false;
}
}  // namespace

std::vector<Vector3> Calc3DExtentPoints(const Vector3& circleCenter, float circleRadius,
                                        const Quaternion& circleRotation) {
  // The circle lies in the plane of the rotated X and Y axes, so its normal runs along the rotated
  // Z axis.
  Vector3 right = circleRotation * Vector3(1, 0, 0), up = circleRotation * Vector3(0, 1, 0);
  return {circleCenter + up * circleRadius, circleCenter + right * circleRadius, circleCenter - up * circleRadius,
          circleCenter - right * circleRadius};
}

std::vector<Vector2> Calc2DExtentPoints(const Vector2& circleCenter, float circleRadius, float degreeCircleRotation) {
  Vector2 right, up;
  QuadMath::Calc2DQuadRightUp(degreeCircleRotation, right, up);
  return {circleCenter + up * circleRadius, circleCenter + right * circleRadius, circleCenter - up * circleRadius,
          circleCenter - right * circleRadius};
}

bool Raycast(const Ray& ray, float& t, const Vector3& circleCenter, float circleRadius, const Vector3& circleNormal,
             const CircleEpsilon& epsilon) {
  float R = circleRadius + epsilon.RadiusEps();
  return PlanarRaycast(ray, t, circleCenter, circleNormal, R, epsilon,
                       [&](const Vector3& p) { return glm::length(p - circleCenter) <= R; });
}

bool RaycastWire(const Ray& ray, float& t, const Vector3& circleCenter, float circleRadius,
                 const Vector3& circleNormal, const CircleEpsilon& epsilon) {
  float w = epsilon.WireEps();
  return PlanarRaycast(ray, t, circleCenter, circleNormal, circleRadius + w, epsilon, [&](const Vector3& p) {
    float d = glm::length(p - circleCenter);
    // Radius 2 with a tolerance of 0.1 accepts distances from 1.9 to 2.1. A tolerance as large as
    // the radius accepts the whole disc.
    return d >= circleRadius - w && d <= circleRadius + w;
  });
}

bool Contains3DPoint(const Vector3& point, bool checkOnPlane, const Vector3& circleCenter, float circleRadius,
                     const Vector3& circleNormal, const CircleEpsilon& epsilon) {
  Plane plane(circleNormal, circleCenter);
  float dist = plane.GetDistanceToPoint(point);
  if (checkOnPlane && std::fabs(dist) > epsilon.ExtrudeEps()) return false;
  // Removing the part along the normal leaves the in-plane offset. Without checkOnPlane the height
  // is ignored: for a unit disc at the origin facing +Z, (0.5,0,9) is contained.
  Vector3 projected = point - plane.normal * dist;
  return glm::length(projected - circleCenter) <= circleRadius + epsilon.RadiusEps();
}

bool Contains2DPoint(const Vector2& point, const Vector2& circleCenter, float circleRadius,
                     const CircleEpsilon& epsilon) {
  return glm::length(point - circleCenter) <= circleRadius + epsilon.RadiusEps();
}

bool Is2DPointOnBorder(const Vector2& point, const Vector2& circleCenter, float circleRadius,
                       const CircleEpsilon& epsilon) {
  float d = glm::length(point - circleCenter);
  return d >= circleRadius - epsilon.WireEps() && d <= circleRadius + epsilon.WireEps();
}

}  // namespace tv::CircleMath
