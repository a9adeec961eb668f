#pragma once
// The cached corner points (Left, Top, Right) of an equilateral triangle
// around its centroid, screen or world. A change of side length (or of the
// shape's rotation) marks them dirty; they are rebuilt on the next read.
#include <array>
#include <cmath>
#include <vector>

#include "gizmo/geometry/shapes/shape_2d.h"
#include "gizmo/geometry/maths/triangle_math.h"

namespace tv {

template <class V>
class EqTrianglePoints {
public:
  float SideLength() const { return _sideLength; }
  void SetSideLength(float s) {
    _sideLength = std::fabs(s);
    _arePointsDirty = true;
  }
  V Centroid() const { return _centroid; }
  // Moves the cached points with the centroid.
  void SetCentroid(const V& c) {
    V d = c - _centroid;
    for (auto& p : _points) p += d;
    _centroid = c;
  }
  float Altitude() const { return _sideLength * TriangleMath::kEqTriangleAltFactor; }
  float CentroidAltitude() const { return Altitude() / 3.0f; }

  V GetPoint(EqTrianglePoint point) {
    RefreshPoints();
    return _points[Index(point)];
  }
  // Moves the whole triangle, its centroid too, so that the point lands on
  // the value.
  void SetPoint(EqTrianglePoint point, const V& value) { SetCentroid(_centroid + (value - GetPoint(point))); }
  // LeftTop = Top - Left, TopRight = Right - Top, RightLeft = Left - Right.
  V GetEdge(EqTriangleEdge edge) {
    RefreshPoints();
    switch (edge) {
      case EqTriangleEdge::LeftTop: return _points[1] - _points[0];
      case EqTriangleEdge::TopRight: return _points[2] - _points[1];
      default: return _points[0] - _points[2];
    }
  }
  // The mid-point of the edge.
  V GetEdgeMidPoint(EqTriangleEdge edge) {
    RefreshPoints();
    size_t first = edge == EqTriangleEdge::LeftTop ? 0 : edge == EqTriangleEdge::TopRight ? 1 : 2;
    return _points[first] + GetEdge(edge) * 0.5f;
  }

protected:
  virtual ~EqTrianglePoints() = default;
  // Left, Top, Right for the current centroid, side length and rotation.
  virtual std::vector<V> CalcPoints() const = 0;
  void RefreshPoints() {
    if (!_arePointsDirty) return;
    auto pts = CalcPoints();
    for (size_t i = 0; i < 3 && i < pts.size(); ++i) _points[i] = pts[i];
    _arePointsDirty = false;
  }

  float _sideLength = 1.0f;
  std::array<V, 3> _points{};
  V _centroid{0.0f};
  bool _arePointsDirty = true;

private:
  // Other values read as Right.
  static size_t Index(EqTrianglePoint p) {
    int i = static_cast<int>(p);
    return i >= 0 && i < 3 ? static_cast<size_t>(i) : 2u;
  }
};

}  // namespace tv
