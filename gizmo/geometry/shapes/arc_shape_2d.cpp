/*
 * Draws and hit-tests a screen arc from a cached list of border points. The setters of the arc
 * base mark that list dirty, and the drawing and bounds methods refresh it before they read it.
 * Point tests skip the cache and work from the origin, start point and angle.
 */
#include "gizmo/geometry/shapes/arc_shape_2d.h"

#include <algorithm>

#include "gizmo/geometry/maths/arc_math.h"
#include "gizmo/geometry/render/gl_renderer.h"
#include "gizmo/geometry/maths/outline_points.h"
#include "gizmo/geometry/helpers/rect_ex.h"

namespace tv {

namespace {
// All is 3, the bits 1 and 2 together, so it passes for either border; None passes for neither.
bool Has(ArcShape2D::BorderRenderFlags flags, ArcShape2D::BorderRenderFlags f) {
  return (static_cast<int>(flags) & static_cast<int>(f)) != 0;
}
}  // namespace

// The start point gives only a direction from the current origin: with origin (0, 0), start (3, 4)
// and radius 10 it ends at (6, 8). It must be stored before SetRadius, which rescales it,
// recomputes the end point and marks the border dirty.
void ArcShape2D::SetArcData(const Vector2& startPoint, float radius) {
  _startPoint = startPoint;
  SetRadius(radius);
}

Vector2 ArcShape2D::TurnedFromStart(const Vector2& offset) const {
  return Shape2DUtil::Turn(offset, _degreeAngleFromStart);
}

void ArcShape2D::RefreshBorderPoints() {
  if (!_areBorderPointsDirty) return;
  _borderPoints = PrimitiveFactory::Generate2DArcBorderPoints(_origin, _startPoint, _degreeAngleFromStart,
                                                              _forceShortestArc, _numBorderPoints);
  // The rectangle is cached under the same flag as the points, so both must be renewed before the
  // flag is cleared.
  _rect = RectEx::FromPoints(_borderPoints);
  _areBorderPointsDirty = false;
}

std::vector<Vector2> ArcShape2D::GetBorderPoints() {
  RefreshBorderPoints();
  return _borderPoints;
}

void ArcShape2D::RenderArea(const Camera& camera) {
  RefreshBorderPoints();
  GLRenderer::DrawTriangleFan2D(_origin, _borderPoints, camera);
}

void ArcShape2D::RenderBorder(const Camera& camera) {
  RefreshBorderPoints();
  BorderRenderFlags flags = _borderRenderDesc->BorderFlags();
  if (Has(flags, BorderRenderFlags::ArcBorder)) GLRenderer::DrawLines2D(_borderPoints, camera);
  if (Has(flags, BorderRenderFlags::ExtremitiesBorder)) {
    GLRenderer::DrawLine2D(_origin, _startPoint, camera);
    GLRenderer::DrawLine2D(_origin, _endPoint, camera);
  }
}

bool ArcShape2D::ContainsPoint(const Vector2& point) {
  if (IsShort()) return ArcMath::ShArcContains2DPoint(point, _origin, _startPoint, _degreeAngleFromStart, _epsilon);
  return ArcMath::LgArcContains2DPoint(point, _origin, _startPoint, _degreeAngleFromStart, _epsilon);
}

Rect ArcShape2D::GetEncapsulatingRect() {
  RefreshBorderPoints();
  return _rect;
}

}  // namespace tv
