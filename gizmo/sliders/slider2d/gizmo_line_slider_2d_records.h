#pragma once
// The settings and look records of a 2D line slider. Sizes and tolerances
// are screen pixels; the offset step is world units, the rotation step
// degrees, the scale step scale units; sensitivities multiply the unsnapped
// drag amount (the rotation one is degrees per pixel).
#include "gizmo/geometry/base/settings.h"
#include "gizmo/geometry/render/gx_system_values.h"
#include "gizmo/runtime/caps/gizmo_cap_2d_look_and_feel.h"
#include "gizmo/runtime/drags/gizmo_drag_session.h"
#include "gizmo/sliders/gizmo_slider_records.h"
#include "gizmo/sliders/slider2d/gizmo_rotation_arc_2d.h"

namespace tv {

// The bar's shape; each value has its controller.
enum class GizmoLine2DType { Thin = 0, Box = 1 };
inline constexpr int kNumGizmoLine2DTypes = 2;

class GizmoLineSlider2DSettings : public GizmoLineSliderDragSettings {
public:
  // Hover tolerances: values at or below 0 become 0.
  float LineHoverEps() const { return _lineHoverEps; }
  void SetLineHoverEps(float v) { _lineHoverEps = GizmoRecordValue::NonNegative(v); }
  float BoxHoverEps() const { return _boxHoverEps; }
  void SetBoxHoverEps(float v) { _boxHoverEps = GizmoRecordValue::NonNegative(v); }

private:
  float _lineHoverEps = 10.0f;
  float _boxHoverEps = 10.0f;
};

class GizmoLineSlider2DLookAndFeel : public Settings {
public:
  // Enumerations, flags and colours are stored as given; sizes and the scale
  // at or below 0 become 0.
  GizmoLine2DType LineType() const { return _lineType; }
  void SetLineType(GizmoLine2DType v) { _lineType = v; }
  GizmoFillMode2D FillMode() const { return _fillMode; }
  void SetFillMode(GizmoFillMode2D v) { _fillMode = v; }
  float Length() const { return _length; }
  void SetLength(float v) { _length = GizmoRecordValue::NonNegative(v); }
  float Scale() const { return _scale; }
  void SetScale(float v) { _scale = GizmoRecordValue::NonNegative(v); }
  float BoxThickness() const { return _boxThickness; }
  void SetBoxThickness(float v) { _boxThickness = GizmoRecordValue::NonNegative(v); }
  bool IsRotationArcVisible() const { return _isRotationArcVisible; }
  void SetIsRotationArcVisible(bool v) { _isRotationArcVisible = v; }
  tv::Color Color() const { return _color; }
  void SetColor(const tv::Color& v) { _color = v; }
  tv::Color HoveredColor() const { return _hoveredColor; }
  void SetHoveredColor(const tv::Color& v) { _hoveredColor = v; }
  tv::Color BorderColor() const { return _borderColor; }
  void SetBorderColor(const tv::Color& v) { _borderColor = v; }
  tv::Color HoveredBorderColor() const { return _hoveredBorderColor; }
  void SetHoveredBorderColor(const tv::Color& v) { _hoveredBorderColor = v; }
  GizmoRotationArc2DLookAndFeel& RotationArcLookAndFeel() { return _rotationArcLookAndFeel; }
  const GizmoRotationArc2DLookAndFeel& RotationArcLookAndFeel() const { return _rotationArcLookAndFeel; }
  // The look of the slider's cap: the slider makes it the cap's shared look.
  GizmoCap2DLookAndFeel& CapLookAndFeel() { return _capLookAndFeel; }
  const GizmoCap2DLookAndFeel& CapLookAndFeel() const { return _capLookAndFeel; }

private:
  GizmoLine2DType _lineType = GizmoLine2DType::Thin;
  GizmoFillMode2D _fillMode = GizmoFillMode2D::Filled;
  float _length = 50.0f;
  float _scale = 1.0f;
  float _boxThickness = 3.0f;
  bool _isRotationArcVisible = true;
  tv::Color _color{1.0f, 1.0f, 1.0f, 1.0f};
  tv::Color _hoveredColor = GxSystemValues::HoveredAxisColor();
  tv::Color _borderColor{1.0f, 1.0f, 1.0f, 1.0f};
  tv::Color _hoveredBorderColor = GxSystemValues::HoveredAxisColor();
  GizmoRotationArc2DLookAndFeel _rotationArcLookAndFeel;
  GizmoCap2DLookAndFeel _capLookAndFeel;
};

}  // namespace tv
