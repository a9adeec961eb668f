#pragma once
// The scale gizmo's 3D look, 3D settings and hotkeys: the axis-slider
// records (axis_sliders_records.h) with the uniform-scale mid cap and the
// scale guide, which the records hand to those handles as their shared
// records. The planes are right-angle triangles.
//
// The cap and guide looks are members, so a record must outlive the handles
// connected to it (the gizmo keeps the record it connected).
#include <vector>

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

  // Mid cap: Box and Sphere only.
  GizmoCap3DType MidCapType() const { return _midCapLookAndFeel.CapType(); }
  void SetMidCapType(GizmoCap3DType type) {
    if (IsMidCapTypeAllowed(type)) _midCapLookAndFeel.SetCapType(type);
  }
  static bool IsMidCapTypeAllowed(GizmoCap3DType type) {
    return type == GizmoCap3DType::Box || type == GizmoCap3DType::Sphere;
  }
  static std::vector<GizmoCap3DType> GetAllowedMidCapTypes() { return {GizmoCap3DType::Box, GizmoCap3DType::Sphere}; }
  float MidCapBoxWidth() const { return _midCapLookAndFeel.BoxWidth(); }
  void SetMidCapBoxWidth(float v) { _midCapLookAndFeel.SetBoxWidth(v); }
  float MidCapBoxHeight() const { return _midCapLookAndFeel.BoxHeight(); }
  void SetMidCapBoxHeight(float v) { _midCapLookAndFeel.SetBoxHeight(v); }
  float MidCapBoxDepth() const { return _midCapLookAndFeel.BoxDepth(); }
  void SetMidCapBoxDepth(float v) { _midCapLookAndFeel.SetBoxDepth(v); }
  float MidCapSphereRadius() const { return _midCapLookAndFeel.SphereRadius(); }
  void SetMidCapSphereRadius(float v) { _midCapLookAndFeel.SetSphereRadius(v); }
  GizmoShadeMode MidCapShadeMode() const { return _midCapLookAndFeel.ShadeMode(); }
  void SetMidCapShadeMode(GizmoShadeMode mode) { _midCapLookAndFeel.SetShadeMode(mode); }
  GizmoFillMode3D MidCapFillMode() const { return _midCapLookAndFeel.FillMode(); }
  void SetMidCapFillMode(GizmoFillMode3D mode) { _midCapLookAndFeel.SetFillMode(mode); }
  Color MidCapColor() const { return _midCapLookAndFeel.Color(); }
  void SetMidCapColor(const Color& c) { _midCapLookAndFeel.SetColor(c); }

  // Read from the mid cap; written to every handle's look (the zoom switch
  // to the guide's too).
  float Scale() const { return _midCapLookAndFeel.Scale(); }
  void SetScale(float scale);
  bool UseZoomFactor() const { return _midCapLookAndFeel.UseZoomFactor(); }
  void SetUseZoomFactor(bool use);

  // Whether the gizmo draws the guide during its drags.
  bool IsScaleGuideVisible() const { return _isScaleGuideVisible; }
  void SetScaleGuideVisible(bool visible) { _isScaleGuideVisible = visible; }
  float ScaleGuideAxisLength() const { return _scaleGuideLookAndFeel.AxisLength(); }
  void SetScaleGuideAxisLength(float length) { _scaleGuideLookAndFeel.SetAxisLength(length); }

  GizmoCap3DLookAndFeel& MidCapLookAndFeel() { return _midCapLookAndFeel; }
  const GizmoCap3DLookAndFeel& MidCapLookAndFeel() const { return _midCapLookAndFeel; }
  GizmoScaleGuideLookAndFeel& ScaleGuideLookAndFeel() { return _scaleGuideLookAndFeel; }
  const GizmoScaleGuideLookAndFeel& ScaleGuideLookAndFeel() const { return _scaleGuideLookAndFeel; }
  void ConnectMidCapLookAndFeel(GizmoCap3D& cap) { cap.SetSharedLookAndFeel(&_midCapLookAndFeel); }
  void ConnectGizmoScaleGuideLookAndFeel(GizmoScaleGuide& guide) { guide.SetSharedLookAndFeel(&_scaleGuideLookAndFeel); }

private:
  GizmoCap3DLookAndFeel _midCapLookAndFeel;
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
