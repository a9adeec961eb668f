#pragma once
// Signed coordinate axes.
#include "gizmo/geometry/base/box_face.h"
#include "platform/math.h"

namespace tv {

enum class Axis { X = 0, Y = 1, Z = 2 };
enum class AxisSign { Positive = 0, Negative = 1 };

namespace AxisHelper {
// (1, 0, 0), (0, 1, 0) or (0, 0, 1).
inline Vector3 GetWorldAxis(Axis axis) {
  switch (axis) {
    case Axis::X: return {1, 0, 0};
    case Axis::Y: return {0, 1, 0};
    default: return {0, 0, 1};
  }
}
inline Vector3 GetWorldAxis(Axis axis, AxisSign axisSign) {
  Vector3 a = GetWorldAxis(axis);
  return axisSign == AxisSign::Negative ? -a : a;
}
}  // namespace AxisHelper

// A signed axis: index 0 x, 1 y, 2 z. Other indices read as z.
class AxisDescriptor {
public:
  AxisDescriptor() = default;
  AxisDescriptor(int axisIndex, AxisSign axisSign) : _sign(axisSign), _index(axisIndex) {}
  AxisDescriptor(int axisIndex, bool isNegative)
      : _sign(isNegative ? AxisSign::Negative : AxisSign::Positive), _index(axisIndex) {}

  AxisSign Sign() const { return _sign; }
  int Index() const { return _index; }
  bool IsPositive() const { return _sign == AxisSign::Positive; }
  bool IsNegative() const { return _sign == AxisSign::Negative; }

  // The face the signed axis points out of: +x Right, -x Left, +y Top,
  // -y Bottom, +z Back, -z Front.
  BoxFace GetAssociatedBoxFace() const {
    bool pos = IsPositive();
    switch (_index) {
      case 0: return pos ? BoxFace::Right : BoxFace::Left;
      case 1: return pos ? BoxFace::Top : BoxFace::Bottom;
      default: return pos ? BoxFace::Back : BoxFace::Front;
    }
  }
  friend bool operator==(const AxisDescriptor&, const AxisDescriptor&) = default;

private:
  AxisSign _sign = AxisSign::Positive;
  int _index = 0;
};

}  // namespace tv
