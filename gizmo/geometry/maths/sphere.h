#pragma once
// Bounding sphere passed by value; the radius is never negative.
#include <vector>

#include "gizmo/geometry/maths/aabb.h"
#include "platform/math.h"

namespace tv {

class Sphere {
public:
  Sphere() = default;
  Sphere(const Vector3& center, float radius) : _center(center) { SetRadius(radius); }
  // Centre of the box, radius half its diagonal.
  explicit Sphere(const AABB& box) : _center(box.Center()), _radius(glm::length(box.Extents())) {}
  // Around the points' axis-aligned box; centre zero and radius 0 for no points.
  explicit Sphere(const std::vector<Vector3>& points);

  const Vector3& Center() const { return _center; }
  void SetCenter(const Vector3& c) { _center = c; }
  float Radius() const { return _radius; }
  // 0 for values of 0 or less.
  void SetRadius(float r) { _radius = r > 0.0f ? r : 0.0f; }

  // The surface counts as inside.
  bool ContainsPoint(const Vector3& point) const {
    Vector3 d = point - _center;
    return glm::dot(d, d) <= _radius * _radius;
  }
  // centre - right r, centre + up r, centre + right r, centre - up r.
  std::vector<Vector3> GetRightUpExtents(const Vector3& right, const Vector3& up) const;
  // The smallest sphere holding both spheres.
  void Encapsulate(const Sphere& other);

private:
  Vector3 _center{0.0f};
  float _radius = 0.0f;
};

}  // namespace tv
