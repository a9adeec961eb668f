#include "gizmo/sliders/gizmos/move_gizmo_records.h"

#include <stdexcept>

#include "gizmo/geometry/render/gx_system_values.h"

namespace tv {

namespace {

bool IsAxis(int axisIndex) { return axisIndex >= 0 && axisIndex < 3; }

// The plane perpendicular to the axis.
constexpr std::array<PlaneId, 3> kPerpendicularPlane{PlaneId::YZ, PlaneId::ZX, PlaneId::XY};

Color WithAlpha(Color c, float alpha) {
  c.a = alpha;
  return c;
}

}  // namespace

// ---------------------------------------------------------------- look

MoveGizmoLookAndFeel3D::MoveGizmoLookAndFeel3D() {
  for (auto& look : _sglSlidersLookAndFeel) look = std::make_shared<GizmoLineSlider3DLookAndFeel>();
  for (auto& look : _dblSlidersLookAndFeel) look = std::make_shared<GizmoPlaneSlider3DLookAndFeel>();
  SetSliderLength(5.5f);
  SetAxisColor(0, GxSystemValues::XAxisColor());
  SetAxisColor(1, GxSystemValues::YAxisColor());
  SetAxisColor(2, GxSystemValues::ZAxisColor());
  SetHoveredColor(GxSystemValues::HoveredAxisColor());
  SetDblSliderFillAlpha(GxSystemValues::AxisAlpha());
  SetDblSliderSize(1.5f);

  _midCapLookAndFeel.SetCapType(GizmoCap3DType::Box);
  _midCapLookAndFeel.SetSphereRadius(0.67f);
  _midCapLookAndFeel.SetColor(GxSystemValues::CenterAxisColor());

  const Color white(1.0f, 1.0f, 1.0f, 1.0f);
  _vertSnapCapLookAndFeel.SetFillMode(GizmoFillMode2D::Border);
  _vertSnapCapLookAndFeel.SetColor(WithAlpha(white, GxSystemValues::AxisAlpha()));
  _vertSnapCapLookAndFeel.SetBorderColor(white);
  _vertSnapCapLookAndFeel.SetHoveredColor(WithAlpha(GxSystemValues::HoveredAxisColor(), GxSystemValues::AxisAlpha()));
  _vertSnapCapLookAndFeel.SetHoveredBorderColor(GxSystemValues::HoveredAxisColor());
}

size_t MoveGizmoLookAndFeel3D::SglIndex(int axisIndex, AxisSign sign) {
  if (!IsAxis(axisIndex)) throw std::out_of_range("axis index outside 0..2");
  return static_cast<size_t>(axisIndex + (sign == AxisSign::Negative ? 3 : 0));
}

bool MoveGizmoLookAndFeel3D::Flag(const std::array<bool, 6>& flags, int axisIndex, AxisSign sign) {
  return IsAxis(axisIndex) && flags[SglIndex(axisIndex, sign)];
}

void MoveGizmoLookAndFeel3D::SetFlag(std::array<bool, 6>& flags, int axisIndex, AxisSign sign, bool value) {
  if (IsAxis(axisIndex)) flags[SglIndex(axisIndex, sign)] = value;
}

void MoveGizmoLookAndFeel3D::SetSliderLength(float length) {
  ForEachSlider([&](GizmoLineSlider3DLookAndFeel& l) { l.SetLength(length); });
}
void MoveGizmoLookAndFeel3D::SetBoxSliderHeight(float height) {
  ForEachSlider([&](GizmoLineSlider3DLookAndFeel& l) { l.SetBoxHeight(height); });
}
void MoveGizmoLookAndFeel3D::SetBoxSliderDepth(float depth) {
  ForEachSlider([&](GizmoLineSlider3DLookAndFeel& l) { l.SetBoxDepth(depth); });
}
void MoveGizmoLookAndFeel3D::SetCylinderSliderRadius(float radius) {
  ForEachSlider([&](GizmoLineSlider3DLookAndFeel& l) { l.SetCylinderRadius(radius); });
}
void MoveGizmoLookAndFeel3D::SetSliderLineType(GizmoLine3DType type) {
  ForEachSlider([&](GizmoLineSlider3DLookAndFeel& l) { l.SetLineType(type); });
}
void MoveGizmoLookAndFeel3D::SetSliderFillMode(GizmoFillMode3D mode) {
  ForEachSlider([&](GizmoLineSlider3DLookAndFeel& l) { l.SetFillMode(mode); });
}
void MoveGizmoLookAndFeel3D::SetSliderShadeMode(GizmoShadeMode mode) {
  ForEachSlider([&](GizmoLineSlider3DLookAndFeel& l) { l.SetShadeMode(mode); });
}

void MoveGizmoLookAndFeel3D::SetAxisColor(int axisIndex, const Color& color) {
  if (!IsAxis(axisIndex)) return;
  for (AxisSign sign : {AxisSign::Positive, AxisSign::Negative}) {
    GizmoLineSlider3DLookAndFeel& look = *_sglSlidersLookAndFeel[SglIndex(axisIndex, sign)];
    look.SetColor(color);
    look.CapLookAndFeel().SetColor(color);
  }
  GizmoPlaneSlider3DLookAndFeel& plane = *_dblSlidersLookAndFeel[static_cast<size_t>(kPerpendicularPlane[axisIndex])];
  plane.SetColor(WithAlpha(color, plane.Color().a));
  plane.SetBorderColor(color);
}

void MoveGizmoLookAndFeel3D::SetHoveredColor(const Color& color) {
  ForEachSlider([&](GizmoLineSlider3DLookAndFeel& l) {
    l.SetHoveredColor(color);
    l.CapLookAndFeel().SetHoveredColor(color);
  });
  ForEachPlane([&](GizmoPlaneSlider3DLookAndFeel& l) {
    l.SetHoveredBorderColor(color);
    l.SetHoveredColor(WithAlpha(color, l.Color().a));
  });
}

void MoveGizmoLookAndFeel3D::SetSliderCapType(GizmoCap3DType type) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetCapType(type); });
}
void MoveGizmoLookAndFeel3D::SetSliderCapFillMode(GizmoFillMode3D mode) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetFillMode(mode); });
}
void MoveGizmoLookAndFeel3D::SetSliderCapShadeMode(GizmoShadeMode mode) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetShadeMode(mode); });
}
void MoveGizmoLookAndFeel3D::SetSliderBoxCapWidth(float v) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetBoxWidth(v); });
}
void MoveGizmoLookAndFeel3D::SetSliderBoxCapHeight(float v) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetBoxHeight(v); });
}
void MoveGizmoLookAndFeel3D::SetSliderBoxCapDepth(float v) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetBoxDepth(v); });
}
void MoveGizmoLookAndFeel3D::SetSliderConeCapHeight(float v) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetConeHeight(v); });
}
void MoveGizmoLookAndFeel3D::SetSliderConeCapBaseRadius(float v) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetConeRadius(v); });
}
void MoveGizmoLookAndFeel3D::SetSliderPyramidCapWidth(float v) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetPyramidWidth(v); });
}
void MoveGizmoLookAndFeel3D::SetSliderPyramidCapHeight(float v) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetPyramidHeight(v); });
}
void MoveGizmoLookAndFeel3D::SetSliderPyramidCapDepth(float v) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetPyramidDepth(v); });
}
void MoveGizmoLookAndFeel3D::SetSliderTriPrismCapWidth(float v) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetTrPrismWidth(v); });
}
void MoveGizmoLookAndFeel3D::SetSliderTriPrismCapHeight(float v) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetTrPrismHeight(v); });
}
void MoveGizmoLookAndFeel3D::SetSliderTriPrismCapDepth(float v) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetTrPrismDepth(v); });
}
void MoveGizmoLookAndFeel3D::SetSliderSphereCapRadius(float v) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetSphereRadius(v); });
}

void MoveGizmoLookAndFeel3D::SetDblSliderSize(float size) {
  ForEachPlane([&](GizmoPlaneSlider3DLookAndFeel& l) {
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

void MoveGizmoLookAndFeel3D::SetDblSliderFillAlpha(float alpha) {
  alpha = GizmoRecordValue::Fraction(alpha);
  ForEachPlane([&](GizmoPlaneSlider3DLookAndFeel& l) {
    l.SetColor(WithAlpha(l.Color(), alpha));
    l.SetHoveredColor(WithAlpha(l.HoveredColor(), alpha));
  });
}

void MoveGizmoLookAndFeel3D::SetScale(float scale) {
  ForEachSlider([&](GizmoLineSlider3DLookAndFeel& l) { l.SetScale(scale); });
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetScale(scale); });
  ForEachPlane([&](GizmoPlaneSlider3DLookAndFeel& l) { l.SetScale(scale); });
  _midCapLookAndFeel.SetScale(scale);
}

void MoveGizmoLookAndFeel3D::SetUseZoomFactor(bool use) {
  ForEachSlider([&](GizmoLineSlider3DLookAndFeel& l) { l.SetUseZoomFactor(use); });
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetUseZoomFactor(use); });
  ForEachPlane([&](GizmoPlaneSlider3DLookAndFeel& l) { l.SetUseZoomFactor(use); });
  _midCapLookAndFeel.SetUseZoomFactor(use);
}

const std::shared_ptr<GizmoLineSlider3DLookAndFeel>& MoveGizmoLookAndFeel3D::GetSglSliderLookAndFeel(
    int axisIndex, AxisSign sign) const {
  return _sglSlidersLookAndFeel[SglIndex(axisIndex, sign)];
}

const std::shared_ptr<GizmoPlaneSlider3DLookAndFeel>& MoveGizmoLookAndFeel3D::GetDblSliderLookAndFeel(
    PlaneId plane) const {
  return _dblSlidersLookAndFeel.at(static_cast<size_t>(plane));
}

void MoveGizmoLookAndFeel3D::ConnectSliderLookAndFeel(GizmoLineSlider3D& slider, int axisIndex,
                                                      AxisSign sign) const {
  slider.SetSharedLookAndFeel(GetSglSliderLookAndFeel(axisIndex, sign));
}

void MoveGizmoLookAndFeel3D::ConnectDblSliderLookAndFeel(GizmoPlaneSlider3D& slider, PlaneId plane) const {
  slider.SetSharedLookAndFeel(GetDblSliderLookAndFeel(plane));
}

// ---------------------------------------------------------------- settings

MoveGizmoSettings3D::MoveGizmoSettings3D() {
  for (auto& s : _sglSliderSettings) s = std::make_shared<GizmoLineSlider3DSettings>();
  for (auto& s : _dblSliderSettings) {
    s = std::make_shared<GizmoPlaneSlider3DSettings>();
    s->SetAreaHoverEps(0.0f);
    s->SetBorderLineHoverEps(0.0f);
    s->SetBorderBoxHoverEps(0.0f);
  }
}

void MoveGizmoSettings3D::SetLineSliderHoverEps(float eps) {
  for (auto& s : _sglSliderSettings) s->SetLineHoverEps(eps);
}
void MoveGizmoSettings3D::SetBoxSliderHoverEps(float eps) {
  for (auto& s : _sglSliderSettings) s->SetBoxHoverEps(eps);
}
void MoveGizmoSettings3D::SetCylinderSliderHoverEps(float eps) {
  for (auto& s : _sglSliderSettings) s->SetCylinderHoverEps(eps);
}

void MoveGizmoSettings3D::SetAxisSteps(int axisIndex, float step) {
  _sglSliderSettings[static_cast<size_t>(axisIndex)]->SetOffsetSnapStep(step);
  _sglSliderSettings[static_cast<size_t>(axisIndex + 3)]->SetOffsetSnapStep(step);
}

void MoveGizmoSettings3D::SetXSnapStep(float step) {
  SetAxisSteps(0, step);
  Dbl(PlaneId::XY).SetOffsetSnapStepRight(step);
  Dbl(PlaneId::ZX).SetOffsetSnapStepUp(step);
}

void MoveGizmoSettings3D::SetYSnapStep(float step) {
  SetAxisSteps(1, step);
  Dbl(PlaneId::XY).SetOffsetSnapStepUp(step);
  Dbl(PlaneId::YZ).SetOffsetSnapStepRight(step);
}

void MoveGizmoSettings3D::SetZSnapStep(float step) {
  SetAxisSteps(2, step);
  Dbl(PlaneId::YZ).SetOffsetSnapStepUp(step);
  Dbl(PlaneId::ZX).SetOffsetSnapStepRight(step);
}

void MoveGizmoSettings3D::SetDragSensitivity(float sensitivity) {
  for (auto& s : _sglSliderSettings) s->SetOffsetSensitivity(sensitivity);
  for (auto& s : _dblSliderSettings) s->SetOffsetSensitivity(sensitivity);
}

const std::shared_ptr<GizmoLineSlider3DSettings>& MoveGizmoSettings3D::GetSglSliderSettings(int axisIndex,
                                                                                           AxisSign sign) const {
  if (!IsAxis(axisIndex)) throw std::out_of_range("axis index outside 0..2");
  return _sglSliderSettings[static_cast<size_t>(axisIndex + (sign == AxisSign::Negative ? 3 : 0))];
}

const std::shared_ptr<GizmoPlaneSlider3DSettings>& MoveGizmoSettings3D::GetDblSliderSettings(PlaneId plane) const {
  return _dblSliderSettings.at(static_cast<size_t>(plane));
}

void MoveGizmoSettings3D::ConnectSliderSettings(GizmoLineSlider3D& slider, int axisIndex, AxisSign sign) const {
  slider.SetSharedSettings(GetSglSliderSettings(axisIndex, sign));
}

void MoveGizmoSettings3D::ConnectDblSliderSettings(GizmoPlaneSlider3D& slider, PlaneId plane) const {
  slider.SetSharedSettings(GetDblSliderSettings(plane));
}

// ---------------------------------------------------------------- hotkeys

MoveGizmoHotkeys::MoveGizmoHotkeys() {
  _enable2DMode.SetLShift(true);
  _enableSnapping.SetLCtrl(true);
  _enableVertexSnapping.SetKey(KeyCode::V);
  _enableVertexSnapping.SetUseStrictModifierCheck(false);
}

}  // namespace tv
