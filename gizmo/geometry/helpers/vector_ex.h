#pragma once
// Helpers over 2D, 3D and 4D vectors. Every direction in the kit is
// normalised by Normalize below. The camera conversions (ConvertDirTo2D,
// ConvertDirTo3D) are in camera_ex.h.
#include <vector>

#include "gizmo/geometry/helpers/math_ex.h"
#include "platform/math.h"

namespace tv {

namespace Vector2Ex {

// Divided by its length when that exceeds 1e-5, else the zero vector.
inline Vector2 Normalize(const Vector2& v) {
  float len = glm::length(v);
  return len > kNormalizeEps ? v / len : Vector2(0.0f);
}
inline Vector2 FromValue(float v) { return {v, v}; }
inline Vector2 Abs(const Vector2& v) { return glm::abs(v); }
inline float AbsDot(const Vector2& v1, const Vector2& v2) { return std::fabs(glm::dot(v1, v2)); }
inline Vector3 ToVector3(const Vector2& v, float z) { return {v.x, v.y, z}; }
// (-y, x) normalised; zero for a vector of length 1e-5 or less.
inline Vector2 GetNormal(const Vector2& v) { return Normalize(Vector2(-v.y, v.x)); }
float GetDistanceToSegment(const Vector2& point, const Vector2& point0, const Vector2& point1);
// Index of the nearest point (the first of equal ones); -1 for no points.
int GetPointClosestToPoint(const std::vector<Vector2>& points, const Vector2& pt);

}  // namespace Vector2Ex

namespace Vector3Ex {

inline Vector3 Normalize(const Vector3& v) {
  float len = glm::length(v);
  return len > kNormalizeEps ? v / len : Vector3(0.0f);
}
// True when the unit vectors a and b point the same way (1 - dot < 1e-5).
inline bool IsSameDir(float dot) { return 1.0f - dot < kDirEps; }
// True when they point opposite ways (dot + 1 < 1e-5).
inline bool IsOppositeDir(float dot) { return dot + 1.0f < kDirEps; }

inline Vector3 FromValue(float v) { return {v, v, v}; }
inline Vector3 Abs(const Vector3& v) { return glm::abs(v); }
// Per component 1 when it is 0 or more, else -1.
inline Vector3 GetSignVector(const Vector3& v) {
  return {v.x >= 0 ? 1.0f : -1.0f, v.y >= 0 ? 1.0f : -1.0f, v.z >= 0 ? 1.0f : -1.0f};
}
inline float GetMaxAbsComp(const Vector3& v) {
  return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z)));
}
inline float Dot(const Vector3& v1, const Vector3& v2) { return glm::dot(v1, v2); }
inline float AbsDot(const Vector3& v1, const Vector3& v2) { return std::fabs(glm::dot(v1, v2)); }
// Component-wise reciprocal; a zero component gives 0 (so a zero scale
// inverts to zero instead of infinity).
inline Vector3 GetInverse(const Vector3& v) {
  return {v.x != 0 ? 1.0f / v.x : 0.0f, v.y != 0 ? 1.0f / v.y : 0.0f, v.z != 0 ? 1.0f / v.z : 0.0f};
}
void OffsetPoints(std::vector<Vector3>& points, const Vector3& offset);
// Degrees from `from` to `to`, negative when the turn opposes `axis`; 0 for
// the same direction and 180 (never -180) for opposite directions.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
// Unit vectors along one line (with the flag: pointing the same way).
bool IsAligned(const Vector3& vector, const Vector3& other, bool checkSameDirection);
inline bool PointsSameDir(const Vector3& vector, const Vector3& other) { return glm::dot(vector, other) > 0; }
// Index of the vector most aligned with `dir` (see the .cpp); -1 when none.
int GetMostAligned(const std::vector<Vector3>& vectors, const Vector3& dir, bool checkSameDirection);
float GetDistanceToSegment(const Vector3& point, const Vector3& point0, const Vector3& point1);
// Foot of the perpendicular on the segment's line (not clamped).
Vector3 ProjectOnSegment(const Vector3& point, const Vector3& point0, const Vector3& point1);
int GetPointClosestToPoint(const std::vector<Vector3>& points, const Vector3& pt);
// Centre of the points' axis-aligned box; zero for no points.
Vector3 GetPointCloudCenter(const std::vector<Vector3>& points);

}  // namespace Vector3Ex

// Either size, for code written once for screen and world vectors.
namespace VectorEx {
inline Vector2 Normalize(const Vector2& v) { return Vector2Ex::Normalize(v); }
inline Vector3 Normalize(const Vector3& v) { return Vector3Ex::Normalize(v); }
}  // namespace VectorEx

namespace Vector4Ex {
inline Vector4 FromVector3(const Vector3& v, float w) { return {v.x, v.y, v.z, w}; }
}  // namespace Vector4Ex

}  // namespace tv
