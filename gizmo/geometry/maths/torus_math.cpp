/*
 * Bounds tori and casts rays at them, with the cast done on a ring of rectangular cross-section.
 * Both public casts widen the radii by their tolerances and hand over to RaycastRing, which builds
 * the ring from CylinderMath tests: the outer cylinder gives the entry point and the inner one the
 * wall of the hole. The boxes and extent points use the radii as given, with no tolerance added.
 */
#include "gizmo/geometry/maths/torus_math.h"

#include <algorithm>

#include "gizmo/geometry/maths/cylinder_math.h"
#include "gizmo/geometry/helpers/plane_ex.h"

namespace tv::TorusMath {

namespace {
// The ring between radii core - H and core + H, V above and below the ring
// plane.
bool RaycastRing(const Ray& ray, float& t, const Vector3& center, float core, float H, float V,
                 const Quaternion& rotation) {
  t = 0.0f;
  Vector3 up = rotation * Vector3(0, 1, 0);
  // With core 5 and H 1 the ring runs from radius 4 to 6. Once H reaches core, inner is 0 or less,
  // so onRing holds for any hit and the ring acts as a solid disc.
  float outer = core + H, inner = core - H;
  Vector3 bottom = center - up * V, top = center + up * V;

  float tOuter;
  if (!CylinderMath::Raycast(ray, tOuter, bottom, top, outer)) return false;
  Vector3 P = ray.GetPoint(tOuter);
  Plane ringPlane(up, center);
  bool onRing = glm::length(PlaneEx::ProjectPoint(ringPlane, P) - center) >= inner;

  bool found = onRing;
  float best = tOuter;
  // While nothing is found, best holds a point over the hole, so the first candidate replaces it
  // even when it is farther away.
  auto keep = [&](float d) {
    if (!found || d < best) best = d;
    found = true;
  };
  if (inner > 0.0f) {
    float s;
    // Entered the hole through a cap: the ray goes on to the inner wall.
    if (!onRing && CylinderMath::RaycastNoCaps(Ray(P, ray.direction), s, bottom, top, inner)) keep(tOuter + s);
    // From inside the ring's bounds the inner wall can come first.
    if (CylinderMath::ContainsPoint(ray.origin, bottom, top, outer) &&
        CylinderMath::RaycastNoCaps(ray, s, bottom, top, inner))
      keep(s);
  }
  if (!found) return false;
  t = best;
  return true;
}
}  // namespace

AABB CalcCylModelAABB(float coreRadius, float hrzRadius, float vertRadius) {
  float r = 2.0f * (coreRadius + hrzRadius);
  return AABB(Vector3(0.0f), Vector3(r, 2.0f * vertRadius, r));
}

AABB CalcCylAABB(const Vector3& center, float coreRadius, float hrzRadius, float vertRadius,
                 const Quaternion& rotation) {
  AABB box = CalcCylModelAABB(coreRadius, hrzRadius, vertRadius);
  box.Transform(Mat4::TRS(center, rotation, Vector3(1.0f)));
  return box;
}

std::vector<Vector3> Calc3DHrzExtentPoints(const Vector3& center, float coreRadius, float radius,
                                           const Quaternion& rotation) {
  Vector3 right = rotation * Vector3(1, 0, 0), look = rotation * Vector3(0, 0, 1);
  float R = coreRadius + radius;
  return {center - right * R, center + look * R, center + right * R, center - look * R};
}

bool Raycast(const Ray& ray, float& t, const Vector3& center, float coreRadius, float tubeRadius,
             const Quaternion& rotation, const TorusEpsilon& epsilon) {
  // Using T for both half-sizes makes the cross-section a square of side 2T around the tube.
  float T = tubeRadius + epsilon.TubeRadiusEps();
  return RaycastRing(ray, t, center, coreRadius, T, T, rotation);
}

bool RaycastCylindrical(const Ray& ray, float& t, const Vector3& center, float coreRadius, float hrzRadius,
                        float vertRadius, const Quaternion& rotation, const TorusEpsilon& epsilon) {
  return RaycastRing(ray, t, center, coreRadius, hrzRadius + epsilon.CylHrzRadius(),
                     vertRadius + epsilon.CylVertRadius(), rotation);
}

}  // namespace tv::TorusMath
