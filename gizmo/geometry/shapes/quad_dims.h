/*
 * Gives the screen and world quad shapes one common store for size and tolerances, which they
 * inherit and read directly when drawing and testing.
 */
#pragma once
// The width and height of a rectangle shape, screen or world, kept
// non-negative, and its tolerance record.
#include <cmath>

#include "gizmo/geometry/maths/tolerance.h"
#include "platform/math.h"

namespace tv {

class QuadDims {
public:
  Vector2 Size() const { return _size; }
  // Works per component, so (-3, 2) is stored as (3, 2).
  void SetSize(const Vector2& s) { _size = glm::abs(s); }
  float Width() const { return _size.x; }
  void SetWidth(float w) { _size.x = std::fabs(w); }
  float Height() const { return _size.y; }
  void SetHeight(float h) { _size.y = std::fabs(h); }

  const QuadEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const QuadEpsilon& e) { _epsilon = e; }
  Vector2 SizeEps() const { return _epsilon.SizeEps(); }
  void SetSizeEps(const Vector2& v) { _epsilon.SetSizeEps(v); }
  float WidthEps() const { return _epsilon.WidthEps(); }
  void SetWidthEps(float v) { _epsilon.SetWidthEps(v); }
  float HeightEps() const { return _epsilon.HeightEps(); }
  void SetHeightEps(float v) { _epsilon.SetHeightEps(v); }
  float WireEps() const { return _epsilon.WireEps(); }
  void SetWireEps(float v) { _epsilon.SetWireEps(v); }

protected:
  // Derived classes can reach this field; a direct write there skips the absolute value, so writes
  // should go through the setters.
  Vector2 _size{1.0f, 1.0f};
  QuadEpsilon _epsilon;
};

}  // namespace tv
