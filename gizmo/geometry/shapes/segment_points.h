#pragma once
// The end points of a line segment, screen or world. Every setter keeps
// end = start + direction x length with a unit (or zero) direction and a
// non-negative length.
#include <cmath>

#include "gizmo/geometry/maths/tolerance.h"
#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv {

template <class V>
class SegmentPoints {
public:
  V StartPoint() const { return _startPoint; }
  // Keeps direction and length.
  void SetStartPoint(const V& p) {
    _startPoint = p;
    FollowDirection();
  }
  V EndPoint() const { return _endPoint; }
  // Direction and length follow.
  void SetEndPoint(const V& p) {
    _endPoint = p;
    _direction = VectorEx::Normalize(_endPoint - _startPoint);
    _length = glm::length(_endPoint - _startPoint);
  }
  V Direction() const { return _direction; }
  void SetDirection(const V& d) {
    _direction = VectorEx::Normalize(d);
    FollowDirection();
  }
  float Length() const { return _length; }
  void SetLength(float length) {
    _length = std::fabs(length);
    FollowDirection();
  }
  void SetEndPtFromStart(const V& direction, float length) { SetEndPoint(_startPoint + direction * length); }

  const SegmentEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const SegmentEpsilon& e) { _epsilon = e; }
  float RaycastEps() const { return _epsilon.RaycastEps(); }
  void SetRaycastEps(float v) { _epsilon.SetRaycastEps(v); }
  float PtOnSegmentEps() const { return _epsilon.PtOnSegmentEps(); }
  void SetPtOnSegmentEps(float v) { _epsilon.SetPtOnSegmentEps(v); }

protected:
  V _startPoint{0.0f};
  V _endPoint = UnitX();
  V _direction = UnitX();
  float _length = 1.0f;
  SegmentEpsilon _epsilon;

private:
  static V UnitX() {
    V v(0.0f);
    v.x = 1.0f;
    return v;
  }
  void FollowDirection() { _endPoint = _startPoint + _direction * _length; }
};

}  // namespace tv
