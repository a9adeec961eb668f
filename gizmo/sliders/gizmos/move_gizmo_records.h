#pragma once
// The move gizmo's 3D look, 3D settings and hotkeys. Each record holds the
// records of the gizmo's handles (six axis sliders, indexed by axis, + 3
// for the negative sign; three plane sliders by PlaneId; the mid cap and the
// vertex-snap cap) and hands them to those handles as their shared records.
// A gizmo-wide getter reads the first record of its group (the +X slider,
// the XY plane or the single cap); its setter writes the whole group through
// the per-record setters, so their clamps apply.
//
// The slider and plane records are held by std::shared_ptr (the sliders
// keep them alive); the cap looks are members, so a record must outlive the
// caps connected to it (the gizmo keeps the record it connected).
#include <array>
#include <memory>
#include <vector>

#include "gizmo/geometry/base/axis.h"
#include "gizmo/geometry/base/plane_id.h"
#include "gizmo/geometry/base/settings.h"
#include "gizmo/runtime/app/hotkeys.h"
#include "gizmo/runtime/caps/gizmo_cap_2d.h"
#include "gizmo/runtime/caps/gizmo_cap_3d.h"
#include "gizmo/runtime/drags/gizmo_object_vertex_snap_drag.h"
#include "gizmo/sliders/slider3d/gizmo_line_slider_3d.h"
#include "gizmo/sliders/slider3d/gizmo_plane_slider_3d.h"

namespace tv {

class MoveGizmoLookAndFeel3D : public Settings {
public:
  MoveGizmoLookAndFeel3D();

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
  // Ignored for an index outside 0..2.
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

  // Plane squares.
  float DblSliderSize() const { return Dbl(PlaneId::XY).QuadWidth(); }
  // Width and height.
  void SetDblSliderSize(float size);
  float DblSliderBorderBoxHeight() const { return Dbl(PlaneId::XY).BorderBoxHeight(); }
  void SetDblSliderBorderBoxHeight(float v);
  float DblSliderBorderBoxDepth() const { return Dbl(PlaneId::XY).BorderBoxDepth(); }
  void SetDblSliderBorderBoxDepth(float v);
  GizmoShadeMode DblSliderBorderShadeMode() const { return Dbl(PlaneId::XY).BorderShadeMode(); }
  void SetDblSliderBorderShadeMode(GizmoShadeMode mode);
  GizmoQuad3DBorderType DblSliderBorderType() const { return Dbl(PlaneId::XY).QuadBorderType(); }
  void SetDblSliderBorderType(GizmoQuad3DBorderType type);
  GizmoFillMode3D DblSliderBorderFillMode() const { return Dbl(PlaneId::XY).BorderFillMode(); }
  void SetDblSliderBorderFillMode(GizmoFillMode3D mode);
  float DblSliderFillAlpha() const { return Dbl(PlaneId::XY).Color().a; }
  // Clamped to 0..1; the fill and hovered colours of the three planes.
  void SetDblSliderFillAlpha(float alpha);

  // Mid cap: Box and Sphere only.
  bool IsMidCapVisible() const { return _isMidCapVisible; }
  void SetMidCapVisible(bool visible) { _isMidCapVisible = visible; }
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

  // Vertex-snap cap: Quad and Circle only.
  float VertSnapCapQuadWidth() const { return _vertSnapCapLookAndFeel.QuadWidth(); }
  void SetVertSnapCapQuadWidth(float v) { _vertSnapCapLookAndFeel.SetQuadWidth(v); }
  float VertSnapCapQuadHeight() const { return _vertSnapCapLookAndFeel.QuadHeight(); }
  void SetVertSnapCapQuadHeight(float v) { _vertSnapCapLookAndFeel.SetQuadHeight(v); }
  float VertSnapCapCircleRadius() const { return _vertSnapCapLookAndFeel.CircleRadius(); }
  void SetVertSnapCapCircleRadius(float v) { _vertSnapCapLookAndFeel.SetCircleRadius(v); }
  Color VertSnapCapColor() const { return _vertSnapCapLookAndFeel.Color(); }
  void SetVertSnapCapColor(const Color& c) { _vertSnapCapLookAndFeel.SetColor(c); }
  Color VertSnapCapBorderColor() const { return _vertSnapCapLookAndFeel.BorderColor(); }
  void SetVertSnapCapBorderColor(const Color& c) { _vertSnapCapLookAndFeel.SetBorderColor(c); }
  Color VertSnapCapHoveredColor() const { return _vertSnapCapLookAndFeel.HoveredColor(); }
  void SetVertSnapCapHoveredColor(const Color& c) { _vertSnapCapLookAndFeel.SetHoveredColor(c); }
  Color VertSnapCapHoveredBorderColor() const { return _vertSnapCapLookAndFeel.HoveredBorderColor(); }
  void SetVertSnapCapHoveredBorderColor(const Color& c) { _vertSnapCapLookAndFeel.SetHoveredBorderColor(c); }
  GizmoFillMode2D VertSnapCapFillMode() const { return _vertSnapCapLookAndFeel.FillMode(); }
  void SetVertSnapCapFillMode(GizmoFillMode2D mode) { _vertSnapCapLookAndFeel.SetFillMode(mode); }
  GizmoCap2DType VertSnapCapType() const { return _vertSnapCapLookAndFeel.CapType(); }
  void SetVertSnapCapType(GizmoCap2DType type) {
    if (IsVertSnapCapTypeAllowed(type)) _vertSnapCapLookAndFeel.SetCapType(type);
  }
  static bool IsVertSnapCapTypeAllowed(GizmoCap2DType type) {
    return type == GizmoCap2DType::Quad || type == GizmoCap2DType::Circle;
  }
  static std::vector<GizmoCap2DType> GetAllowedVertSnapCapTypes() {
    return {GizmoCap2DType::Circle, GizmoCap2DType::Quad};
  }

  // Read from the mid cap; written to every handle's look.
  float Scale() const { return _midCapLookAndFeel.Scale(); }
  void SetScale(float scale);
  bool UseZoomFactor() const { return _midCapLookAndFeel.UseZoomFactor(); }
  void SetUseZoomFactor(bool use);

  // Visibility flags (the gizmo applies them before each update). Indices
  // outside 0..2 read false and are ignored.
  bool IsSliderVisible(int axisIndex, AxisSign sign) const { return Flag(_sglSliderVis, axisIndex, sign); }
  void SetSliderVisible(int axisIndex, AxisSign sign, bool visible) { SetFlag(_sglSliderVis, axisIndex, sign, visible); }
  bool IsSliderCapVisible(int axisIndex, AxisSign sign) const { return Flag(_sglSliderCapVis, axisIndex, sign); }
  void SetSliderCapVisible(int axisIndex, AxisSign sign, bool visible) {
    SetFlag(_sglSliderCapVis, axisIndex, sign, visible);
  }
  bool IsPositiveSliderVisible(int axisIndex) const { return IsSliderVisible(axisIndex, AxisSign::Positive); }
  void SetPositiveSliderVisible(int axisIndex, bool v) { SetSliderVisible(axisIndex, AxisSign::Positive, v); }
  bool IsPositiveSliderCapVisible(int axisIndex) const { return IsSliderCapVisible(axisIndex, AxisSign::Positive); }
  void SetPositiveCapVisible(int axisIndex, bool v) { SetSliderCapVisible(axisIndex, AxisSign::Positive, v); }
  bool IsNegativeSliderVisible(int axisIndex) const { return IsSliderVisible(axisIndex, AxisSign::Negative); }
  void SetNegativeSliderVisible(int axisIndex, bool v) { SetSliderVisible(axisIndex, AxisSign::Negative, v); }
  bool IsNegativeSliderCapVisible(int axisIndex) const { return IsSliderCapVisible(axisIndex, AxisSign::Negative); }
  void SetNegativeCapVisible(int axisIndex, bool v) { SetSliderCapVisible(axisIndex, AxisSign::Negative, v); }
  bool IsDblSliderVisible(PlaneId plane) const { return _dblSliderVis.at(static_cast<size_t>(plane)); }
  void SetDblSliderVisible(PlaneId plane, bool visible) { _dblSliderVis.at(static_cast<size_t>(plane)) = visible; }

  // std::out_of_range for an axis outside 0..2 or a plane outside PlaneId.
  const std::shared_ptr<GizmoLineSlider3DLookAndFeel>& GetSglSliderLookAndFeel(int axisIndex, AxisSign sign) const;
  const std::shared_ptr<GizmoPlaneSlider3DLookAndFeel>& GetDblSliderLookAndFeel(PlaneId plane) const;
  GizmoCap3DLookAndFeel& MidCapLookAndFeel() { return _midCapLookAndFeel; }
  GizmoCap2DLookAndFeel& VertSnapCapLookAndFeel() { return _vertSnapCapLookAndFeel; }

  // The slider's look also gives its cap the record's cap look.
  void ConnectSliderLookAndFeel(GizmoLineSlider3D& slider, int axisIndex, AxisSign sign) const;
  void ConnectDblSliderLookAndFeel(GizmoPlaneSlider3D& slider, PlaneId plane) const;
  void ConnectMidCapLookAndFeel(GizmoCap3D& cap) { cap.SetSharedLookAndFeel(&_midCapLookAndFeel); }
  void ConnectVertSnapCapLookAndFeel(GizmoCap2D& cap) { cap.SetSharedLookAndFeel(&_vertSnapCapLookAndFeel); }

private:
  static size_t SglIndex(int axisIndex, AxisSign sign);
  static bool Flag(const std::array<bool, 6>& flags, int axisIndex, AxisSign sign);
  static void SetFlag(std::array<bool, 6>& flags, int axisIndex, AxisSign sign, bool value);
  const GizmoLineSlider3DLookAndFeel& Sgl(int index) const { return *_sglSlidersLookAndFeel[static_cast<size_t>(index)]; }
  const GizmoCap3DLookAndFeel& Cap(int index) const { return Sgl(index).CapLookAndFeel(); }
  const GizmoPlaneSlider3DLookAndFeel& Dbl(PlaneId plane) const {
    return *_dblSlidersLookAndFeel[static_cast<size_t>(plane)];
  }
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

  bool _isMidCapVisible = false;
  GizmoCap3DLookAndFeel _midCapLookAndFeel;
  GizmoCap2DLookAndFeel _vertSnapCapLookAndFeel;
  std::array<bool, 6> _sglSliderVis{true, true, true, false, false, false};
  std::array<bool, 6> _sglSliderCapVis{true, true, true, false, false, false};
  std::array<bool, 3> _dblSliderVis{true, true, true};
  std::array<std::shared_ptr<GizmoLineSlider3DLookAndFeel>, 6> _sglSlidersLookAndFeel;
  std::array<std::shared_ptr<GizmoPlaneSlider3DLookAndFeel>, 3> _dblSlidersLookAndFeel;
};

class MoveGizmoSettings3D : public Settings {
public:
  MoveGizmoSettings3D();

  GizmoObjectVertexSnapSettings& VertexSnapSettings() { return _vertexSnapSettings; }

  float LineSliderHoverEps() const { return Sgl(0).LineHoverEps(); }
  void SetLineSliderHoverEps(float eps);
  float BoxSliderHoverEps() const { return Sgl(0).BoxHoverEps(); }
  void SetBoxSliderHoverEps(float eps);
  float CylinderSliderHoverEps() const { return Sgl(0).CylinderHoverEps(); }
  void SetCylinderSliderHoverEps(float eps);
  // Each axis step reaches both sliders of the axis and the plane steps that
  // run along it.
  float XSnapStep() const { return Sgl(0).OffsetSnapStep(); }
  float YSnapStep() const { return Sgl(1).OffsetSnapStep(); }
  float ZSnapStep() const { return Sgl(2).OffsetSnapStep(); }
  void SetXSnapStep(float step);
  void SetYSnapStep(float step);
  void SetZSnapStep(float step);
  float DragSensitivity() const { return Sgl(0).OffsetSensitivity(); }
  // Every slider and plane.
  void SetDragSensitivity(float sensitivity);

  // std::out_of_range for an axis outside 0..2 or a plane outside PlaneId.
  const std::shared_ptr<GizmoLineSlider3DSettings>& GetSglSliderSettings(int axisIndex, AxisSign sign) const;
  const std::shared_ptr<GizmoPlaneSlider3DSettings>& GetDblSliderSettings(PlaneId plane) const;
  void ConnectSliderSettings(GizmoLineSlider3D& slider, int axisIndex, AxisSign sign) const;
  void ConnectDblSliderSettings(GizmoPlaneSlider3D& slider, PlaneId plane) const;

private:
  const GizmoLineSlider3DSettings& Sgl(int index) const { return *_sglSliderSettings[static_cast<size_t>(index)]; }
  GizmoPlaneSlider3DSettings& Dbl(PlaneId plane) const { return *_dblSliderSettings[static_cast<size_t>(plane)]; }
  void SetAxisSteps(int axisIndex, float step);

  GizmoObjectVertexSnapSettings _vertexSnapSettings;
  std::array<std::shared_ptr<GizmoLineSlider3DSettings>, 6> _sglSliderSettings;
  std::array<std::shared_ptr<GizmoPlaneSlider3DSettings>, 3> _dblSliderSettings;
};

class MoveGizmoHotkeys : public Settings {
public:
  MoveGizmoHotkeys();
  // Left Shift held.
  Hotkeys& Enable2DMode() { return _enable2DMode; }
  // Left Control held.
  Hotkeys& EnableSnapping() { return _enableSnapping; }
  // V held, whatever modifiers are held with it.
  Hotkeys& EnableVertexSnapping() { return _enableVertexSnapping; }

private:
  Hotkeys _enable2DMode{"Enable 2D mode"};
  Hotkeys _enableSnapping{"Enable snapping"};
  Hotkeys _enableVertexSnapping{"Enable vertex snapping"};
};

}  // namespace tv
