#pragma once
// A screen line segment. Every setter keeps end = start + direction x length
// with a unit (or zero) direction and a non-negative length.
#include "gizmo/geometry/shape_2d.h"
#include "gizmo/geometry/tolerance.h"

namespace tv {

class SegmentShape2D final : public Shape2D {
public:
  // Both draw the line from start to end.
  void RenderArea(const Camera& camera) override;
  void RenderBorder(const Camera& camera) override;
  // Within PtOnSegmentEps of the segment.
  bool ContainsPoint(const Vector2& point) override;
  Rect GetEncapsulatingRect() override;

  Vector2 StartPoint() const { return _startPoint; }
  // Keeps direction and length.
  void SetStartPoint(const Vector2& p);
  Vector2 EndPoint() const { return _endPoint; }
  // Direction and length follow.
  void SetEndPoint(const Vector2& p);
  Vector2 Direction() const { return _direction; }
  void SetDirection(const Vector2& d);
  float Length() const { return _length; }
  void SetLength(float length);
  void SetEndPtFromStart(const Vector2& direction, float length) { SetEndPoint(_startPoint + direction * length); }

  const SegmentEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const SegmentEpsilon& e) { _epsilon = e; }
  float RaycastEps() const { return _epsilon.RaycastEps(); }
  void SetRaycastEps(float v) { _epsilon.SetRaycastEps(v); }
  float PtOnSegmentEps() const { return _epsilon.PtOnSegmentEps(); }
  void SetPtOnSegmentEps(float v) { _epsilon.SetPtOnSegmentEps(v); }

private:
  Vector2 _startPoint{0.0f};
  Vector2 _endPoint{1.0f, 0.0f};
  Vector2 _direction{1.0f, 0.0f};
  float _length = 1.0f;
  SegmentEpsilon _epsilon;
};

}  // namespace tv
