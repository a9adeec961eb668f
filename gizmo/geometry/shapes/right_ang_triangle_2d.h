/*
 * Keeps the corner, side lengths and tolerance behind plain setters, with no derived state, so
 * they may be called in any order.
 */
#pragma once
// A screen right-angled triangle: the corner, corner + Up x YLength and
// corner + Right x XLength (recomputed on every call).
#include <vector>

#include "gizmo/geometry/shapes/shape_2d.h"
#include "gizmo/geometry/maths/tolerance.h"

namespace tv {

class RightAngTriangle2D final : public RotatedShape2D {
public:
  void RenderArea(const Camera& camera) override;
  void RenderBorder(const Camera& camera) override;
  bool ContainsPoint(const Vector2& point) override;
  Rect GetEncapsulatingRect() override;

  Vector2 RightAngleCorner() const { return _rightAngleCorner; }
  void SetRightAngleCorner(const Vector2& c) { _rightAngleCorner = c; }
  float XLength() const { return _XLength; }
  // A negative length loses its sign; turning the triangle is done through the rotation.
  void SetXLength(float v) { _XLength = std::fabs(v); }
  float YLength() const { return _YLength; }
  void SetYLength(float v) { _YLength = std::fabs(v); }
  // Stored as given, with no wrap to 360 degrees.
  void SetRotationDegrees(float d) { _rotationDegrees = d; }

  const TriangleEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const TriangleEpsilon& e) { _epsilon = e; }
  float AreaEps() const { return _epsilon.AreaEps(); }
  void SetAreaEps(float v) { _epsilon.SetAreaEps(v); }

  // The right-angle corner comes first, then the Up end, then the Right end. Corner (10,10),
  // XLength 4, YLength 3 and no rotation give (10,10), (10,13), (14,10).
  std::vector<Vector2> GetPoints() const;

private:
  Vector2 _rightAngleCorner{0.0f};
  float _XLength = 1.0f;
  float _YLength = 1.0f;
  TriangleEpsilon _epsilon;
};

}  // namespace tv
