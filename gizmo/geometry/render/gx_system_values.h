/*
 * Gives the fixed colours and one opacity as static functions, so values are built when asked for
 * and do not depend on the initialisation order of globals.
 */
#pragma once
// The kit's fixed colours.
#include "gizmo/geometry/helpers/color_ex.h"

namespace tv {

struct GxSystemValues {
  static Color XAxisColor() { return ColorEx::FromByteValues(219, 62, 29, 255); }
  static Color YAxisColor() { return ColorEx::FromByteValues(154, 243, 72, 255); }
  static Color ZAxisColor() { return ColorEx::FromByteValues(58, 122, 248, 255); }
  // An alpha byte of 102 is 102 / 255 = 0.4, so grid lines are partly see-through.
  static Color GridLineColor() { return ColorEx::FromByteValues(128, 128, 128, 102); }
  static Color HoveredAxisColor() { return ColorEx::FromByteValues(246, 242, 50, 255); }
  static Color CenterAxisColor() { return ColorEx::FromByteValues(204, 204, 204, 255); }
  static float AxisAlpha() { return 0.3f; }
  static Color CameraBkGradientFirstColor() { return ColorEx::FromByteValues(71, 71, 71, 255); }
  // Components here are floats from 0 to 1, not bytes as in the colours made by FromByteValues.
  static Color CameraBkGradientSecondColor() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static Color GuideFillColor() { return {0.5f, 0.5f, 0.5f, 0.1f}; }
  static Color GuideBorderColor() { return {0.8f, 0.8f, 0.8f, 0.8f}; }
};

}  // namespace tv
