#pragma once
// The scale gizmo's 3D look, 3D settings and hotkeys: the axis-slider
// records (axis_sliders_records.h), whose mid cap scales uniformly, with the
// scale guide, which the records hand to those handles as their shared
// records. The planes are right-angle triangles.
//
// The guide look is a member, so a record must outlive the handles
// connected to it (the gizmo keeps the record it connected).
#include "gizmo/runtime/app/hotkeys.h"
#include "gizmo/runtime/caps/gizmo_cap_3d.h"
#include "gizmo/sliders/gizmos/axis_sliders_records.h"
#include "gizmo/sliders/gizmos/gizmo_scale_guide.h"

namespace tv {

class ScaleGizmoLookAndFeel3D : public AxisSlidersLookAndFeel3D {
public:
  ScaleGizmoLookAndFeel3D();

  // Also the guide's colour of the axis.
  void SetAxisColor(int axisIndex, const Color& color);
  // Also the mid cap's hovered colour.
  void SetHoveredColor(const Color& color);

  // Triangle legs of the three planes (values at or below 0 become 0).
  float DblSliderSize() const { return Dbl(PlaneId::XY).RATriangleXLength(); }
  void SetDblSliderSize(float size);

  // Also the guide's zoom switch.
  void SetUseZoomFactor(bool use);

  // Whether the gizmo draws the guide during its drags.
  bool IsScaleGuideVisible() const { return _isScaleGuideVisible; }
  void SetScaleGuideVisible(bool visible) { _isScaleGuideVisible = visible; }
  float ScaleGuideAxisLength() const { return _scaleGuideLookAndFeel.AxisLength(); }
  void SetScaleGuideAxisLength(float length) { _scaleGuideLookAndFeel.SetAxisLength(length); }

  GizmoScaleGuideLookAndFeel& ScaleGuideLookAndFeel() { return _scaleGuideLookAndFeel; }
  const GizmoScaleGuideLookAndFeel& ScaleGuideLookAndFeel() const { return _scaleGuideLookAndFeel; }
  void ConnectGizmoScaleGuideLookAndFeel(GizmoScaleGuide& guide) { guide.SetSharedLookAndFeel(&_scaleGuideLookAndFeel); }

private:
  GizmoScaleGuideLookAndFeel _scaleGuideLookAndFeel;
  bool _isScaleGuideVisible = true;
};

class ScaleGizmoSettings3D : public AxisSlidersSettings3D {
public:
  ScaleGizmoSettings3D();

  // The axis sliders' scale sensitivity (floor 1e-4); the mid cap's uniform
  // drag takes it at each update.
  float DragSensitivity() const { return Sgl(0).ScaleSensitivity(); }
  void SetDragSensitivity(float sensitivity);
  // Each axis step reaches both sliders of the axis and the plane steps that
  // run along it.
  float XSnapStep() const { return Sgl(0).ScaleSnapStep(); }
  float YSnapStep() const { return Sgl(1).ScaleSnapStep(); }
  float ZSnapStep() const { return Sgl(2).ScaleSnapStep(); }
  void SetXSnapStep(float step) { SetScaleStep(0, step); }
  void SetYSnapStep(float step) { SetScaleStep(1, step); }
  void SetZSnapStep(float step) { SetScaleStep(2, step); }
  // The planes' proportional steps.
  float XYSnapStep() const { return Dbl(PlaneId::XY).ProportionalScaleSnapStep(); }
  float YZSnapStep() const { return Dbl(PlaneId::YZ).ProportionalScaleSnapStep(); }
  float ZXSnapStep() const { return Dbl(PlaneId::ZX).ProportionalScaleSnapStep(); }
  void SetXYSnapStep(float step) { Dbl(PlaneId::XY).SetProportionalScaleSnapStep(step); }
  void SetYZSnapStep(float step) { Dbl(PlaneId::YZ).SetProportionalScaleSnapStep(step); }
  void SetZXSnapStep(float step) { Dbl(PlaneId::ZX).SetProportionalScaleSnapStep(step); }
  // The mid cap's step; values below 1e-4 become 1e-4.
  float UniformSnapStep() const { return _uniformSnapStep; }
  void SetUniformScaleSnapStep(float step) { _uniformSnapStep = GizmoRecordValue::Step(step); }

private:
  void SetScaleStep(int axisIndex, float step) {
    SetAxisStep(axisIndex, step, &GizmoLineSlider3DSettings::SetScaleSnapStep,
                &GizmoPlaneSlider3DSettings::SetScaleSnapStepRight, &GizmoPlaneSlider3DSettings::SetScaleSnapStepUp);
  }

  float _uniformSnapStep = 0.1f;
};

class ScaleGizmoHotkeys : public Settings {
public:
  ScaleGizmoHotkeys();
  // Left Control held.
  Hotkeys& EnableSnapping() { return _enableSnapping; }
  // Left Shift held: the plane sliders in place of the mid cap.
  Hotkeys& ChangeMultiAxisMode() { return _changeMultiAxisMode; }

private:
  Hotkeys _enableSnapping{"Enable snapping"};
  Hotkeys _changeMultiAxisMode{"Change multi-axis mode"};
};

}  // namespace tv
