/*
 * Computes sizes, volumes, facing tests and conversions between screen and world from a camera's
 * transform and projection settings. Most perspective results rest on two helpers:
 * GetPointZDistance gives the depth along the view direction, and the tangent of half the field of
 * view turns depth into frustum height. Orthographic cameras take their own branch where size does
 * not depend on depth. The transform is dereferenced without a check, so the camera must have one.
 */
#include "gizmo/geometry/helpers/camera_ex.h"

#include <cmath>

#include "gizmo/geometry/helpers/plane_ex.h"
#include "gizmo/geometry/helpers/vector_ex.h"
#include "platform/render/camera.h"

namespace tv {

namespace {
const Transform& Tf(const Camera& camera) { return *camera.GetTransform(); }

// World height of the view over a scaled pixel height: 1000 pixels and an orthographic size of 5
// give 10 / 71, about 0.14. A pixel height of zero gives 0 instead of a division by zero.
float OrthoZoom(const Camera& camera) {
  const float pixels = static_cast<float>(camera.PixelHeight()) * 0.071f;
  return pixels > 0.0f ? 2.0f * camera.OrthographicSize() / pixels : 0.0f;
}
// Grows linearly with distance: 1000 pixels, a 90 degree field of view and distance 10 give 10 /
// 46, about 0.22.
float PerspectiveZoom(const Camera& camera, float distance) {
  const float pixels = static_cast<float>(camera.PixelHeight()) * 0.046f * 90.0f / camera.FieldOfView();
  return pixels > 0.0f ? distance / pixels : 0.0f;
}
float TanHalfFov(const Camera& camera) { return std::tan(camera.FieldOfView() * 0.5f * kDeg2Rad); }

// Top left, top right, bottom right, bottom left of the w x h rectangle
// centred at c in the camera's right/up plane.
void AppendRectangle(std::vector<Vector3>& out, const Vector3& c, const Vector3& right, const Vector3& up, float w,
                     float h) {
  Vector3 tl = c - right * (w * 0.5f) + up * (h * 0.5f);
  Vector3 tr = tl + right * w;
  Vector3 br = tr - up * h;
  Vector3 bl = br - right * w;
  out.insert(out.end(), {tl, tr, br, bl});
}
}  // namespace

namespace CameraEx {

// Uses depth along the view direction, so points on a plane parallel to the screen share one
// factor. In perspective a point behind the camera gives a negative one.
float EstimateZoomFactor(const Camera& camera, const Vector3& worldPos) {
  if (camera.Orthographic()) return OrthoZoom(camera);
  return PerspectiveZoom(camera, GetPointZDistance(camera, worldPos));
}

// Uses the straight distance to the camera, so in perspective the factor is equal over a sphere
// around it and does not turn negative behind it.
float EstimateZoomFactorSpherical(const Camera& camera, const Vector3& worldPos) {
  if (camera.Orthographic()) return OrthoZoom(camera);
  return PerspectiveZoom(camera, glm::length(worldPos - Tf(camera).Position()));
}

// Multiplies world units per pixel at the point's depth by the screen size. With a 90 degree field
// of view at depth 10 the frustum is 20 high, so on 1000 pixels a size of 50 becomes 1.
float ScreenToEstimatedWorldSize(const Camera& camera, const Vector3& worldPos, float screenSize) {
  const float frustumHeight = camera.Orthographic() ? 2.0f * camera.OrthographicSize()
                                                    : GetFrustumHeightFromDistance(camera, GetPointZDistance(camera, worldPos));
  const int pixels = camera.PixelHeight();
  return pixels > 0 ? frustumHeight / static_cast<float>(pixels) * screenSize : 0.0f;
}

float GetFrustumHeightFromDistance(const Camera& camera, float distance) {
  return 2.0f * distance * TanHalfFov(camera);
}
float GetFrustumWidthFromDistance(const Camera& camera, float distance) {
  return GetFrustumHeightFromDistance(camera, distance) * camera.Aspect();
}
// Inverse of GetFrustumHeightFromDistance: at 90 degrees a height of 20 gives distance 10.
float GetFrustumDistanceFromHeight(const Camera& camera, float frustumHeight) {
  return frustumHeight * 0.5f / TanHalfFov(camera);
}
float GetFOVFromDistanceAndHeight(const Camera&, float frustumHeight, float distance) {
  return 2.0f * std::atan2(frustumHeight * 0.5f, distance) * kRad2Deg;
}

AABB CalculateVolumeAABB(const Camera& camera) {
  return camera.Orthographic() ? CalculateOrthoAABB(camera) : CalculateFrustumAABB(camera);
}

AABB CalculateFrustumAABB(const Camera& camera) {
  const Transform& t = Tf(camera);
  const float far = camera.FarClipPlane();
  // The camera position is the pyramid's apex, so the box also covers the stretch between the eye
  // and the near plane.
  std::vector<Vector3> pts{t.Position()};
  AppendRectangle(pts, t.Position() + t.Forward() * far, t.Right(), t.Up(), GetFrustumWidthFromDistance(camera, far),
                  GetFrustumHeightFromDistance(camera, far));
  return AABB(pts);
}

AABB CalculateOrthoAABB(const Camera& camera) {
  const Transform& t = Tf(camera);
  const float h = 2.0f * camera.OrthographicSize(), w = h * camera.Aspect();
  std::vector<Vector3> pts;
  for (float d : {camera.NearClipPlane(), camera.FarClipPlane()})
    AppendRectangle(pts, t.Position() + t.Forward() * d, t.Right(), t.Up(), w, h);
  return AABB(pts);
}

// The normal follows the view direction, so positive distances lie beyond the near plane;
// IsPointInFrontNearPlane relies on this sign.
Plane GetNearPlaneForward(const Camera& camera) {
  const Transform& t = Tf(camera);
  return Plane(t.Forward(), t.Position() + t.Forward() * camera.NearClipPlane());
}

bool IsPointInFrontNearPlane(const Camera& camera, const Vector3& position) {
  return GetNearPlaneForward(camera).GetDistanceToPoint(position) > 0.0f;
}

Vector3 GetFarMidPoint(const Camera& camera) {
  const Transform& t = Tf(camera);
  return t.Position() + t.Forward() * camera.FarClipPlane();
}

Vector3 GetFarMidOrthoTop(const Camera& camera) {
  return GetFarMidPoint(camera) + Tf(camera).Up() * camera.OrthographicSize();
}

// Doubles the angle, seen from the camera position, between the middle and the top of the far
// plane. An orthographic size of 10 with the far plane at 10 gives 90 degrees.
float GetOrthoFOV(const Camera& camera) {
  const Vector3 p = Tf(camera).Position();
  const Vector3 a = GetFarMidPoint(camera) - p, b = GetFarMidOrthoTop(camera) - p;
  const float lengths = glm::length(a) * glm::length(b);
  if (lengths < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos would return NaN.
  const float c = Mathf::Clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f);
  return 2.0f * std::acos(c) * kRad2Deg;
}

// Orthographic view rays all run along Forward, while perspective rays run from the eye to the
// point. A normal at a right angle to the ray counts as not facing.
bool IsPointFacingCamera(const Camera& camera, const Vector3& point, const Vector3& pointNormal) {
  if (camera.Orthographic()) return glm::dot(pointNormal, Tf(camera).Forward()) < 0.0f;
  return glm::dot(pointNormal, point - Tf(camera).Position()) < 0.0f;
}

float GetPointZDistance(const Camera& camera, const Vector3& point) {
  const Transform& t = Tf(camera);
  return glm::dot(point - t.Position(), t.Forward());
}

// In perspective the visible outline lies nearer the eye than the sphere's widest circle. Each
// extent is therefore replaced by the point of its sight line closest to the centre, pushed out to
// the surface. For a unit sphere at the origin and an eye at (0, 0, -2), (1, 0, 0) becomes about
// (0.89, 0, -0.45), close to the exact tangent point.
std::vector<Vector3> GetVisibleSphereExtents(const Camera& camera, const Sphere& sphere) {
  const Transform& t = Tf(camera);
  std::vector<Vector3> pts = sphere.GetRightUpExtents(t.Right(), t.Up());
  if (camera.Orthographic()) return pts;
  const Vector3 eye = t.Position();
  for (Vector3& e : pts) {
    Vector3 foot = Vector3Ex::ProjectOnSegment(sphere.Center(), eye, e);
    e = sphere.Center() + Vector3Ex::Normalize(foot - sphere.Center()) * sphere.Radius();
  }
  return pts;
}

std::vector<Vector2> ConvertWorldToScreenPoints(const Camera& camera, const std::vector<Vector3>& worldPoints) {
  std::vector<Vector2> out;
  out.reserve(worldPoints.size());
  for (const Vector3& p : worldPoints) out.emplace_back(Vector2(camera.WorldToScreenPoint(p)));
  return out;
}

bool IsCurrent(const Camera& camera) { return Camera::Current() == &camera; }

}  // namespace CameraEx

namespace Vector2Ex {
// Both ends are unprojected at the depth of zPos, so the result has no component along the view
// direction, and its length grows with that depth in perspective.
Vector3 ConvertDirTo3D(const Vector2& start, const Vector2& end, const Vector3& zPos, const Camera& camera) {
  const float z = CameraEx::GetPointZDistance(camera, zPos);
  return camera.ScreenToWorldPoint(Vector3(end, z)) - camera.ScreenToWorldPoint(Vector3(start, z));
}
Vector3 ConvertDirTo3D(const Vector2& dir, const Vector3& zPos, const Camera& camera) {
  return ConvertDirTo3D(Vector2(0.0f), dir, zPos, camera);
}
}  // namespace Vector2Ex

namespace Vector3Ex {
Vector2 ConvertDirTo2D(const Vector3& start, const Vector3& end, const Camera& camera) {
  return Vector2(camera.WorldToScreenPoint(end)) - Vector2(camera.WorldToScreenPoint(start));
}
}  // namespace Vector3Ex

namespace PlaneEx {
// Builds a plane that contains the axis and turns its face to the camera as far as that allows.
// For axis (0, 1, 0) and Forward (0, 0, 1), v is (-1, 0, 0) and the normal (0, 0, -1), pointing
// back at the viewer.
Plane GetCameraFacingAxisSlicePlane(const Vector3& axisOrigin, const Vector3& axis, const Camera& camera) {
  const Transform& t = Tf(camera);
  Vector3 f = t.Forward();
  // Looking straight along the axis makes the cross product vanish, so Right stands in for
  // Forward. The comparison with 1 expects an axis of unit length.
  if (std::fabs(std::fabs(glm::dot(axis, f)) - 1.0f) < 1e-5f) f = t.Right();
  const Vector3 v = Vector3Ex::Normalize(glm::cross(f, axis));
  // Still no usable direction, as with a zero axis, so callers must be ready for the empty plane.
  if (glm::length(v) < 1e-4f) return EmptyPlane();
  return Plane(Vector3Ex::Normalize(glm::cross(v, axis)), axisOrigin);
}
}  // namespace PlaneEx

}  // namespace tv
