/*
 * Produces new rays from a given one, by an inverse matrix or about a point, leaving the input as
 * it was.
 */
#include "gizmo/geometry/helpers/ray_ex.h"

#include "gizmo/geometry/helpers/matrix_ex.h"
#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv::RayEx {

std::optional<Ray> InverseTransform(const Ray& ray, const Matrix4x4& transformMatrix) {
  auto inv = Matrix4x4Ex::GetInverse(transformMatrix);
  if (!inv) return std::nullopt;
  Ray out;
  out.origin = Mat4::MultiplyPoint(*inv, ray.origin);
  // Scale in the matrix changes the direction's length, so distances along the result are in model
  // units, not world units.
  out.direction = Vector3Ex::Normalize(Mat4::MultiplyVector(*inv, ray.direction));
  return out;
}

Ray Mirror(const Ray& ray, const Vector3& mirrorPoint) {
  Ray out;
  // With a unit direction: origin (0, 0, 0), direction (0, 0, 1) and point (0, 0, 5) give origin
  // (0, 0, 10), looking back.
  out.origin = mirrorPoint + ray.direction * glm::length(ray.origin - mirrorPoint);
  out.direction = -ray.direction;
  return out;
}

}  // namespace tv::RayEx
