#pragma once
// The settings and look records of a 2D plane slider and its borders.
// Sizes and tolerances are screen pixels; offset steps are world units, the
// rotation step degrees, scale steps scale units; sensitivities multiply
// the unsnapped drag amount (the rotation one is degrees per pixel).
#include "gizmo/geometry/base/settings.h"
#include "gizmo/geometry/render/gx_system_values.h"
#include "gizmo/runtime/caps/gizmo_cap_2d_look_and_feel.h"
#include "gizmo/runtime/drags/gizmo_drag_session.h"
#include "gizmo/sliders/gizmo_slider_records.h"
#include "gizmo/sliders/slider2d/gizmo_rotation_arc_2d.h"

namespace tv {

// The area's shape; each value has its controller (and its border).
enum class GizmoPlane2DType { Quad = 0, Circle = 1, Polygon = 2 };
inline constexpr int kNumGizmoPlane2DTypes = 3;

// The borders' shapes; each value has its controller.
enum class GizmoQuad2DBorderType { Thin = 0 };
enum class GizmoCircle2DBorderType { Thin = 0 };
enum class GizmoPolygon2DBorderType { Thin = 0, Thick = 1 };

class GizmoPlaneSlider2DSettings : public GizmoPlaneSliderDragSettings {
public:
  // Hover tolerances: values at or below 0 become 0.
  float AreaHoverEps() const { return _areaHoverEps; }
  void SetAreaHoverEps(float v) { _areaHoverEps = GizmoRecordValue::NonNegative(v); }
  float BorderLineHoverEps() const { return _borderLineHoverEps; }
  void SetBorderLineHoverEps(float v) { _borderLineHoverEps = GizmoRecordValue::NonNegative(v); }
  float ThickBorderPolyHoverEps() const { return _thickBorderPolyHoverEps; }
  void SetThickBorderPolyHoverEps(float v) { _thickBorderPolyHoverEps = GizmoRecordValue::NonNegative(v); }

private:
  float _areaHoverEps = 1e-5f;
  float _borderLineHoverEps = 7.0f;
  float _thickBorderPolyHoverEps = 7.0f;
};

class GizmoPlaneSlider2DLookAndFeel : public Settings {
public:
  // Enumerations, flags and colours are stored as given; sizes and the scale
  // at or below 0 become 0.
  GizmoFillMode2D FillMode() const { return _fillMode; }
  void SetFillMode(GizmoFillMode2D v) { _fillMode = v; }
  GizmoPlane2DType PlaneType() const { return _planeType; }
  void SetPlaneType(GizmoPlane2DType v) { _planeType = v; }
  float Scale() const { return _scale; }
  void SetScale(float v) { _scale = GizmoRecordValue::NonNegative(v); }
  float QuadWidth() const { return _quadWidth; }
  void SetQuadWidth(float v) { _quadWidth = GizmoRecordValue::NonNegative(v); }
  float QuadHeight() const { return _quadHeight; }
  void SetQuadHeight(float v) { _quadHeight = GizmoRecordValue::NonNegative(v); }
  float CircleRadius() const { return _circleRadius; }
  void SetCircleRadius(float v) { _circleRadius = GizmoRecordValue::NonNegative(v); }
  bool IsRotationArcVisible() const { return _isRotationArcVisible; }
  void SetIsRotationArcVisible(bool v) { _isRotationArcVisible = v; }
  GizmoRotationArc2DLookAndFeel& RotationArcLookAndFeel() { return _rotationArcLookAndFeel; }
  const GizmoRotationArc2DLookAndFeel& RotationArcLookAndFeel() const { return _rotationArcLookAndFeel; }
  tv::Color Color() const { return _color; }
  void SetColor(const tv::Color& v) { _color = v; }
  tv::Color HoveredColor() const { return _hoveredColor; }
  void SetHoveredColor(const tv::Color& v) { _hoveredColor = v; }
  tv::Color BorderColor() const { return _borderColor; }
  void SetBorderColor(const tv::Color& v) { _borderColor = v; }
  tv::Color HoveredBorderColor() const { return _hoveredBorderColor; }
  void SetHoveredBorderColor(const tv::Color& v) { _hoveredBorderColor = v; }
  GizmoQuad2DBorderType QuadBorderType() const { return _quadBorderType; }
  void SetQuadBorderType(GizmoQuad2DBorderType v) { _quadBorderType = v; }
  GizmoCircle2DBorderType CircleBorderType() const { return _circleBorderType; }
  void SetCircleBorderType(GizmoCircle2DBorderType v) { _circleBorderType = v; }
  GizmoPolygon2DBorderType PolygonBorderType() const { return _polygonBorderType; }
  void SetPolygonBorderType(GizmoPolygon2DBorderType v) { _polygonBorderType = v; }
  // How far the thick polygon border reaches out from the polygon.
  float BorderPolyThickness() const { return _borderPolyThickness; }
  void SetBorderPolyThickness(float v) { _borderPolyThickness = GizmoRecordValue::NonNegative(v); }

private:
  GizmoFillMode2D _fillMode = GizmoFillMode2D::FilledAndBorder;
  GizmoPlane2DType _planeType = GizmoPlane2DType::Quad;
  float _scale = 1.0f;
  float _quadWidth = 25.0f;
  float _quadHeight = 25.0f;
  float _circleRadius = 12.0f;
  bool _isRotationArcVisible = true;
  GizmoRotationArc2DLookAndFeel _rotationArcLookAndFeel;
  tv::Color _color{1.0f, 1.0f, 1.0f, 1.0f};
  tv::Color _hoveredColor = GxSystemValues::HoveredAxisColor();
  tv::Color _borderColor{1.0f, 1.0f, 1.0f, 1.0f};
  tv::Color _hoveredBorderColor = GxSystemValues::HoveredAxisColor();
  GizmoQuad2DBorderType _quadBorderType = GizmoQuad2DBorderType::Thin;
  GizmoCircle2DBorderType _circleBorderType = GizmoCircle2DBorderType::Thin;
  GizmoPolygon2DBorderType _polygonBorderType = GizmoPolygon2DBorderType::Thin;
  float _borderPolyThickness = 8.0f;
};

}  // namespace tv
