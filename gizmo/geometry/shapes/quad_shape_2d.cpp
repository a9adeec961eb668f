/*
 * Draws and tests a turned screen rectangle from its centre, full size and rotation, working out
 * corners and axes on demand so there is no cache to refresh.
 */
#include "gizmo/geometry/shapes/quad_shape_2d.h"

#include "gizmo/geometry/render/graphics_ex.h"
#include "gizmo/geometry/maths/quad_math.h"
#include "gizmo/geometry/helpers/quaternion_ex.h"
#include "gizmo/geometry/helpers/rect_ex.h"

namespace tv {

void QuadShape2D::RenderArea(const Camera& camera) {
  GraphicsEx::DrawQuad2D(_center, _size, _rotationDegrees, camera);
}

void QuadShape2D::RenderBorder(const Camera& camera) {
  GraphicsEx::DrawQuadBorder2D(_center, _size, _rotationDegrees, camera);
}

bool QuadShape2D::ContainsPoint(const Vector2& point) {
  if (_ptContainMode == Shape2DPtContainMode::InsideArea)
    return QuadMath::Contains2DPoint(point, _center, _size.x, _size.y, Right(), Up(), _epsilon);
  return QuadMath::Is2DPointOnBorder(point, _center, _size.x, _size.y, Right(), Up(), _epsilon);
}

Rect QuadShape2D::GetEncapsulatingRect() {
  // Bounds the turned corners, so the result grows with rotation: a 2 by 2 square at 45 degrees
  // needs about 2.83 each way.
  return RectEx::FromPoints(QuadMath::Calc2DQuadCornerPoints(_center, _size, _rotationDegrees));
}

// Follows the quad's own axes, so the points lie on its turned sides and not on the bounding
// rectangle.
Vector2 QuadShape2D::GetExtentPoint(Shape2DExtentPoint extentPt) const {
  switch (extentPt) {
    case Shape2DExtentPoint::Left: return _center - Right() * (_size.x * 0.5f);
    case Shape2DExtentPoint::Right: return _center + Right() * (_size.x * 0.5f);
    case Shape2DExtentPoint::Top: return _center + Up() * (_size.y * 0.5f);
    case Shape2DExtentPoint::Bottom: return _center - Up() * (_size.y * 0.5f);
  }
  return Vector2(0.0f);
}

void QuadShape2D::AlignWidth(const Vector2& axis) {
  // The turn from the current Right to the axis is multiplied on the left, so it applies after the
  // existing rotation.
  Quaternion q = QuaternionEx::FromToRotation2D(Right(), axis) * Rotation();
  SetRotationDegrees(QuaternionEx::ConvertTo2DRotation(q));
}

float QuadShape2D::GetSizeAlongDirection(const Vector2& direction) const {
  return std::fabs(glm::dot(direction, Shape2DUtil::Turn(_size, _rotationDegrees)));
}

}  // namespace tv
