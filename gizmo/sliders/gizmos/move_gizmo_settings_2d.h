#pragma once
// The settings of the move gizmo's 2D mode: one record for its plane slider
// and one for each of its four screen-axis line sliders (+X, +Y, -X, -Y).
// Getters read the +X slider's record or the plane's; setters write every
// record they concern. The move gizmo makes the per-slider records its
// sliders' shared settings.
//
// The record must be owned by a std::shared_ptr before it is connected to a
// slider; connecting a record that is not throws std::bad_weak_ptr.
#include <array>
#include <memory>

#include "gizmo/geometry/base/axis.h"
#include "gizmo/geometry/base/settings.h"
#include "gizmo/sliders/slider2d/gizmo_line_slider_2d_records.h"
#include "gizmo/sliders/slider2d/gizmo_plane_slider_2d_records.h"

namespace tv {

class GizmoLineSlider2D;
class GizmoPlaneSlider2D;

class MoveGizmoSettings2D : public Settings, public std::enable_shared_from_this<MoveGizmoSettings2D> {
public:
  MoveGizmoSettings2D() { _dblSliderSettings.SetScaleMode(GizmoDblAxisScaleMode::Proportional); }

  // Tolerances of all four line sliders (pixels).
  float LineSliderHoverEps() const { return _sglSliderSettings[0].LineHoverEps(); }
  void SetLineSliderHoverEps(float eps);
  float BoxSliderHoverEps() const { return _sglSliderSettings[0].BoxHoverEps(); }
  void SetBoxSliderHoverEps(float eps);
  // The screen X step: both X sliders and the plane's right direction.
  float XSnapStep() const { return _dblSliderSettings.OffsetSnapStepRight(); }
  void SetXSnapStep(float step);
  // The screen Y step: both Y sliders and the plane's up direction.
  float YSnapStep() const { return _dblSliderSettings.OffsetSnapStepUp(); }
  void SetYSnapStep(float step);
  // The offset sensitivity of all five sliders.
  float DragSensitivity() const { return _dblSliderSettings.OffsetSensitivity(); }
  void SetDragSensitivity(float sensitivity);

  // The record of a slot: axis index (0, 1; others count as 1) + 2 for the
  // negative sign.
  GizmoLineSlider2DSettings& GetSliderSettings(int axisIndex, AxisSign axisSign) {
    return _sglSliderSettings[SlotOf(axisIndex, axisSign)];
  }
  GizmoPlaneSlider2DSettings& DblSliderSettings() { return _dblSliderSettings; }
  void ConnectSliderSettings(GizmoLineSlider2D& slider, int axisIndex, AxisSign axisSign);
  void ConnectDblSliderSettings(GizmoPlaneSlider2D& slider);

private:
  static size_t SlotOf(int axisIndex, AxisSign axisSign) {
    return static_cast<size_t>((axisIndex <= 0 ? 0 : 1) + (axisSign == AxisSign::Negative ? 2 : 0));
  }

  GizmoPlaneSlider2DSettings _dblSliderSettings;
  std::array<GizmoLineSlider2DSettings, 4> _sglSliderSettings;
};

}  // namespace tv
