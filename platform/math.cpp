/*
 * Implements the angle, vector, quaternion, matrix, colour and box helpers that are too long for
 * the header. No function keeps state between calls. Degenerate input such as a zero vector or
 * quaternion mostly gets a fixed answer, often zero or identity, instead of a division by zero.
 * The quaternion functions build on each other: many results pass through Normalize, Slerp and
 * RotateTowards rest on SlerpUnclamped, and the matrix rotation comes from LookRotation.
 */
#include "platform/math.h"

#include <glm/gtx/quaternion.hpp>

namespace tv {

// ---------------------------------------------------------------- scalars
namespace Mathf {
float Repeat(float t, float length) {
  if (length == 0.0f) return 0.0f;
  // floor makes negatives wrap upward: -30 with length 360 gives -30 + 360 = 330. Rounding can
  // yield `length` itself for a tiny negative t, so callers must accept the closed upper end.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  if (length == 0.0f) return 0.0f;
  // One period is there and back: t 4 with length 3 stays 4 in [0, 6] and gives 3 - |4 - 3| = 2.
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20
  // below.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float max_delta) {
  // Returning the target itself prevents overshoot. A negative max_delta moves away from it.
  if (std::fabs(target - current) <= max_delta) return target;
  return current + Sign(target - current) * max_delta;
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // The cubic has zero slope at both ends; t 0.25 becomes 0.15625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

bool Approximately(float a, float b) {
  // The tolerance is relative for large values, about 0.001 near 1000, with a floor near 1e-6 so
  // that values around zero can still match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8.0f);
}
}  // namespace Mathf

// ---------------------------------------------------------------- vectors
namespace Vec3 {
// Dividing by the squared length means `n` need not be unit: (3,4,0) on (2,0,0) gives 1.5 * n =
// (3,0,0).
Vector3 Project(const Vector3& v, const Vector3& n) {
  float sq = glm::dot(n, n);
  if (sq < 1e-15f) return Vector3(0.0f);
  return n * (glm::dot(v, n) / sq);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& n) { return v - Project(v, n); }

// `normal` must be unit length; it is not normalised here.
Vector3 Reflect(const Vector3& dir, const Vector3& normal) { return dir - 2.0f * glm::dot(dir, normal) * normal; }

float Angle(const Vector3& from, const Vector3& to) {
  float denom = std::sqrt(glm::length2(from) * glm::length2(to));
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos returns NaN.
  float d = Mathf::Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(d) * kRad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float a = Angle(from, to);
  // `axis` supplies the sign alone; the size is the plain angle between the vectors.
  return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -a : a;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float max_delta) {
  Vector3 d = target - current;
  float len = glm::length(d);
  // The zero-length test keeps a negative max_delta from dividing by zero when already at the
  // target.
  if (len <= max_delta || len == 0.0f) return target;
  return current + d / len * max_delta;
}

Vector3 ClampMagnitude(const Vector3& v, float max_length) {
  float len = glm::length(v);
  if (len > max_length && len > 0.0f) return v * (max_length / len);
  return v;
}

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace Vec3

namespace Vec2 {
float Angle(const Vector2& from, const Vector2& to) {
  float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0.0f;
  float d = Mathf::Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(d) * kRad2Deg;
}

float SignedAngle(const Vector2& from, const Vector2& to) {
  float a = Angle(from, to);
  return (from.x * to.y - from.y * to.x) < 0.0f ? -a : a;
}
}  // namespace Vec2

// ---------------------------------------------------------------- quaternions
namespace Quat {
Quaternion Euler(float x, float y, float z) {
  Quaternion qx = glm::angleAxis(x * kDeg2Rad, Vector3(1, 0, 0));
  Quaternion qy = glm::angleAxis(y * kDeg2Rad, Vector3(0, 1, 0));
  Quaternion qz = glm::angleAxis(z * kDeg2Rad, Vector3(0, 0, 1));
  // The rightmost factor acts on a vector first.
  return qy * qx * qz;
}

namespace {
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;  // fmod of a tiny negative number
  return r;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& q_in) {
  Matrix3x3 m = glm::mat3_cast(Normalize(q_in));
  // m[col][row]; R = Ry * Rx * Rz, so R(1,2) = -sin x.
  float m12 = m[2][1];
  float x, y, z;
  // Near a pitch of 90 degrees the terms used for y and z both approach zero, so atan2 could not
  // separate them.
  if (std::fabs(m12) < 0.9999995f) {
    x = std::asin(-Mathf::Clamp(m12, -1.0f, 1.0f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: put the whole yaw-roll into y.
    x = m12 < 0.0f ? kPi * 0.5f : -kPi * 0.5f;
    // Only the combined turn survives here: Euler(90, 30, 10) reads back as (90, 20, 0), the same
    // rotation.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  // glm::angleAxis expects a unit axis; one too short to normalise gives no rotation.
  Vector3 a = Vec3::Normalize(axis);
  if (a == Vector3(0.0f)) return Identity();
  return glm::angleAxis(degrees * kDeg2Rad, a);
}

void ToAngleAxis(const Quaternion& q_in, float& degrees, Vector3& axis) {
  Quaternion q = Normalize(q_in);
  // Choosing the sign with w >= 0 keeps the angle within [0, 180]: 270 degrees about +Y reads as
  // 90 about -Y.
  if (q.w < 0.0f) q = -q;
  float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
  degrees = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * kRad2Deg;
  // The vector part is too short to give a direction, so a fixed axis is used.
  if (s < 1e-6f) {
    axis = Vector3(1, 0, 0);
  } else {
    axis = Vector3(q.x, q.y, q.z) / s;
  }
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 z = Vec3::Normalize(forward);
  if (z == Vector3(0.0f)) return Identity();
  Vector3 x = glm::cross(up, z);
  // A zero `up` lands here too. The substitute axis is chosen away from z, so this second cross
  // product cannot vanish.
  if (glm::length2(x) < 1e-12f) {
    // Forward parallel to up: any perpendicular right axis will do.
    x = glm::cross(std::fabs(z.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), z);
  }
  x = glm::normalize(x);
  // y is rebuilt from z and x, so the three axes are perpendicular even when `up` is tilted;
  // `forward` is kept exactly.
  Vector3 y = glm::cross(z, x);
  return Normalize(glm::quat_cast(Matrix3x3(x, y, z)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = Vec3::Normalize(from), b = Vec3::Normalize(to);
  if (a == Vector3(0.0f) || b == Vector3(0.0f)) return Identity();
  // For opposite directions glm::rotation chooses some perpendicular axis for the half turn.
  return Normalize(glm::rotation(a, b));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b_in, float t) {
  Quaternion b = b_in;
  float d = glm::dot(a, b);
  // Negating b keeps its rotation but takes the shorter way round.
  if (d < 0.0f) {
    b = -b;
    d = -d;
  }
  // The sine below would be close to zero for nearly equal rotations, so blend linearly and
  // normalise.
  if (d > 0.9995f) return Normalize(Quaternion(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t,
                                               a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
  float th = std::acos(Mathf::Clamp(d, -1.0f, 1.0f));
  float s = std::sin(th);
  // The weights also hold for t outside [0, 1], where the turn continues past either end.
  float wa = std::sin((1.0f - t) * th) / s, wb = std::sin(t * th) / s;
  return Normalize(Quaternion(a.w * wa + b.w * wb, a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Lerp(const Quaternion& a, const Quaternion& b_in, float t) {
  t = Mathf::Clamp01(t);
  // Same shorter-way choice as in SlerpUnclamped, but the turn's speed is not constant over t.
  Quaternion b = glm::dot(a, b_in) < 0.0f ? -b_in : b_in;
  return Normalize(Quaternion(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                              a.z + (b.z - a.z) * t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float max_degrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // Rotations 90 degrees apart with a limit of 30 give a factor of 1/3; the cap at 1 stops at
  // `to`.
  return SlerpUnclamped(from, to, std::min(1.0f, max_degrees / angle));
}

Quaternion Normalize(const Quaternion& q) {
  float len = std::sqrt(glm::dot(q, q));
  // Too short to carry a direction; identity avoids dividing by almost nothing.
  if (len < 1.1920929e-7f) return Identity();
  return Quaternion(q.w / len, q.x / len, q.y / len, q.z / len);
}

float Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  // The dot product is the cosine of half the angle, hence the doubling. Differences below roughly
  // 0.16 degrees count as 0, which makes RotateTowards snap to its target.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

bool IsFinite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
}  // namespace Quat

// ---------------------------------------------------------------- matrices
namespace Mat4 {
Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
  Matrix4x4 m = glm::mat4_cast(r);
  // Scaling the columns applies the scale before the rotation, along the object's own axes.
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vector4(t, 1.0f);
  return m;
}

Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& p) {
  Vector4 v = m * Vector4(p, 1.0f);
  // A w of 0 would divide by zero, so the point is then returned undivided.
  float w = v.w != 0.0f ? v.w : 1.0f;
  return Vector3(v) / w;
}

Quaternion GetRotation(const Matrix4x4& m) {
  // LookRotation normalises the axes, so positive scale drops out. It also rebuilds the right
  // axis, so a mirrored matrix still gives a proper rotation.
  return Quat::LookRotation(Vector3(m[2]), Vector3(m[1]));
}

Vector3 GetLossyScale(const Matrix4x4& m) {
  Vector3 s(glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2])));
  // Column lengths lose the sign, and a negative determinant cannot tell which axis is flipped.
  // The flip goes to x, matching the axis GetRotation rebuilds: scale (1,-2,1) reads as (-1,2,1).
  if (glm::determinant(Matrix3x3(m)) < 0.0f) s.x = -s.x;
  return s;
}

Matrix4x4 Perspective(float fov, float aspect, float n, float f) {
  return glm::perspective(fov * kDeg2Rad, aspect, n, f);
}

Matrix4x4 Ortho(float l, float r, float b, float t, float n, float f) { return glm::ortho(l, r, b, t, n, f); }

Matrix4x4 CameraView(const Vector3& pos, const Quaternion& rot) {
  Matrix4x4 world_to_local = glm::inverse(TRS(pos, rot, Vector3(1.0f)));
  // The flip turns the camera's +Z into the view's -Z: a point 5 units ahead gets z = -5.
  return Scale(Vector3(1, 1, -1)) * world_to_local;
}
}  // namespace Mat4

// ---------------------------------------------------------------- colours
Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Color::HSVToRGB(float h, float s, float v) {
  h = Mathf::Repeat(h, 1.0f) * 6.0f;
  // Repeat can return its upper end after rounding; 6 would fall into the default case and give
  // magenta instead of red.
  if (h >= 6.0f) h = 0.0f;
  int i = static_cast<int>(h);
  // The whole part of h picks one of six hue sectors and f is the position within it. Hue 1/12 at
  // full s and v gives h = 0.5, t = 0.5 and the colour (1, 0.5, 0).
  float f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
  float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  float d = mx - mn;
  v = mx;
  s = mx > 0.0f ? d / mx : 0.0f;
  // Greys have no hue, and dividing by d would fail.
  if (d <= 0.0f) {
    h = 0.0f;
    return;
  }
  // Exact comparison works because mx is a copy of one of the channels.
  if (mx == c.r) h = (c.g - c.b) / d;
  else if (mx == c.g) h = 2.0f + (c.b - c.r) / d;
  else h = 4.0f + (c.r - c.g) / d;
  h /= 6.0f;
  // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.083, which wraps to about 0.917.
  if (h < 0.0f) h += 1.0f;
}

Color32 Color::ToColor32() const {
  // Rounds to the nearest step, so 0.5 becomes 127.5 and then 128.
  auto q = [](float f) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(f) * 255.0f)); };
  return {q(r), q(g), q(b), q(a)};
}

// ---------------------------------------------------------------- plane, bounds
Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c) {
  // Three points on one line give a zero normal, and then a zero distance.
  normal = Vec3::Normalize(glm::cross(b - a, c - a));
  distance = -glm::dot(normal, a);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  float vdot = glm::dot(ray.direction, normal);
  // The negated signed distance of the origin: 5 above the plane y = 0, looking down, gives -5 /
  // -1 = 5.
  float ndot = -glm::dot(ray.origin, normal) - distance;
  if (std::fabs(vdot) < 1e-6f) {
    enter = 0.0f;
    return false;
  }
  enter = ndot / vdot;
  // A ray starting exactly on the plane yields 0 and counts as no hit.
  return enter > 0.0f;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  Vector3 mn = min(), mx = max();
  float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces has no crossing to compute; it misses unless its origin
    // lies between them.
    if (std::fabs(ray.direction[i]) < 1e-12f) {
      if (ray.origin[i] < mn[i] || ray.origin[i] > mx[i]) return false;
      continue;
    }
    float inv = 1.0f / ray.direction[i];
    float t1 = (mn[i] - ray.origin[i]) * inv, t2 = (mx[i] - ray.origin[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    // The ray is inside the box while it is inside all three slabs, so the latest entry and the
    // earliest exit count. From z = -5 along +Z, a box from -1 to 1 gives 4 and 6.
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  // The whole box lies behind the origin. `distance` is left unwritten on a miss.
  if (tmax < 0.0f) return false;
  distance = std::max(tmin, 0.0f);
  return true;
}

Bounds Bounds::Transformed(const Matrix4x4& m) const {
  Vector3 c = Mat4::MultiplyPoint3x4(m, center);
  Vector3 e(0.0f);
  // Absolute columns give the farthest reach of any corner without visiting all eight: a cube of
  // extents 1 turned 45 degrees about Y reaches about 1.414 in x and z.
  for (int i = 0; i < 3; ++i) e += glm::abs(Vector3(m[i])) * extents[i];
  Bounds b;
  b.center = c;
  b.extents = e;
  return b;
}

float GammaToLinear(float c) {
  // Written as a negated test so that NaN also becomes 0.
  if (!(c > 0.0f)) return 0.0f;
  if (c <= 0.04045f) return c / 12.92f;
  // Values above 1 are not clamped and follow the same curve; 0.5 becomes about 0.214.
  return std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float LinearToGamma(float c) {
  if (!(c > 0.0f)) return 0.0f;
  if (c <= 0.0031308f) return c * 12.92f;
  // Inverse of the power branch in GammaToLinear: 0.214 returns to about 0.5.
  return 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

Color GammaToLinear(const Color& c) { return {GammaToLinear(c.r), GammaToLinear(c.g), GammaToLinear(c.b), c.a}; }
Color LinearToGamma(const Color& c) { return {LinearToGamma(c.r), LinearToGamma(c.g), LinearToGamma(c.b), c.a}; }

}  // namespace tv
