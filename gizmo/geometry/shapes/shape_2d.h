#pragma once
// Screen-space handle shapes: geometry in screen pixels (origin bottom-left,
// y up), drawn for a camera with the material pass the caller has set and
// hit-tested with a screen point. Rotations are degrees counter-clockwise.
#include <cmath>

#include "gizmo/geometry/helpers/vector_ex.h"
#include "platform/math.h"

namespace tv {

class Camera;

enum class Shape2DPtContainMode { InsideArea = 0, OnBorder = 1 };
// Other values give the zero vector wherever an extent point is asked for.
enum class Shape2DExtentPoint { Left = 0, Top = 1, Right = 2, Bottom = 3 };
enum class Shape2DBorderType { Thin = 0, Thick = 1 };
enum class Shape2DBorderDirection { Inward = 0, Outward = 1 };
enum class EqTrianglePoint { Left = 0, Top = 1, Right = 2 };
enum class EqTriangleEdge { LeftTop = 0, TopRight = 1, RightLeft = 2 };

class Shape2D {
public:
  virtual ~Shape2D() = default;
  virtual void RenderArea(const Camera& camera) = 0;
  virtual void RenderBorder(const Camera& camera) = 0;
  virtual bool ContainsPoint(const Vector2& point) = 0;
  // x minimum, y minimum, width, height.
  virtual Rect GetEncapsulatingRect() = 0;
};

namespace Shape2DUtil {

// (1, 0) turned by the angle.
inline Vector2 RightFromDegrees(float degrees) {
  float a = degrees * kDeg2Rad;
  return {std::cos(a), std::sin(a)};
}
// (0, 1) turned by the angle.
inline Vector2 UpFromDegrees(float degrees) {
  float a = degrees * kDeg2Rad;
  return {-std::sin(a), std::cos(a)};
}
inline Vector2 Turn(const Vector2& v, float degrees) {
  float a = degrees * kDeg2Rad, c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
inline Quaternion RotationFromDegrees(float degrees) { return Quat::AngleAxis(degrees, Vector3(0, 0, 1)); }

}  // namespace Shape2DUtil

// A screen shape turned by an angle in degrees; Right and Up are its local
// axes on the screen. Each shape stores the angle in its own setter.
class RotatedShape2D : public Shape2D {
public:
  float RotationDegrees() const { return _rotationDegrees; }
  Quaternion Rotation() const { return Shape2DUtil::RotationFromDegrees(_rotationDegrees); }
  Vector2 Right() const { return Shape2DUtil::RightFromDegrees(_rotationDegrees); }
  Vector2 Up() const { return Shape2DUtil::UpFromDegrees(_rotationDegrees); }

protected:
  float _rotationDegrees = 0.0f;
};

}  // namespace tv
