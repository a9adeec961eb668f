#include "gizmo/sliders/gizmos/universal_gizmo_records.h"

#include <stdexcept>

#include "gizmo/geometry/render/gx_system_values.h"

namespace tv {

namespace {

void CheckAxis(int axisIndex) {
  if (axisIndex < 0 || axisIndex > 2) throw std::out_of_range("axis index outside 0..2");
}

// Screen axes of the 2D mode: 0 x, 1 y.
void Check2DAxis(int axisIndex, AxisSign sign) {
  if (axisIndex < 0 || axisIndex > 1) throw std::out_of_range("screen axis index outside 0..1");
  if (sign != AxisSign::Positive && sign != AxisSign::Negative) throw std::out_of_range("unknown axis sign");
}

}  // namespace

// ---------------------------------------------------------------- look

UniversalGizmoLookAndFeel3D::UniversalGizmoLookAndFeel3D()
    : _rtCamLookSliderLookAndFeel(std::make_shared<GizmoPlaneSlider2DLookAndFeel>()) {
  GizmoPlaneSlider2DLookAndFeel& ring = *_rtCamLookSliderLookAndFeel;
  ring.SetPlaneType(GizmoPlane2DType::Polygon);
  ring.SetBorderPolyThickness(4.0f);
  ring.SetBorderColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
  ring.SetHoveredBorderColor(GxSystemValues::HoveredAxisColor());
}

void UniversalGizmoLookAndFeel3D::SetRtAxisBorderColor(int axisIndex, const Color& color) {
  CheckAxis(axisIndex);
  _rt.SetAxisBorderColor(axisIndex, color);
}

bool UniversalGizmoLookAndFeel3D::IsRtAxisVisible(int axisIndex) const {
  CheckAxis(axisIndex);
  return _rt.IsAxisVisible(axisIndex);
}

void UniversalGizmoLookAndFeel3D::SetRtAxisVisible(int axisIndex, bool visible) {
  CheckAxis(axisIndex);
  _rt.SetAxisVisible(axisIndex, visible);
}

void UniversalGizmoLookAndFeel3D::SetRtRotationArcColor(const Color& color) {
  _rt.SetRotationArcColor(color);
  _rtCamLookSliderLookAndFeel->RotationArcLookAndFeel().SetColor(color);
}

void UniversalGizmoLookAndFeel3D::SetRtRotationArcBorderColor(const Color& color) {
  _rt.SetRotationArcBorderColor(color);
  _rtCamLookSliderLookAndFeel->RotationArcLookAndFeel().SetBorderColor(color);
}

void UniversalGizmoLookAndFeel3D::SetRtUseShortestRotationArc(bool use) {
  _rt.SetUseShortestRotationArc(use);
  _rtCamLookSliderLookAndFeel->RotationArcLookAndFeel().SetUseShortestRotation(use);
}

void UniversalGizmoLookAndFeel3D::SetRtRotationArcVisible(bool visible) {
  _rt.SetRotationArcVisible(visible);
  _rtCamLookSliderLookAndFeel->SetIsRotationArcVisible(visible);
}

void UniversalGizmoLookAndFeel3D::ConnectRtSliderLookAndFeel(GizmoPlaneSlider3D& slider, int axisIndex) const {
  CheckAxis(axisIndex);
  _rt.ConnectSliderLookAndFeel(slider, axisIndex);
}

// ---------------------------------------------------------------- settings

UniversalGizmoSettings3D::UniversalGizmoSettings3D()
    : _rtCamLookSliderSettings(std::make_shared<GizmoPlaneSlider2DSettings>()) {
  _rtCamLookSliderSettings->SetBorderLineHoverEps(7.0f);
}

void UniversalGizmoSettings3D::SetRtAxisSnapStep(int axisIndex, float step) {
  CheckAxis(axisIndex);
  _rt.SetAxisSnapStep(axisIndex, step);
}

void UniversalGizmoSettings3D::SetRtSnapMode(GizmoSnapMode mode) {
  _rt.SetSnapMode(mode);
  _rtCamLookSliderSettings->SetRotationSnapMode(mode);
}

void UniversalGizmoSettings3D::SetRtDragSensitivity(float sensitivity) {
  _rt.SetDragSensitivity(sensitivity);
  _rtCamLookSliderSettings->SetRotationSensitivity(sensitivity);
}

void UniversalGizmoSettings3D::ConnectRtSliderSettings(GizmoPlaneSlider3D& slider, int axisIndex) const {
  CheckAxis(axisIndex);
  _rt.ConnectSliderSettings(slider, axisIndex);
}

// ---------------------------------------------------------------- 2D mode

void UniversalGizmoLookAndFeel2D::SetMvAxisColor(int axisIndex, const Color& color) {
  Check2DAxis(axisIndex, AxisSign::Positive);
  _mv->SetAxisColor(axisIndex, color);
}

void UniversalGizmoLookAndFeel2D::SetMvAxisBorderColor(int axisIndex, const Color& color) {
  Check2DAxis(axisIndex, AxisSign::Positive);
  _mv->SetAxisBorderColor(axisIndex, color);
}

bool UniversalGizmoLookAndFeel2D::IsMvSliderVisible(int axisIndex, AxisSign sign) const {
  Check2DAxis(axisIndex, sign);
  return _mv->IsSliderVisible(axisIndex, sign);
}

void UniversalGizmoLookAndFeel2D::SetMvSliderVisible(int axisIndex, AxisSign sign, bool visible) {
  Check2DAxis(axisIndex, sign);
  _mv->SetSliderVisible(axisIndex, sign, visible);
}

bool UniversalGizmoLookAndFeel2D::IsMvSliderCapVisible(int axisIndex, AxisSign sign) const {
  Check2DAxis(axisIndex, sign);
  return _mv->IsSliderCapVisible(axisIndex, sign);
}

void UniversalGizmoLookAndFeel2D::SetMvSliderCapVisible(int axisIndex, AxisSign sign, bool visible) {
  Check2DAxis(axisIndex, sign);
  _mv->SetSliderCapVisible(axisIndex, sign, visible);
}

GizmoLineSlider2DLookAndFeel& UniversalGizmoLookAndFeel2D::GetMvSliderLookAndFeel(int axisIndex, AxisSign sign) {
  Check2DAxis(axisIndex, sign);
  return _mv->GetSliderLookAndFeel(axisIndex, sign);
}

void UniversalGizmoLookAndFeel2D::ConnectMvSliderLookAndFeel(GizmoLineSlider2D& slider, int axisIndex, AxisSign sign) {
  Check2DAxis(axisIndex, sign);
  _mv->ConnectSliderLookAndFeel(slider, axisIndex, sign);
}

GizmoLineSlider2DSettings& UniversalGizmoSettings2D::GetMvSliderSettings(int axisIndex, AxisSign sign) {
  Check2DAxis(axisIndex, sign);
  return _mv->GetSliderSettings(axisIndex, sign);
}

void UniversalGizmoSettings2D::ConnectMvSliderSettings(GizmoLineSlider2D& slider, int axisIndex, AxisSign sign) {
  Check2DAxis(axisIndex, sign);
  _mv->ConnectSliderSettings(slider, axisIndex, sign);
}

}  // namespace tv
