/*
 * Computes corners, containment, border tests and ray casts for rectangles given by a centre, full
 * sizes and two axes. The angle overloads in 2D derive the axes and forward to the axis overloads,
 * so both forms share one test. Both 3D casts first intersect the quad's plane and check the hit
 * point, against the area or against the edges. When that fails they fall back to a thin box,
 * which catches rays running almost along the plane. Corner lists keep one order around the
 * outline, and the edge tests depend on it.
 */
#include "gizmo/geometry/maths/quad_math.h"

#include <cmath>
#include <type_traits>

#include "gizmo/geometry/maths/box_math.h"
#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv::QuadMath {

namespace {
// The axes must be neither parallel nor zero, or the cross product vanishes and there is no
// normal.
Vector3 QuadNormal(const Vector3& right, const Vector3& up) { return Vector3Ex::Normalize(glm::cross(right, up)); }

// Look axis the normal, up axis the quad's up (so right is the quad's right).
Quaternion SlabRotation(const Vector3& right, const Vector3& up) { return Quat::LookRotation(QuadNormal(right, up), up); }

// Fallback for nearly edge-on rays, where the plane hit may lie far outside the quad or not exist.
// Without an extrude tolerance the box would have no thickness, so the cast is skipped.
bool SlabRaycast(const Ray& ray, float& t, const Vector3& center, float width, float height, const Vector3& right,
                 const Vector3& up, const QuadEpsilon& eps) {
  if (eps.ExtrudeEps() == 0.0f) return false;
  // The dot product is the sine of the angle between ray and plane only if the ray direction is a
  // unit vector; the threshold 0.09 is then about 5.2 degrees.
  if (std::fabs(glm::dot(ray.direction, QuadNormal(right, up))) >= ExtrudeEpsThreshold::Get()) return false;
  // The width and height tolerances are totals, half on each side, while the extrude tolerance
  // applies in full to each side of the plane, hence the factor 2.
  Vector3 size(width + eps.WidthEps(), height + eps.HeightEps(), 2.0f * eps.ExtrudeEps());
  return BoxMath::Raycast(ray, t, center, size, SlabRotation(right, up));
}

bool PlaneHit(const Ray& ray, const Vector3& center, const Vector3& normal, float& t) {
  Plane plane(normal, center);
  return plane.Raycast(ray, t);
}

// Needs at least four corners, listed around the outline. Serves 2D and 3D points, picking the
// matching distance helper at compile time.
template <typename V>
bool NearEdges(const V& point, const std::vector<V>& corners, float wireEps) {
  for (size_t i = 0; i < 4; ++i) {
    const V& a = corners[i];
    // The modulo closes the outline: for i = 3 the edge runs from corner 3 back to corner 0.
    const V& b = corners[(i + 1) % 4];
    float d;
    if constexpr (std::is_same_v<V, Vector2>)
      d = Vector2Ex::GetDistanceToSegment(point, a, b);
    else
      d = Vector3Ex::GetDistanceToSegment(point, a, b);
    if (d <= wireEps) return true;
  }
  return false;
}
}  // namespace

// The up axis is the right axis turned a further quarter turn, so 90 degrees gives right (0, 1)
// and up (-1, 0), up to rounding.
void Calc2DQuadRightUp(float degreeRotation, Vector2& right, Vector2& up) {
  float a = degreeRotation * kDeg2Rad;
  float c = std::cos(a), s = std::sin(a);
  right = Vector2(c, s);
  up = Vector2(-s, c);
}

std::vector<Vector2> Calc2DQuadCornerPoints(const Vector2& quadCenter, const Vector2& quadSize, float degreeRotation) {
  Vector2 right, up;
  Calc2DQuadRightUp(degreeRotation, right, up);
  return Calc2DQuadCornerPoints(quadCenter, quadSize, right, up);
}

std::vector<Vector2> Calc2DQuadCornerPoints(const Vector2& quadCenter, const Vector2& quadSize,
                                            const Vector2& quadRight, const Vector2& quadUp) {
  // Half-extent vectors along each axis. Size (4, 2) at the origin with unrotated axes gives (-2,
  // 1), (2, 1), (2, -1), (-2, -1).
  Vector2 R = quadRight * (quadSize.x * 0.5f), U = quadUp * (quadSize.y * 0.5f);
  return {quadCenter - R + U, quadCenter + R + U, quadCenter + R - U, quadCenter - R - U};
}

// Takes the axes from the rotation's local X and Y; its local Z is the quad's normal.
std::vector<Vector3> Calc3DQuadCornerPoints(const Vector3& quadCenter, const Vector2& quadSize,
                                            const Quaternion& quadRotation) {
  Vector3 R = quadRotation * Vector3(1, 0, 0) * (quadSize.x * 0.5f);
  Vector3 U = quadRotation * Vector3(0, 1, 0) * (quadSize.y * 0.5f);
  return {quadCenter - R + U, quadCenter + R + U, quadCenter + R - U, quadCenter - R - U};
}

// Uses the same half-extent vectors as Calc3DQuadCornerPoints, so a corner equals the list entry
// at its enum value; keep the two in step.
Vector3 Calc3DQuadCorner(const Vector3& quadCenter, const Vector2& quadSize, const Quaternion& quadRotation,
                         QuadCorner quadCorner) {
  Vector3 R = quadRotation * Vector3(1, 0, 0) * (quadSize.x * 0.5f);
  Vector3 U = quadRotation * Vector3(0, 1, 0) * (quadSize.y * 0.5f);
  switch (quadCorner) {
    case QuadCorner::TopLeft: return quadCenter - R + U;
    case QuadCorner::TopRight: return quadCenter + R + U;
    case QuadCorner::BottomRight: return quadCenter + R - U;
    default: return quadCenter - R - U;
  }
}

// Has the same dimensions as the box in SlabRaycast. With the default tolerance it is flat, with
// depth 0.
OBB Calc3DQuadOBB(const Vector3& quadCenter, const Vector2& quadSize, const Quaternion& quadRotation,
                  const QuadEpsilon& epsilon) {
  return OBB(quadCenter,
             Vector3(quadSize.x + epsilon.WidthEps(), quadSize.y + epsilon.HeightEps(), 2.0f * epsilon.ExtrudeEps()),
             quadRotation);
}

bool Raycast(const Ray& ray, float& t, const Vector3& quadCenter, float quadWidth, float quadHeight,
             const Vector3& quadRight, const Vector3& quadUp, const QuadEpsilon& epsilon) {
  t = 0.0f;
  float enter;
  // The hit point is on the plane up to rounding, so the on-plane check is off; with an extrude
  // tolerance of 0 rounding alone could reject it.
  if (PlaneHit(ray, quadCenter, QuadNormal(quadRight, quadUp), enter) &&
      Contains3DPoint(ray.GetPoint(enter), false, quadCenter, quadWidth, quadHeight, quadRight, quadUp, epsilon)) {
    t = enter;
    return true;
  }
  if (SlabRaycast(ray, t, quadCenter, quadWidth, quadHeight, quadRight, quadUp, epsilon)) return true;
  // Restores the promised 0 on a miss, whatever the box cast left in t.
  t = 0.0f;
  return false;
}

bool RaycastWire(const Ray& ray, float& t, const Vector3& quadCenter, float quadWidth, float quadHeight,
                 const Vector3& quadRight, const Vector3& quadUp, const QuadEpsilon& epsilon) {
  t = 0.0f;
  float enter;
  if (PlaneHit(ray, quadCenter, QuadNormal(quadRight, quadUp), enter)) {
    // The corner function takes a rotation, so the two axes are first turned into one. The corners
    // use the plain size: width and height tolerances do not move the wire.
    auto corners =
        Calc3DQuadCornerPoints(quadCenter, Vector2(quadWidth, quadHeight), SlabRotation(quadRight, quadUp));
    if (NearEdges(ray.GetPoint(enter), corners, epsilon.WireEps())) {
      t = enter;
      return true;
    }
  }
  // Edge-on the box stands for the whole quad, so a hit here need not be close to an edge.
  if (SlabRaycast(ray, t, quadCenter, quadWidth, quadHeight, quadRight, quadUp, epsilon)) return true;
  t = 0.0f;
  return false;
}

bool Contains3DPoint(const Vector3& point, bool checkOnPlane, const Vector3& quadCenter, float quadWidth,
                     float quadHeight, const Vector3& quadRight, const Vector3& quadUp, const QuadEpsilon& epsilon) {
  Vector3 d = point - quadCenter;
  if (checkOnPlane && std::fabs(glm::dot(d, QuadNormal(quadRight, quadUp))) > epsilon.ExtrudeEps()) return false;
  // Projects the offset on each axis and compares it with half the grown size; the axes must be
  // unit length for this to be a distance. Width 4 with WidthEps 0.5 accepts up to 2.25 from the
  // centre, limit included.
  return std::fabs(glm::dot(d, quadRight)) <= (quadWidth + epsilon.WidthEps()) * 0.5f &&
         std::fabs(glm::dot(d, quadUp)) <= (quadHeight + epsilon.HeightEps()) * 0.5f;
}

bool Contains2DPoint(const Vector2& point, const Vector2& quadCenter, float quadWidth, float quadHeight,
                     float degreeRotation, const QuadEpsilon& epsilon) {
  Vector2 right, up;
  Calc2DQuadRightUp(degreeRotation, right, up);
  return Contains2DPoint(point, quadCenter, quadWidth, quadHeight, right, up, epsilon);
}

bool Contains2DPoint(const Vector2& point, const Vector2& quadCenter, float quadWidth, float quadHeight,
                     const Vector2& quadRight, const Vector2& quadUp, const QuadEpsilon& epsilon) {
  // The 2D form of the same projection test, with no plane to check.
  Vector2 d = point - quadCenter;
  return std::fabs(glm::dot(d, quadRight)) <= (quadWidth + epsilon.WidthEps()) * 0.5f &&
         std::fabs(glm::dot(d, quadUp)) <= (quadHeight + epsilon.HeightEps()) * 0.5f;
}

bool Is2DPointOnBorder(const Vector2& point, const Vector2& quadCenter, float quadWidth, float quadHeight,
                       float degreeRotation, const QuadEpsilon& epsilon) {
  Vector2 right, up;
  Calc2DQuadRightUp(degreeRotation, right, up);
  return Is2DPointOnBorder(point, quadCenter, quadWidth, quadHeight, right, up, epsilon);
}

bool Is2DPointOnBorder(const Vector2& point, const Vector2& quadCenter, float quadWidth, float quadHeight,
                       const Vector2& quadRight, const Vector2& quadUp, const QuadEpsilon& epsilon) {
  // Distance is measured to the edges themselves, so points just inside and just outside both
  // count, and the width and height tolerances play no part.
  auto corners = Calc2DQuadCornerPoints(quadCenter, Vector2(quadWidth, quadHeight), quadRight, quadUp);
  return NearEdges(point, corners, std::fabs(epsilon.WireEps()));
}

}  // namespace tv::QuadMath
