#pragma once
// A screen equilateral triangle around its centroid; its points are cached
// and rebuilt after a change of side length or rotation.
#include <array>

#include "gizmo/geometry/shape_2d.h"
#include "gizmo/geometry/tolerance.h"

namespace tv {

class EqTriangle2D final : public RotatedShape2D {
public:
  // Triangle fan from Left.
  void RenderArea(const Camera& camera) override;
  // Closed loop Left, Top, Right.
  void RenderBorder(const Camera& camera) override;
  bool ContainsPoint(const Vector2& point) override;
  Rect GetEncapsulatingRect() override;

  float SideLength() const { return _sideLength; }
  void SetSideLength(float s) {
    _sideLength = std::fabs(s);
    _arePointsDirty = true;
  }
  void SetRotationDegrees(float d) {
    _rotationDegrees = d;
    _arePointsDirty = true;
  }
  Vector2 Centroid() const { return _centroid; }
  // Moves the cached points with the centroid.
  void SetCentroid(const Vector2& c);
  float Altitude() const { return _sideLength * 0.8660254f; }
  float CentroidAltitude() const { return Altitude() / 3.0f; }

  const TriangleEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const TriangleEpsilon& e) { _epsilon = e; }
  float AreaEps() const { return _epsilon.AreaEps(); }
  void SetAreaEps(float v) { _epsilon.SetAreaEps(v); }

  Vector2 GetPoint(EqTrianglePoint point);
  // Moves the whole triangle (and its centroid) so that the point lands on
  // the value.
  void SetPoint(EqTrianglePoint point, const Vector2& value);
  // LeftTop = Top - Left, TopRight = Right - Top, RightLeft = Left - Right.
  Vector2 GetEdge(EqTriangleEdge edge);
  // The mid-point of the edge.
  Vector2 GetEdgeMidPoint(EqTriangleEdge edge);

private:
  void Refresh();
  static int Index(EqTrianglePoint p);

  float _sideLength = 1.0f;
  TriangleEpsilon _epsilon;
  std::array<Vector2, 3> _points{};
  Vector2 _centroid{0.0f};
  bool _arePointsDirty = true;
};

}  // namespace tv
