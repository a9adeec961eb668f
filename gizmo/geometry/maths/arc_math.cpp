/*
 * Tests rays and points against circular arcs given by an origin, a start point, a plane normal
 * and a signed sweep in degrees, and builds the boxes that enclose them. Sh functions work with a
 * sweep of at most 180 degrees either way, to which ConvertToSh3DArcAngle reduces larger ones; Lg
 * functions handle larger sweeps, mostly by excluding the complementary wedge. The raycasts share
 * PlanarRaycast, which intersects the arc's plane, asks a point test about the hit, and for
 * grazing rays falls back to a box. The 2D versions lift their input to z = 0 and reuse the 3D
 * tests.
 */
#include "gizmo/geometry/maths/arc_math.h"

#include <cmath>

#include "gizmo/geometry/maths/box_math.h"
#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv::ArcMath {

namespace {
// Plane normal for the 2D versions, whose points all lie at z = 0.
const Vector3 kZ(0, 0, 1);

// Rotates an offset, not a position: callers subtract the arc origin first and add it back
// afterwards.
Vector3 Turn(const Vector3& v, float degrees, const Vector3& axis) { return Quat::AngleAxis(degrees, axis) * v; }

// True when the start point gives no radius direction or the normal gives no plane; a zero vector
// from Normalize is the sign of either.
bool IsDegenerate(const Vector3& origin, const Vector3& start, const Vector3& normal) {
  return Vector3Ex::Normalize(start - origin) == Vector3(0.0f) || Vector3Ex::Normalize(normal) == Vector3(0.0f);
}

// 0 counts as positive.
bool SameSign(float a, float b) { return (a >= 0.0f) == (b >= 0.0f); }

float DistToPlane(const Vector3& point, const Vector3& origin, const Vector3& normal) {
  return std::fabs(Plane(normal, origin).GetDistanceToPoint(point));
}

// Accepts points within eps of the two straight edges that join the origin to the arc's ends. The
// distance is to a segment, so the tolerance also rounds off the ends.
bool NearRadialEdges(const Vector3& point, const Vector3& origin, const Vector3& startPoint, const Vector3& endPoint,
                     float eps) {
  return Vector3Ex::GetDistanceToSegment(point, origin, startPoint) <= eps ||
         Vector3Ex::GetDistanceToSegment(point, origin, endPoint) <= eps;
}

// The shared planar pattern on the arc's plane with a box slab.
template <typename InPlane, typename SlabBox>
bool PlanarRaycast(const Ray& ray, float& t, const Vector3& origin, const Vector3& start, const Vector3& normal,
                   const ArcEpsilon& eps, InPlane inPlane, SlabBox slabBox) {
  // t is 0 on each path that returns false, so a caller never sees a leftover distance.
  t = 0.0f;
  if (IsDegenerate(origin, start, normal)) return false;
  // Unit length matters for the grazing test below, which compares a dot product with a fixed
  // threshold.
  Vector3 n = Vector3Ex::Normalize(normal);
  Plane plane(n, origin);
  float enter;
  if (plane.Raycast(ray, enter) && inPlane(ray.GetPoint(enter))) {
    t = enter;
    return true;
  }
  // A ray almost parallel to the plane may miss it or cross it far from the arc, so a slab of
  // thickness twice ExtrudeEps stands in. With ExtrudeEps 0 the slab would have no thickness and
  // is skipped. It is a box, so this hit is coarser than the in-plane test, and it is built only
  // when needed.
  if (eps.ExtrudeEps() != 0.0f && std::fabs(glm::dot(ray.direction, n)) < ExtrudeEpsThreshold::Get()) {
    OBB box = slabBox();
    if (BoxMath::Raycast(ray, t, box.Center(), box.Size(), box.Rotation())) return true;
  }
  // Discards whatever the box test may have written to t.
  t = 0.0f;
  return false;
}
}  // namespace

// Gives the equivalent sweep within 180 degrees, reaching the same end direction, the other way
// round if necessary. Examples: 90 stays 90, 450 becomes 90, 270 becomes -90 and -200 becomes 160.
float ConvertToSh3DArcAngle(const Vector3& arcOrigin, const Vector3& arcStartPoint, const Vector3& arcPlaneNormal,
                            float degreesFromStart) {
  // fmod keeps the sign of the input, so the result lies strictly between -360 and 360.
  float a = std::fmod(degreesFromStart, 360.0f);
  if (std::fabs(a) <= 180.0f) return a;
  // Without a usable radius or normal there is nothing to rotate, so the complement is found by
  // arithmetic alone: 270 - 360 = -90.
  if (IsDegenerate(arcOrigin, arcStartPoint, arcPlaneNormal)) return a > 0.0f ? a - 360.0f : a + 360.0f;
  Vector3 from = arcStartPoint - arcOrigin;
  // Turning the start direction by the full sweep and measuring the signed angle back to it yields
  // the shorter way round.
  Vector3 to = Vector3Ex::Normalize(Turn(from, a, arcPlaneNormal));
  return Vector3Ex::SignedAngle(from, to, arcPlaneNormal);
}

float ConvertToSh2DArcAngle(const Vector2& arcOrigin, const Vector2& arcStartPoint, float degreesFromStart) {
  return ConvertToSh3DArcAngle(Vector3(arcOrigin, 0.0f), Vector3(arcStartPoint, 0.0f), kZ, degreesFromStart);
}

// The box's z axis follows the arc's bisector, y follows the plane normal and x runs along the
// chord. It reaches from the origin to the middle of the arc. Example with radius 2, sweep 90 and
// zero epsilons: depth 2, width 2 * 2 * sin(45) = 2.83, centre 1 unit along the bisector.
OBB CalcSh3DArcOBB(const Vector3& arcOrigin, const Vector3& arcStartPoint, const Vector3& arcPlaneNormal,
                   float degreesFromStart, const ArcEpsilon& epsilon) {
  float a = ConvertToSh3DArcAngle(arcOrigin, arcStartPoint, arcPlaneNormal, degreesFromStart);
  Vector3 from = arcStartPoint - arcOrigin;
  Vector3 mid = Turn(from, a * 0.5f, arcPlaneNormal);
  Vector3 end = Turn(from, a, arcPlaneNormal);
  Quaternion rotation = Quat::LookRotation(Vector3Ex::Normalize(mid), arcPlaneNormal);
  Vector3 right = rotation * Vector3(1, 0, 0);
  float r = glm::length(mid);
  // Start and end lie on opposite sides of the bisector, so their absolute offsets along x add up
  // to the chord length. AreaEps pads both sides, hence the factor 2.
  Vector3 size(2.0f * epsilon.AreaEps() + std::fabs(glm::dot(end, right)) + std::fabs(glm::dot(from, right)),
               2.0f * epsilon.ExtrudeEps(), 2.0f * epsilon.AreaEps() + r);
  return OBB(arcOrigin + mid * 0.5f, size, rotation);
}

OBB CalcLg3DArcOBB(const Vector3& arcOrigin, const Vector3& arcStartPoint, const Vector3& arcPlaneNormal,
                   float degreesFromStart, const ArcEpsilon& epsilon) {
  if (std::fabs(degreesFromStart) <= 180.0f)
    return CalcSh3DArcOBB(arcOrigin, arcStartPoint, arcPlaneNormal, degreesFromStart, epsilon);
  // For a sweep between 180 and 360 the chord's midpoint M lies on the gap side of the origin, so
  // dir points into the gap, away from the middle of the arc.
  Vector3 endPoint = arcOrigin + Turn(arcStartPoint - arcOrigin, degreesFromStart, arcPlaneNormal);
  Vector3 M = (arcStartPoint + endPoint) * 0.5f;
  Vector3 u = M - arcOrigin;
  Vector3 dir = Vector3Ex::Normalize(u);
  // A sweep of an odd multiple of 180 degrees: the chord runs through the
  // origin and the arc is a half disc.
  if (dir == Vector3(0.0f)) return CalcSh3DArcOBB(arcOrigin, arcStartPoint, arcPlaneNormal, degreesFromStart, epsilon);
  float v = glm::length(u);
  float r = glm::length(arcOrigin - arcStartPoint);
  Quaternion rotation = Quat::LookRotation(dir, arcPlaneNormal);
  // More than half a circle spans the full diameter in width. The depth is r behind the origin
  // plus v out to the chord: radius 2 and sweep 270 give v = 1.41 and a depth of 3.41.
  Vector3 size(2.0f * (r + epsilon.AreaEps()), 2.0f * epsilon.ExtrudeEps(), 2.0f * epsilon.AreaEps() + r + v);
  // Starts at the padded chord side and steps back half the depth, which leaves the same AreaEps
  // margin beyond the far side of the arc.
  Vector3 center = M + dir * epsilon.AreaEps() - dir * (size.z * 0.5f);
  return OBB(center, size, rotation);
}

bool RaycastShArc(const Ray& ray, float& t, const Vector3& arcOrigin, const Vector3& arcStartPoint,
                  const Vector3& arcPlaneNormal, float degreesFromStart, const ArcEpsilon& epsilon) {
  // ShArcContains3DPoint does not reduce the sweep itself, so it must be done here first. The box
  // function reduces it again, which leaves a value within 180 unchanged.
  float a = ConvertToSh3DArcAngle(arcOrigin, arcStartPoint, arcPlaneNormal, degreesFromStart);
  return PlanarRaycast(
      ray, t, arcOrigin, arcStartPoint, arcPlaneNormal, epsilon,
      [&](const Vector3& p) { return ShArcContains3DPoint(p, false, arcOrigin, arcStartPoint, arcPlaneNormal, a, epsilon); },
      [&] { return CalcSh3DArcOBB(arcOrigin, arcStartPoint, arcPlaneNormal, a, epsilon); });
}

// The sweep is passed on as given, since LgArcContains3DPoint reduces it itself. The hit point
// comes from the plane, so the plane distance check is switched off.
bool RaycastLgArc(const Ray& ray, float& t, const Vector3& arcOrigin, const Vector3& arcStartPoint,
                  const Vector3& arcPlaneNormal, float degreesFromStart, const ArcEpsilon& epsilon) {
  return PlanarRaycast(
      ray, t, arcOrigin, arcStartPoint, arcPlaneNormal, epsilon,
      [&](const Vector3& p) {
        return LgArcContains3DPoint(p, false, arcOrigin, arcStartPoint, arcPlaneNormal, degreesFromStart, epsilon);
      },
      [&] { return CalcLg3DArcOBB(arcOrigin, arcStartPoint, arcPlaneNormal, degreesFromStart, epsilon); });
}

// Same flow as RaycastShArc with the outline test in place of the area test. Grazing rays are
// still tested against the box of the whole arc.
bool RaycastShArcWire(const Ray& ray, float& t, const Vector3& arcOrigin, const Vector3& arcStartPoint,
                      const Vector3& arcPlaneNormal, float degreesFromStart, const ArcEpsilon& epsilon) {
  float a = ConvertToSh3DArcAngle(arcOrigin, arcStartPoint, arcPlaneNormal, degreesFromStart);
  return PlanarRaycast(
      ray, t, arcOrigin, arcStartPoint, arcPlaneNormal, epsilon,
      [&](const Vector3& p) { return Is3DPointOnShArcWire(p, false, arcOrigin, arcStartPoint, arcPlaneNormal, a, epsilon); },
      [&] { return CalcSh3DArcOBB(arcOrigin, arcStartPoint, arcPlaneNormal, a, epsilon); });
}

bool RaycastLgArcWire(const Ray& ray, float& t, const Vector3& arcOrigin, const Vector3& arcStartPoint,
                      const Vector3& arcPlaneNormal, float degreesFromStart, const ArcEpsilon& epsilon) {
  return PlanarRaycast(
      ray, t, arcOrigin, arcStartPoint, arcPlaneNormal, epsilon,
      [&](const Vector3& p) {
        return Is3DPointOnLgArcWire(p, false, arcOrigin, arcStartPoint, arcPlaneNormal, degreesFromStart, epsilon);
      },
      [&] { return CalcLg3DArcOBB(arcOrigin, arcStartPoint, arcPlaneNormal, degreesFromStart, epsilon); });
}

// The sweep must already be within 180 degrees, because it is compared with a signed angle that
// never exceeds that. With a sweep of 90, a point at 30 degrees is inside the wedge; one at -30
// fails the sign test and can pass only by being close to a radial edge.
bool ShArcContains3DPoint(const Vector3& point, bool checkOnPlane, const Vector3& arcOrigin,
                          const Vector3& arcStartPoint, const Vector3& arcPlaneNormal, float degreesFromStart,
                          const ArcEpsilon& epsilon) {
  if (IsDegenerate(arcOrigin, arcStartPoint, arcPlaneNormal)) return false;
  Vector3 from = arcStartPoint - arcOrigin;
  float r = glm::length(from);
  // This is the full 3D distance: a point off the plane is not projected first, so its height
  // counts too.
  if (glm::length(point - arcOrigin) > r + epsilon.AreaEps()) return false;
  if (checkOnPlane && DistToPlane(point, arcOrigin, arcPlaneNormal) > epsilon.ExtrudeEps()) return false;
  float s = Vector3Ex::SignedAngle(from, point - arcOrigin, arcPlaneNormal);
  if (SameSign(s, degreesFromStart) && std::fabs(s) <= std::fabs(degreesFromStart)) return true;
  if (epsilon.AreaEps() != 0.0f) {
    Vector3 endPoint = arcOrigin + Turn(from, degreesFromStart, arcPlaneNormal);
    return NearRadialEdges(point, arcOrigin, arcStartPoint, endPoint, epsilon.AreaEps());
  }
  return false;
}

// Beyond 180 degrees a signed angle can't be compared with the sweep directly, so the test asks
// whether the point lies in the gap. With a sweep of 270 the gap is c = -90: a point at -45 is in
// it and rejected, one at 100 is not and needs only the radius check.
bool LgArcContains3DPoint(const Vector3& point, bool checkOnPlane, const Vector3& arcOrigin,
                          const Vector3& arcStartPoint, const Vector3& arcPlaneNormal, float degreesFromStart,
                          const ArcEpsilon& epsilon) {
  float a = std::fmod(degreesFromStart, 360.0f);
  if (std::fabs(a) <= 180.0f)
    return ShArcContains3DPoint(point, checkOnPlane, arcOrigin, arcStartPoint, arcPlaneNormal, a, epsilon);
  if (IsDegenerate(arcOrigin, arcStartPoint, arcPlaneNormal)) return false;
  if (checkOnPlane && DistToPlane(point, arcOrigin, arcPlaneNormal) > epsilon.ExtrudeEps()) return false;
  Vector3 from = arcStartPoint - arcOrigin;
  // The complementary wedge, swept from the start point the other way.
  float c = ConvertToSh3DArcAngle(arcOrigin, arcStartPoint, arcPlaneNormal, a);
  float s = Vector3Ex::SignedAngle(from, point - arcOrigin, arcPlaneNormal);
  if (SameSign(s, c) && std::fabs(s) <= std::fabs(c)) {
    if (epsilon.AreaEps() == 0.0f) return false;
    // Turning by c or by the original sweep ends at the same place, so this is the real end of the
    // arc.
    Vector3 endPoint = arcOrigin + Turn(from, c, arcPlaneNormal);
    return NearRadialEdges(point, arcOrigin, arcStartPoint, endPoint, epsilon.AreaEps());
  }
  return glm::length(point - arcOrigin) <= glm::length(from) + epsilon.AreaEps();
}

// The outline consists of the curve and the two radial edges. With radius 5 and WireEps 0.1, the
// curve accepts distances from 4.9 to 5.1 within the sweep. As in the area test, the sweep must
// already be within 180 degrees.
bool Is3DPointOnShArcWire(const Vector3& point, bool checkOnPlane, const Vector3& arcOrigin,
                          const Vector3& arcStartPoint, const Vector3& arcPlaneNormal, float degreesFromStart,
                          const ArcEpsilon& epsilon) {
  if (IsDegenerate(arcOrigin, arcStartPoint, arcPlaneNormal)) return false;
  if (checkOnPlane && DistToPlane(point, arcOrigin, arcPlaneNormal) > epsilon.ExtrudeEps()) return false;
  Vector3 from = arcStartPoint - arcOrigin;
  float r = glm::length(from), w = epsilon.WireEps();
  float d = glm::length(point - arcOrigin);
  float s = Vector3Ex::SignedAngle(from, point - arcOrigin, arcPlaneNormal);
  if (SameSign(s, degreesFromStart) && d >= r - w && d <= r + w && std::fabs(s) <= std::fabs(degreesFromStart))
    return true;
  Vector3 endPoint = arcOrigin + Turn(from, degreesFromStart, arcPlaneNormal);
  // Reached also by points within the sweep but off the curve, such as one on the start edge
  // halfway to the origin.
  return NearRadialEdges(point, arcOrigin, arcStartPoint, endPoint, w);
}

bool Is3DPointOnLgArcWire(const Vector3& point, bool checkOnPlane, const Vector3& arcOrigin,
                          const Vector3& arcStartPoint, const Vector3& arcPlaneNormal, float degreesFromStart,
                          const ArcEpsilon& epsilon) {
  if (std::fabs(degreesFromStart) <= 180.0f)
    return Is3DPointOnShArcWire(point, checkOnPlane, arcOrigin, arcStartPoint, arcPlaneNormal, degreesFromStart,
                                epsilon);
  if (IsDegenerate(arcOrigin, arcStartPoint, arcPlaneNormal)) return false;
  if (checkOnPlane && DistToPlane(point, arcOrigin, arcPlaneNormal) > epsilon.ExtrudeEps()) return false;
  Vector3 from = arcStartPoint - arcOrigin;
  float w = epsilon.WireEps();
  Vector3 endPoint = arcOrigin + Turn(from, degreesFromStart, arcPlaneNormal);
  // Has to come before the gap test: a point within WireEps of an edge but on its gap side would
  // otherwise be rejected there.
  if (NearRadialEdges(point, arcOrigin, arcStartPoint, endPoint, w)) return true;
  float c = ConvertToSh3DArcAngle(arcOrigin, arcStartPoint, arcPlaneNormal, degreesFromStart);
  float s = Vector3Ex::SignedAngle(from, point - arcOrigin, arcPlaneNormal);
  if (SameSign(s, c) && std::fabs(s) <= std::fabs(c)) return false;
  float r = glm::length(from), d = glm::length(point - arcOrigin);
  // Only points outside the gap get here, so the distance band alone decides.
  return d >= r - w && d <= r + w;
}

bool ShArcContains2DPoint(const Vector2& point, const Vector2& arcOrigin, const Vector2& arcStartPoint,
                          float degreesFromStart, const ArcEpsilon& epsilon) {
  // Reduced here because the 3D test expects a sweep within 180 degrees.
  float a = ConvertToSh2DArcAngle(arcOrigin, arcStartPoint, degreesFromStart);
  // Works on a copy, so the caller's epsilons keep their extrusion; AreaEps still widens the arc.
  ArcEpsilon eps = epsilon;
  eps.SetExtrudeEps(0.0f);
  return ShArcContains3DPoint(Vector3(point, 0.0f), false, Vector3(arcOrigin, 0.0f), Vector3(arcStartPoint, 0.0f),
                              kZ, a, eps);
}

// Needs no angle conversion of its own, as LgArcContains3DPoint reduces the sweep and chooses
// between the short and long case.
bool LgArcContains2DPoint(const Vector2& point, const Vector2& arcOrigin, const Vector2& arcStartPoint,
                          float degreesFromStart, const ArcEpsilon& epsilon) {
  ArcEpsilon eps = epsilon;
  eps.SetExtrudeEps(0.0f);
  return LgArcContains3DPoint(Vector3(point, 0.0f), false, Vector3(arcOrigin, 0.0f), Vector3(arcStartPoint, 0.0f),
                              kZ, degreesFromStart, eps);
}

}  // namespace tv::ArcMath
