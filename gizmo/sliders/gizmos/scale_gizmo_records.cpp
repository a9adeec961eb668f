/*
 * Gives the scale gizmo's look, settings and hotkey records their default values, and defines the
 * setters that write one value to several part records. The constructors go through those same
 * setters, so a default colour or size reaches the mid cap, the guide and the planes along the
 * same path as a later change.
 */
#include "gizmo/sliders/gizmos/scale_gizmo_records.h"

#include "gizmo/geometry/render/gx_system_values.h"

namespace tv {

// ---------------------------------------------------------------- look

ScaleGizmoLookAndFeel3D::ScaleGizmoLookAndFeel3D() {
  ForEachPlane([](GizmoPlaneSlider3DLookAndFeel& l) { l.SetPlaneType(GizmoPlane3DType::RATriangle); });
  SetSliderCapType(GizmoCap3DType::Box);
  SetSliderLength(5.5f);
  SetAxisColor(0, GxSystemValues::XAxisColor());
  SetAxisColor(1, GxSystemValues::YAxisColor());
  SetAxisColor(2, GxSystemValues::ZAxisColor());
  SetHoveredColor(GxSystemValues::HoveredAxisColor());
  _midCapLookAndFeel.SetColor(GxSystemValues::CenterAxisColor());
  _midCapLookAndFeel.SetCapType(GizmoCap3DType::Box);
  _midCapLookAndFeel.SetBoxWidth(0.9f);
  _midCapLookAndFeel.SetBoxHeight(0.9f);
  _midCapLookAndFeel.SetBoxDepth(0.9f);
  _midCapLookAndFeel.SetSphereRadius(0.65f);
  SetDblSliderFillAlpha(GxSystemValues::AxisAlpha());
  SetDblSliderSize(1.9f);
}

// The guide keeps its own three colours, so the one for this axis is written too; otherwise the
// guide drawn during a drag would differ from the slider being dragged. Index 1, for example,
// changes the guide's Y colour and leaves its X and Z colours alone.
void ScaleGizmoLookAndFeel3D::SetAxisColor(int axisIndex, const Color& color) {
  AxisSlidersLookAndFeel3D::SetAxisColor(axisIndex, color);
  if (axisIndex == 0) _scaleGuideLookAndFeel.SetXAxisColor(color);
  if (axisIndex == 1) _scaleGuideLookAndFeel.SetYAxisColor(color);
  if (axisIndex == 2) _scaleGuideLookAndFeel.SetZAxisColor(color);
}

void ScaleGizmoLookAndFeel3D::SetHoveredColor(const Color& color) {
  AxisSlidersLookAndFeel3D::SetHoveredColor(color);
  _midCapLookAndFeel.SetHoveredColor(color);
}

// Both legs get the same length on the three planes. DblSliderSize() reads back just the X leg of
// the XY plane, so its answer holds for the others only while sizes are set through here.
void ScaleGizmoLookAndFeel3D::SetDblSliderSize(float size) {
  ForEachPlane([&](GizmoPlaneSlider3DLookAndFeel& l) {
    l.SetRATriangleXLength(size);
    l.SetRATriangleYLength(size);
  });
}

void ScaleGizmoLookAndFeel3D::SetUseZoomFactor(bool use) {
  AxisSlidersLookAndFeel3D::SetUseZoomFactor(use);
  _scaleGuideLookAndFeel.SetUseZoomFactor(use);
}

// ---------------------------------------------------------------- settings

ScaleGizmoSettings3D::ScaleGizmoSettings3D() {
  SetDragSensitivity(0.6f);
  ForEachPlane([](GizmoPlaneSlider3DSettings& s) { s.SetScaleMode(GizmoDblAxisScaleMode::Proportional); });
}

// DragSensitivity() reads slider 0 alone, so the value must go to every slider for that reading to
// stand for the whole set.
void ScaleGizmoSettings3D::SetDragSensitivity(float sensitivity) {
  ForEachSlider([&](GizmoLineSlider3DSettings& s) { s.SetScaleSensitivity(sensitivity); });
}

// ---------------------------------------------------------------- hotkeys

ScaleGizmoHotkeys::ScaleGizmoHotkeys() {
  _enableSnapping.SetLCtrl(true);
  _changeMultiAxisMode.SetLShift(true);
}

}  // namespace tv
