/*
 * Intersects rays with spheres by solving a quadratic and tests points by squared distance,
 * growing the radius by the tolerance in both. The ray casts share SolveRay and differ in which
 * roots they report; the extent points use the plain radius.
 */
#include "gizmo/geometry/maths/sphere_math.h"

#include "gizmo/geometry/helpers/math_ex.h"

namespace tv::SphereMath {

namespace {
// Puts origin + t * direction into the sphere equation. Origin (0, 0, -5), direction (0, 0, 1) and
// radius 2 around zero give coefficients 1, -10 and 21, so roots 3 and 7. The direction need not
// be unit length, but t is then in multiples of it.
bool SolveRay(const Ray& ray, const Vector3& center, float radius, const SphereEpsilon& epsilon, float& r0,
              float& r1) {
  float R = radius + epsilon.RadiusEps();
  Vector3 oc = ray.origin - center;
  return MathEx::SolveQuadratic(glm::dot(ray.direction, ray.direction), 2.0f * glm::dot(oc, ray.direction),
                                glm::dot(oc, oc) - R * R, r0, r1);
}
}  // namespace

bool Raycast(const Ray& ray, float& t, const Vector3& sphereCenter, float sphereRadius,
             const SphereEpsilon& epsilon) {
  t = 0.0f;
  float r0, r1;
  if (!SolveRay(ray, sphereCenter, sphereRadius, epsilon, r0, r1)) return false;
  return MathEx::FirstNonNegativeRoot(r0, r1, t);
}

bool Raycast(const Ray& ray, const Vector3& sphereCenter, float sphereRadius, const SphereEpsilon& epsilon) {
  float t;
  return Raycast(ray, t, sphereCenter, sphereRadius, epsilon);
}

bool Raycast(const Ray& ray, float& t0, float& t1, const Vector3& sphereCenter, float sphereRadius,
             const SphereEpsilon& epsilon) {
  t0 = t1 = 0.0f;
  float r0, r1;
  if (!SolveRay(ray, sphereCenter, sphereRadius, epsilon, r0, r1)) return false;
  // Both roots negative means the sphere lies wholly behind the origin; the outputs keep their
  // zeros.
  if (r0 < 0.0f && r1 < 0.0f) return false;
  // Relies on r0 being the smaller root. A negative r0 here means the ray starts inside: from the
  // centre with radius 2 the roots are -2 and 2, and both outputs become 2.
  t0 = r0 < 0.0f ? r1 : r0;
  t1 = r1;
  return true;
}

bool ContainsPoint(const Vector3& point, const Vector3& sphereCenter, float sphereRadius,
                   const SphereEpsilon& epsilon) {
  float R = sphereRadius + epsilon.RadiusEps();
  Vector3 d = point - sphereCenter;
  // Comparing squares saves the square root; points on the surface count as inside.
  return glm::dot(d, d) <= R * R;
}

std::vector<Vector3> CalcRightUpExtents(const Vector3& sphereCenter, float sphereRadius, const Vector3& right,
                                        const Vector3& up) {
  // The points go around the sphere a quarter turn at a time, and lie on its surface only if the
  // axes are unit length.
  return {sphereCenter - right * sphereRadius, sphereCenter + up * sphereRadius, sphereCenter + right * sphereRadius,
          sphereCenter - up * sphereRadius};
}

}  // namespace tv::SphereMath
