#pragma once
// A line in 2D: points p with dot(normal, p) - distance == 0. The normal is
// kept normalised (zero when given a vector of length 1e-5 or less).
#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv {

class Plane2D {
public:
  Plane2D() = default;
  Plane2D(const Vector2& normal, float distance) : _normal(Vector2Ex::Normalize(normal)), _distance(distance) {}
  Plane2D(const Vector2& normal, const Vector2& pointOnPlane)
      : _normal(Vector2Ex::Normalize(normal)), _distance(glm::dot(_normal, pointOnPlane)) {}

  const Vector2& Normal() const { return _normal; }
  void SetNormal(const Vector2& normal) { _normal = Vector2Ex::Normalize(normal); }
  float Distance() const { return _distance; }
  void SetDistance(float distance) { _distance = distance; }
  float GetDistanceToPoint(const Vector2& point) const { return glm::dot(_normal, point) - _distance; }

  // t is set to 0 first; false for a ray parallel to the line (|dot| < 1e-5).
  // Otherwise t is stored and the result is t >= 0.
  bool Raycast(const Vector2& rayOrigin, const Vector2& rayDir, float& t) const {
    t = 0.0f;
    float d = glm::dot(rayDir, _normal);
    if (std::fabs(d) < 1e-5f) return false;
    t = -GetDistanceToPoint(rayOrigin) / d;
    return t >= 0.0f;
  }

private:
  Vector2 _normal{0, 1};
  float _distance = 0.0f;
};

}  // namespace tv
