#include "gizmo/geometry/shapes/eq_triangle_2d.h"

#include "gizmo/geometry/render/gl_renderer.h"
#include "gizmo/geometry/helpers/rect_ex.h"
#include "gizmo/geometry/maths/triangle_math.h"

namespace tv {

std::vector<Vector2> EqTriangle2D::CalcPoints() const {
  return TriangleMath::CalcEqTriangle2DPoints(_centroid, _sideLength, Rotation());
}

void EqTriangle2D::RenderArea(const Camera& camera) {
  RefreshPoints();
  GLRenderer::DrawTriangleFan2D(_points[0], {_points[1], _points[2]}, camera);
}

void EqTriangle2D::RenderBorder(const Camera& camera) {
  RefreshPoints();
  GLRenderer::DrawLineLoop2D({_points[0], _points[1], _points[2]}, camera);
}

bool EqTriangle2D::ContainsPoint(const Vector2& point) {
  RefreshPoints();
  return TriangleMath::Contains2DPoint(point, _points[0], _points[1], _points[2], _epsilon);
}

Rect EqTriangle2D::GetEncapsulatingRect() {
  RefreshPoints();
  return RectEx::FromPoints({_points[0], _points[1], _points[2]});
}

}  // namespace tv
