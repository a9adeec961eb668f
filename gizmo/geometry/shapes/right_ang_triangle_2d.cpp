/*
 * Builds the three corners afresh for each draw, hit test or bounds query, so those always agree
 * with the current fields.
 */
#include "gizmo/geometry/shapes/right_ang_triangle_2d.h"

#include "gizmo/geometry/render/gl_renderer.h"
#include "gizmo/geometry/helpers/rect_ex.h"
#include "gizmo/geometry/maths/triangle_math.h"

namespace tv {

std::vector<Vector2> RightAngTriangle2D::GetPoints() const {
  return TriangleMath::CalcRATriangle2DPoints(_rightAngleCorner, _XLength, _YLength, _rotationDegrees);
}

void RightAngTriangle2D::RenderArea(const Camera& camera) {
  auto p = GetPoints();
  // The right-angle corner is the fan's centre, and the other two points make its single triangle.
  GLRenderer::DrawTriangleFan2D(p[0], {p[1], p[2]}, camera);
}

// The list does not repeat its first point, so a loop is needed to draw the third side.
void RightAngTriangle2D::RenderBorder(const Camera& camera) { GLRenderer::DrawLineLoop2D(GetPoints(), camera); }

bool RightAngTriangle2D::ContainsPoint(const Vector2& point) {
  auto p = GetPoints();
  return TriangleMath::Contains2DPoint(point, p[0], p[1], p[2], _epsilon);
}

Rect RightAngTriangle2D::GetEncapsulatingRect() { return RectEx::FromPoints(GetPoints()); }

}  // namespace tv
