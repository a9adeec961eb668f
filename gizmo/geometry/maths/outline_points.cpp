#include "gizmo/geometry/maths/outline_points.h"

#include <algorithm>
#include <cmath>

#include "gizmo/geometry/maths/arc_math.h"
#include "gizmo/geometry/maths/plane_2d.h"
#include "gizmo/geometry/helpers/plane_ex.h"
#include "gizmo/geometry/maths/plane_math.h"
#include "gizmo/geometry/helpers/vector_ex.h"
#include "platform/render/camera.h"

namespace tv::PrimitiveFactory {

namespace {
Vector2 Turn2D(const Vector2& v, float degrees) {
  float a = degrees * kDeg2Rad;
  float c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Left-hand normal of an edge: outward for clockwise points in a y-up frame.
Vector2 EdgeNormal(const Vector2& a, const Vector2& b) { return Vector2Ex::GetNormal(b - a); }

bool HasEnoughPoints(size_t count, bool isClosed) { return count >= (isClosed ? 4u : 3u); }
}  // namespace

int PolyBorderDirToSign(PolyBorderDirection borderDirection) {
  return borderDirection == PolyBorderDirection::Inward ? -1 : 1;
}

std::vector<Vector2> Generate2DCircleBorderPointsCW(const Vector2& circleCenter, float circleRadius, int numPoints) {
  int n = std::max(4, numPoints);
  std::vector<Vector2> pts;
  pts.reserve(n);
  for (int i = 0; i < n; ++i) {
    float a = i * 360.0f / (n - 1) * kDeg2Rad;
    pts.push_back(circleCenter + Vector2(std::sin(a), std::cos(a)) * circleRadius);
  }
  return pts;
}

std::vector<Vector3> Generate3DCircleBorderPoints(const Vector3& circleCenter, float circleRadius,
                                                  const Vector3& circleRight, const Vector3& circleUp,
                                                  int numPoints) {
  int n = std::max(4, numPoints);
  std::vector<Vector3> pts;
  pts.reserve(n);
  for (int i = 0; i < n; ++i) {
    float a = i * 360.0f / (n - 1) * kDeg2Rad;
    pts.push_back(circleCenter + circleRight * (std::sin(a) * circleRadius) + circleUp * (std::cos(a) * circleRadius));
  }
  return pts;
}

std::vector<Vector3> GenerateSphereBorderPoints(const Camera& camera, const Vector3& sphereCenter, float sphereRadius,
                                                int numPoints) {
  if (numPoints <= 2) return {};
  const Transform* t = camera.GetTransform();
  Vector3 camPos = t ? t->Position() : Vector3(0.0f);
  Vector3 camRight = t ? t->Right() : Vector3(1, 0, 0);
  Vector3 camUp = t ? t->Up() : Vector3(0, 1, 0);
  Vector3 camLook = t ? t->Forward() : Vector3(0, 0, 1);
  std::vector<Vector3> pts = Generate3DCircleBorderPoints(sphereCenter, sphereRadius, camRight, camUp, numPoints);
  size_t count = std::min(pts.size(), static_cast<size_t>(numPoints));
  for (size_t i = 0; i < count; ++i) {
    Vector3 n = Vector3Ex::Normalize(pts[i] - sphereCenter);
    Vector3 v = camera.Orthographic() ? camLook : Vector3Ex::Normalize(pts[i] - camPos);
    float h = glm::dot(n, v);
    if (std::fabs(h) > 1e-5f) {
      Vector3 axis = Vector3Ex::Normalize(glm::cross(v, n));
      float a = (90.0f - std::acos(std::clamp(h, -1.0f, 1.0f)) * kRad2Deg) * kDeg2Rad;
      // Turned about an axis perpendicular to n.
      n = Vector3Ex::Normalize(n * std::cos(a) + glm::cross(axis, n) * std::sin(a));
      pts[i] = sphereCenter + n * sphereRadius;
    }
    if (glm::dot(camLook, pts[i] - camPos) < 0.0f) return {};
  }
  return pts;
}

std::vector<Vector2> Generate2DArcBorderPoints(const Vector2& arcOrigin, const Vector2& arcStartPoint,
                                               float degreesFromStart, bool forceShortestArc, int numPoints) {
  if (numPoints < 2) return {};
  float a = std::fmod(degreesFromStart, 360.0f);
  float r = glm::length(arcStartPoint - arcOrigin);
  Vector2 dir = Vector2Ex::Normalize(arcStartPoint - arcOrigin);
  if (forceShortestArc) a = ArcMath::ConvertToSh2DArcAngle(arcOrigin, arcStartPoint, a);
  std::vector<Vector2> pts;
  pts.reserve(numPoints);
  for (int i = 0; i < numPoints; ++i)
    pts.push_back(arcOrigin + Vector2Ex::Normalize(Turn2D(dir, a * i / (numPoints - 1))) * r);
  return pts;
}

std::vector<Vector3> Generate3DArcBorderPoints(const Vector3& arcOrigin, const Vector3& arcStartPoint,
                                               const Plane& arcPlane, float degreesFromStart, bool forceShortestArc,
                                               int numPoints) {
  if (numPoints < 2) return {};
  Vector3 origin = PlaneEx::ProjectPoint(arcPlane, arcOrigin);
  Vector3 start = PlaneEx::ProjectPoint(arcPlane, arcStartPoint);
  float a = std::fmod(degreesFromStart, 360.0f);
  float r = glm::length(start - origin);
  Vector3 dir = Vector3Ex::Normalize(start - origin);
  if (forceShortestArc) a = ArcMath::ConvertToSh3DArcAngle(origin, start, arcPlane.normal, a);
  std::vector<Vector3> pts;
  pts.reserve(numPoints);
  for (int i = 0; i < numPoints; ++i) {
    Vector3 d = Quat::AngleAxis(a * i / (numPoints - 1), arcPlane.normal) * dir;
    pts.push_back(origin + Vector3Ex::Normalize(d) * r);
  }
  return pts;
}

std::vector<Vector2> Generate2DPolyBorderPointsCW(const std::vector<Vector2>& cwPolyPoints,
                                                  PolyBorderDirection borderDirection, float borderThickness,
                                                  bool isClosed) {
  const auto& p = cwPolyPoints;
  size_t count = p.size();
  if (!HasEnoughPoints(count, isClosed)) return {};
  float s = borderThickness * PolyBorderDirToSign(borderDirection);
  std::vector<Vector2> out;
  out.reserve(count);

  Vector2 m0 = EdgeNormal(p[0], p[1]);
  if (isClosed) {
    const Vector2& a = p[count - 2];
    const Vector2& b = p[count - 1];
    Vector2 rayOrigin = a + EdgeNormal(a, b) * s;
    Vector2 rayDir = Vector2Ex::Normalize(b - a);
    float t;
    if (PlaneMath::Raycast2D(rayOrigin, rayDir, m0, p[0] + m0 * s, t))
      out.push_back(rayOrigin + rayDir * t);
    else
      out.push_back(p[0]);
  } else {
    out.push_back(p[0] + m0 * s);
  }

  // Mitre of each inner corner p(i+1): from the last outline point along
  // edge i to the offset line of edge i+1. A corner whose ray misses is
  // dropped, and the next ray starts from the last point kept.
  for (size_t i = 0; i + 2 < count; ++i) {
    Vector2 rayOrigin = out.back();
    Vector2 rayDir = Vector2Ex::Normalize(p[i + 1] - p[i]);
    Vector2 mNext = EdgeNormal(p[i + 1], p[i + 2]);
    float t;
    if (PlaneMath::Raycast2D(rayOrigin, rayDir, mNext, p[i + 2] + mNext * s, t)) out.push_back(rayOrigin + rayDir * t);
  }

  if (isClosed)
    out.push_back(out.front());
  else
    out.push_back(p[count - 1] + EdgeNormal(p[count - 2], p[count - 1]) * s);
  return out;
}

std::vector<Vector2> Generate2DPolyBorderQuadsCW(const std::vector<Vector2>& cwPolyPoints,
                                                 const std::vector<Vector2>& cwBorderPts,
                                                 PolyBorderDirection borderDirection, bool isClosed) {
  const auto& p = cwPolyPoints;
  const auto& b = cwBorderPts;
  if (p.size() != b.size() || !HasEnoughPoints(p.size(), isClosed)) return {};
  std::vector<Vector2> out;
  out.reserve((p.size() - 1) * 4);
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    if (borderDirection == PolyBorderDirection::Outward)
      out.insert(out.end(), {p[i], b[i], b[i + 1], p[i + 1]});
    else
      out.insert(out.end(), {p[i], p[i + 1], b[i + 1], b[i]});
  }
  return out;
}

std::vector<Vector2> ProjectArcPointsOnPoly2DBorder(const Vector2& arcOrigin, const std::vector<Vector2>& arcPoints,
                                                    const std::vector<Vector2>& clockwisePolyPoints) {
  const auto& p = clockwisePolyPoints;
  if (arcPoints.size() < 2 || p.size() < 3) return {};
  std::vector<Vector2> out;
  out.reserve(arcPoints.size());
  size_t n = p.size();
  for (const Vector2& q : arcPoints) {
    Vector2 toQ = q - arcOrigin;
    float len = glm::length(toQ);
    Vector2 dir = len > 1e-5f ? toQ / len : Vector2(0.0f);
    for (size_t i = 1; i <= n; ++i) {
      const Vector2& a = p[i - 1];
      const Vector2& b = p[i % n];
      Plane2D line(EdgeNormal(a, b), a);
      float t;
      if (!line.Raycast(arcOrigin, dir, t)) continue;
      Vector2 hit = arcOrigin + dir * t;
      Vector2 e = Vector2Ex::Normalize(b - a);
      float along = glm::dot(hit - a, e);
      if (along >= 0.0f && along <= glm::length(b - a)) {
        out.push_back(hit);
        break;
      }
    }
  }
  return out;
}

}  // namespace tv::PrimitiveFactory
