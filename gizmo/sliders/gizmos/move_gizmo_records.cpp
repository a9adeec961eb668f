/*
 * Gives the move gizmo's 3D look and hotkeys their starting values and holds the setters that
 * write one value to several handles. The look starts from what its base class set up, then
 * adjusts sliders, squares, mid cap and vertex-snap cap. The group setters visit every square or
 * slider, which lets the header's getters read just one of them.
 */
#include "gizmo/sliders/gizmos/move_gizmo_records.h"

#include "gizmo/geometry/render/gx_system_values.h"

namespace tv {

namespace {

// The colour arrives by value, so the caller's own stays as it was; the constructor relies on this
// to reuse its opaque white for the border.
Color WithAlpha(Color c, float alpha) {
  c.a = alpha;
  return c;
}

}  // namespace

// ---------------------------------------------------------------- look

MoveGizmoLookAndFeel3D::MoveGizmoLookAndFeel3D() {
  SetSliderLength(5.5f);
  SetAxisColor(0, GxSystemValues::XAxisColor());
  SetAxisColor(1, GxSystemValues::YAxisColor());
  SetAxisColor(2, GxSystemValues::ZAxisColor());
  SetHoveredColor(GxSystemValues::HoveredAxisColor());
  SetDblSliderFillAlpha(GxSystemValues::AxisAlpha());
  SetDblSliderSize(1.5f);

  _midCapLookAndFeel.SetCapType(GizmoCap3DType::Box);
  // The radius has no part in the box chosen above; it is stored for a switch to a sphere cap.
  _midCapLookAndFeel.SetSphereRadius(0.67f);
  _midCapLookAndFeel.SetColor(GxSystemValues::CenterAxisColor());

  const Color white(1.0f, 1.0f, 1.0f, 1.0f);
  _vertSnapCapLookAndFeel.SetFillMode(GizmoFillMode2D::Border);
  _vertSnapCapLookAndFeel.SetColor(WithAlpha(white, GxSystemValues::AxisAlpha()));
  _vertSnapCapLookAndFeel.SetBorderColor(white);
  _vertSnapCapLookAndFeel.SetHoveredColor(WithAlpha(GxSystemValues::HoveredAxisColor(), GxSystemValues::AxisAlpha()));
  _vertSnapCapLookAndFeel.SetHoveredBorderColor(GxSystemValues::HoveredAxisColor());
}

void MoveGizmoLookAndFeel3D::SetDblSliderSize(float size) {
  ForEachPlane([&](GizmoPlaneSlider3DLookAndFeel& l) {
    // Both sides get the same value, so 1.5 from the constructor makes a 1.5 by 1.5 square, and
    // DblSliderSize can read the width alone.
    l.SetQuadWidth(size);
    l.SetQuadHeight(size);
  });
}
void MoveGizmoLookAndFeel3D::SetDblSliderBorderBoxHeight(float v) {
  ForEachPlane([&](GizmoPlaneSlider3DLookAndFeel& l) { l.SetBorderBoxHeight(v); });
}
void MoveGizmoLookAndFeel3D::SetDblSliderBorderBoxDepth(float v) {
  ForEachPlane([&](GizmoPlaneSlider3DLookAndFeel& l) { l.SetBorderBoxDepth(v); });
}
void MoveGizmoLookAndFeel3D::SetDblSliderBorderShadeMode(GizmoShadeMode mode) {
  ForEachPlane([&](GizmoPlaneSlider3DLookAndFeel& l) { l.SetBorderShadeMode(mode); });
}
void MoveGizmoLookAndFeel3D::SetDblSliderBorderType(GizmoQuad3DBorderType type) {
  ForEachPlane([&](GizmoPlaneSlider3DLookAndFeel& l) { l.SetQuadBorderType(type); });
}
void MoveGizmoLookAndFeel3D::SetDblSliderBorderFillMode(GizmoFillMode3D mode) {
  ForEachPlane([&](GizmoPlaneSlider3DLookAndFeel& l) { l.SetBorderFillMode(mode); });
}

// ---------------------------------------------------------------- settings

void MoveGizmoSettings3D::SetDragSensitivity(float sensitivity) {
  ForEachSlider([&](GizmoLineSlider3DSettings& s) { s.SetOffsetSensitivity(sensitivity); });
  // Squares have settings of another type and need their own pass. DragSensitivity reads a line
  // slider, so it would not reveal a square left behind.
  ForEachPlane([&](GizmoPlaneSlider3DSettings& s) { s.SetOffsetSensitivity(sensitivity); });
}

// ---------------------------------------------------------------- hotkeys

MoveGizmoHotkeys::MoveGizmoHotkeys() {
  _enable2DMode.SetLShift(true);
  _enableSnapping.SetLCtrl(true);
  _enableVertexSnapping.SetKey(KeyCode::V);
  // With the strict check off, V still counts while Left Control is held for snapping.
  _enableVertexSnapping.SetUseStrictModifierCheck(false);
}

}  // namespace tv
