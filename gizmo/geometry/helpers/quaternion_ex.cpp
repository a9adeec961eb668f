/*
 * Builds and measures rotations, with angles in degrees. The two FromToRotation functions share
 * one scheme: settle the parallel cases first, then turn by the arc cosine of the dot product
 * about an axis taken from the cross product.
 */
#include "gizmo/geometry/helpers/quaternion_ex.h"

#include <cmath>

#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv::QuaternionEx {

void RotatePoints(const Quaternion& quat, std::vector<Vector3>& points, const Vector3& pivot) {
  // The pivot is subtracted before the turn and added back after it, so a point on the pivot stays
  // put.
  for (auto& p : points) p = pivot + quat * (p - pivot);
}

float Length(const Quaternion& q) { return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w); }

Quaternion Normalize(const Quaternion& q) {
  float len = Length(q);
  if (len < 1e-5f) return q;
  return Quat::Make(q.x / len, q.y / len, q.z / len, q.w / len);
}

Quaternion FromToRotation3D(const Vector3& from, const Vector3& to, const Vector3& perp180) {
  Vector3 f = Vector3Ex::Normalize(from), t = Vector3Ex::Normalize(to);
  float c = glm::dot(f, t);
  if (Vector3Ex::IsSameDir(c)) return Quat::Identity();
  // Opposite directions have a zero cross product and so no axis of their own, which is why the
  // caller supplies one.
  if (Vector3Ex::IsOppositeDir(c)) return Quat::AngleAxis(180.0f, perp180);
  float angle = std::acos(std::clamp(c, -1.0f, 1.0f)) * kKitRad2Deg;
  return Quat::AngleAxis(angle, Vector3Ex::Normalize(glm::cross(f, t)));
}

Quaternion FromToRotation2D(const Vector2& from, const Vector2& to) {
  Vector2 f = Vector2Ex::Normalize(from), t = Vector2Ex::Normalize(to);
  float c = glm::dot(f, t);
  if (Vector3Ex::IsSameDir(c)) return Quat::Identity();
  if (Vector3Ex::IsOppositeDir(c)) return Quat::AngleAxis(180.0f, Vector3(0, 0, 1));
  float angle = std::acos(std::clamp(c, -1.0f, 1.0f)) * kKitRad2Deg;
  // The sign gives the turning sense: (1, 0) to (0, 1) gives 1 and 90 degrees about +Z, the
  // reverse gives -1 and the turn is about -Z.
  float cross = f.x * t.y - f.y * t.x;
  if (cross == 0.0f) return Quat::Identity();  // a zero direction
  return Quat::AngleAxis(angle, cross > 0.0f ? Vector3(0, 0, 1) : Vector3(0, 0, -1));
}

float ConvertTo2DRotation(const Quaternion& quat) {
  Quaternion q = Normalize(quat);
  float w = std::clamp(q.w, -1.0f, 1.0f);
  float angle = 2.0f * std::acos(w) * kKitRad2Deg;  // [0, 360]
  // This is the sine of half the angle, the length of (x, y, z) in a unit quaternion, so dividing
  // by it gives a unit axis. For z = -0.7071, w = 0.7071 the axis is (0, 0, -1) and the result
  // about -90.
  float s = std::sqrt(std::max(0.0f, 1.0f - w * w));
  // Near zero there is no usable axis; X stands in, and its zero dot product with Z leaves the
  // angle unnegated.
  Vector3 axis = s < 1e-6f ? Vector3(1, 0, 0) : Vector3(q.x, q.y, q.z) / s;
  return glm::dot(axis, Vector3(0, 0, 1)) < 0.0f ? -angle : angle;
}

}  // namespace tv::QuaternionEx
