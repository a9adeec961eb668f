/*
 * Serves the corners, edges, drawing and hit test of a screen triangle from three cached points.
 * Setters for side length and rotation just mark the cache dirty, and each reader calls Refresh
 * before it touches the points. Moving the centroid shifts the cache instead of rebuilding it.
 */
#include "gizmo/geometry/eq_triangle_2d.h"

#include "gizmo/geometry/gl_renderer.h"
#include "gizmo/geometry/rect_ex.h"
#include "gizmo/geometry/triangle_math.h"

namespace tv {

// A value outside 0 to 2 maps to 2, so the result can index the point array directly.
int EqTriangle2D::Index(EqTrianglePoint p) {
  int i = static_cast<int>(p);
  return i >= 0 && i < 3 ? i : 2;
}

void EqTriangle2D::Refresh() {
  if (!_arePointsDirty) return;
  auto pts = TriangleMath::CalcEqTriangle2DPoints(_centroid, _sideLength, Rotation());
  for (size_t i = 0; i < 3 && i < pts.size(); ++i) _points[i] = pts[i];
  _arePointsDirty = false;
}

// Works on a dirty cache too: the shifted points are stale, but the next Refresh rebuilds them
// from the new centroid.
void EqTriangle2D::SetCentroid(const Vector2& c) {
  Vector2 d = c - _centroid;
  for (auto& p : _points) p += d;
  _centroid = c;
}

Vector2 EqTriangle2D::GetPoint(EqTrianglePoint point) {
  Refresh();
  return _points[static_cast<size_t>(Index(point))];
}

void EqTriangle2D::SetPoint(EqTrianglePoint point, const Vector2& value) {
  // GetPoint refreshes first, so the offset is measured from the corner's current place and not
  // from a stale one.
  SetCentroid(_centroid + (value - GetPoint(point)));
}

Vector2 EqTriangle2D::GetEdge(EqTriangleEdge edge) {
  Refresh();
  switch (edge) {
    case EqTriangleEdge::LeftTop: return _points[1] - _points[0];
    case EqTriangleEdge::TopRight: return _points[2] - _points[1];
    default: return _points[0] - _points[2];
  }
}

Vector2 EqTriangle2D::GetEdgeMidPoint(EqTriangleEdge edge) {
  Refresh();
  const Vector2& first = edge == EqTriangleEdge::LeftTop ? _points[0] : edge == EqTriangleEdge::TopRight ? _points[1] : _points[2];
  return first + GetEdge(edge) * 0.5f;
}

void EqTriangle2D::RenderArea(const Camera& camera) {
  Refresh();
  GLRenderer::DrawTriangleFan2D(_points[0], {_points[1], _points[2]}, camera);
}

void EqTriangle2D::RenderBorder(const Camera& camera) {
  Refresh();
  GLRenderer::DrawLineLoop2D({_points[0], _points[1], _points[2]}, camera);
}

bool EqTriangle2D::ContainsPoint(const Vector2& point) {
  Refresh();
  return TriangleMath::Contains2DPoint(point, _points[0], _points[1], _points[2], _epsilon);
}

Rect EqTriangle2D::GetEncapsulatingRect() {
  Refresh();
  return RectEx::FromPoints({_points[0], _points[1], _points[2]});
}

}  // namespace tv
