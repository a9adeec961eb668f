/*
 * Keeps the choices a 2D cap reads when it is laid out and drawn, as plain values behind getters
 * and setters. A setter stores its value and signals nothing, so a cap that owns or shares this
 * object meets a change the next time it reads it. Sizes are kept unscaled; GizmoCap2D multiplies
 * them by the scale on each read.
 */
#pragma once
// How a 2D cap looks: which shape it shows, area and border, its sizes in
// pixels (times the scale) and colours.
#include "gizmo/geometry/base/settings.h"
#include "gizmo/geometry/render/gx_system_values.h"
#include "platform/math.h"

namespace tv {

enum class GizmoCap2DType { Quad = 0, Circle = 1, Arrow = 2 };
// Sizes GizmoCap2D's controller array, so it must grow with the enum, whose values run from 0
// without gaps.
inline constexpr int kNumGizmoCap2DTypes = 3;
enum class GizmoFillMode2D { Filled = 0, Border = 1, FilledAndBorder = 2 };

class GizmoCap2DLookAndFeel : public Settings {
public:
  GizmoFillMode2D FillMode() const { return _fillMode; }
  void SetFillMode(GizmoFillMode2D v) { _fillMode = v; }
  GizmoCap2DType CapType() const { return _capType; }
  void SetCapType(GizmoCap2DType v) { _capType = v; }
  // The scale and the quad and arrow sizes are 0 or more; the circle
  // radius is stored as given.
  float Scale() const { return _scale; }
  void SetScale(float v) { _scale = NonNegative(v); }
  float CircleRadius() const { return _circleRadius; }
  void SetCircleRadius(float v) { _circleRadius = v; }
  float QuadWidth() const { return _quadWidth; }
  void SetQuadWidth(float v) { _quadWidth = NonNegative(v); }
  float QuadHeight() const { return _quadHeight; }
  void SetQuadHeight(float v) { _quadHeight = NonNegative(v); }
  float ArrowBaseRadius() const { return _arrowBaseRadius; }
  void SetArrowBaseRadius(float v) { _arrowBaseRadius = NonNegative(v); }
  float ArrowHeight() const { return _arrowHeight; }
  void SetArrowHeight(float v) { _arrowHeight = NonNegative(v); }
  tv::Color Color() const { return _color; }
  void SetColor(const tv::Color& v) { _color = v; }
  tv::Color HoveredColor() const { return _hoveredColor; }
  void SetHoveredColor(const tv::Color& v) { _hoveredColor = v; }
  tv::Color BorderColor() const { return _borderColor; }
  void SetBorderColor(const tv::Color& v) { _borderColor = v; }
  tv::Color HoveredBorderColor() const { return _hoveredBorderColor; }
  void SetHoveredBorderColor(const tv::Color& v) { _hoveredBorderColor = v; }

private:
  // A negative size becomes 0, and so does NaN, because its comparison is false: -3 gives 0, 12
  // stays 12.
  static float NonNegative(float v) { return v > 0.0f ? v : 0.0f; }

  GizmoFillMode2D _fillMode = GizmoFillMode2D::FilledAndBorder;
  GizmoCap2DType _capType = GizmoCap2DType::Quad;
  float _scale = 1.0f;
  float _circleRadius = 12.0f;
  float _quadWidth = 25.0f;
  float _quadHeight = 25.0f;
  // A radius, so the default arrow is 10 pixels across its base and 20 long at scale 1.
  float _arrowBaseRadius = 5.0f;
  float _arrowHeight = 20.0f;
  tv::Color _color{1.0f, 1.0f, 1.0f, 1.0f};
  // Read once, when the object is built; a later change of the system value does not reach it.
  tv::Color _hoveredColor = GxSystemValues::HoveredAxisColor();
  tv::Color _borderColor{1.0f, 1.0f, 1.0f, 1.0f};
  tv::Color _hoveredBorderColor = GxSystemValues::HoveredAxisColor();
};

}  // namespace tv
