#pragma once
// The points of an arc, screen or world: its origin (the circle's centre), a
// start point on the circle and a signed angle from the start point. The
// shape says how the angle turns the start point; every change marks its
// border points dirty.
#include <algorithm>
#include <cmath>

#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv {

template <class V>
class ArcPoints {
public:
  V Origin() const { return _origin; }
  // Keeps the start point's direction from the origin and its distance.
  void SetOrigin(const V& origin) {
    // |radius|: a negative radius already put the start on the far side, and
    // moving the origin must not flip it back.
    _startPoint = origin + VectorEx::Normalize(_startPoint - _origin) * std::fabs(_radius);
    _origin = origin;
    CalculateEndPoint();
  }
  V StartPoint() const { return _startPoint; }
  V EndPoint() const { return _endPoint; }
  float Radius() const { return _radius; }
  // Stored as given; the start point moves to origin + dir x radius.
  void SetRadius(float radius) {
    _radius = radius;
    _startPoint = _origin + VectorEx::Normalize(_startPoint - _origin) * radius;
    CalculateEndPoint();
  }
  float DegreeAngleFromStart() const { return _degreeAngleFromStart; }
  // Stored modulo 360, the sign kept.
  void SetDegreeAngleFromStart(float degrees) {
    _degreeAngleFromStart = std::fmod(degrees, 360.0f);
    CalculateEndPoint();
  }
  float AbsDegreeAngleFromStart() const { return std::fabs(_degreeAngleFromStart); }
  bool ForceShortestArc() const { return _forceShortestArc; }
  void SetForceShortestArc(bool force) {
    _forceShortestArc = force;
    CalculateEndPoint();
  }
  int NumBorderPoints() const { return _numBorderPoints; }
  // At least 3.
  void SetNumBorderPoints(int n) {
    _numBorderPoints = std::max(3, n);
    _areBorderPointsDirty = true;
  }
  // Whether the arc is drawn and tested the short way (forced, or at most 180
  // degrees).
  bool IsShort() const { return _forceShortestArc || std::fabs(_degreeAngleFromStart) <= 180.0f; }

protected:
  virtual ~ArcPoints() = default;
  // The start point's offset from the origin turned by the angle.
  virtual V TurnedFromStart(const V& offset) const = 0;
  void CalculateEndPoint() {
    _endPoint = _origin + TurnedFromStart(_startPoint - _origin);
    _areBorderPointsDirty = true;
  }

  V _origin{0.0f};
  V _startPoint{0.0f};
  V _endPoint{0.0f};
  float _radius = 0.0f;
  float _degreeAngleFromStart = 0.0f;
  bool _forceShortestArc = false;
  int _numBorderPoints = 100;
  bool _areBorderPointsDirty = true;
};

}  // namespace tv
