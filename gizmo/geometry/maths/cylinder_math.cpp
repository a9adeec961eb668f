#include "gizmo/geometry/maths/cylinder_math.h"

#include <algorithm>

#include "gizmo/geometry/helpers/math_ex.h"
#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv::CylinderMath {

namespace {
// The cylinder grown by its tolerance.
struct Grown {
  Vector3 axis, bottom, top;
  float R, length;  // radius, distance from bottom to top along the axis
};

Grown Grow(const Vector3& p0, const Vector3& p1, float radius, float height, const CylinderEpsilon& eps) {
  Grown g;
  g.axis = Vector3Ex::Normalize(p1 - p0);
  g.bottom = p0 - g.axis * eps.VertEps();
  g.top = p1 + g.axis * eps.VertEps();
  g.R = radius + eps.RadiusEps();
  g.length = height + 2.0f * eps.VertEps();
  return g;
}

// Roots of the infinite side wall; false when the ray misses it or runs
// parallel to the axis.
bool SideRoots(const Ray& ray, const Grown& g, float& r0, float& r1) {
  Vector3 c1 = glm::cross(ray.direction, g.axis);
  Vector3 c2 = glm::cross(ray.origin - g.bottom, g.axis);
  return MathEx::SolveQuadratic(glm::dot(c1, c1), 2.0f * glm::dot(c1, c2), glm::dot(c2, c2) - g.R * g.R, r0, r1);
}

bool InRange(const Ray& ray, const Grown& g, float t) {
  float h = glm::dot(g.axis, ray.GetPoint(t) - g.bottom);
  return h >= 0.0f && h <= g.length;
}

bool CapHit(const Ray& ray, const Grown& g, const Vector3& capCenter, float& t) {
  Plane plane(g.axis, capCenter);
  if (!plane.Raycast(ray, t)) return false;
  Vector3 d = ray.GetPoint(t) - capCenter;
  return glm::dot(d, d) <= g.R * g.R;
}
}  // namespace

std::vector<Vector3> CalcExtentPoints(const Vector3& center, float radius, const Quaternion& rotation) {
  Vector3 right = rotation * Vector3(1, 0, 0), look = rotation * Vector3(0, 0, 1);
  return {center + right * radius, center - look * radius, center - right * radius, center + look * radius};
}

bool Raycast(const Ray& ray, float& t, const Vector3& cylAxisPt0, const Vector3& cylAxisPt1, float cylRadius,
             float cylHeight, const CylinderEpsilon& epsilon) {
  t = 0.0f;
  if (cylHeight + 2.0f * epsilon.VertEps() < 1e-6f) return false;
  Grown g = Grow(cylAxisPt0, cylAxisPt1, cylRadius, cylHeight, epsilon);

  float tBottom = 0.0f, tTop = 0.0f;
  bool bottomHit = CapHit(ray, g, g.bottom, tBottom);
  bool topHit = CapHit(ray, g, g.top, tTop);

  float r0, r1;
  if (!SideRoots(ray, g, r0, r1)) return false;

  // Nearest real crossing: a side root between the caps or a cap hit. A ray
  // that starts inside the infinite cylinder beyond a cap enters through the
  // cap before it reaches the far wall.
  bool found = false;
  float best = 0.0f;
  auto consider = [&](bool ok, float v) {
    if (ok && (!found || v < best)) {
      best = v;
      found = true;
    }
  };
  consider(r0 >= 0.0f && InRange(ray, g, r0), r0);
  consider(r1 >= 0.0f && InRange(ray, g, r1), r1);
  consider(bottomHit, tBottom);
  consider(topHit, tTop);
  if (!found) return false;
  t = best;
  return true;
}

bool Raycast(const Ray& ray, float& t, const Vector3& cylAxisPt0, const Vector3& cylAxisPt1, float cylRadius,
             const CylinderEpsilon& epsilon) {
  return Raycast(ray, t, cylAxisPt0, cylAxisPt1, cylRadius, glm::length(cylAxisPt1 - cylAxisPt0), epsilon);
}

bool RaycastNoCaps(const Ray& ray, float& t, const Vector3& cylAxisPt0, const Vector3& cylAxisPt1, float cylRadius,
                   float cylHeight, const CylinderEpsilon& epsilon) {
  t = 0.0f;
  if (cylHeight + 2.0f * epsilon.VertEps() < 1e-6f) return false;
  Grown g = Grow(cylAxisPt0, cylAxisPt1, cylRadius, cylHeight, epsilon);
  float r0, r1;
  if (!SideRoots(ray, g, r0, r1)) return false;
  float root;
  if (!MathEx::FirstNonNegativeRoot(r0, r1, root)) return false;
  if (!InRange(ray, g, root)) return false;
  t = root;
  return true;
}

bool RaycastNoCaps(const Ray& ray, float& t, const Vector3& cylAxisPt0, const Vector3& cylAxisPt1, float cylRadius,
                   const CylinderEpsilon& epsilon) {
  return RaycastNoCaps(ray, t, cylAxisPt0, cylAxisPt1, cylRadius, glm::length(cylAxisPt1 - cylAxisPt0), epsilon);
}

bool ContainsPoint(const Vector3& point, const Vector3& cylAxisPt0, const Vector3& cylAxisPt1, float cylRadius,
                   float cylHeight, const CylinderEpsilon& epsilon) {
  Vector3 axis = Vector3Ex::Normalize(cylAxisPt1 - cylAxisPt0);
  float h = glm::dot(point - cylAxisPt0, axis);
  if (h < -epsilon.VertEps() || h > cylHeight + epsilon.VertEps()) return false;
  return glm::length(point - (cylAxisPt0 + axis * h)) <= cylRadius + epsilon.RadiusEps();
}

bool ContainsPoint(const Vector3& point, const Vector3& cylAxisPt0, const Vector3& cylAxisPt1, float cylRadius,
                   const CylinderEpsilon& epsilon) {
  return ContainsPoint(point, cylAxisPt0, cylAxisPt1, cylRadius, glm::length(cylAxisPt1 - cylAxisPt0), epsilon);
}

}  // namespace tv::CylinderMath
