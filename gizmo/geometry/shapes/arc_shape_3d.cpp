/*
 * Draws, bounds and ray-tests an arc lying in a plane. Drawing and bounds share cached border
 * points and a box, rebuilt on the next use after a setter of the arc base has marked them dirty.
 * Ray and point tests go straight to the arc maths with the current origin, start point, normal
 * and angle, choosing the short or long variant by IsShort.
 */
#include "gizmo/geometry/shapes/arc_shape_3d.h"

#include <algorithm>

#include "gizmo/geometry/maths/arc_math.h"
#include "gizmo/geometry/render/gl_renderer.h"
#include "gizmo/geometry/maths/outline_points.h"
#include "gizmo/geometry/helpers/plane_ex.h"
#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv {

namespace {
bool Has(ArcShape3D::WireRenderFlags flags, ArcShape3D::WireRenderFlags f) {
  return (static_cast<int>(flags) & static_cast<int>(f)) != 0;
}
}  // namespace

// The plane must be stored before SetRadius, because recomputing the end point turns the start
// about the plane's normal. The radius is applied after projection: on the plane y = 0 with origin
// (0, 0, 0), start (3, 5, 4) becomes (3, 0, 4), and radius 10 moves it to (6, 0, 8).
void ArcShape3D::SetArcData(const ::tv::Plane& plane, const Vector3& origin, const Vector3& startPoint, float radius) {
  _plane = plane;
  _origin = PlaneEx::ProjectPoint(plane, origin);
  _startPoint = PlaneEx::ProjectPoint(plane, startPoint);
  SetRadius(radius);
}

Vector3 ArcShape3D::TurnedFromStart(const Vector3& offset) const {
  return Quat::AngleAxis(_degreeAngleFromStart, _plane.normal) * offset;
}

void ArcShape3D::OnBorderPointsFoundDirty() {
  if (!_areBorderPointsDirty) return;
  _borderPoints = PrimitiveFactory::Generate3DArcBorderPoints(_origin, _startPoint, _plane, _degreeAngleFromStart,
                                                              _forceShortestArc, _numBorderPoints);
  _aabb = AABB(_borderPoints);
  // The slice also covers its centre, which the border points can miss: a 60 degree arc of radius
  // 1 starting on +X spans x from 0.5 to 1, leaving the centre at x = 0 outside. Without a valid
  // box from the points, a zero-size one at the origin stands in.
  if (_aabb.IsValid()) _aabb.Encapsulate(_origin);
  else _aabb = AABB(_origin, Vector3(0.0f));
  _areBorderPointsDirty = false;
}

std::vector<Vector3> ArcShape3D::GetBorderPoints() {
  OnBorderPointsFoundDirty();
  return _borderPoints;
}

float ArcShape3D::ShortAngle() const {
  return ArcMath::ConvertToSh3DArcAngle(_origin, _startPoint, _plane.normal, _degreeAngleFromStart);
}

bool ArcShape3D::RaycastWire(const Ray& ray, float& t) {
  if (IsShort())
    return ArcMath::RaycastShArcWire(ray, t, _origin, _startPoint, _plane.normal, _degreeAngleFromStart, _epsilon);
  return ArcMath::RaycastLgArcWire(ray, t, _origin, _startPoint, _plane.normal, _degreeAngleFromStart, _epsilon);
}

bool ArcShape3D::Raycast(const Ray& ray, float& t) {
  // The mode redirects only this test; a direct call to RaycastWire tests the outline in either
  // mode.
  if (_raycastMode == Shape3DRaycastMode::Wire) return RaycastWire(ray, t);
  if (IsShort()) return ArcMath::RaycastShArc(ray, t, _origin, _startPoint, _plane.normal, _degreeAngleFromStart, _epsilon);
  return ArcMath::RaycastLgArc(ray, t, _origin, _startPoint, _plane.normal, _degreeAngleFromStart, _epsilon);
}

bool ArcShape3D::ContainsPoint(const Vector3& point, bool checkOnPlane) const {
  if (IsShort())
    return ArcMath::ShArcContains3DPoint(point, checkOnPlane, _origin, _startPoint, _plane.normal, ShortAngle(),
                                         _epsilon);
  return ArcMath::LgArcContains3DPoint(point, checkOnPlane, _origin, _startPoint, _plane.normal,
                                       _degreeAngleFromStart, _epsilon);
}

AABB ArcShape3D::GetAABB() {
  OnBorderPointsFoundDirty();
  return _aabb;
}

void ArcShape3D::RenderSolid() {
  OnBorderPointsFoundDirty();
  GLRenderer::DrawTriangleFan3D(_origin, _borderPoints);
}

void ArcShape3D::RenderWire() {
  OnBorderPointsFoundDirty();
  WireRenderFlags flags = _wireRenderDesc->WireFlags();
  if (Has(flags, WireRenderFlags::ArcBorder)) GLRenderer::DrawLines3D(_borderPoints);
  // The list returns to the origin between the two ends, so the radii are drawn without a chord
  // joining start and end.
  if (Has(flags, WireRenderFlags::ExtremitiesBorder))
    GLRenderer::DrawLines3D({_origin, _startPoint, _origin, _endPoint});
}

}  // namespace tv
