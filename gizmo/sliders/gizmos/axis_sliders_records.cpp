/*
 * Spreads single look and settings values over the separate records of the axis sliders, their
 * caps and the plane sliders. The constructors fill each slot with a record of its own, and the
 * setters then change those records in place, so whoever shares a record sees the new value
 * without being handed another one. AxisSliderSlot and PlaneSlot turn an axis and sign, or a
 * plane, into an array index; they also hold the range checks that the axis-wise setters depend
 * on.
 */
#include "gizmo/sliders/gizmos/axis_sliders_records.h"

#include <stdexcept>

namespace tv {

namespace {

// The plane perpendicular to the axis.
constexpr std::array<PlaneId, 3> kPerpendicularPlane{PlaneId::YZ, PlaneId::ZX, PlaneId::XY};

// Works on a copy, so the caller's colour keeps its own alpha.
Color WithAlpha(Color c, float alpha) {
  c.a = alpha;
  return c;
}

}  // namespace

// Positive sliders take slots 0 to 2 and negative ones 3 to 5: +Z is 2, -Y is 1 + 3 = 4. This must
// agree with AxisSliderIds::Slot. A bad axis or sign throws here, before it can index past an
// array.
size_t AxisSliderSlot(int axisIndex, AxisSign sign) {
  if (axisIndex < 0 || axisIndex > 2) throw std::out_of_range("axis index outside 0..2");
  if (sign != AxisSign::Positive && sign != AxisSign::Negative) throw std::out_of_range("unknown axis sign");
  return static_cast<size_t>(axisIndex + (sign == AxisSign::Negative ? 3 : 0));
}

// Uses the enumerator's value as the slot, so the plane arrays are ordered by PlaneId; a value
// cast from outside 0..2 throws.
size_t PlaneSlot(PlaneId plane) {
  auto index = static_cast<int>(plane);
  if (index < 0 || index > 2) throw std::out_of_range("unknown plane id");
  return static_cast<size_t>(index);
}

// ---------------------------------------------------------------- look

AxisSlidersLookAndFeel3D::AxisSlidersLookAndFeel3D() {
  // The setters dereference these pointers without a null check, so no slot may stay empty.
  for (auto& look : _sglSlidersLookAndFeel) look = std::make_shared<GizmoLineSlider3DLookAndFeel>();
  for (auto& look : _dblSlidersLookAndFeel) look = std::make_shared<GizmoPlaneSlider3DLookAndFeel>();
}

void AxisSlidersLookAndFeel3D::SetSliderLength(float length) {
  ForEachSlider([&](GizmoLineSlider3DLookAndFeel& l) { l.SetLength(length); });
}
void AxisSlidersLookAndFeel3D::SetBoxSliderHeight(float height) {
  ForEachSlider([&](GizmoLineSlider3DLookAndFeel& l) { l.SetBoxHeight(height); });
}
void AxisSlidersLookAndFeel3D::SetBoxSliderDepth(float depth) {
  ForEachSlider([&](GizmoLineSlider3DLookAndFeel& l) { l.SetBoxDepth(depth); });
}
void AxisSlidersLookAndFeel3D::SetCylinderSliderRadius(float radius) {
  ForEachSlider([&](GizmoLineSlider3DLookAndFeel& l) { l.SetCylinderRadius(radius); });
}
void AxisSlidersLookAndFeel3D::SetSliderLineType(GizmoLine3DType type) {
  ForEachSlider([&](GizmoLineSlider3DLookAndFeel& l) { l.SetLineType(type); });
}
void AxisSlidersLookAndFeel3D::SetSliderFillMode(GizmoFillMode3D mode) {
  ForEachSlider([&](GizmoLineSlider3DLookAndFeel& l) { l.SetFillMode(mode); });
}
void AxisSlidersLookAndFeel3D::SetSliderShadeMode(GizmoShadeMode mode) {
  ForEachSlider([&](GizmoLineSlider3DLookAndFeel& l) { l.SetShadeMode(mode); });
}

// Colours both sliders of the axis with their caps, and the plane the axis is normal to: axis 0
// reaches slots 0 and 3 and the YZ plane. A bad index throws in the first pass of the loop, before
// any record has changed.
void AxisSlidersLookAndFeel3D::SetAxisColor(int axisIndex, const Color& color) {
  for (AxisSign sign : {AxisSign::Positive, AxisSign::Negative}) {
    GizmoLineSlider3DLookAndFeel& look = *_sglSlidersLookAndFeel[AxisSliderSlot(axisIndex, sign)];
    look.SetColor(color);
    look.CapLookAndFeel().SetColor(color);
  }
  // The index into kPerpendicularPlane is unchecked here; it relies on AxisSliderSlot having
  // accepted the axis in the loop above.
  GizmoPlaneSlider3DLookAndFeel& plane = *_dblSlidersLookAndFeel[PlaneSlot(kPerpendicularPlane[axisIndex])];
  // The fill takes only the red, green and blue of the new colour and keeps its alpha: an opaque
  // colour over a fill of alpha 0.2 leaves the fill at 0.2. The border takes the colour whole.
  plane.SetColor(WithAlpha(color, plane.Color().a));
  plane.SetBorderColor(color);
}

void AxisSlidersLookAndFeel3D::SetHoveredColor(const Color& color) {
  ForEachSlider([&](GizmoLineSlider3DLookAndFeel& l) {
    l.SetHoveredColor(color);
    l.CapLookAndFeel().SetHoveredColor(color);
  });
  ForEachPlane([&](GizmoPlaneSlider3DLookAndFeel& l) {
    l.SetHoveredBorderColor(color);
    // The alpha comes from the normal fill, not from the previous hovered one, so hovering changes
    // the tint of a plane but not how transparent it is.
    l.SetHoveredColor(WithAlpha(color, l.Color().a));
  });
}

void AxisSlidersLookAndFeel3D::SetSliderCapType(GizmoCap3DType type) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetCapType(type); });
}
void AxisSlidersLookAndFeel3D::SetSliderCapFillMode(GizmoFillMode3D mode) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetFillMode(mode); });
}
void AxisSlidersLookAndFeel3D::SetSliderCapShadeMode(GizmoShadeMode mode) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetShadeMode(mode); });
}
// The cap type is not looked at in the size setters: each passes its dimension on whichever shape
// is selected, so sizes and type can be set in either order.
void AxisSlidersLookAndFeel3D::SetSliderBoxCapWidth(float v) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetBoxWidth(v); });
}
void AxisSlidersLookAndFeel3D::SetSliderBoxCapHeight(float v) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetBoxHeight(v); });
}
void AxisSlidersLookAndFeel3D::SetSliderBoxCapDepth(float v) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetBoxDepth(v); });
}
void AxisSlidersLookAndFeel3D::SetSliderConeCapHeight(float v) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetConeHeight(v); });
}
void AxisSlidersLookAndFeel3D::SetSliderConeCapBaseRadius(float v) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetConeRadius(v); });
}
void AxisSlidersLookAndFeel3D::SetSliderPyramidCapWidth(float v) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetPyramidWidth(v); });
}
void AxisSlidersLookAndFeel3D::SetSliderPyramidCapHeight(float v) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetPyramidHeight(v); });
}
void AxisSlidersLookAndFeel3D::SetSliderPyramidCapDepth(float v) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetPyramidDepth(v); });
}
void AxisSlidersLookAndFeel3D::SetSliderTriPrismCapWidth(float v) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetTrPrismWidth(v); });
}
void AxisSlidersLookAndFeel3D::SetSliderTriPrismCapHeight(float v) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetTrPrismHeight(v); });
}
void AxisSlidersLookAndFeel3D::SetSliderTriPrismCapDepth(float v) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetTrPrismDepth(v); });
}
void AxisSlidersLookAndFeel3D::SetSliderSphereCapRadius(float v) {
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetSphereRadius(v); });
}

void AxisSlidersLookAndFeel3D::SetDblSliderFillAlpha(float alpha) {
  // Clamped once for both fills: 1.5 becomes 1, and a negative value or NaN becomes 0.
  alpha = GizmoRecordValue::Fraction(alpha);
  ForEachPlane([&](GizmoPlaneSlider3DLookAndFeel& l) {
    l.SetColor(WithAlpha(l.Color(), alpha));
    // Normal and hovered fill change together, which keeps the equal alpha that SetHoveredColor
    // sets up. Border colours are left alone.
    l.SetHoveredColor(WithAlpha(l.HoveredColor(), alpha));
  });
}

// Sliders, caps, planes and the mid cap each store a scale, so a group left out here would keep
// its old size beside the others. SetUseZoomFactor covers the same four groups for the same
// reason.
void AxisSlidersLookAndFeel3D::SetScale(float scale) {
  ForEachSlider([&](GizmoLineSlider3DLookAndFeel& l) { l.SetScale(scale); });
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetScale(scale); });
  ForEachPlane([&](GizmoPlaneSlider3DLookAndFeel& l) { l.SetScale(scale); });
  _midCapLookAndFeel.SetScale(scale);
}

void AxisSlidersLookAndFeel3D::SetUseZoomFactor(bool use) {
  ForEachSlider([&](GizmoLineSlider3DLookAndFeel& l) { l.SetUseZoomFactor(use); });
  ForEachCap([&](GizmoCap3DLookAndFeel& l) { l.SetUseZoomFactor(use); });
  ForEachPlane([&](GizmoPlaneSlider3DLookAndFeel& l) { l.SetUseZoomFactor(use); });
  _midCapLookAndFeel.SetUseZoomFactor(use);
}

// ---------------------------------------------------------------- settings

AxisSlidersSettings3D::AxisSlidersSettings3D() {
  for (auto& s : _sglSliderSettings) s = std::make_shared<GizmoLineSlider3DSettings>();
  for (auto& s : _dblSliderSettings) {
    s = std::make_shared<GizmoPlaneSlider3DSettings>();
    // Plane sliders start with zero hover tolerances in place of the record's own defaults; the
    // line slider records above keep theirs.
    s->SetAreaHoverEps(0.0f);
    s->SetBorderLineHoverEps(0.0f);
    s->SetBorderBoxHoverEps(0.0f);
  }
}

// This and the next two setters reach the axis sliders only, so the plane tolerances set in the
// constructor stay as they are.
void AxisSlidersSettings3D::SetLineSliderHoverEps(float eps) {
  ForEachSlider([&](GizmoLineSlider3DSettings& s) { s.SetLineHoverEps(eps); });
}
void AxisSlidersSettings3D::SetBoxSliderHoverEps(float eps) {
  ForEachSlider([&](GizmoLineSlider3DSettings& s) { s.SetBoxHoverEps(eps); });
}
void AxisSlidersSettings3D::SetCylinderSliderHoverEps(float eps) {
  ForEachSlider([&](GizmoLineSlider3DSettings& s) { s.SetCylinderHoverEps(eps); });
}

// The member pointers choose which step is written, so one routine holds the axis-to-plane mapping
// for any kind of step. For Y, axisIndex 1, it writes line slots 1 and 4, the right step of plane
// 1 (YZ) and the up step of plane (1 + 2) % 3 = 0 (XY). The plane indices are unchecked, so the
// AxisSliderSlot calls must come first: they throw on a bad axis before anything is written.
void AxisSlidersSettings3D::SetAxisStep(int axisIndex, float step, void (GizmoLineSlider3DSettings::*line)(float),
                                        void (GizmoPlaneSlider3DSettings::*right)(float),
                                        void (GizmoPlaneSlider3DSettings::*up)(float)) {
  (*_sglSliderSettings[AxisSliderSlot(axisIndex, AxisSign::Positive)].*line)(step);
  (*_sglSliderSettings[AxisSliderSlot(axisIndex, AxisSign::Negative)].*line)(step);
  // X runs right in XY and up in ZX, Y right in YZ and up in XY, Z right
  // in ZX and up in YZ.
  (*_dblSliderSettings[static_cast<size_t>(axisIndex)].*right)(step);
  (*_dblSliderSettings[static_cast<size_t>((axisIndex + 2) % 3)].*up)(step);
}

}  // namespace tv
