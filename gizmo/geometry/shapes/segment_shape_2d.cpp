/*
 * Draws and tests a screen line from its two stored end points.
 */
#include "gizmo/geometry/shapes/segment_shape_2d.h"

#include "gizmo/geometry/render/gl_renderer.h"
#include "gizmo/geometry/helpers/rect_ex.h"
#include "gizmo/geometry/maths/segment_math.h"

namespace tv {

void SegmentShape2D::RenderArea(const Camera& camera) { GLRenderer::DrawLine2D(_startPoint, _endPoint, camera); }
// A segment has no interior, so area and border are the same line; a caller drawing both draws it
// twice.
void SegmentShape2D::RenderBorder(const Camera& camera) { GLRenderer::DrawLine2D(_startPoint, _endPoint, camera); }

bool SegmentShape2D::ContainsPoint(const Vector2& point) {
  return SegmentMath::Is2DPointOnSegment(point, _startPoint, _endPoint, _epsilon);
}

Rect SegmentShape2D::GetEncapsulatingRect() { return RectEx::FromPoints({_startPoint, _endPoint}); }

}  // namespace tv
