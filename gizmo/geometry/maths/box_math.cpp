/*
 * Answers face, corner, containment, ray and overlap queries for oriented boxes. Queries that take
 * a rotation either project onto the three rotated axes or carry the point or ray into the box's
 * own frame, where the box is a plain range on each axis. The face functions build on one another:
 * axis and sign give the normal and the centre, these give the plane, and the closest-face search
 * compares those planes. No state is kept between calls, so the functions can be called in any
 * order.
 */
#include "gizmo/geometry/maths/box_math.h"

#include <cmath>
#include <limits>

#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv::BoxMath {

namespace {
struct Axes {
  Vector3 right, up, look;
};
// The axes are unit length and perpendicular as long as the quaternion has unit length; the code
// below reads dot products with them as distances.
Axes GetAxes(const Quaternion& r) { return {r * Vector3(1, 0, 0), r * Vector3(0, 1, 0), r * Vector3(0, 0, 1)}; }

// The absolute value keeps the half extents non-negative, which the clamp from -h to h and the |x|
// <= h tests depend on.
Vector3 HalfSize(const Vector3& size) { return glm::abs(size) * 0.5f; }

// Outward normal sign and axis of a face; unknown faces read as Top.
void FaceAxis(BoxFace face, int& axis, float& sign) {
  switch (face) {
    // The sign is relative to the rotated axis: Front gives axis 2 and -1, so its normal is -look.
    case BoxFace::Front: axis = 2; sign = -1; break;
    case BoxFace::Back: axis = 2; sign = 1; break;
    case BoxFace::Left: axis = 0; sign = -1; break;
    case BoxFace::Right: axis = 0; sign = 1; break;
    case BoxFace::Bottom: axis = 1; sign = -1; break;
    default: axis = 1; sign = 1; break;
  }
}

Vector3 AxisOf(const Axes& a, int i) { return i == 0 ? a.right : (i == 1 ? a.up : a.look); }

// The plane holds the points where dot(normal, p) + distance = 0, hence the minus sign: normal
// (0,1,0) through (0,3,0) gives distance -3. The normal must have unit length for plane distances
// to be true distances.
Plane MakePlane(const Vector3& normal, const Vector3& point) {
  Plane p;
  p.normal = normal;
  p.distance = -glm::dot(normal, point);
  return p;
}

// Zero-tolerance quad ray cast through `center`: a plane hit in front of the
// origin, then the in-plane test.
bool RaycastFlatQuad(const Ray& ray, float& t, const Vector3& center, float width, float height,
                     const Vector3& right, const Vector3& up) {
  // Set before the early returns, so that each miss leaves 0.
  t = 0.0f;
  Vector3 n = Vector3Ex::Normalize(glm::cross(right, up));
  Plane plane = MakePlane(n, center);
  float enter = 0.0f;
  if (!plane.Raycast(ray, enter)) return false;
  Vector3 d = ray.GetPoint(enter) - center;
  // The dot products are offsets from the centre along the quad's sides, so right and up must be
  // unit vectors.
  if (std::fabs(glm::dot(d, right)) > std::fabs(width) * 0.5f) return false;
  if (std::fabs(glm::dot(d, up)) > std::fabs(height) * 0.5f) return false;
  t = enter;
  return true;
}
}  // namespace

// The searches below replace their pick only for a strictly better value, so this order decides
// ties.
std::vector<BoxFace> AllBoxFaces() {
  return {BoxFace::Front, BoxFace::Back, BoxFace::Left, BoxFace::Right, BoxFace::Bottom, BoxFace::Top};
}

int GetFaceAxisIndex(BoxFace face) {
  switch (face) {
    case BoxFace::Front:
    case BoxFace::Back: return 2;
    case BoxFace::Left:
    case BoxFace::Right: return 0;
    case BoxFace::Bottom:
    case BoxFace::Top: return 1;
  }
  // Unlike FaceAxis, which reads such a value as Top.
  return -1;
}

Vector3 CalcBoxFaceNormal(const Vector3&, const Vector3&, const Quaternion& boxRotation, BoxFace boxFace) {
  int axis;
  float sign;
  FaceAxis(boxFace, axis, sign);
  return Vector3Ex::Normalize(AxisOf(GetAxes(boxRotation), axis) * sign);
}

Vector3 CalcBoxFaceCenter(const Vector3& boxCenter, const Vector3& boxSize, const Quaternion& boxRotation,
                          BoxFace boxFace) {
  int axis;
  float sign;
  FaceAxis(boxFace, axis, sign);
  // For size (2,4,6), Left has axis 0 and sign -1, so its centre lies 1 unit from the box centre
  // along -right.
  return boxCenter + AxisOf(GetAxes(boxRotation), axis) * (sign * boxSize[axis] * 0.5f);
}

Plane CalcBoxFacePlane(const Vector3& boxCenter, const Vector3& boxSize, const Quaternion& boxRotation,
                       BoxFace boxFace) {
  return MakePlane(CalcBoxFaceNormal(boxCenter, boxSize, boxRotation, boxFace),
                   CalcBoxFaceCenter(boxCenter, boxSize, boxRotation, boxFace));
}

Vector3 CalcBoxFaceSize(const Vector3& boxSize, BoxFace boxFace) {
  Vector3 s = boxSize;
  switch (boxFace) {
    case BoxFace::Front:
    case BoxFace::Back: s.z = 0; break;
    case BoxFace::Left:
    case BoxFace::Right: s.x = 0; break;
    default: s.y = 0; break;
  }
  return s;
}

// A face of 3 by 4 gives a Quad of 12; one of 3 by 0 has no area and gives a Line of length 3.
BoxFaceAreaDesc GetBoxFaceAreaDesc(const Vector3& boxSize, BoxFace boxFace) {
  float a, b;
  switch (boxFace) {
    case BoxFace::Front:
    case BoxFace::Back: a = boxSize.x; b = boxSize.y; break;
    case BoxFace::Left:
    case BoxFace::Right: a = boxSize.y; b = boxSize.z; break;
    default: a = boxSize.x; b = boxSize.z; break;
  }
  float area = a * b;
  if (area < 1e-6f) return {BoxFaceAreaType::Line, std::max(a, b)};
  return {BoxFaceAreaType::Quad, area};
}

namespace {
// The face whose plane lies nearest the point, leaving out the faces `skip`
// picks; `best` when it picks them all.
template <class Skip>
BoxFaceDesc ClosestFace(const Vector3& point, const Vector3& boxCenter, const Vector3& boxSize,
                        const Quaternion& boxRotation, BoxFaceDesc best, Skip skip) {
  // The search measures to unbounded planes, not to the face rectangles. For a cube of size 2 at
  // the origin and the point (5,1,0), Top wins with distance 0 over Right with distance 4, though
  // the point lies off the top face.
  float bestDist = std::numeric_limits<float>::max();
  bool found = false;
  for (BoxFace f : AllBoxFaces()) {
    Plane p = CalcBoxFacePlane(boxCenter, boxSize, boxRotation, f);
    if (skip(p)) continue;
    float d = std::fabs(p.GetDistanceToPoint(point));
    // The first face not skipped is taken whatever its distance; later ones must be strictly
    // nearer.
    if (!found || d < bestDist) {
      found = true;
      bestDist = d;
      best.Face = f;
      best.Plane = p;
      best.Center = CalcBoxFaceCenter(boxCenter, boxSize, boxRotation, f);
    }
  }
  return best;
}
}  // namespace

BoxFaceDesc GetFaceClosestToPoint(const Vector3& point, const Vector3& boxCenter, const Vector3& boxSize,
                                  const Quaternion& boxRotation) {
  return ClosestFace(point, boxCenter, boxSize, boxRotation, BoxFaceDesc{}, [](const Plane&) { return false; });
}

BoxFaceDesc GetFaceClosestToPoint(const Vector3& point, const Vector3& boxCenter, const Vector3& boxSize,
                                  const Quaternion& boxRotation, const Vector3& viewVector) {
  // This fallback comes back when every face is skipped, as with a zero view vector, whose dot
  // products are all 0. Its zero normal tells it apart from a real pick, while its centre is still
  // that of the front face.
  BoxFaceDesc none;
  none.Face = BoxFace::Front;
  none.Plane.normal = Vector3(0.0f);
  none.Plane.distance = 0.0f;
  none.Center = CalcBoxFaceCenter(boxCenter, boxSize, boxRotation, BoxFace::Front);
  // Leaves out the faces turned away from the viewer.
  return ClosestFace(point, boxCenter, boxSize, boxRotation, none,
                     [&](const Plane& p) { return glm::dot(viewVector, p.normal) >= 0.0f; });
}

// The length of the direction scales all six dot products alike, so it need not be normalized. A
// zero direction gives Front.
BoxFace GetMostAlignedFace(const Vector3& boxCenter, const Vector3& boxSize, const Quaternion& boxRotation,
                           const Vector3& direction) {
  BoxFace best = BoxFace::Front;
  float bestDot = 0.0f;
  bool found = false;
  for (BoxFace f : AllBoxFaces()) {
    float d = glm::dot(CalcBoxFaceNormal(boxCenter, boxSize, boxRotation, f), direction);
    if (!found || d > bestDot) {
      found = true;
      bestDot = d;
      best = f;
    }
  }
  return best;
}

std::vector<Vector3> CalcBoxCornerPoints(const Vector3& c, const Vector3& boxSize, const Quaternion& boxRotation) {
  Axes a = GetAxes(boxRotation);
  Vector3 R = a.right * (boxSize.x * 0.5f), U = a.up * (boxSize.y * 0.5f), F = a.look * (boxSize.z * 0.5f);
  // The order must match BoxCorner. Left and right swap between the two rows because each face is
  // seen from its own outside: the front's top left is at -R, the back's at +R.
  return {c - F - R + U, c - F + R + U, c - F + R - U, c - F - R - U,
          c + F + R + U, c + F - R + U, c + F - R - U, c + F + R - U};
}

Vector3 CalcBoxPtClosestToPt(const Vector3& point, const Vector3& boxCenter, const Vector3& boxSize,
                             const Quaternion& boxRotation) {
  Axes a = GetAxes(boxRotation);
  Vector3 h = HalfSize(boxSize);
  Vector3 d = point - boxCenter;
  Vector3 result = boxCenter;
  for (int i = 0; i < 3; ++i) {
    Vector3 axis = AxisOf(a, i);
    // Each axis is clamped on its own: with a half extent of 1, an offset of 3 becomes 1 and an
    // offset of 0.4 stays. A point inside the box therefore comes back as itself, up to rounding.
    result += axis * std::clamp(glm::dot(d, axis), -h[i], h[i]);
  }
  return result;
}

void TransformBox(const Vector3& boxCenter, const Vector3& boxSize, const Matrix4x4& m, Vector3& newBoxCenter,
                  Vector3& newBoxSize) {
  // Copied before the outputs are written, so newBoxSize may be the same variable as boxSize.
  Vector3 h = boxSize * 0.5f;
  newBoxCenter = Mat4::MultiplyPoint3x4(m, boxCenter);
  // Matrix columns are the images of the box axes, and the absolute values sum their greatest
  // reach along world axis k. A quarter turn about Y makes size (2,4,6) into (6,4,2).
  for (int k = 0; k < 3; ++k)
    newBoxSize[k] = 2.0f * (std::fabs(m[0][k] * h.x) + std::fabs(m[1][k] * h.y) + std::fabs(m[2][k] * h.z));
}

bool ContainsPoint(const Vector3& point, const Vector3& boxCenter, const Vector3& boxSize,
                   const Quaternion& boxRotation, const BoxEpsilon& epsilon) {
  // The tolerance is added to the full size, so each side moves out by half of it: size 2 with 0.2
  // gives a half extent of 1.1.
  Vector3 h = HalfSize(glm::abs(boxSize) + epsilon.SizeEps());
  Vector3 local = glm::inverse(boxRotation) * (point - boxCenter);
  return std::fabs(local.x) <= h.x && std::fabs(local.y) <= h.y && std::fabs(local.z) <= h.z;
}

bool Raycast(const Ray& ray, float& t, const Vector3& boxCenter, const Vector3& boxSize,
             const Quaternion& boxRotation, const BoxEpsilon& epsilon) {
  t = 0.0f;
  // Flatness is judged after the tolerance is added, so a large enough tolerance gives a flat box
  // thickness and sends it to the slab test.
  Vector3 size = glm::abs(boxSize) + epsilon.SizeEps();
  int flat = 0, flatAxis = -1;
  for (int i = 0; i < 3; ++i)
    if (size[i] < 1e-6f) {
      ++flat;
      flatAxis = i;
    }
  if (flat >= 2) return false;
  Axes a = GetAxes(boxRotation);
  if (flat == 1) {
    switch (flatAxis) {
      // Width pairs with the first axis passed and height with the second: a box flat on x spans
      // size.z along look and size.y along up.
      case 0: return RaycastFlatQuad(ray, t, boxCenter, size.z, size.y, a.look, a.up);
      case 1: return RaycastFlatQuad(ray, t, boxCenter, size.x, size.z, a.right, a.look);
      default: return RaycastFlatQuad(ray, t, boxCenter, size.x, size.y, a.right, a.up);
    }
  }

  // Slab test in the box's frame (rotation only, so distances stay world distances).
  Quaternion inv = glm::inverse(boxRotation);
  Vector3 o = inv * (ray.origin - boxCenter);
  Vector3 d = inv * ray.direction;
  // A zero direction would be skipped as parallel on all three axes and leave the range infinite.
  if (glm::length(d) < 1e-12f) return false;
  Vector3 h = size * 0.5f;
  // The range of ray parameters inside all slabs so far; each axis narrows it, and an empty range
  // is a miss.
  float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    // Parallel to this slab, the ray is inside it everywhere or nowhere, and dividing by d[i]
    // would give infinities or NaN.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < -h[i] || o[i] > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
    // A negative direction component meets the high side first; after the swap t1 is the entry.
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (tmax < 0.0f) return false;          // wholly behind the ray
  float param = tmin >= 0.0f ? tmin : tmax;  // from inside: the exit
  Vector3 hit = boxCenter + boxRotation * (o + d * param);
  // The parameter counts multiples of the direction vector, so the distance is measured in world
  // space: with a direction of length 2, a parameter of 2 gives t = 4.
  t = glm::length(hit - ray.origin);
  return true;
}

bool Raycast(const Ray& ray, const Vector3& boxCenter, const Vector3& boxSize, const Quaternion& boxRotation,
             const BoxEpsilon& epsilon) {
  float t;
  return Raycast(ray, t, boxCenter, boxSize, boxRotation, epsilon);
}

bool BoxIntersectsBox(const Vector3& center0, const Vector3& size0, const Quaternion& rotation0,
                      const Vector3& center1, const Vector3& size1, const Quaternion& rotation1) {
  Axes a0 = GetAxes(rotation0), a1 = GetAxes(rotation1);
  const Vector3 A[3] = {a0.right, a0.up, a0.look};
  const Vector3 B[3] = {a1.right, a1.up, a1.look};
  float R[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = glm::dot(A[i], B[j]);
      // When edges are nearly parallel, their cross product is close to zero and rounding could
      // fake a separation. The small term prevents that by widening the radii slightly, so aligned
      // cubes of size 2 still overlap across a gap of about 0.0003.
      absR[i][j] = std::fabs(R[i][j]) + 1e-4f;
    }
  Vector3 d = center1 - center0;
  const float t[3] = {glm::dot(d, A[0]), glm::dot(d, A[1]), glm::dot(d, A[2])};
  Vector3 a = HalfSize(size0), b = HalfSize(size1);

  // Along each axis of box 0, the boxes are apart when the centre offset exceeds the sum of both
  // projected half extents.
  for (int i = 0; i < 3; ++i) {
    float rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
    if (std::fabs(t[i]) > a[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
    // The centre offset along axis j of box 1, rebuilt from its components in box 0's frame.
    float proj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
    if (std::fabs(proj) > ra + b[j]) return false;
  }
  // The nine cross products of an axis from each box catch edge-to-edge gaps that no face axis
  // shows. An axis adds nothing to the radius along its own cross product, so two terms per box
  // remain. The products are not normalized, which scales both sides of the comparison alike.
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
      float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
      float proj = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      if (std::fabs(proj) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace tv::BoxMath
