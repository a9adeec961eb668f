#pragma once
// A screen rectangle around its centre, turned by its rotation.
#include "gizmo/geometry/shapes/quad_dims.h"
#include "gizmo/geometry/shapes/shape_2d.h"
#include "gizmo/geometry/maths/tolerance.h"

namespace tv {

class QuadShape2D final : public RotatedShape2D, public QuadDims {
public:
  void RenderArea(const Camera& camera) override;
  void RenderBorder(const Camera& camera) override;
  // InsideArea: inside the quad grown by SizeEps; OnBorder: within WireEps of
  // its outline.
  bool ContainsPoint(const Vector2& point) override;
  Rect GetEncapsulatingRect() override;

  Vector2 Center() const { return _center; }
  void SetCenter(const Vector2& c) { _center = c; }
  Vector2 Extents() const { return _size * 0.5f; }
  // Stored modulo 360, the sign kept.
  void SetRotationDegrees(float d) { _rotationDegrees = std::fmod(d, 360.0f); }
  Vector2 ModelRight() const { return {1, 0}; }
  Vector2 ModelUp() const { return {0, 1}; }
  Vector2 ModelCenter() const { return {0, 0}; }

  Shape2DPtContainMode PtContainMode() const { return _ptContainMode; }
  void SetPtContainMode(Shape2DPtContainMode m) { _ptContainMode = m; }

  Vector2 GetExtentPoint(Shape2DExtentPoint extentPt) const;
  // Turns the quad so that its Right points along the axis.
  void AlignWidth(const Vector2& axis);
  float GetSizeAlongDirection(const Vector2& direction) const;

private:
  Vector2 _center{0.0f};
  Shape2DPtContainMode _ptContainMode = Shape2DPtContainMode::InsideArea;
};

}  // namespace tv
