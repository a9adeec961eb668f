/*
 * Builds the corners of a triangular prism in its local frame and answers ray and point queries
 * against them. Both queries carry their input into that frame with the inverse rotation, so
 * LocalCorners alone defines the shape. The ray cast rejects by a bounding box, then tests two
 * caps and three sides; the point test compares signed distances to five planes instead.
 */
#include "gizmo/geometry/maths/prism_math.h"

#include <algorithm>
#include <cmath>

#include "gizmo/geometry/maths/box_math.h"
#include "gizmo/geometry/maths/polygon_math.h"
#include "gizmo/geometry/maths/triangle_math.h"
#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv::PrismMath {

namespace {
// Takes full sizes and halves them. The faces below pick corners by index, so the order must not
// change. Sizes 4, 2 (base), 2, 1 (top) and height 3 give (-2, 0, -1), (2, 0, -1), (0, 0, 1), then
// (-1, 3, -0.5), (0, 3, 0.5), (1, 3, -0.5).
std::vector<Vector3> LocalCorners(float bw, float bd, float tw, float td, float h) {
  bw *= 0.5f, bd *= 0.5f, tw *= 0.5f, td *= 0.5f;
  return {{-bw, 0, -bd}, {bw, 0, -bd}, {0, 0, bd}, {-tw, h, -td}, {0, h, td}, {tw, h, -td}};
}
}  // namespace

std::vector<Vector3> CalcTriangPrismCornerPoints(const Vector3& baseCenter, float baseWidth, float baseDepth,
                                                 float topWidth, float topDepth, float height,
                                                 const Quaternion& rotation) {
  auto pts = LocalCorners(baseWidth, baseDepth, topWidth, topDepth, height);
  for (auto& p : pts) p = baseCenter + rotation * p;
  return pts;
}

bool RaycastTriangular(const Ray& ray, float& t, const Vector3& baseCenter, float baseWidth, float baseDepth,
                       float topWidth, float topDepth, float height, const Quaternion& rotation) {
  t = 0.0f;
  if (baseWidth == 0.0f || baseDepth == 0.0f || topWidth == 0.0f || topDepth == 0.0f || height == 0.0f) return false;
  Quaternion inv = glm::inverse(rotation);
  Ray local;
  local.origin = inv * (ray.origin - baseCenter);
  // A rotation keeps lengths, so distances along this unit direction are world distances and t
  // needs no conversion back.
  local.direction = Vector3Ex::Normalize(inv * ray.direction);
  float bw = std::fabs(baseWidth), bd = std::fabs(baseDepth), tw = std::fabs(topWidth), td = std::fabs(topDepth);

  // The box takes the larger of the base and top sizes, so it encloses both ends and a miss rules
  // out the faces.
  if (!BoxMath::Raycast(local, Vector3(0, height * 0.5f, 0), Vector3(std::max(bw, tw), height, std::max(bd, td)),
                        Quat::Identity()))
    return false;

  auto p = LocalCorners(bw, bd, tw, td, height);
  std::vector<float> hits;
  float d;
  if (TriangleMath::Raycast(local, d, p[0], p[1], p[2])) hits.push_back(d);
  if (TriangleMath::Raycast(local, d, p[3], p[4], p[5])) hits.push_back(d);
  // Corners follow the outline of the face, which makes q[1] and q[3] the neighbours of q[0] that
  // the normal below is built from.
  const std::vector<Vector3> sides[3] = {{p[0], p[3], p[5], p[1]}, {p[0], p[2], p[4], p[3]}, {p[1], p[5], p[4], p[2]}};
  for (const auto& q : sides) {
    Vector3 n = Vector3Ex::Normalize(glm::cross(q[1] - q[0], q[3] - q[0]));
    if (PolygonMath::Raycast(local, d, q, false, n)) hits.push_back(d);
  }
  if (hits.empty()) return false;
  t = *std::min_element(hits.begin(), hits.end());
  return true;
}

bool ContainsPoint(const Vector3& point, const Vector3& baseCenter, float baseWidth, float baseDepth, float topWidth,
                   float topDepth, float height, const Quaternion& rotation, const PrismEpsilon& epsilon) {
  Vector3 lp = glm::inverse(rotation) * (point - baseCenter);
  auto p = LocalCorners(baseWidth, baseDepth, topWidth, topDepth, height);
  // For positive sizes the point order turns the normals outward, so a positive distance means
  // outside; swapping two points would invert that plane's test.
  const Plane planes[5] = {Plane(Vector3(0, 1, 0), p[4]), Plane(Vector3(0, -1, 0), p[2]), Plane(p[0], p[2], p[4]),
                           Plane(p[1], p[5], p[4]), Plane(p[1], p[0], p[3])};
  for (const auto& plane : planes)
    if (plane.GetDistanceToPoint(lp) > epsilon.PtContainEps()) return false;
  return true;
}

}  // namespace tv::PrismMath
