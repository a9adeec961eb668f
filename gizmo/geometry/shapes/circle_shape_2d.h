#pragma once
// A screen disc. Drawing scales a cached unit outline, so moving or resizing
// the circle costs nothing; the rotation only turns its extent points.
#include <vector>

#include "gizmo/geometry/shapes/shape_2d.h"
#include "gizmo/geometry/maths/tolerance.h"

namespace tv {

class CircleShape2D final : public RotatedShape2D {
public:
  void RenderArea(const Camera& camera) override;
  void RenderBorder(const Camera& camera) override;
  // InsideArea: within radius + RadiusEps; OnBorder: within WireEps of the rim.
  bool ContainsPoint(const Vector2& point) override;
  // The rectangle of the disc (centre +- radius).
  Rect GetEncapsulatingRect() override;

  Vector2 Center() const { return _center; }
  void SetCenter(const Vector2& c) { _center = c; }
  float Radius() const { return _radius; }
  void SetRadius(float r) { _radius = std::fabs(r); }
  void SetRotationDegrees(float d) { _rotationDegrees = d; }
  Vector2 ModelRight() const { return {1, 0}; }
  Vector2 ModelUp() const { return {0, 1}; }
  Vector2 ModelCenter() const { return {0, 0}; }
  int NumBorderPoints() const { return _numBorderPoints; }
  // At least 4.
  void SetNumBorderPoints(int n);

  const CircleEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const CircleEpsilon& e) { _epsilon = e; }
  float RadiusEps() const { return _epsilon.RadiusEps(); }
  void SetRadiusEps(float v) { _epsilon.SetRadiusEps(v); }
  float WireEps() const { return _epsilon.WireEps(); }
  void SetWireEps(float v) { _epsilon.SetWireEps(v); }
  Shape2DPtContainMode PtContainMode() const { return _ptContainMode; }
  void SetPtContainMode(Shape2DPtContainMode m) { _ptContainMode = m; }

  // centre -+ Right r (Left, Right), centre +- Up r (Top, Bottom).
  Vector2 GetExtentPoint(Shape2DExtentPoint extentPt) const;
  // CircleMath's extent points of the turned circle.
  std::vector<Vector2> GetExtentPoints() const;

private:
  const std::vector<Vector2>& ModelBorderPoints();

  Vector2 _center{0.0f};
  float _radius = 1.0f;
  int _numBorderPoints = 100;
  std::vector<Vector2> _modelBorderPoints;
  bool _areModelBorderPointsDirty = true;
  CircleEpsilon _epsilon;
  Shape2DPtContainMode _ptContainMode = Shape2DPtContainMode::InsideArea;
};

}  // namespace tv
