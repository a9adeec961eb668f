#include "gizmo/geometry/maths/polygon_math.h"

#include <cmath>

#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv::PolygonMath {

namespace {
template <typename V>
bool HasEnoughPoints(const std::vector<V>& points, bool isClosed) {
  return points.size() >= (isClosed ? 4u : 3u);
}

// Calls fn(a, b) for each edge; stops and returns true as soon as fn does.
template <typename V, typename Fn>
bool AnyEdge(const std::vector<V>& points, bool isClosed, Fn fn) {
  size_t n = points.size();
  if (n == 0) return false;
  size_t edges = isClosed ? n - 1 : n;
  for (size_t i = 0; i < edges; ++i)
    if (fn(points[i], points[(i + 1) % n])) return true;
  return false;
}

bool Inside2D(const Vector2& point, const std::vector<Vector2>& points, bool isClosed, float areaEps) {
  return !AnyEdge(points, isClosed, [&](const Vector2& a, const Vector2& b) {
    Vector2 d = b - a;
    Vector2 m = Vector2Ex::Normalize(Vector2(-d.y, d.x));
    return glm::dot(point - a, m) > areaEps;
  });
}

// Twice the signed area in a y-up frame: positive for counter-clockwise.
float SignedArea2(const std::vector<Vector2>& pts) {
  float s = 0.0f;
  for (size_t i = 0; i + 1 < pts.size(); ++i) s += pts[i].x * pts[i + 1].y - pts[i + 1].x * pts[i].y;
  return s;
}
}  // namespace

bool Raycast(const Ray& ray, float& t, const std::vector<Vector3>& cwPolyPoints, bool isClosed,
             const Vector3& polyNormal, const PolygonEpsilon& epsilon) {
  t = 0.0f;
  if (!HasEnoughPoints(cwPolyPoints, isClosed)) return false;
  Plane plane(polyNormal, cwPolyPoints[0]);
  float enter;
  if (!plane.Raycast(ray, enter)) return false;
  if (!Contains3DPoint(ray.GetPoint(enter), false, cwPolyPoints, isClosed, polyNormal, epsilon)) return false;
  t = enter;
  return true;
}

bool Contains3DPoint(const Vector3& point, bool checkOnPlane, const std::vector<Vector3>& cwPolyPoints,
                     bool isClosed, const Vector3& polyNormal, const PolygonEpsilon& epsilon) {
  if (!HasEnoughPoints(cwPolyPoints, isClosed)) return false;
  Vector3 n = Vector3Ex::Normalize(polyNormal);
  if (n == Vector3(0.0f)) return false;
  if (checkOnPlane && std::fabs(glm::dot(point - cwPolyPoints[0], n)) > epsilon.ExtrudeEps()) return false;
  return !AnyEdge(cwPolyPoints, isClosed, [&](const Vector3& a, const Vector3& b) {
    Vector3 m = Vector3Ex::Normalize(glm::cross(b - a, n));
    return glm::dot(point - a, m) > epsilon.AreaEps();
  });
}

bool Contains2DPoint(const Vector2& point, const std::vector<Vector2>& polyPoints, bool isClosed,
                     const PolygonEpsilon& epsilon) {
  if (polyPoints.size() < 3) return false;
  return Inside2D(point, polyPoints, isClosed, epsilon.AreaEps());
}

bool Is3DPointOnBorder(const Vector3& point, bool checkOnPlane, const std::vector<Vector3>& cwPolyPoints,
                       bool isClosed, const Vector3& polyNormal, const PolygonEpsilon& epsilon) {
  if (!HasEnoughPoints(cwPolyPoints, isClosed)) return false;
  Plane plane(polyNormal, cwPolyPoints[0]);
  Vector3 p = point;
  if (checkOnPlane) {
    if (std::fabs(plane.GetDistanceToPoint(point)) > epsilon.ExtrudeEps()) return false;
  } else {
    p = plane.ClosestPointOnPlane(point);
  }
  return AnyEdge(cwPolyPoints, isClosed, [&](const Vector3& a, const Vector3& b) {
    return Vector3Ex::GetDistanceToSegment(p, a, b) <= epsilon.WireEps();
  });
}

bool Is2DPointOnBorder(const Vector2& point, const std::vector<Vector2>& polyPoints, bool isClosed,
                       const PolygonEpsilon& epsilon) {
  if (!HasEnoughPoints(polyPoints, isClosed)) return false;
  return AnyEdge(polyPoints, isClosed, [&](const Vector2& a, const Vector2& b) {
    return Vector2Ex::GetDistanceToSegment(point, a, b) <= epsilon.WireEps();
  });
}

bool Is2DPointOnThickBorder(const Vector2& point, const std::vector<Vector2>& polyPoints,
                            const std::vector<Vector2>& thickBorderPoints, bool isClosed,
                            const PolygonEpsilon& epsilon) {
  if (!HasEnoughPoints(polyPoints, isClosed) || thickBorderPoints.size() != polyPoints.size()) return false;
  float eps = std::fabs(epsilon.ThickWireEps());
  std::vector<Vector2> quad;
  quad.reserve(5);
  for (size_t i = 0; i + 1 < polyPoints.size(); ++i) {
    quad.clear();
    quad.push_back(polyPoints[i]);
    quad.push_back(thickBorderPoints[i]);
    quad.push_back(thickBorderPoints[i + 1]);
    quad.push_back(polyPoints[i + 1]);
    quad.push_back(polyPoints[i]);
    // A border on the inner side winds the quad the other way; the area test
    // needs it clockwise.
    if (SignedArea2(quad) > 0.0f) {
      quad[1] = polyPoints[i + 1];
      quad[2] = thickBorderPoints[i + 1];
      quad[3] = thickBorderPoints[i];
    }
    if (Inside2D(point, quad, true, eps)) return true;
  }
  return false;
}

}  // namespace tv::PolygonMath
