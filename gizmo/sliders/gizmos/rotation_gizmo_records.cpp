/*
 * Sets the defaults of the rotation gizmo's records and spreads each gizmo-wide value over the
 * per-handle records inside them. A value that the sphere or the screen ring also uses is written
 * there by the same setter, while one they derive from elsewhere is not. The connect methods pass
 * on the records themselves, so a setter called later still reaches handles that are already
 * connected. Axis indices 0, 1 and 2 stand for X, Y and Z.
 */
#include "gizmo/sliders/gizmos/rotation_gizmo_records.h"

#include "gizmo/geometry/render/gx_system_values.h"

namespace tv {

namespace {

// Has to be tested before the casts to size_t below: -1 would turn into a huge index, and the
// arrays' operator[] does not check its range.
bool IsAxis(int axisIndex) { return axisIndex >= 0 && axisIndex < 3; }

}  // namespace

// ---------------------------------------------------------------- look

RotationGizmoLookAndFeel3D::RotationGizmoLookAndFeel3D() {
  // The records must exist before any setter runs, because ForEachAxis dereferences all three.
  // Each axis gets its own object, since the border colours differ.
  for (auto& look : _axesLookAndFeel) {
    look = std::make_shared<GizmoPlaneSlider3DLookAndFeel>();
    look->SetPlaneType(GizmoPlane3DType::Circle);
  }
  _camLookSliderLookAndFeel = std::make_shared<GizmoPlaneSlider2DLookAndFeel>();
  // The screen ring's border comes from MakePolySphereBorder, which builds a polygon outline.
  _camLookSliderLookAndFeel->SetPlaneType(GizmoPlane2DType::Polygon);
  const Color sphereColor(0.3f, 0.3f, 0.3f, 0.12f);
  _midCapLookAndFeel.SetCapType(GizmoCap3DType::Sphere);
  _midCapLookAndFeel.SetColor(sphereColor);
  // The same colour as when idle, so hovering does not change the sphere's fill. The low alpha of
  // 0.12 keeps what lies behind it visible.
  _midCapLookAndFeel.SetHoveredColor(sphereColor);
  _midCapLookAndFeel.SetIsSphereBorderVisible(true);
  _midCapLookAndFeel.SetSphereBorderColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
  // Going through the setter starts the sphere and the rings at one radius, so each ring runs
  // along the sphere's surface.
  SetRadius(6.5f);
  SetAxisBorderColor(0, GxSystemValues::XAxisColor());
  SetAxisBorderColor(1, GxSystemValues::YAxisColor());
  SetAxisBorderColor(2, GxSystemValues::ZAxisColor());
  SetHoveredColor(GxSystemValues::HoveredAxisColor());
  _camLookSliderLookAndFeel->SetBorderPolyThickness(4.0f);
  _camLookSliderLookAndFeel->SetBorderColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
  // Set apart from the rings because SetHoveredColor does not reach the screen ring.
  _camLookSliderLookAndFeel->SetHoveredBorderColor(GxSystemValues::HoveredAxisColor());
  SetNumAxisTorusWireAxialSlices(2);
}

// The screen ring is left out here and in the scale and radius setters: its size is computed from
// the sphere's zoom and real radius.
void RotationGizmoLookAndFeel3D::SetUseZoomFactor(bool use) {
  ForEachAxis([&](GizmoPlaneSlider3DLookAndFeel& l) { l.SetUseZoomFactor(use); });
  _midCapLookAndFeel.SetUseZoomFactor(use);
}

void RotationGizmoLookAndFeel3D::SetScale(float scale) {
  ForEachAxis([&](GizmoPlaneSlider3DLookAndFeel& l) { l.SetScale(scale); });
  _midCapLookAndFeel.SetScale(scale);
}

void RotationGizmoLookAndFeel3D::SetRadius(float radius) {
  ForEachAxis([&](GizmoPlaneSlider3DLookAndFeel& l) { l.SetCircleRadius(radius); });
  _midCapLookAndFeel.SetSphereRadius(radius);
}

// Disc and border have separate shade modes. Both are written, as the border is the part of a ring
// that is seen.
void RotationGizmoLookAndFeel3D::SetShadeMode(GizmoShadeMode mode) {
  ForEachAxis([&](GizmoPlaneSlider3DLookAndFeel& l) {
    l.SetShadeMode(mode);
    l.SetBorderShadeMode(mode);
  });
  _midCapLookAndFeel.SetShadeMode(mode);
}

void RotationGizmoLookAndFeel3D::SetAxisBorderColor(int axisIndex, const Color& color) {
  if (IsAxis(axisIndex)) _axesLookAndFeel[static_cast<size_t>(axisIndex)]->SetBorderColor(color);
}

// Leaves the sphere and the screen ring alone; their hovered colours have setters of their own.
void RotationGizmoLookAndFeel3D::SetHoveredColor(const Color& color) {
  ForEachAxis([&](GizmoPlaneSlider3DLookAndFeel& l) {
    l.SetHoveredColor(color);
    l.SetHoveredBorderColor(color);
  });
}

void RotationGizmoLookAndFeel3D::SetAxisTorusThickness(float thickness) {
  ForEachAxis([&](GizmoPlaneSlider3DLookAndFeel& l) { l.SetBorderTorusThickness(thickness); });
}

void RotationGizmoLookAndFeel3D::SetAxisCylTorusWidth(float width) {
  ForEachAxis([&](GizmoPlaneSlider3DLookAndFeel& l) { l.SetBorderCylTorusWidth(width); });
}

void RotationGizmoLookAndFeel3D::SetAxisCylTorusHeight(float height) {
  ForEachAxis([&](GizmoPlaneSlider3DLookAndFeel& l) { l.SetBorderCylTorusHeight(height); });
}

void RotationGizmoLookAndFeel3D::SetAxisBorderCullAlphaScale(float scale) {
  ForEachAxis([&](GizmoPlaneSlider3DLookAndFeel& l) { l.SetBorderCircleCullAlphaScale(scale); });
}

void RotationGizmoLookAndFeel3D::SetAxisBorderType(GizmoCircle3DBorderType type) {
  ForEachAxis([&](GizmoPlaneSlider3DLookAndFeel& l) { l.SetCircleBorderType(type); });
}

void RotationGizmoLookAndFeel3D::SetAxisBorderFillMode(GizmoFillMode3D mode) {
  ForEachAxis([&](GizmoPlaneSlider3DLookAndFeel& l) { l.SetBorderFillMode(mode); });
}

void RotationGizmoLookAndFeel3D::SetNumAxisTorusWireAxialSlices(int num) {
  ForEachAxis([&](GizmoPlaneSlider3DLookAndFeel& l) { l.SetNumBorderTorusWireAxialSlices(num); });
}

// The screen ring turns about a single axis like the rings and has an arc too, so the arc setters
// write it as well. The getters read ring 0.
void RotationGizmoLookAndFeel3D::SetRotationArcColor(const Color& color) {
  ForEachAxis([&](GizmoPlaneSlider3DLookAndFeel& l) { l.RotationArcLookAndFeel().SetColor(color); });
  _camLookSliderLookAndFeel->RotationArcLookAndFeel().SetColor(color);
}

void RotationGizmoLookAndFeel3D::SetRotationArcBorderColor(const Color& color) {
  ForEachAxis([&](GizmoPlaneSlider3DLookAndFeel& l) { l.RotationArcLookAndFeel().SetBorderColor(color); });
  _camLookSliderLookAndFeel->RotationArcLookAndFeel().SetBorderColor(color);
}

void RotationGizmoLookAndFeel3D::SetUseShortestRotationArc(bool use) {
  ForEachAxis([&](GizmoPlaneSlider3DLookAndFeel& l) { l.RotationArcLookAndFeel().SetUseShortestRotation(use); });
  _camLookSliderLookAndFeel->RotationArcLookAndFeel().SetUseShortestRotation(use);
}

// This flag sits on the slider's look, not on the arc's look as the colours and the
// shortest-rotation flag do.
void RotationGizmoLookAndFeel3D::SetRotationArcVisible(bool visible) {
  ForEachAxis([&](GizmoPlaneSlider3DLookAndFeel& l) { l.SetIsRotationArcVisible(visible); });
  _camLookSliderLookAndFeel->SetIsRotationArcVisible(visible);
}

// The flags are kept here and not in the ring looks, so a change takes effect when the gizmo's
// next update copies it to the ring's border. The index test must stand first, as && then skips
// the array access.
bool RotationGizmoLookAndFeel3D::IsAxisVisible(int axisIndex) const {
  return IsAxis(axisIndex) && _axesVis[static_cast<size_t>(axisIndex)];
}

void RotationGizmoLookAndFeel3D::SetAxisVisible(int axisIndex, bool visible) {
  if (IsAxis(axisIndex)) _axesVis[static_cast<size_t>(axisIndex)] = visible;
}

// With an index outside 0..2 the slider keeps the look it had.
void RotationGizmoLookAndFeel3D::ConnectSliderLookAndFeel(GizmoPlaneSlider3D& slider, int axisIndex) const {
  if (IsAxis(axisIndex)) slider.SetSharedLookAndFeel(_axesLookAndFeel[static_cast<size_t>(axisIndex)]);
}

// ---------------------------------------------------------------- settings

RotationGizmoSettings3D::RotationGizmoSettings3D() {
  // As with the looks, the records are created before the setters below dereference them.
  for (auto& settings : _sliderSettings) settings = std::make_shared<GizmoPlaneSlider3DSettings>();
  _camLookSliderSettings = std::make_shared<GizmoPlaneSlider2DSettings>();
  _camLookSliderSettings->SetBorderLineHoverEps(7.0f);
  // False turns hover culling on, so by default the rings' far halves do not react to the pointer.
  SetCanHoverCulledPixels(false);
  SetAxisTorusHoverEps(0.4f);
}

// The sphere needs no write: the gizmo copies DragSensitivity(), which is ring 0's value, into the
// sphere's drag at each update.
void RotationGizmoSettings3D::SetDragSensitivity(float sensitivity) {
  ForEachAxis([&](GizmoPlaneSlider3DSettings& s) { s.SetRotationSensitivity(sensitivity); });
  _camLookSliderSettings->SetRotationSensitivity(sensitivity);
}

// The sphere's drag takes the mode from ring 0 when a drag is attempted, so a change made during a
// sphere drag reaches it with the next one.
void RotationGizmoSettings3D::SetSnapMode(GizmoSnapMode mode) {
  ForEachAxis([&](GizmoPlaneSlider3DSettings& s) { s.SetRotationSnapMode(mode); });
  _camLookSliderSettings->SetRotationSnapMode(mode);
}

void RotationGizmoSettings3D::SetAxisLineHoverEps(float eps) {
  ForEachAxis([&](GizmoPlaneSlider3DSettings& s) { s.SetBorderLineHoverEps(eps); });
}

void RotationGizmoSettings3D::SetAxisTorusHoverEps(float eps) {
  ForEachAxis([&](GizmoPlaneSlider3DSettings& s) { s.SetBorderTorusHoverEps(eps); });
}

// The stored flag has the opposite sense: can = true stores cull enabled = false, and
// CanHoverCulledPixels() negates it back.
void RotationGizmoSettings3D::SetCanHoverCulledPixels(bool can) {
  ForEachAxis([&](GizmoPlaneSlider3DSettings& s) { s.SetIsCircleHoverCullEnabled(!can); });
}

// Steps may differ per axis, so there is no setter for all rings. The steps of the sphere and the
// screen ring are stored separately.
void RotationGizmoSettings3D::SetAxisSnapStep(int axisIndex, float step) {
  if (IsAxis(axisIndex)) _sliderSettings[static_cast<size_t>(axisIndex)]->SetRotationSnapStep(step);
}

// With an index outside 0..2 the slider keeps its present settings.
void RotationGizmoSettings3D::ConnectSliderSettings(GizmoPlaneSlider3D& slider, int axisIndex) const {
  if (IsAxis(axisIndex)) slider.SetSharedSettings(_sliderSettings[static_cast<size_t>(axisIndex)]);
}

// ---------------------------------------------------------------- hotkeys

RotationGizmoHotkeys::RotationGizmoHotkeys() { _enableSnapping.SetLCtrl(true); }

}  // namespace tv
