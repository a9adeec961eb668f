#pragma once
// A screen equilateral triangle around its centroid; its points are cached
// and rebuilt after a change of side length or rotation.
#include "gizmo/geometry/shapes/eq_triangle_points.h"
#include "gizmo/geometry/shapes/shape_2d.h"
#include "gizmo/geometry/maths/tolerance.h"

namespace tv {

class EqTriangle2D final : public RotatedShape2D, public EqTrianglePoints<Vector2> {
public:
  // Triangle fan from Left.
  void RenderArea(const Camera& camera) override;
  // Closed loop Left, Top, Right.
  void RenderBorder(const Camera& camera) override;
  bool ContainsPoint(const Vector2& point) override;
  Rect GetEncapsulatingRect() override;

  void SetRotationDegrees(float d) {
    _rotationDegrees = d;
    _arePointsDirty = true;
  }

  const TriangleEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const TriangleEpsilon& e) { _epsilon = e; }
  float AreaEps() const { return _epsilon.AreaEps(); }
  void SetAreaEps(float v) { _epsilon.SetAreaEps(v); }

private:
  std::vector<Vector2> CalcPoints() const override;

  TriangleEpsilon _epsilon;
};

}  // namespace tv
