#pragma once
// Helpers over planes (unit normal n, distance d; signed distance dot(n, p) + d).
// GetCameraFacingAxisSlicePlane is in camera_ex.h.
#include <vector>

#include "platform/math.h"

namespace tv::PlaneEx {

// The same plane facing the other way.
inline Plane InvertNormal(const Plane& plane) {
  Plane p;
  p.normal = -plane.normal;
  p.distance = -plane.distance;
  return p;
}
inline float GetAbsDistanceToPoint(const Plane& plane, const Vector3& point) {
  return std::fabs(plane.GetDistanceToPoint(point));
}
inline Vector3 ProjectPoint(const Plane& plane, const Vector3& pt) {
  return pt - plane.normal * plane.GetDistanceToPoint(pt);
}
std::vector<Vector3> ProjectAllPoints(const Plane& plane, const std::vector<Vector3>& points);
// Index searches: -1 when no point qualifies; the first of equal points wins.
int GetFurthestPtInFront(const Plane& plane, const std::vector<Vector3>& points);
int GetClosestPtInFront(const Plane& plane, const std::vector<Vector3>& points);
// A point within 1e-4 of the plane is always taken (so the last such point
// wins); otherwise the nearest point in front.
int GetClosestPtInFrontOrOnPlane(const Plane& plane, const std::vector<Vector3>& points);
int GetFurthestPtBehind(const Plane& plane, const std::vector<Vector3>& points);
// The plane with a zero normal and distance 0.
inline Plane EmptyPlane() {
  Plane p;
  p.normal = Vector3(0.0f);
  p.distance = 0.0f;
  return p;
}

}  // namespace tv::PlaneEx
