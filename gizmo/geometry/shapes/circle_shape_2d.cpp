#include "gizmo/geometry/shapes/circle_shape_2d.h"

#include <algorithm>

#include "gizmo/geometry/maths/circle_math.h"
#include "gizmo/geometry/render/gl_renderer.h"
#include "gizmo/geometry/maths/outline_points.h"

namespace tv {

void CircleShape2D::SetNumBorderPoints(int n) {
  _numBorderPoints = std::max(4, n);
  _areModelBorderPointsDirty = true;
}

const std::vector<Vector2>& CircleShape2D::ModelBorderPoints() {
  if (_areModelBorderPointsDirty) {
    _modelBorderPoints = PrimitiveFactory::Generate2DCircleBorderPointsCW(Vector2(0.0f), 1.0f, _numBorderPoints);
    _areModelBorderPointsDirty = false;
  }
  return _modelBorderPoints;
}

void CircleShape2D::RenderArea(const Camera& camera) {
  GLRenderer::DrawTriangleFan2D(ModelCenter(), ModelBorderPoints(), _center, Vector2(_radius), camera);
}

void CircleShape2D::RenderBorder(const Camera& camera) {
  GLRenderer::DrawLines2D(ModelBorderPoints(), _center, Vector2(_radius), camera);
}

bool CircleShape2D::ContainsPoint(const Vector2& point) {
  if (_ptContainMode == Shape2DPtContainMode::InsideArea)
    return CircleMath::Contains2DPoint(point, _center, _radius, _epsilon);
  return CircleMath::Is2DPointOnBorder(point, _center, _radius, _epsilon);
}

Rect CircleShape2D::GetEncapsulatingRect() {
  return {_center.x - _radius, _center.y - _radius, 2.0f * _radius, 2.0f * _radius};
}

Vector2 CircleShape2D::GetExtentPoint(Shape2DExtentPoint extentPt) const {
  switch (extentPt) {
    case Shape2DExtentPoint::Left: return _center - Right() * _radius;
    case Shape2DExtentPoint::Right: return _center + Right() * _radius;
    case Shape2DExtentPoint::Top: return _center + Up() * _radius;
    case Shape2DExtentPoint::Bottom: return _center - Up() * _radius;
  }
  return Vector2(0.0f);
}

std::vector<Vector2> CircleShape2D::GetExtentPoints() const {
  return CircleMath::Calc2DExtentPoints(_center, _radius, _rotationDegrees);
}

}  // namespace tv
