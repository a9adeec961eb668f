/*
 * Builds and runs the 2D-mode move handles, a square and four arrows, from one table that ties
 * each arrow's axis and sign to its ids and its starting side of the square. Create must come
 * before Show, Hide, ApplyLook, PlaceSliders and Render, which use the parts without a null test.
 * The arrows are owned by their slots and also listed in a collection, through which calls for the
 * whole set go. ApplyLook sets visibility from the look and calls PlaceSliders when the square has
 * just appeared, because the arrows' starting points depend on it.
 */
#include "gizmo/sliders/gizmos/screen_move_handles.h"

#include "gizmo/runtime/core/gizmo_handle.h"

namespace tv {

namespace {

// The arrows in their slots (screen axis, + 2 when negative), and the side
// of the square each starts at.
struct ScreenSliderIds {
  int axis;
  AxisSign sign;
  int handle, cap;
  Shape2DExtentPoint start;
};
constexpr std::array<ScreenSliderIds, 4> kScreenSliders{{
    {0, AxisSign::Positive, GizmoHandleId::PCamXSlider, GizmoHandleId::PCamXCap, Shape2DExtentPoint::Right},
    {1, AxisSign::Positive, GizmoHandleId::PCamYSlider, GizmoHandleId::PCamYCap, Shape2DExtentPoint::Top},
    {0, AxisSign::Negative, GizmoHandleId::NCamXSlider, GizmoHandleId::NCamXCap, Shape2DExtentPoint::Left},
    {1, AxisSign::Negative, GizmoHandleId::NCamYSlider, GizmoHandleId::NCamYCap, Shape2DExtentPoint::Bottom},
}};

// Positive arrows take slots 0 and 1, negative ones 2 and 3: axis 1 with a negative sign gives 1 +
// 2 = 3. The axis must be 0 or 1, which Slider() checks before it calls this.
size_t Slot(int axis, AxisSign sign) { return static_cast<size_t>(axis + (sign == AxisSign::Negative ? 2 : 0)); }

}  // namespace

// A range test, so it depends on the screen handle ids staying together in GizmoHandleId, with
// PCamXSlider lowest and CamXYSlider highest.
bool ScreenMoveHandles::IsHandle(int id) { return id >= GizmoHandleId::PCamXSlider && id <= GizmoHandleId::CamXYSlider; }

void ScreenMoveHandles::Create(tv::Gizmo& gizmo) {
  // The square is made first because each arrow's hover priority is set relative to it in the
  // loop.
  _square = std::make_unique<GizmoPlaneSlider2D>(gizmo, GizmoHandleId::CamXYSlider);
  _square->SetDragChannel(GizmoDragChannel::Offset);
  for (const ScreenSliderIds& ids : kScreenSliders) {
    auto slider = std::make_unique<GizmoLineSlider2D>(gizmo, ids.handle, ids.cap);
    slider->SetDragChannel(GizmoDragChannel::Offset);
    slider->MapDirection(ids.axis, ids.sign);
    slider->HoverPriority2D().MakeLowerThan(_square->HoverPriority2D());
    _sliders.Add(*slider);
    _parts[Slot(ids.axis, ids.sign)] = std::move(slider);
  }
  Hide();
}

void ScreenMoveHandles::Destroy() {
  // The collection was given the arrows by reference, so it is emptied before they are destroyed.
  _sliders = GizmoLineSlider2DCollection();
  for (auto& s : _parts) s.reset();
  _square.reset();
}

GizmoLineSlider2D* ScreenMoveHandles::Slider(int axisIndex, AxisSign sign) const {
  if (axisIndex < 0 || axisIndex > 1) return nullptr;
  return _parts[Slot(axisIndex, sign)].get();
}

void ScreenMoveHandles::Connect(MoveGizmoLookAndFeel2D& look) {
  // Create makes the square and the arrows together, so the square's presence stands for the whole
  // set. Before that there is nothing to connect, and the call does nothing.
  if (!_square) return;
  for (const ScreenSliderIds& ids : kScreenSliders)
    look.ConnectSliderLookAndFeel(*_parts[Slot(ids.axis, ids.sign)], ids.axis, ids.sign);
  look.ConnectDblSliderLookAndFeel(*_square);
}

void ScreenMoveHandles::Connect(MoveGizmoSettings2D& settings) {
  if (!_square) return;
  for (const ScreenSliderIds& ids : kScreenSliders)
    settings.ConnectSliderSettings(*_parts[Slot(ids.axis, ids.sign)], ids.axis, ids.sign);
  settings.ConnectDblSliderSettings(*_square);
}

void ScreenMoveHandles::SetSnapEnabled(bool enabled) {
  _sliders.SetSnapEnabled(enabled);
  if (_square) _square->SetSnapEnabled(enabled);
}

void ScreenMoveHandles::Show(const Vector3& dragOrigin) {
  _sliders.SetVisible(true);
  _sliders.Set2DCapsVisible(true);
  _square->SetVisible(true);
  _square->SetBorderVisible(true);
  _sliders.SetOffsetDragOrigin(dragOrigin);
  _square->SetOffsetDragOrigin(dragOrigin);
}

void ScreenMoveHandles::Hide() {
  _sliders.SetVisible(false);
  _sliders.Set2DCapsVisible(false);
  _square->SetVisible(false);
  _square->SetBorderVisible(false);
}

void ScreenMoveHandles::ApplyLook(const MoveGizmoLookAndFeel2D& look, const Vector2& center) {
  for (const ScreenSliderIds& ids : kScreenSliders) {
    GizmoLineSlider2D& slider = *_parts[Slot(ids.axis, ids.sign)];
    const bool visible = look.IsSliderVisible(ids.axis, ids.sign);
    if (slider.IsVisible() != visible) slider.SetVisible(visible);
    slider.Set2DCapVisible(look.IsSliderCapVisible(ids.axis, ids.sign));
  }
  const bool squareVisible = look.IsDblSliderVisible();
  // Must be read before the next line changes the square's visibility, or the switch from hidden
  // to shown would be missed and the arrows would keep their old starting points.
  const bool cameIntoView = squareVisible && !_square->IsVisible();
  if (_square->IsVisible() != squareVisible) _square->SetVisible(squareVisible);
  _square->SetBorderVisible(squareVisible);
  if (cameIntoView) PlaceSliders(look, center);
}

void ScreenMoveHandles::PlaceSliders(const MoveGizmoLookAndFeel2D& look, const Vector2& center) {
  const bool fromSquare = look.IsDblSliderVisible();
  for (const ScreenSliderIds& ids : kScreenSliders)
    _parts[Slot(ids.axis, ids.sign)]->SetStartPosition(fromSquare ? _square->GetRealExtentPoint(ids.start) : center);
}

void ScreenMoveHandles::Render(const Camera& camera) {
  _sliders.Render(camera);
  _square->Render(camera);
}

}  // namespace tv
