#include "gizmo/geometry/shapes/cone_shape_2d.h"

#include "gizmo/geometry/render/gl_renderer.h"
#include "gizmo/geometry/helpers/rect_ex.h"
#include "gizmo/geometry/maths/triangle_math.h"

namespace tv {

void ConeShape2D::RenderArea(const Camera& camera) {
  GLRenderer::DrawTriangleFan2D(BaseLeft(), {Tip(), BaseRight()}, camera);
}

void ConeShape2D::RenderBorder(const Camera& camera) { GLRenderer::DrawLineLoop2D(GetPoints(), camera); }

bool ConeShape2D::ContainsPoint(const Vector2& point) {
  return TriangleMath::Contains2DPoint(point, BaseLeft(), Tip(), BaseRight());
}

Rect ConeShape2D::GetEncapsulatingRect() { return RectEx::FromPoints(GetPoints()); }

}  // namespace tv
