/*
 * Stores a clockwise list of screen points and draws, measures and hit-tests the polygon they
 * form. Setting the points marks two derived results stale: the bounding rectangle and the offset
 * outline of a thick border. Each is rebuilt on first use, by the rectangle query or by
 * thick-border drawing and testing. Both of those read the same cached outline, so the band that
 * is drawn is also the band that is hit.
 */
#include "gizmo/geometry/shapes/polygon_shape_2d.h"

#include "gizmo/geometry/render/gl_renderer.h"
#include "gizmo/geometry/maths/outline_points.h"
#include "gizmo/geometry/maths/polygon_math.h"
#include "gizmo/geometry/helpers/rect_ex.h"
#include "platform/render/camera.h"

namespace tv {

namespace {
PrimitiveFactory::PolyBorderDirection ToPolyDir(Shape2DBorderDirection d) {
  // A value other than Inward maps to Outward.
  return d == Shape2DBorderDirection::Inward ? PrimitiveFactory::PolyBorderDirection::Inward
                                             : PrimitiveFactory::PolyBorderDirection::Outward;
}
}  // namespace

PolygonShape2D::PolygonShape2D() {
  // Reserving sets capacity and leaves both lists empty, so a new shape has no points until they
  // are set.
  _cwPolyPoints.reserve(100);
  _thickCwBorderPoints.reserve(100);
}

// Copies the list as given: the winding is not checked, and the thick border code relies on
// clockwise order.
void PolygonShape2D::SetClockwisePoints(const std::vector<Vector2>& cwBorderPoints, bool isClosed) {
  _cwPolyPoints = cwBorderPoints;
  _isClosed = isClosed;
  // Without this, the rectangle and thick outline of the previous points would stay in use.
  MarkDirty();
}

// Takes over the points and the closed flag. The border descriptor, tolerances and containment
// mode of this shape stay as they were.
void PolygonShape2D::CopyPoints(const PolygonShape2D& sourcePoly) {
  _isClosed = sourcePoly._isClosed;
  _cwPolyPoints = sourcePoly._cwPolyPoints;
  MarkDirty();
}

void PolygonShape2D::MakeSphereBorder(const Vector3& sphereCenter, float sphereRadius, int numPoints,
                                      const Camera& camera) {
  std::vector<Vector2> screen;
  for (const Vector3& p : PrimitiveFactory::GenerateSphereBorderPoints(camera, sphereCenter, sphereRadius, numPoints)) {
    Vector3 s = camera.WorldToScreenPoint(p);
    // Depth is dropped, as the polygon lives in screen space. The outline is a snapshot for this
    // camera and must be made again when the camera or sphere moves.
    screen.emplace_back(s.x, s.y);
  }
  SetClockwisePoints(screen, true);
}

void PolygonShape2D::CalculateRect() {
  _rect = RectEx::FromPoints(_cwPolyPoints);
  _isRectDirty = false;
}

// Rebuilds without looking at the flag, so a direct call also picks up a changed thickness or
// direction.
void PolygonShape2D::CalculateThickBorderPoints() {
  _thickCwBorderPoints = PrimitiveFactory::Generate2DPolyBorderPointsCW(
      _cwPolyPoints, ToPolyDir(_borderRenderDesc->Direction()), _borderRenderDesc->Thickness(), _isClosed);
  _isThickBorderDirty = false;
}

Rect PolygonShape2D::GetEncapsulatingRect() {
  if (_isRectDirty) CalculateRect();
  return _rect;
}

// Works on the bounding rectangle, so the result need not touch the polygon. Points (0,0), (0,4),
// (10,4), (10,0) have the centre (5,2), giving Left (0,2) and Top (5,4).
Vector2 PolygonShape2D::GetExtentPoint(Shape2DExtentPoint extentPt) {
  Rect r = GetEncapsulatingRect();
  Vector2 c = r.center();
  switch (extentPt) {
    case Shape2DExtentPoint::Left: return {r.xMin(), c.y};
    case Shape2DExtentPoint::Top: return {c.x, r.yMax()};
    case Shape2DExtentPoint::Right: return {r.xMax(), c.y};
    case Shape2DExtentPoint::Bottom: return {c.x, r.yMin()};
  }
  return Vector2(0.0f);
}

void PolygonShape2D::RenderArea(const Camera& camera) {
  GLRenderer::DrawTriangleFan2D(GetEncapsulatingRect().center(), _cwPolyPoints, camera);
}

void PolygonShape2D::RenderBorder(const Camera& camera) {
  if (_borderRenderDesc->BorderType() == Shape2DBorderType::Thin) {
    GLRenderer::DrawLines2D(_cwPolyPoints, camera);
    return;
  }
  if (_isThickBorderDirty) CalculateThickBorderPoints();
  if (_borderRenderDesc->FillMode() == ThickBorderFillMode::Filled) {
    // The quads are built anew on each call from the points and the cached outline; they are not
    // cached themselves.
    GLRenderer::DrawQuads2D(PrimitiveFactory::Generate2DPolyBorderQuadsCW(
                                _cwPolyPoints, _thickCwBorderPoints, ToPolyDir(_borderRenderDesc->Direction()), _isClosed),
                            camera);
  } else {
    GLRenderer::DrawLines2D(_cwPolyPoints, camera);
    GLRenderer::DrawLines2D(_thickCwBorderPoints, camera);
  }
}

bool PolygonShape2D::ContainsPoint(const Vector2& point) {
  if (_ptContainMode == Shape2DPtContainMode::InsideArea)
    return PolygonMath::Contains2DPoint(point, _cwPolyPoints, _isClosed, _epsilon);
  // The fill mode plays no part here: a thick border drawn as two outlines is still hit across its
  // whole band.
  if (_borderRenderDesc->BorderType() == Shape2DBorderType::Thin)
    return PolygonMath::Is2DPointOnBorder(point, _cwPolyPoints, _isClosed, _epsilon);
  if (_isThickBorderDirty) CalculateThickBorderPoints();
  return PolygonMath::Is2DPointOnThickBorder(point, _cwPolyPoints, _thickCwBorderPoints, _isClosed, _epsilon);
}

}  // namespace tv
