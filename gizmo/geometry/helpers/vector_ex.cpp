/*
 * Measures distances, angles and alignment between points and directions. The segment distance and
 * the nearest-point search are templates written once, which the 2D and 3D functions call. The
 * alignment functions compare plain dot products and leave it to the caller to pass unit vectors,
 * whereas SignedAngle normalises its two directions itself.
 */
#include "gizmo/geometry/helpers/vector_ex.h"

#include <cmath>
#include <limits>

namespace tv {

namespace {
template <typename V>
float DistanceToSegment(const V& p, const V& p0, const V& p1) {
  V seg = p1 - p0;
  float len = glm::length(seg);
  // A segment too short to have a direction gets u = 0, so t is 0 and the result is the distance
  // to p0.
  V u = len > kNormalizeEps ? seg / len : V(0.0f);
  float t = glm::dot(p - p0, u);
  if (t < 0.0f) return glm::length(p - p0);
  // Past an end the distance is to that end: for a segment from (0, 0) to (4, 0) and the point (6,
  // 0), t is 6 and the result 2.
  if (t > len) return glm::length(p - p1);
  return glm::length(p - (p0 + u * t));
}

template <typename V>
int ClosestIndex(const std::vector<V>& points, const V& pt) {
  int best = -1;
  float bestSq = std::numeric_limits<float>::max();
  for (size_t i = 0; i < points.size(); ++i) {
    V d = points[i] - pt;
    float sq = glm::dot(d, d);
    // The first point is taken whatever its distance, so a list with points never gives -1.
    if (best < 0 || sq < bestSq) {
      best = static_cast<int>(i);
      bestSq = sq;
    }
  }
  return best;
}
}  // namespace

namespace Vector2Ex {
float GetDistanceToSegment(const Vector2& point, const Vector2& point0, const Vector2& point1) {
  return DistanceToSegment(point, point0, point1);
}
int GetPointClosestToPoint(const std::vector<Vector2>& points, const Vector2& pt) { return ClosestIndex(points, pt); }
}  // namespace Vector2Ex

namespace Vector3Ex {

void OffsetPoints(std::vector<Vector3>& points, const Vector3& offset) {
  for (auto& p : points) p += offset;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  Vector3 f = Normalize(from), t = Normalize(to);
  float c = glm::dot(f, t);
  if (IsSameDir(c)) return 0.0f;
  if (IsOppositeDir(c)) return 180.0f;
  float angle = std::acos(std::clamp(c, -1.0f, 1.0f)) * kKitRad2Deg;
  Vector3 k = Normalize(glm::cross(from, to));
  // From +X to +Y the cross product is +Z: the angle is 90 for the axis +Z and -90 for -Z.
  return glm::dot(axis, k) < 0.0f ? -angle : angle;
}

bool IsAligned(const Vector3& vector, const Vector3& other, bool checkSameDirection) {
  float d = glm::dot(vector, other);
  if (checkSameDirection) return d > 0.0f && std::fabs(d - 1.0f) < kDirEps;
  return std::fabs(std::fabs(d) - 1.0f) < kDirEps;
}

// With the flag, vectors at a right angle to dir or pointing away are skipped, so the result can
// be -1 even for a filled list. For dir +X and the vectors (-1, 0, 0) and (0.6, 0.8, 0) the result
// is 1 with the flag and 0 without. Ties go to the first; lengths are not evened out, so a longer
// vector scores higher.
int GetMostAligned(const std::vector<Vector3>& vectors, const Vector3& dir, bool checkSameDirection) {
  int best = -1;
  float bestDot = 0.0f;
  for (size_t i = 0; i < vectors.size(); ++i) {
    float d = glm::dot(vectors[i], dir);
    if (checkSameDirection) {
      if (d > 0.0f && (best < 0 || d > bestDot)) {
        best = static_cast<int>(i);
        bestDot = d;
      }
    } else {
      d = std::fabs(d);
      if (best < 0 || d > bestDot) {
        best = static_cast<int>(i);
        bestDot = d;
      }
    }
  }
  return best;
}

float GetDistanceToSegment(const Vector3& point, const Vector3& point0, const Vector3& point1) {
  return DistanceToSegment(point, point0, point1);
}

Vector3 ProjectOnSegment(const Vector3& point, const Vector3& point0, const Vector3& point1) {
  // If the ends coincide, u is zero and the result is point0.
  Vector3 u = Normalize(point1 - point0);
  return point0 + u * glm::dot(point - point0, u);
}

int GetPointClosestToPoint(const std::vector<Vector3>& points, const Vector3& pt) { return ClosestIndex(points, pt); }

Vector3 GetPointCloudCenter(const std::vector<Vector3>& points) {
  if (points.empty()) return Vector3(0.0f);
  Vector3 mn = points[0], mx = points[0];
  for (const auto& p : points) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  // This is the middle of the extent, not the mean: x values 0, 0 and 6 give 3, not 2.
  return (mn + mx) * 0.5f;
}

}  // namespace Vector3Ex
}  // namespace tv
