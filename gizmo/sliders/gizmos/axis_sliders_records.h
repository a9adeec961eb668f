#pragma once
// The records shared by the gizmos built on six axis sliders and three plane
// sliders (move and scale): the six line-slider looks and settings, indexed
// by axis (0 x, 1 y, 2 z), + 3 for the negative sign; the three plane
// looks and settings by PlaneId; and the visibility flags of sliders, caps
// and planes; and a mid cap, a box or a sphere. A gizmo-wide getter reads the first record of its group (the
// +X slider or the XY plane); its setter writes the whole group through the
// per-record setters, so their clamps apply.
//
// An axis index outside 0..2 or a plane outside PlaneId is the caller's
// fault: std::out_of_range.
//
// The per-handle records are held by std::shared_ptr: the sliders they are
// connected to keep them alive.
#include <array>
#include <memory>
#include <vector>

#include "gizmo/geometry/base/axis.h"
#include "gizmo/geometry/base/plane_id.h"
#include "gizmo/geometry/base/settings.h"
#include "gizmo/runtime/caps/gizmo_cap_3d.h"
#include "gizmo/sliders/slider3d/gizmo_line_slider_3d.h"
#include "gizmo/sliders/slider3d/gizmo_plane_slider_3d.h"

namespace tv {

// The slot of a signed axis in six-entry arrays; std::out_of_range for an
// axis outside 0..2.
size_t AxisSliderSlot(int axisIndex, AxisSign sign);
// The slot of a plane in three-entry arrays; std::out_of_range outside
// PlaneId.
size_t PlaneSlot(PlaneId plane);

class AxisSlidersLookAndFeel3D : public Settings {
public:
  // Axis bars (the six slider looks).
  float SliderLength() const { return Sgl(0).Length(); }
  void SetSliderLength(float length);
  float BoxSliderHeight() const { return Sgl(0).BoxHeight(); }
  void SetBoxSliderHeight(float height);
  float BoxSliderDepth() const { return Sgl(0).BoxDepth(); }
  void SetBoxSliderDepth(float depth);
  float CylinderSliderRadius() const { return Sgl(0).CylinderRadius(); }
  void SetCylinderSliderRadius(float radius);
  GizmoLine3DType SliderLineType() const { return Sgl(0).LineType(); }
  void SetSliderLineType(GizmoLine3DType type);
  GizmoFillMode3D SliderFillMode() const { return Sgl(0).FillMode(); }
  void SetSliderFillMode(GizmoFillMode3D mode);
  GizmoShadeMode SliderShadeMode() const { return Sgl(0).ShadeMode(); }
  void SetSliderShadeMode(GizmoShadeMode mode);
  Color XColor() const { return Sgl(0).Color(); }
  Color YColor() const { return Sgl(1).Color(); }
  Color ZColor() const { return Sgl(2).Color(); }
  // Both sliders of the axis and their caps; the plane perpendicular to the
  // axis takes the colour as border and, at its own alpha, as fill.
  void SetAxisColor(int axisIndex, const Color& color);
  Color HoveredColor() const { return Sgl(0).HoveredColor(); }
  // Sliders and caps; each plane's hovered border, and its hovered fill at
  // the plane's alpha.
  void SetHoveredColor(const Color& color);

  // The axis sliders' caps.
  GizmoCap3DType SliderCapType() const { return Cap(0).CapType(); }
  void SetSliderCapType(GizmoCap3DType type);
  GizmoFillMode3D SliderCapFillMode() const { return Cap(0).FillMode(); }
  void SetSliderCapFillMode(GizmoFillMode3D mode);
  GizmoShadeMode SliderCapShadeMode() const { return Cap(0).ShadeMode(); }
  void SetSliderCapShadeMode(GizmoShadeMode mode);
  float SliderBoxCapWidth() const { return Cap(0).BoxWidth(); }
  void SetSliderBoxCapWidth(float v);
  float SliderBoxCapHeight() const { return Cap(0).BoxHeight(); }
  void SetSliderBoxCapHeight(float v);
  float SliderBoxCapDepth() const { return Cap(0).BoxDepth(); }
  void SetSliderBoxCapDepth(float v);
  float SliderConeCapHeight() const { return Cap(0).ConeHeight(); }
  void SetSliderConeCapHeight(float v);
  float SliderConeCapBaseRadius() const { return Cap(0).ConeRadius(); }
  void SetSliderConeCapBaseRadius(float v);
  float SliderPyramidCapWidth() const { return Cap(0).PyramidWidth(); }
  void SetSliderPyramidCapWidth(float v);
  float SliderPyramidCapHeight() const { return Cap(0).PyramidHeight(); }
  void SetSliderPyramidCapHeight(float v);
  float SliderPyramidCapDepth() const { return Cap(0).PyramidDepth(); }
  void SetSliderPyramidCapDepth(float v);
  float SliderTriPrismCapWidth() const { return Cap(0).TrPrismWidth(); }
  void SetSliderTriPrismCapWidth(float v);
  float SliderTriPrismCapHeight() const { return Cap(0).TrPrismHeight(); }
  void SetSliderTriPrismCapHeight(float v);
  float SliderTriPrismCapDepth() const { return Cap(0).TrPrismDepth(); }
  void SetSliderTriPrismCapDepth(float v);
  float SliderSphereCapRadius() const { return Cap(0).SphereRadius(); }
  void SetSliderSphereCapRadius(float v);

  // The planes' fill alpha: clamped to 0..1, on the fill and hovered
  // colours of the three planes (borders keep theirs).
  float DblSliderFillAlpha() const { return Dbl(PlaneId::XY).Color().a; }
  void SetDblSliderFillAlpha(float alpha);

  // Mid cap: Box and Sphere only.
  float MidCapBoxWidth() const { return _midCapLookAndFeel.BoxWidth(); }
  void SetMidCapBoxWidth(float v) { _midCapLookAndFeel.SetBoxWidth(v); }
  float MidCapBoxHeight() const { return _midCapLookAndFeel.BoxHeight(); }
  void SetMidCapBoxHeight(float v) { _midCapLookAndFeel.SetBoxHeight(v); }
  float MidCapBoxDepth() const { return _midCapLookAndFeel.BoxDepth(); }
  void SetMidCapBoxDepth(float v) { _midCapLookAndFeel.SetBoxDepth(v); }
  float MidCapSphereRadius() const { return _midCapLookAndFeel.SphereRadius(); }
  void SetMidCapSphereRadius(float v) { _midCapLookAndFeel.SetSphereRadius(v); }
  Color MidCapColor() const { return _midCapLookAndFeel.Color(); }
  void SetMidCapColor(const Color& c) { _midCapLookAndFeel.SetColor(c); }
  GizmoFillMode3D MidCapFillMode() const { return _midCapLookAndFeel.FillMode(); }
  void SetMidCapFillMode(GizmoFillMode3D mode) { _midCapLookAndFeel.SetFillMode(mode); }
  GizmoShadeMode MidCapShadeMode() const { return _midCapLookAndFeel.ShadeMode(); }
  void SetMidCapShadeMode(GizmoShadeMode mode) { _midCapLookAndFeel.SetShadeMode(mode); }
  GizmoCap3DType MidCapType() const { return _midCapLookAndFeel.CapType(); }
  void SetMidCapType(GizmoCap3DType type) {
    if (IsMidCapTypeAllowed(type)) _midCapLookAndFeel.SetCapType(type);
  }
  static bool IsMidCapTypeAllowed(GizmoCap3DType type) {
    return type == GizmoCap3DType::Box || type == GizmoCap3DType::Sphere;
  }
  static std::vector<GizmoCap3DType> GetAllowedMidCapTypes() { return {GizmoCap3DType::Box, GizmoCap3DType::Sphere}; }

  // Read from the mid cap; written to every slider, cap, plane and mid-cap
  // look.
  float Scale() const { return _midCapLookAndFeel.Scale(); }
  void SetScale(float scale);
  bool UseZoomFactor() const { return _midCapLookAndFeel.UseZoomFactor(); }
  void SetUseZoomFactor(bool use);

  // Visibility flags (the gizmo applies them at each update).
  bool IsSliderVisible(int axisIndex, AxisSign sign) const { return _sglSliderVis[AxisSliderSlot(axisIndex, sign)]; }
  void SetSliderVisible(int axisIndex, AxisSign sign, bool visible) {
    _sglSliderVis[AxisSliderSlot(axisIndex, sign)] = visible;
  }
  bool IsSliderCapVisible(int axisIndex, AxisSign sign) const {
    return _sglSliderCapVis[AxisSliderSlot(axisIndex, sign)];
  }
  void SetSliderCapVisible(int axisIndex, AxisSign sign, bool visible) {
    _sglSliderCapVis[AxisSliderSlot(axisIndex, sign)] = visible;
  }
  bool IsPositiveSliderVisible(int axisIndex) const { return IsSliderVisible(axisIndex, AxisSign::Positive); }
  void SetPositiveSliderVisible(int axisIndex, bool v) { SetSliderVisible(axisIndex, AxisSign::Positive, v); }
  bool IsPositiveSliderCapVisible(int axisIndex) const { return IsSliderCapVisible(axisIndex, AxisSign::Positive); }
  void SetPositiveCapVisible(int axisIndex, bool v) { SetSliderCapVisible(axisIndex, AxisSign::Positive, v); }
  bool IsNegativeSliderVisible(int axisIndex) const { return IsSliderVisible(axisIndex, AxisSign::Negative); }
  void SetNegativeSliderVisible(int axisIndex, bool v) { SetSliderVisible(axisIndex, AxisSign::Negative, v); }
  bool IsNegativeSliderCapVisible(int axisIndex) const { return IsSliderCapVisible(axisIndex, AxisSign::Negative); }
  void SetNegativeCapVisible(int axisIndex, bool v) { SetSliderCapVisible(axisIndex, AxisSign::Negative, v); }
  bool IsDblSliderVisible(PlaneId plane) const { return _dblSliderVis[PlaneSlot(plane)]; }
  void SetDblSliderVisible(PlaneId plane, bool visible) { _dblSliderVis[PlaneSlot(plane)] = visible; }

  const std::shared_ptr<GizmoLineSlider3DLookAndFeel>& GetSglSliderLookAndFeel(int axisIndex, AxisSign sign) const {
    return _sglSlidersLookAndFeel[AxisSliderSlot(axisIndex, sign)];
  }
  const std::shared_ptr<GizmoPlaneSlider3DLookAndFeel>& GetDblSliderLookAndFeel(PlaneId plane) const {
    return _dblSlidersLookAndFeel[PlaneSlot(plane)];
  }
  // The slider's look also gives its cap the record's cap look.
  void ConnectSliderLookAndFeel(GizmoLineSlider3D& slider, int axisIndex, AxisSign sign) const {
    slider.SetSharedLookAndFeel(GetSglSliderLookAndFeel(axisIndex, sign));
  }
  void ConnectDblSliderLookAndFeel(GizmoPlaneSlider3D& slider, PlaneId plane) const {
    slider.SetSharedLookAndFeel(GetDblSliderLookAndFeel(plane));
  }
  GizmoCap3DLookAndFeel& MidCapLookAndFeel() { return _midCapLookAndFeel; }
  const GizmoCap3DLookAndFeel& MidCapLookAndFeel() const { return _midCapLookAndFeel; }
  // The cap look is a member: the record must outlive the cap.
  void ConnectMidCapLookAndFeel(GizmoCap3D& cap) { cap.SetSharedLookAndFeel(&_midCapLookAndFeel); }

protected:
  // Positive sliders and caps shown, negative ones hidden, every plane
  // flagged visible; the element looks at their defaults.
  AxisSlidersLookAndFeel3D();
  ~AxisSlidersLookAndFeel3D() = default;

  const GizmoLineSlider3DLookAndFeel& Sgl(int slot) const { return *_sglSlidersLookAndFeel[static_cast<size_t>(slot)]; }
  const GizmoCap3DLookAndFeel& Cap(int slot) const { return Sgl(slot).CapLookAndFeel(); }
  const GizmoPlaneSlider3DLookAndFeel& Dbl(PlaneId plane) const { return *_dblSlidersLookAndFeel[PlaneSlot(plane)]; }
  template <typename F>
  void ForEachSlider(F&& fn) {
    for (auto& look : _sglSlidersLookAndFeel) fn(*look);
  }
  template <typename F>
  void ForEachCap(F&& fn) {
    for (auto& look : _sglSlidersLookAndFeel) fn(look->CapLookAndFeel());
  }
  template <typename F>
  void ForEachPlane(F&& fn) {
    for (auto& look : _dblSlidersLookAndFeel) fn(*look);
  }
  GizmoCap3DLookAndFeel _midCapLookAndFeel;

private:
  std::array<bool, 6> _sglSliderVis{true, true, true, false, false, false};
  std::array<bool, 6> _sglSliderCapVis{true, true, true, false, false, false};
  std::array<bool, 3> _dblSliderVis{true, true, true};
  std::array<std::shared_ptr<GizmoLineSlider3DLookAndFeel>, 6> _sglSlidersLookAndFeel;
  std::array<std::shared_ptr<GizmoPlaneSlider3DLookAndFeel>, 3> _dblSlidersLookAndFeel;
};

class AxisSlidersSettings3D : public Settings {
public:
  float LineSliderHoverEps() const { return Sgl(0).LineHoverEps(); }
  void SetLineSliderHoverEps(float eps);
  float BoxSliderHoverEps() const { return Sgl(0).BoxHoverEps(); }
  void SetBoxSliderHoverEps(float eps);
  float CylinderSliderHoverEps() const { return Sgl(0).CylinderHoverEps(); }
  void SetCylinderSliderHoverEps(float eps);

  const std::shared_ptr<GizmoLineSlider3DSettings>& GetSglSliderSettings(int axisIndex, AxisSign sign) const {
    return _sglSliderSettings[AxisSliderSlot(axisIndex, sign)];
  }
  const std::shared_ptr<GizmoPlaneSlider3DSettings>& GetDblSliderSettings(PlaneId plane) const {
    return _dblSliderSettings[PlaneSlot(plane)];
  }
  void ConnectSliderSettings(GizmoLineSlider3D& slider, int axisIndex, AxisSign sign) const {
    slider.SetSharedSettings(GetSglSliderSettings(axisIndex, sign));
  }
  void ConnectDblSliderSettings(GizmoPlaneSlider3D& slider, PlaneId plane) const {
    slider.SetSharedSettings(GetDblSliderSettings(plane));
  }

protected:
  // The planes' area and border hover tolerances 0.
  AxisSlidersSettings3D();
  ~AxisSlidersSettings3D() = default;

  GizmoLineSlider3DSettings& Sgl(int slot) const { return *_sglSliderSettings[static_cast<size_t>(slot)]; }
  GizmoPlaneSlider3DSettings& Dbl(PlaneId plane) const { return *_dblSliderSettings[PlaneSlot(plane)]; }
  template <typename F>
  void ForEachSlider(F&& fn) {
    for (auto& s : _sglSliderSettings) fn(*s);
  }
  template <typename F>
  void ForEachPlane(F&& fn) {
    for (auto& s : _dblSliderSettings) fn(*s);
  }
  // The step reaches both sliders of the axis and the plane steps that run
  // along it: X the XY right and ZX up steps, Y the XY up and YZ right
  // steps, Z the YZ up and ZX right steps. `line` and `plane` pick the
  // step (offset or scale).
  void SetAxisStep(int axisIndex, float step, void (GizmoLineSlider3DSettings::*line)(float),
                   void (GizmoPlaneSlider3DSettings::*right)(float), void (GizmoPlaneSlider3DSettings::*up)(float));

private:
  std::array<std::shared_ptr<GizmoLineSlider3DSettings>, 6> _sglSliderSettings;
  std::array<std::shared_ptr<GizmoPlaneSlider3DSettings>, 3> _dblSliderSettings;
};

}  // namespace tv
