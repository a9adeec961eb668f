#pragma once
// The settings and look records of a 3D line slider. Tolerances and sizes
// are world units at zoom factor 1 (times the look's scale); steps are world
// units, degrees and scale units; sensitivities multiply the unsnapped drag
// amount (the rotation one is degrees per pixel).
#include "gizmo/geometry/base/settings.h"
#include "gizmo/geometry/render/gx_system_values.h"
#include "gizmo/runtime/caps/gizmo_cap_3d_look_and_feel.h"
#include "gizmo/runtime/drags/gizmo_drag_session.h"
#include "gizmo/sliders/gizmo_slider_records.h"
#include "gizmo/sliders/slider3d/gizmo_rotation_arc_3d.h"

namespace tv {

// The bar's shape; each value has its controller.
enum class GizmoLine3DType { Thin = 0, Box = 1, Cylinder = 2 };
inline constexpr int kNumGizmoLine3DTypes = 3;

class GizmoLineSlider3DSettings : public GizmoLineSliderDragSettings {
public:
  // Hover tolerances: negatives become 0.
  float LineHoverEps() const { return _lineHoverEps; }
  void SetLineHoverEps(float v) { _lineHoverEps = GizmoRecordValue::NonNegative(v); }
  float BoxHoverEps() const { return _boxHoverEps; }
  void SetBoxHoverEps(float v) { _boxHoverEps = GizmoRecordValue::NonNegative(v); }
  float CylinderHoverEps() const { return _cylinderHoverEps; }
  void SetCylinderHoverEps(float v) { _cylinderHoverEps = GizmoRecordValue::NonNegative(v); }

private:
  float _lineHoverEps = 0.7f;
  float _boxHoverEps = 0.5f;
  float _cylinderHoverEps = 0.5f;
};

class GizmoLineSlider3DLookAndFeel : public Settings {
public:
  // Enumerations and colours are stored as given; sizes and the scale clamp
  // negatives to 0.
  GizmoShadeMode ShadeMode() const { return _shadeMode; }
  void SetShadeMode(GizmoShadeMode v) { _shadeMode = v; }
  GizmoLine3DType LineType() const { return _lineType; }
  void SetLineType(GizmoLine3DType v) { _lineType = v; }
  GizmoFillMode3D FillMode() const { return _fillMode; }
  void SetFillMode(GizmoFillMode3D v) { _fillMode = v; }
  float Length() const { return _length; }
  void SetLength(float v) { _length = GizmoRecordValue::NonNegative(v); }
  float Scale() const { return _scale; }
  void SetScale(float v) { _scale = GizmoRecordValue::NonNegative(v); }
  bool UseZoomFactor() const { return _useZoomFactor; }
  void SetUseZoomFactor(bool v) { _useZoomFactor = v; }
  float BoxHeight() const { return _boxHeight; }
  void SetBoxHeight(float v) { _boxHeight = GizmoRecordValue::NonNegative(v); }
  float BoxDepth() const { return _boxDepth; }
  void SetBoxDepth(float v) { _boxDepth = GizmoRecordValue::NonNegative(v); }
  float CylinderRadius() const { return _cylinderRadius; }
  void SetCylinderRadius(float v) { _cylinderRadius = GizmoRecordValue::NonNegative(v); }
  bool IsRotationArcVisible() const { return _isRotationArcVisible; }
  void SetIsRotationArcVisible(bool v) { _isRotationArcVisible = v; }
  GizmoRotationArc3DLookAndFeel& RotationArcLookAndFeel() { return _rotationArcLookAndFeel; }
  const GizmoRotationArc3DLookAndFeel& RotationArcLookAndFeel() const { return _rotationArcLookAndFeel; }
  tv::Color Color() const { return _color; }
  void SetColor(const tv::Color& v) { _color = v; }
  tv::Color HoveredColor() const { return _hoveredColor; }
  void SetHoveredColor(const tv::Color& v) { _hoveredColor = v; }
  // The look of the slider's cap: the slider makes it the cap's shared look.
  GizmoCap3DLookAndFeel& CapLookAndFeel() { return _capLookAndFeel; }
  const GizmoCap3DLookAndFeel& CapLookAndFeel() const { return _capLookAndFeel; }

private:
  GizmoShadeMode _shadeMode = GizmoShadeMode::Lit;
  GizmoLine3DType _lineType = GizmoLine3DType::Thin;
  GizmoFillMode3D _fillMode = GizmoFillMode3D::Filled;
  float _length = 5.0f;
  float _scale = 1.0f;
  bool _useZoomFactor = true;
  float _boxHeight = 0.18f;
  float _boxDepth = 0.18f;
  float _cylinderRadius = 0.15f;
  bool _isRotationArcVisible = true;
  GizmoRotationArc3DLookAndFeel _rotationArcLookAndFeel;
  tv::Color _color = GxSystemValues::XAxisColor();
  tv::Color _hoveredColor = GxSystemValues::HoveredAxisColor();
  GizmoCap3DLookAndFeel _capLookAndFeel;
};

}  // namespace tv
