#include "gizmo/geometry/maths/sphere.h"

namespace tv {

Sphere::Sphere(const std::vector<Vector3>& points) {
  if (points.empty()) return;
  AABB box(points);
  _center = box.Center();
  _radius = glm::length(box.Size()) * 0.5f;
}

std::vector<Vector3> Sphere::GetRightUpExtents(const Vector3& right, const Vector3& up) const {
  return {_center - right * _radius, _center + up * _radius, _center + right * _radius, _center - up * _radius};
}

void Sphere::Encapsulate(const Sphere& other) {
  Vector3 diff = other._center - _center;
  float dist = glm::length(diff);
  if (dist + other._radius <= _radius) return;  // this holds the other
  if (dist + _radius <= other._radius) {        // the other holds this
    *this = other;
    return;
  }
  // Neither holds the other, so the centres differ: span the two far points.
  Vector3 d = diff / dist;
  float newRadius = (dist + _radius + other._radius) * 0.5f;
  Vector3 far = other._center + d * other._radius;
  _center = far - d * newRadius;
  _radius = newRadius;
}

}  // namespace tv
