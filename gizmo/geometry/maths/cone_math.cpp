/*
 * Casts rays at cones, tests points against them and lists the extreme points of the base. The
 * cast and the point test both move their input into a frame with the base centre at the origin
 * and the axis along +Y, so heights are plain y values there.
 */
#include "gizmo/geometry/maths/cone_math.h"

#include <cmath>

#include "gizmo/geometry/maths/box_math.h"
#include "gizmo/geometry/helpers/math_ex.h"
#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv::ConeMath {

namespace {
// Both tests divide by the height, so they refuse anything smaller first.
constexpr float kMinHeight = 1e-6f;
}

std::vector<Vector3> CalcConeBaseExtentPoints(const Vector3& baseCenter, float baseRadius,
                                              const Quaternion& rotation) {
  Vector3 right = rotation * Vector3(1, 0, 0), look = rotation * Vector3(0, 0, 1);
  return {baseCenter + right * baseRadius, baseCenter - look * baseRadius, baseCenter - right * baseRadius,
          baseCenter + look * baseRadius};
}

bool Raycast(const Ray& ray, float& t, const Vector3& baseCenter, float baseRadius, float height,
             const Quaternion& rotation, const ConeEpsilon& epsilon) {
  t = 0.0f;
  if (std::fabs(height) < kMinHeight) return false;

  // Local frame: base centre at the origin, axis +Y. Rotation only, so local
  // distances are world distances.
  Quaternion inv = glm::inverse(rotation);
  Ray local;
  local.origin = inv * (ray.origin - baseCenter);
  // With a unit direction, the roots of the quadratic below are distances.
  local.direction = Vector3Ex::Normalize(inv * ray.direction);

  // Early rejection by the bounding box, lengthened by VertEps at both ends to match the height
  // check on the side.
  if (!BoxMath::Raycast(local, Vector3(0, height * 0.5f, 0),
                        Vector3(2.0f * baseRadius, height + 2.0f * epsilon.VertEps(), 2.0f * baseRadius),
                        Quat::Identity()))
    return false;

  Plane base(Vector3(0, -1, 0), Vector3(0.0f));
  float tBase;
  if (base.Raycast(local, tBase) && glm::length(local.GetPoint(tBase)) <= baseRadius) {
    t = tBase;
    return true;
  }

  // Double cone x^2 + z^2 = k (y - h)^2 with its apex at the tip.
  float k = (baseRadius / height) * (baseRadius / height);
  const Vector3& o = local.origin;
  const Vector3& d = local.direction;
  float a = d.x * d.x + d.z * d.z - k * d.y * d.y;
  float b = 2.0f * (o.x * d.x + o.z * d.z - k * d.y * (o.y - height));
  float c = o.x * o.x + o.z * o.z - k * (o.y - height) * (o.y - height);
  float r0, r1;
  if (!MathEx::SolveQuadratic(a, b, c, r0, r1)) return false;
  float root;
  if (!MathEx::FirstNonNegativeRoot(r0, r1, root)) return false;
  float y = o.y + d.y * root;
  // The equation also describes a mirrored cone above the tip and continues below the base; this
  // check drops crossings there.
  if (y < -epsilon.VertEps() || y > height + epsilon.VertEps()) return false;
  t = root;
  return true;
}

bool ContainsPoint(const Vector3& point, const Vector3& baseCenter, float baseRadius, float height,
                   const Quaternion& rotation, const ConeEpsilon& epsilon) {
  if (std::fabs(height) < kMinHeight) return false;
  Vector3 p = glm::inverse(rotation) * (point - baseCenter);
  float y = p.y;
  if (y < -epsilon.VertEps() || y > height + epsilon.VertEps()) return false;
  float dist = Vector3Ex::GetDistanceToSegment(p, Vector3(0.0f), Vector3(0, height, 0));
  // The allowed radius shrinks linearly towards the tip: with radius 2 and height 4 it is 1.5 at y
  // = 1, plus HrzEps.
  return dist <= epsilon.HrzEps() + baseRadius * (height - y) / height;
}

}  // namespace tv::ConeMath
