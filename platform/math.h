#pragma once
// The engine's value types and maths helpers on glm.
//
// World: left-handed, +Y up, +Z forward, +X right. Characters face +Z after
// import, their left on -X (the glTF reader mirrors the files' right-handed
// data on one axis), and the default camera stands in front of them looking
// towards -Z. Values given in this frame are used as they stand: the light's
// start angles, wind directions, and the VMC stream, which receivers read in
// the same frame. Angles in degrees at every API. Euler angles are applied
// Z, then X, then Y and read back in [0, 360).
// Quaternion rotation of a vector is the usual q * v; with the left-handed
// reading, a positive turn about +Y takes +Z to +X.
#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/norm.hpp>
#include <limits>

namespace tv {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;   // glm::quat(w, x, y, z); use Quat::Make(x, y, z, w)
using Matrix4x4 = glm::mat4;    // column-major: m[column][row]
using Matrix3x3 = glm::mat3;

constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;
constexpr float kPi = 3.14159265358979323846f;

// ---------------------------------------------------------------- scalars
namespace Mathf {
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// 0 when a == b.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// t wrapped into [0, length]; 0 for a zero length.
float Repeat(float t, float length);
float PingPong(float t, float length);
// Shortest signed difference from `current` to `target`, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowards(float current, float target, float max_delta);
float SmoothStep(float from, float to, float t);
bool Approximately(float a, float b);
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
inline bool IsFinite(float v) { return std::isfinite(v); }
}  // namespace Mathf

// ---------------------------------------------------------------- vectors
namespace Vec3 {
inline Vector3 Zero() { return {0, 0, 0}; }
inline Vector3 One() { return {1, 1, 1}; }
inline Vector3 Right() { return {1, 0, 0}; }
inline Vector3 Left() { return {-1, 0, 0}; }
inline Vector3 Up() { return {0, 1, 0}; }
inline Vector3 Down() { return {0, -1, 0}; }
inline Vector3 Forward() { return {0, 0, 1}; }
inline Vector3 Back() { return {0, 0, -1}; }
inline float Magnitude(const Vector3& v) { return glm::length(v); }
inline float SqrMagnitude(const Vector3& v) { return glm::length2(v); }
inline float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
inline Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
// The unit vector, or zero when the length is at most 1e-5.
inline Vector3 Normalize(const Vector3& v) {
  float m = glm::length(v);
  return m > 1e-5f ? v / m : Vector3(0.0f);
}
inline Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Vector3 Min(const Vector3& a, const Vector3& b) { return glm::min(a, b); }
inline Vector3 Max(const Vector3& a, const Vector3& b) { return glm::max(a, b); }
Vector3 Project(const Vector3& v, const Vector3& on_normal);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& plane_normal);
Vector3 Reflect(const Vector3& dir, const Vector3& normal);
// Unsigned angle in degrees [0, 180]; 0 when either vector is zero.
float Angle(const Vector3& from, const Vector3& to);
// Angle from `from` to `to`, negative when the turn is clockwise about `axis`.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float max_delta);
Vector3 ClampMagnitude(const Vector3& v, float max_length);
bool IsFinite(const Vector3& v);
}  // namespace Vec3

namespace Vec2 {
inline float Magnitude(const Vector2& v) { return glm::length(v); }
inline float Dot(const Vector2& a, const Vector2& b) { return glm::dot(a, b); }
inline float Distance(const Vector2& a, const Vector2& b) { return glm::length(a - b); }
inline Vector2 Normalize(const Vector2& v) {
  float m = glm::length(v);
  return m > 1e-5f ? v / m : Vector2(0.0f);
}
inline Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
// Unsigned angle in degrees; SignedAngle is positive counter-clockwise.
float Angle(const Vector2& from, const Vector2& to);
float SignedAngle(const Vector2& from, const Vector2& to);
}  // namespace Vec2

// ---------------------------------------------------------------- quaternions
namespace Quat {
inline Quaternion Make(float x, float y, float z, float w) { return Quaternion(w, x, y, z); }
inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }
// Rotation applied Z, then X, then Y (degrees).
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
// Euler angles (degrees) in [0, 360) that Euler() turns back into `q`.
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Angle (degrees) and unit axis of `q`; axis +X for the identity.
void ToAngleAxis(const Quaternion& q, float& degrees, Vector3& axis);
// The rotation whose +Z is `forward` and whose +Y is as close to `up` as
// possible; identity for a zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float max_degrees);
inline Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
Quaternion Normalize(const Quaternion& q);
inline float Dot(const Quaternion& a, const Quaternion& b) { return glm::dot(a, b); }
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
inline Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }
bool IsFinite(const Quaternion& q);
}  // namespace Quat

// ---------------------------------------------------------------- matrices
namespace Mat4 {
inline Matrix4x4 Identity() { return Matrix4x4(1.0f); }
Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
inline Matrix4x4 Translate(const Vector3& t) { return glm::translate(Matrix4x4(1.0f), t); }
inline Matrix4x4 Rotate(const Quaternion& r) { return glm::mat4_cast(r); }
inline Matrix4x4 Scale(const Vector3& s) { return glm::scale(Matrix4x4(1.0f), s); }
// Full transform with the homogeneous divide.
Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& p);
// Affine transform (ignores the projective row).
inline Vector3 MultiplyPoint3x4(const Matrix4x4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1.0f)); }
inline Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& v) { return Vector3(m * Vector4(v, 0.0f)); }
inline Matrix4x4 Inverse(const Matrix4x4& m) { return glm::inverse(m); }
inline float Determinant(const Matrix4x4& m) { return glm::determinant(m); }
inline Vector3 GetColumn3(const Matrix4x4& m, int c) { return Vector3(m[c]); }
inline Vector3 GetPosition(const Matrix4x4& m) { return Vector3(m[3]); }
// Rotation of an orthogonal (possibly scaled) matrix.
Quaternion GetRotation(const Matrix4x4& m);
Vector3 GetLossyScale(const Matrix4x4& m);
// OpenGL-style clip matrices for a camera looking along -Z of its view space.
Matrix4x4 Perspective(float fov_y_degrees, float aspect, float near_plane, float far_plane);
Matrix4x4 Ortho(float left, float right, float bottom, float top, float near_plane, float far_plane);
// World to view for a camera at `pos` turned by `rot` (the camera looks along
// its +Z in the world; view space is right-handed looking down -Z).
Matrix4x4 CameraView(const Vector3& pos, const Quaternion& rot);
}  // namespace Mat4

// ---------------------------------------------------------------- colours
struct Color32;

struct Color {
  float r = 0, g = 0, b = 0, a = 0;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static Color Lerp(const Color& a, const Color& b, float t);
  // HSV in [0, 1] each.
  static Color HSVToRGB(float h, float s, float v);
  static void RGBToHSV(const Color& c, float& h, float& s, float& v);
  Color32 ToColor32() const;
  Vector4 ToVector4() const { return {r, g, b, a}; }
  Color operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  bool operator==(const Color&) const = default;
};

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  bool operator==(const Color32&) const = default;
};

// sRGB <-> linear for one channel (0 for anything not above 0); colours keep
// their alpha.
float GammaToLinear(float c);
float LinearToGamma(float c);
Color GammaToLinear(const Color& c);
Color LinearToGamma(const Color& c);

// ---------------------------------------------------------------- rect, ray, plane, bounds
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  static Rect MinMax(float xmin, float ymin, float xmax, float ymax) { return {xmin, ymin, xmax - xmin, ymax - ymin}; }
  float xMin() const { return std::min(x, x + width); }
  float yMin() const { return std::min(y, y + height); }
  float xMax() const { return std::max(x, x + width); }
  float yMax() const { return std::max(y, y + height); }
  Vector2 min() const { return {xMin(), yMin()}; }
  Vector2 max() const { return {xMax(), yMax()}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  Vector2 position() const { return {x, y}; }
  // Min edges inclusive, max edges exclusive.
  bool Contains(const Vector2& p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  bool operator==(const Rect&) const = default;
};

struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0, 0, 1};  // unit length
  Ray() = default;
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(Vec3::Normalize(d)) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Ray2D {
  Vector2 origin{0.0f};
  Vector2 direction{1, 0};
  Ray2D() = default;
  Ray2D(const Vector2& o, const Vector2& d) : origin(o), direction(Vec2::Normalize(d)) {}
  Vector2 GetPoint(float distance) const { return origin + direction * distance; }
};

// Points p with dot(normal, p) + distance == 0.
struct Plane {
  Vector3 normal{0, 1, 0};
  float distance = 0;
  Plane() = default;
  Plane(const Vector3& n, float d) : normal(Vec3::Normalize(n)), distance(d) {}
  Plane(const Vector3& n, const Vector3& point) : normal(Vec3::Normalize(n)), distance(-glm::dot(normal, point)) {}
  // Through three points, normal by the left-handed winding a, b, c (cross(b - a, c - a)).
  Plane(const Vector3& a, const Vector3& b, const Vector3& c);
  void SetNormalAndPosition(const Vector3& n, const Vector3& point) { *this = Plane(n, point); }
  float GetDistanceToPoint(const Vector3& p) const { return glm::dot(normal, p) + distance; }
  bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
  Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }
  Plane Flipped() const { return Plane(-normal, -distance); }
  // True for a ray not parallel to the plane that meets it in front of its
  // origin; `enter` is the distance along the ray (negative when behind, 0
  // when parallel).
  bool Raycast(const Ray& ray, float& enter) const;
};

struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};
  Bounds() = default;
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(const Vector3& mn, const Vector3& mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
  }
  void Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
  void Encapsulate(const Bounds& b) {
    Encapsulate(b.center - b.extents);
    Encapsulate(b.center + b.extents);
  }
  void Expand(float amount) { extents += Vector3(amount * 0.5f); }
  bool Contains(const Vector3& p) const {
    Vector3 mn = min(), mx = max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
  }
  bool Intersects(const Bounds& o) const {
    Vector3 a = min(), b = max(), c = o.min(), d = o.max();
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
  }
  // Slab test; `distance` is 0 when the origin is inside.
  bool IntersectRay(const Ray& ray, float& distance) const;
  Vector3 ClosestPoint(const Vector3& p) const { return glm::clamp(p, min(), max()); }
  // The box of this box's eight corners transformed by `m`.
  Bounds Transformed(const Matrix4x4& m) const;
};

}  // namespace tv
