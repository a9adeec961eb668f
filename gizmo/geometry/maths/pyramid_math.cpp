/*
 * Computes base corners, ray hits and containment for a rectangular pyramid. The two queries move
 * their input into the local frame, where the base lies at y = 0 and LocalSides supplies the four
 * sloping faces. The ray cast intersects the plane of each face and keeps a hit when it falls
 * within the face's outline, while the point test needs only the signed distances to the same
 * planes.
 */
#include "gizmo/geometry/maths/pyramid_math.h"

#include <algorithm>

#include "gizmo/geometry/maths/box_math.h"
#include "gizmo/geometry/maths/quad_math.h"
#include "gizmo/geometry/maths/triangle_math.h"
#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv::PyramidMath {

namespace {
// Side faces as (tip, a, b), wound so that each plane's normal points out:
// front (-Z), left (-X), back (+Z), right (+X).
struct Sides {
  Vector3 tip;
  // Base edge of each side face; the order of its two ends decides which way the plane's normal
  // points.
  Vector3 edges[4][2];
};

// A 4 by 2 base with height 3 has the front edge (2, 0, -1) to (-2, 0, -1) and the tip (0, 3, 0).
// The cross product of the edges from the tip is (0, 4, -12), which points up and to the front, so
// outward.
Sides LocalSides(float baseWidth, float baseDepth, float height) {
  float w = baseWidth * 0.5f, d = baseDepth * 0.5f;
  Vector3 fr(w, 0, -d), fl(-w, 0, -d), bl(-w, 0, d), br(w, 0, d);
  return {Vector3(0, height, 0), {{fr, fl}, {fl, bl}, {bl, br}, {br, fr}}};
}
}  // namespace

std::vector<Vector3> CalcBaseCornerPoints(const Vector3& baseCenter, float baseWidth, float baseDepth,
                                          const Quaternion& rotation) {
  Vector3 right = rotation * Vector3(1, 0, 0), look = rotation * Vector3(0, 0, 1);
  float w = baseWidth * 0.5f, d = baseDepth * 0.5f;
  return {baseCenter + right * w + look * d, baseCenter + right * w - look * d, baseCenter - right * w - look * d,
          baseCenter - right * w + look * d};
}

bool Raycast(const Ray& ray, float& t, const Vector3& baseCenter, float baseWidth, float baseDepth, float height,
             const Quaternion& rotation) {
  t = 0.0f;
  Quaternion inv = glm::inverse(rotation);
  Ray local;
  local.origin = inv * (ray.origin - baseCenter);
  // Normalised so that the local distances compared below are lengths, which the rotation leaves
  // equal to world lengths.
  local.direction = Vector3Ex::Normalize(inv * ray.direction);

  if (!BoxMath::Raycast(local, Vector3(0, height * 0.5f, 0), Vector3(baseWidth, height, baseDepth), Quat::Identity()))
    return false;

  bool found = false;
  float best = 0.0f;
  // Keeps the smallest distance so far. The flag is needed because 0 is a valid distance and
  // cannot mark "no hit yet".
  auto keep = [&](float d) {
    if (!found || d < best) best = d;
    found = true;
  };
  float d;
  Plane base(Vector3(0, 1, 0), Vector3(0.0f));
  // The base is a quad lying in XZ, so local Z serves as its up axis. The on-plane check is off
  // because the point was just computed on that plane.
  if (base.Raycast(local, d) && QuadMath::Contains3DPoint(local.GetPoint(d), false, Vector3(0.0f), baseWidth,
                                                          baseDepth, Vector3(1, 0, 0), Vector3(0, 0, 1)))
    keep(d);

  Sides s = LocalSides(baseWidth, baseDepth, height);
  for (const auto& e : s.edges) {
    Plane plane(s.tip, e[0], e[1]);
    if (plane.Raycast(local, d) && TriangleMath::Contains3DPoint(local.GetPoint(d), false, s.tip, e[0], e[1]))
      keep(d);
  }
  if (!found) return false;
  t = best;
  return true;
}

bool ContainsPoint(const Vector3& point, const Vector3& baseCenter, float baseWidth, float baseDepth, float height,
                   const Quaternion& rotation, const PyramidEpsilon& epsilon) {
  Vector3 lp = glm::inverse(rotation) * (point - baseCenter);
  if (Plane(Vector3(0, -1, 0), Vector3(0.0f)).GetDistanceToPoint(lp) > epsilon.PtContainEps()) return false;
  Sides s = LocalSides(baseWidth, baseDepth, height);
  // The solid is the intersection of the half-spaces behind its faces, so one plane exceeded by
  // more than the tolerance is enough to reject.
  for (const auto& e : s.edges)
    if (Plane(s.tip, e[0], e[1]).GetDistanceToPoint(lp) > epsilon.PtContainEps()) return false;
  return true;
}

}  // namespace tv::PyramidMath
