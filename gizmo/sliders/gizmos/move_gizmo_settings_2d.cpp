/*
 * Spreads one value over the settings records it concerns and hands those records to the sliders.
 * The connected sliders read the records in place, so a later setter call needs no new connection.
 */
#include "gizmo/sliders/gizmos/move_gizmo_settings_2d.h"

#include "gizmo/sliders/slider2d/gizmo_line_slider_2d.h"
#include "gizmo/sliders/slider2d/gizmo_plane_slider_2d.h"

namespace tv {

void MoveGizmoSettings2D::SetLineSliderHoverEps(float eps) {
  for (GizmoLineSlider2DSettings& s : _sglSliderSettings) s.SetLineHoverEps(eps);
}

void MoveGizmoSettings2D::SetBoxSliderHoverEps(float eps) {
  for (GizmoLineSlider2DSettings& s : _sglSliderSettings) s.SetBoxHoverEps(eps);
}

// The plane slider's right step is written too because XSnapStep reads it back from there.
void MoveGizmoSettings2D::SetXSnapStep(float step) {
  GetSliderSettings(0, AxisSign::Positive).SetOffsetSnapStep(step);
  GetSliderSettings(0, AxisSign::Negative).SetOffsetSnapStep(step);
  _dblSliderSettings.SetOffsetSnapStepRight(step);
}

void MoveGizmoSettings2D::SetYSnapStep(float step) {
  GetSliderSettings(1, AxisSign::Positive).SetOffsetSnapStep(step);
  GetSliderSettings(1, AxisSign::Negative).SetOffsetSnapStep(step);
  _dblSliderSettings.SetOffsetSnapStepUp(step);
}

void MoveGizmoSettings2D::SetDragSensitivity(float sensitivity) {
  for (GizmoLineSlider2DSettings& s : _sglSliderSettings) s.SetOffsetSensitivity(sensitivity);
  _dblSliderSettings.SetOffsetSensitivity(sensitivity);
}

// The pointer addresses one record but shares ownership of this whole object, so the record lives
// as long as a slider holds it. Axis 1 with the negative sign gives slot 1 + 2 = 3.
void MoveGizmoSettings2D::ConnectSliderSettings(GizmoLineSlider2D& slider, int axisIndex, AxisSign axisSign) {
  slider.SetSharedSettings(
      std::shared_ptr<GizmoLineSlider2DSettings>(shared_from_this(), &GetSliderSettings(axisIndex, axisSign)));
}

void MoveGizmoSettings2D::ConnectDblSliderSettings(GizmoPlaneSlider2D& slider) {
  slider.SetSharedSettings(std::shared_ptr<GizmoPlaneSlider2DSettings>(shared_from_this(), &_dblSliderSettings));
}

}  // namespace tv
