/*
 * Treats a segment as a capsule for ray casts and as a thin line for point tests, with tolerances
 * supplying the thickness. The ray cast delegates to the cylinder and sphere casts, and the point
 * tests to the distance helpers.
 */
#include "gizmo/geometry/maths/segment_math.h"

#include "gizmo/geometry/maths/cylinder_math.h"
#include "gizmo/geometry/maths/sphere_math.h"
#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv::SegmentMath {

bool Raycast(const Ray& ray, float& t, const Vector3& startPoint, const Vector3& endPoint,
             const SegmentEpsilon& epsilon) {
  float r = epsilon.RaycastEps();
  // The spheres are tried only after the cylinder misses, to catch rays that pass through just the
  // rounded ends.
  if (CylinderMath::Raycast(ray, t, startPoint, endPoint, r)) return true;
  if (SphereMath::Raycast(ray, t, startPoint, r)) return true;
  // The sphere cast sets t to 0 on a miss, so t is 0 when all three shapes are missed.
  return SphereMath::Raycast(ray, t, endPoint, r);
}

bool Is2DPointOnSegment(const Vector2& point, const Vector2& startPoint, const Vector2& endPoint,
                        const SegmentEpsilon& epsilon) {
  // The limit is included, so with the default tolerance of 0 the computed distance must be
  // exactly 0.
  return Vector2Ex::GetDistanceToSegment(point, startPoint, endPoint) <= epsilon.PtOnSegmentEps();
}

bool Is3DPointOnSegment(const Vector3& point, const Vector3& startPoint, const Vector3& endPoint,
                        const SegmentEpsilon& epsilon) {
  return Vector3Ex::GetDistanceToSegment(point, startPoint, endPoint) <= epsilon.PtOnSegmentEps();
}

Vector3 ProjectPtOnSegment(const Vector3& point, const Vector3& startPoint, const Vector3& endPoint) {
  Vector3 dir = Vector3Ex::Normalize(endPoint - startPoint);
  // From (0, 0, 0) to (2, 0, 0), the point (5, 3, 0) has a dot product of 5 and projects to (5, 0,
  // 0), beyond the end.
  return startPoint + dir * glm::dot(point - startPoint, dir);
}

}  // namespace tv::SegmentMath
