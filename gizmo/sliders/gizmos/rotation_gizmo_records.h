#pragma once
// The rotation gizmo's look, settings and hotkeys. Each record holds the
// records of the gizmo's handles (three rings, the sphere and the screen
// ring) and hands them
// to those handles as their shared records, so that one record reaches every
// gizmo it is connected to. Gizmo-wide getters read the sphere or the first
// ring; setters write every ring through the ring record's own setter, so
// the per-record clamps apply and the rings stay alike.
//
// The per-handle records are held by std::shared_ptr (the rings keep them
// alive); the sphere's look is a member, so a record must outlive the caps
// connected to it (the gizmo keeps the record it connected).
#include <array>
#include <memory>

#include "gizmo/geometry/base/settings.h"
#include "gizmo/runtime/app/hotkeys.h"
#include "gizmo/runtime/caps/gizmo_cap_3d.h"
#include "gizmo/sliders/slider2d/gizmo_plane_slider_2d.h"
#include "gizmo/sliders/slider3d/gizmo_plane_slider_3d.h"

namespace tv {

class RotationGizmoLookAndFeel3D : public Settings {
public:
  RotationGizmoLookAndFeel3D();

  bool UseZoomFactor() const { return _midCapLookAndFeel.UseZoomFactor(); }
  void SetUseZoomFactor(bool use);
  float Scale() const { return _midCapLookAndFeel.Scale(); }
  void SetScale(float scale);
  // The sphere's radius; the setter sizes the rings too.
  float Radius() const { return _midCapLookAndFeel.SphereRadius(); }
  void SetRadius(float radius);
  GizmoShadeMode ShadeMode() const { return _midCapLookAndFeel.ShadeMode(); }
  void SetShadeMode(GizmoShadeMode mode);

  Color XBorderColor() const { return _axesLookAndFeel[0]->BorderColor(); }
  Color YBorderColor() const { return _axesLookAndFeel[1]->BorderColor(); }
  Color ZBorderColor() const { return _axesLookAndFeel[2]->BorderColor(); }
  // Ignored for an index outside 0..2.
  void SetAxisBorderColor(int axisIndex, const Color& color);
  Color HoveredColor() const { return _axesLookAndFeel[0]->HoveredColor(); }
  // Area and border hovered colours of every ring.
  void SetHoveredColor(const Color& color);
  float AxisTorusThickness() const { return _axesLookAndFeel[0]->BorderTorusThickness(); }
  void SetAxisTorusThickness(float thickness);
  float AxisCylTorusWidth() const { return _axesLookAndFeel[0]->BorderCylTorusWidth(); }
  void SetAxisCylTorusWidth(float width);
  float AxisCylTorusHeight() const { return _axesLookAndFeel[0]->BorderCylTorusHeight(); }
  void SetAxisCylTorusHeight(float height);
  float AxisCullAlphaScale() const { return _axesLookAndFeel[0]->BorderCircleCullAlphaScale(); }
  void SetAxisBorderCullAlphaScale(float scale);
  GizmoCircle3DBorderType AxisBorderType() const { return _axesLookAndFeel[0]->CircleBorderType(); }
  void SetAxisBorderType(GizmoCircle3DBorderType type);
  GizmoFillMode3D AxisBorderFillMode() const { return _axesLookAndFeel[0]->BorderFillMode(); }
  void SetAxisBorderFillMode(GizmoFillMode3D mode);
  int NumAxisTorusWireAxialSlices() const { return _axesLookAndFeel[0]->NumBorderTorusWireAxialSlices(); }
  void SetNumAxisTorusWireAxialSlices(int num);
  Color RotationArcColor() const { return _axesLookAndFeel[0]->RotationArcLookAndFeel().Color(); }
  void SetRotationArcColor(const Color& color);
  Color RotationArcBorderColor() const { return _axesLookAndFeel[0]->RotationArcLookAndFeel().BorderColor(); }
  void SetRotationArcBorderColor(const Color& color);
  bool UseShortestRotationArc() const { return _axesLookAndFeel[0]->RotationArcLookAndFeel().UseShortestRotation(); }
  void SetUseShortestRotationArc(bool use);
  bool IsRotationArcVisible() const { return _axesLookAndFeel[0]->IsRotationArcVisible(); }
  void SetRotationArcVisible(bool visible);
  // False for an index outside 0..2; the setter ignores one.
  bool IsAxisVisible(int axisIndex) const;
  void SetAxisVisible(int axisIndex, bool visible);

  Color MidCapColor() const { return _midCapLookAndFeel.Color(); }
  void SetMidCapColor(const Color& color) { _midCapLookAndFeel.SetColor(color); }
  Color HoveredMidCapColor() const { return _midCapLookAndFeel.HoveredColor(); }
  void SetHoveredMidCapColor(const Color& color) { _midCapLookAndFeel.SetHoveredColor(color); }
  Color MidCapBorderColor() const { return _midCapLookAndFeel.SphereBorderColor(); }
  void SetMidCapBorderColor(const Color& color) { _midCapLookAndFeel.SetSphereBorderColor(color); }
  bool IsMidCapBorderVisible() const { return _midCapLookAndFeel.IsSphereBorderVisible(); }
  void SetMidCapBorderVisible(bool visible) { _midCapLookAndFeel.SetIsSphereBorderVisible(visible); }
  bool IsMidCapVisible() const { return _isMidCapVisible; }
  void SetMidCapVisible(bool visible) { _isMidCapVisible = visible; }

  // The screen ring's gap outside the sphere's outline (world units before
  // zoom; values at or below 0 become 0) and its visibility.
  float CamLookSliderRadiusOffset() const { return _camLookSliderRadiusOffset; }
  void SetCamLookSliderRadiusOffset(float offset) { _camLookSliderRadiusOffset = offset > 0.0f ? offset : 0.0f; }
  bool IsCamLookSliderVisible() const { return _isCamLookSliderVisible; }
  void SetCamLookSliderVisible(bool visible) { _isCamLookSliderVisible = visible; }
  Color CamLookSliderBorderColor() const { return _camLookSliderLookAndFeel->BorderColor(); }
  void SetCamLookSliderBorderColor(const Color& color) { _camLookSliderLookAndFeel->SetBorderColor(color); }
  Color CamLookSliderHoveredBorderColor() const { return _camLookSliderLookAndFeel->HoveredBorderColor(); }
  void SetCamLookSliderHoveredBorderColor(const Color& color) {
    _camLookSliderLookAndFeel->SetHoveredBorderColor(color);
  }
  GizmoPolygon2DBorderType CamLookSliderPolyBorderType() const { return _camLookSliderLookAndFeel->PolygonBorderType(); }
  void SetCamLookSliderPolyBorderType(GizmoPolygon2DBorderType type) {
    _camLookSliderLookAndFeel->SetPolygonBorderType(type);
  }
  float CamLookSliderPolyBorderThickness() const { return _camLookSliderLookAndFeel->BorderPolyThickness(); }
  void SetCamLookSliderPolyBorderThickness(float thickness) {
    _camLookSliderLookAndFeel->SetBorderPolyThickness(thickness);
  }

  // The ring look at the index (0..2); std::out_of_range otherwise.
  const std::shared_ptr<GizmoPlaneSlider3DLookAndFeel>& AxisLookAndFeel(int axisIndex) const {
    return _axesLookAndFeel.at(static_cast<size_t>(axisIndex));
  }
  GizmoCap3DLookAndFeel& MidCapLookAndFeel() { return _midCapLookAndFeel; }
  const GizmoCap3DLookAndFeel& MidCapLookAndFeel() const { return _midCapLookAndFeel; }
  const std::shared_ptr<GizmoPlaneSlider2DLookAndFeel>& CamLookSliderLookAndFeel() const {
    return _camLookSliderLookAndFeel;
  }

  void ConnectSliderLookAndFeel(GizmoPlaneSlider3D& slider, int axisIndex) const;
  void ConnectMidCapLookAndFeel(GizmoCap3D& cap) { cap.SetSharedLookAndFeel(&_midCapLookAndFeel); }
  void ConnectCamLookSliderLookAndFeel(GizmoPlaneSlider2D& slider) const {
    slider.SetSharedLookAndFeel(_camLookSliderLookAndFeel);
  }

private:
  template <typename F>
  void ForEachAxis(F&& fn) {
    for (auto& look : _axesLookAndFeel) fn(*look);
  }

  bool _isMidCapVisible = true;
  GizmoCap3DLookAndFeel _midCapLookAndFeel;
  std::array<bool, 3> _axesVis{true, true, true};
  std::array<std::shared_ptr<GizmoPlaneSlider3DLookAndFeel>, 3> _axesLookAndFeel;
  bool _isCamLookSliderVisible = true;
  float _camLookSliderRadiusOffset = 0.65f;
  std::shared_ptr<GizmoPlaneSlider2DLookAndFeel> _camLookSliderLookAndFeel;
};

class RotationGizmoSettings3D : public Settings {
public:
  RotationGizmoSettings3D();

  // The rings' and the screen ring's rotation sensitivity (degrees per
  // pixel); the sphere drag takes it at each update.
  float DragSensitivity() const { return _sliderSettings[0]->RotationSensitivity(); }
  void SetDragSensitivity(float sensitivity);
  GizmoSnapMode SnapMode() const { return _sliderSettings[0]->RotationSnapMode(); }
  void SetSnapMode(GizmoSnapMode mode);
  float AxisLineHoverEps() const { return _sliderSettings[0]->BorderLineHoverEps(); }
  void SetAxisLineHoverEps(float eps);
  float AxisTorusHoverEps() const { return _sliderSettings[0]->BorderTorusHoverEps(); }
  void SetAxisTorusHoverEps(float eps);
  // Whether the far halves of the rings can be hovered.
  bool CanHoverCulledPixels() const { return !_sliderSettings[0]->IsCircleHoverCullEnabled(); }
  void SetCanHoverCulledPixels(bool can);
  float XSnapStep() const { return _sliderSettings[0]->RotationSnapStep(); }
  float YSnapStep() const { return _sliderSettings[1]->RotationSnapStep(); }
  float ZSnapStep() const { return _sliderSettings[2]->RotationSnapStep(); }
  // Ignored for an index outside 0..2.
  void SetAxisSnapStep(int axisIndex, float step);
  // The sphere drag's steps about the camera's right and up axes (degrees).
  float CamRightSnapStep() const { return _camRightSnapStep; }
  void SetCamRightSnapStep(float step) { _camRightSnapStep = GizmoRecordValue::Step(step); }
  float CamUpSnapStep() const { return _camUpSnapStep; }
  void SetCamUpSnapStep(float step) { _camUpSnapStep = GizmoRecordValue::Step(step); }
  // The screen ring's step (degrees) and hover tolerances (pixels).
  float CamLookSnapStep() const { return _camLookSliderSettings->RotationSnapStep(); }
  void SetCamLookSnapStep(float step) { _camLookSliderSettings->SetRotationSnapStep(step); }
  float CamLookLineHoverEps() const { return _camLookSliderSettings->BorderLineHoverEps(); }
  void SetCamLookLineHoverEps(float eps) { _camLookSliderSettings->SetBorderLineHoverEps(eps); }
  float CamLookThickHoverEps() const { return _camLookSliderSettings->ThickBorderPolyHoverEps(); }
  void SetCamLookThickHoverEps(float eps) { _camLookSliderSettings->SetThickBorderPolyHoverEps(eps); }

  // The ring settings at the index (0..2); std::out_of_range otherwise.
  const std::shared_ptr<GizmoPlaneSlider3DSettings>& AxisSettings(int axisIndex) const {
    return _sliderSettings.at(static_cast<size_t>(axisIndex));
  }
  const std::shared_ptr<GizmoPlaneSlider2DSettings>& CamLookSliderSettings() const { return _camLookSliderSettings; }
  void ConnectSliderSettings(GizmoPlaneSlider3D& slider, int axisIndex) const;
  void ConnectCamLookSliderSettings(GizmoPlaneSlider2D& slider) const {
    slider.SetSharedSettings(_camLookSliderSettings);
  }

private:
  template <typename F>
  void ForEachAxis(F&& fn) {
    for (auto& settings : _sliderSettings) fn(*settings);
  }

  float _camRightSnapStep = 15.0f;
  float _camUpSnapStep = 15.0f;
  std::array<std::shared_ptr<GizmoPlaneSlider3DSettings>, 3> _sliderSettings;
  std::shared_ptr<GizmoPlaneSlider2DSettings> _camLookSliderSettings;
};

class RotationGizmoHotkeys : public Settings {
public:
  RotationGizmoHotkeys();
  // Left Control held: the rings and the sphere snap.
  Hotkeys& EnableSnapping() { return _enableSnapping; }
  const Hotkeys& EnableSnapping() const { return _enableSnapping; }

private:
  Hotkeys _enableSnapping{"Enable snapping"};
};

}  // namespace tv
