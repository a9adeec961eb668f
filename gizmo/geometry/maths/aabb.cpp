/*
 * Computes and grows axis-aligned boxes, keeping them as centre and size. Code that moves a face
 * or adds points converts to opposite corners, adjusts those, and goes back through SetMinMax.
 * Containment, corners and transforms are delegated to BoxMath with an identity rotation where one
 * is needed, and projected points come from CameraEx using the same corner list.
 */
#include "gizmo/geometry/maths/aabb.h"

#include "gizmo/geometry/maths/box_math.h"
#include "gizmo/geometry/helpers/camera_ex.h"

namespace tv {

AABB::AABB(const std::vector<Vector3>& points) {
  if (points.empty()) return;
  Vector3 mn = points[0], mx = points[0];
  for (const auto& p : points) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  SetMinMax(mn, mx);
  _isValid = true;
}

AABB::AABB(const std::vector<Vector2>& points) {
  if (points.empty()) return;
  Vector2 mn = points[0], mx = points[0];
  for (const auto& p : points) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  SetMinMax(Vector3(mn, 0.0f), Vector3(mx, 0.0f));
  _isValid = true;
}

// Example on one axis: with the box spanning 0 to 4, a new minimum of 6 is cut to 4, so the box
// collapses to size 0 at 4 and never turns inside out.
void AABB::SetMin(const Vector3& min) {
  if (!_isValid) return;
  Vector3 mx = Max();
  SetMinMax(glm::min(min, mx), mx);
}

void AABB::SetMax(const Vector3& max) {
  if (!_isValid) return;
  Vector3 mn = Min();
  SetMinMax(mn, glm::max(max, mn));
}

void AABB::Encapsulate(const Vector3& point) {
  _isValid = true;
  SetMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

// An empty list leaves the box, and its validity, unchanged.
void AABB::Encapsulate(const std::vector<Vector3>& points) {
  for (const auto& p : points) Encapsulate(p);
}

void AABB::Encapsulate(const AABB& other) {
  _isValid = true;
  SetMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

// The validity flag is left alone, so an invalid box stays invalid.
void AABB::Transform(const Matrix4x4& matrix) {
  Vector3 c, s;
  BoxMath::TransformBox(_center, _size, matrix, c, s);
  _center = c;
  _size = s;
}

bool AABB::ContainsPoint(const Vector3& point) const {
  return BoxMath::ContainsPoint(point, _center, _size, Quat::Identity());
}

std::vector<Vector3> AABB::GetCornerPoints() const {
  return BoxMath::CalcBoxCornerPoints(_center, _size, Quat::Identity());
}

std::vector<Vector3> AABB::GetCenterAndCornerPoints() const {
  auto pts = GetCornerPoints();
  pts.push_back(_center);
  return pts;
}

std::vector<Vector2> AABB::GetScreenCornerPoints(const Camera& camera) const {
  return CameraEx::ConvertWorldToScreenPoints(camera, GetCornerPoints());
}

std::vector<Vector2> AABB::GetScreenCenterAndCornerPoints(const Camera& camera) const {
  return CameraEx::ConvertWorldToScreenPoints(camera, GetCenterAndCornerPoints());
}

Rect AABB::GetScreenRectangle(const Camera& camera) const {
  std::vector<Vector2> pts = GetScreenCornerPoints(camera);
  // Seeding from the first corner relies on the corner list never being empty.
  Vector2 mn = pts[0], mx = pts[0];
  for (const Vector2& p : pts) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  return Rect::MinMax(mn.x, mn.y, mx.x, mx.y);
}

}  // namespace tv
