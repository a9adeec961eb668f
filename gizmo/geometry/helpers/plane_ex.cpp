/*
 * Projects lists of points onto a plane and picks single points by their signed distance to it.
 * Each search is one pass that returns an index into the caller's list, so the index holds only
 * while that list keeps its order. The strict front and behind searches both skip points at
 * distance exactly 0.
 */
#include "gizmo/geometry/helpers/plane_ex.h"

#include <limits>

namespace tv::PlaneEx {

std::vector<Vector3> ProjectAllPoints(const Plane& plane, const std::vector<Vector3>& points) {
  std::vector<Vector3> out;
  out.reserve(points.size());
  for (const auto& p : points) out.push_back(ProjectPoint(plane, p));
  return out;
}

int GetFurthestPtInFront(const Plane& plane, const std::vector<Vector3>& points) {
  int best = -1;
  float bestDist = 0.0f;
  for (size_t i = 0; i < points.size(); ++i) {
    float d = plane.GetDistanceToPoint(points[i]);
    if (d > 0.0f && (best < 0 || d > bestDist)) {
      best = static_cast<int>(i);
      bestDist = d;
    }
  }
  return best;
}

int GetClosestPtInFront(const Plane& plane, const std::vector<Vector3>& points) {
  int best = -1;
  float bestDist = 0.0f;
  for (size_t i = 0; i < points.size(); ++i) {
    float d = plane.GetDistanceToPoint(points[i]);
    // The best < 0 test admits the first candidate; bestDist starts at 0, and no positive distance
    // is below that.
    if (d > 0.0f && (best < 0 || d < bestDist)) {
      best = static_cast<int>(i);
      bestDist = d;
    }
  }
  return best;
}

int GetClosestPtInFrontOrOnPlane(const Plane& plane, const std::vector<Vector3>& points) {
  int result = -1;
  float best = std::numeric_limits<float>::max();
  for (size_t i = 0; i < points.size(); ++i) {
    float d = plane.GetDistanceToPoint(points[i]);
    // Distances 0.5, 0.00005, 0.3 pick index 1: the near-zero point replaces 0.5, and 0.3 is then
    // not below the stored distance.
    if (std::fabs(d) < 1e-4f || (d >= 0.0f && d < best)) {
      result = static_cast<int>(i);
      best = d;
    }
  }
  return result;
}

int GetFurthestPtBehind(const Plane& plane, const std::vector<Vector3>& points) {
  int best = -1;
  float bestDist = 0.0f;
  for (size_t i = 0; i < points.size(); ++i) {
    float d = plane.GetDistanceToPoint(points[i]);
    // Furthest behind means most negative: distances -1, -3, 2 pick index 1.
    if (d < 0.0f && (best < 0 || d < bestDist)) {
      best = static_cast<int>(i);
      bestDist = d;
    }
  }
  return best;
}

}  // namespace tv::PlaneEx
