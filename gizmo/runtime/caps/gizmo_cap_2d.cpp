/*
 * Keeps a quad, a circle and an arrow on one 2D handle and shows, places and draws the one that
 * the cap's look selects. Work that depends on the shape goes to the matching controller, which
 * reads size and pose from the cap and writes them into the shape. Capping a slider moves and
 * turns the cap itself; the shape follows through the transform's change event or at the next
 * refresh. Refreshes run on the gizmo's pre-update and enable events, so a changed look reaches
 * the handle before later drawing.
 */
#include "gizmo/runtime/caps/gizmo_cap_2d.h"

#include <algorithm>

#include "gizmo/geometry/helpers/vector_ex.h"
#include "gizmo/runtime/core/gizmo_materials.h"

namespace tv {

// ---------------------------------------------------------------- controllers

void GizmoCap2DController::UpdateHandles() {
  GizmoHandle& handle = *_data.CapHandle;
  // All three shapes stay on the handle, so the two that are not selected must be hidden here, or
  // they would remain after the cap type changes. A hidden cap hides all three.
  for (int index : {_data.QuadIndex, _data.CircleIndex, _data.ArrowIndex})
    handle.Set2DShapeVisible(index, index == ShapeIndex() && _data.Cap->IsVisible());
}

void GizmoQuadCap2DController::UpdateTransforms() {
  QuadShape2D& quad = *_data.Quad;
  quad.SetWidth(_data.Cap->GetRealQuadWidth());
  quad.SetHeight(_data.Cap->GetRealQuadHeight());
  quad.SetCenter(_data.Cap->Position());
  quad.SetRotationDegrees(_data.Cap->RotationDegrees());
}

// The direction is used as given: callers pass unit directions.
void GizmoQuadCap2DController::CapSlider2D(const Vector2& sliderDirection, const Vector2& sliderEndPt) {
  _data.Cap->AlignTransformAxis(0, AxisSign::Positive, sliderDirection);
  // The cap's position is the quad's centre, so half the width puts its near edge on the slider's
  // end. With end (100, 50), direction (1, 0) and width 10, the centre is (105, 50) and the near
  // edge lies at x = 100.
  _data.Cap->SetPosition(sliderEndPt + sliderDirection * (_data.Cap->GetRealQuadWidth() * 0.5f));
}

void GizmoQuadCap2DController::CapSlider2DInvert(const Vector2& sliderDirection, const Vector2& sliderEndPt) {
  // Only the facing is reversed. The quad still sits beyond the end point, and being symmetric
  // about its centre it needs the same offset as the normal case.
  _data.Cap->AlignTransformAxis(0, AxisSign::Positive, -sliderDirection);
  _data.Cap->SetPosition(sliderEndPt + sliderDirection * (_data.Cap->GetRealQuadWidth() * 0.5f));
}

// Width alone counts, because both capping methods lay axis 0, the width axis, along the slider.
float GizmoQuadCap2DController::GetSliderAlignedRealLength() const { return _data.Cap->GetRealQuadWidth(); }

// A circle takes no rotation; aligning the cap still turns its transform but leaves this shape
// unchanged.
void GizmoCircleCap2DController::UpdateTransforms() {
  _data.Circle->SetRadius(_data.Cap->GetRealCircleRadius());
  _data.Circle->SetCenter(_data.Cap->Position());
}

void GizmoCircleCap2DController::CapSlider2D(const Vector2& sliderDirection, const Vector2& sliderEndPt) {
  _data.Cap->AlignTransformAxis(0, AxisSign::Positive, sliderDirection);
  // One radius past the end makes the circle touch the slider there. The direction is normalized
  // so that its length cannot stretch the offset: (2, 0) with radius 6 still moves the centre by
  // 6.
  _data.Cap->SetPosition(sliderEndPt + Vector2Ex::Normalize(sliderDirection) * _data.Cap->GetRealCircleRadius());
}

void GizmoCircleCap2DController::CapSlider2DInvert(const Vector2& sliderDirection, const Vector2& sliderEndPt) {
  _data.Cap->AlignTransformAxis(0, AxisSign::Positive, -sliderDirection);
  _data.Cap->SetPosition(sliderEndPt + Vector2Ex::Normalize(sliderDirection) * _data.Cap->GetRealCircleRadius());
}

float GizmoCircleCap2DController::GetSliderAlignedRealLength() const {
  return 2.0f * _data.Cap->GetRealCircleRadius();
}

void GizmoArrowCap2DController::UpdateTransforms() {
  ConeShape2D& arrow = *_data.Arrow;
  arrow.SetHeight(_data.Cap->GetRealArrowHeight());
  arrow.SetBaseRadius(_data.Cap->GetRealArrowBaseRadius());
  arrow.SetRotationDegrees(_data.Cap->RotationDegrees());
  // The cap's position is the centre of the arrow's base, not its middle, and the offsets in the
  // two capping methods depend on that.
  arrow.SetBaseCenter(_data.Cap->Position());
}

void GizmoArrowCap2DController::CapSlider2D(const Vector2& sliderDirection, const Vector2& sliderEndPt) {
  _data.Cap->AlignTransformAxis(1, AxisSign::Positive, sliderDirection);
  // No offset is needed, since the base sits right on the slider's end and the arrow extends from
  // there along axis 1.
  _data.Cap->SetPosition(sliderEndPt);
}

void GizmoArrowCap2DController::CapSlider2DInvert(const Vector2& sliderDirection, const Vector2& sliderEndPt) {
  _data.Cap->AlignTransformAxis(1, AxisSign::Positive, -sliderDirection);
  // The arrow points back at the slider, so its base moves out by the full height and its tip
  // lands on the end point. With end (100, 50), direction (1, 0) and height 12, the base is at
  // (112, 50) and the tip at (100, 50).
  _data.Cap->SetPosition(sliderEndPt + Vector2Ex::Normalize(sliderDirection) * _data.Cap->GetRealArrowHeight());
}

float GizmoArrowCap2DController::GetSliderAlignedRealLength() const { return _data.Cap->GetRealArrowHeight(); }

// ---------------------------------------------------------------- cap

GizmoCap2D::GizmoCap2D(tv::Gizmo& gizmo, int handleId) : GizmoCap(gizmo, handleId) {
  GizmoHandle& handle = Handle();
  _controllerData.Gizmo = &gizmo;
  _controllerData.Cap = this;
  _controllerData.CapHandle = &handle;
  _controllerData.Quad = &_quad;
  _controllerData.Circle = &_circle;
  _controllerData.Arrow = &_arrow;
  // The indices returned here are what UpdateHandles later uses to show one shape and hide the
  // others.
  _controllerData.QuadIndex = handle.Add2DShape(&_quad);
  _controllerData.CircleIndex = handle.Add2DShape(&_circle);
  _controllerData.ArrowIndex = handle.Add2DShape(&_arrow);
  _controllers[static_cast<int>(GizmoCap2DType::Quad)] = std::make_unique<GizmoQuadCap2DController>(_controllerData);
  _controllers[static_cast<int>(GizmoCap2DType::Circle)] =
      std::make_unique<GizmoCircleCap2DController>(_controllerData);
  _controllers[static_cast<int>(GizmoCap2DType::Arrow)] = std::make_unique<GizmoArrowCap2DController>(_controllerData);

  // Subscribed after the controllers exist, because the handler dereferences the selected one. A
  // change in another dimension is ignored unless it comes from the parent.
  Transform().Changed.Subscribe([this](GizmoTransform*, GizmoTransform::ChangeData change) {
    if (change.ChangeReason == GizmoTransform::ChangeReason::ParentChange ||
        change.TRSDimension == GizmoDimension::Dim2D)
      Controller().UpdateTransforms();
  });
  AttachToGizmo(Transform());
  Follow(gizmo.PreUpdateBegin, [this] { Refresh(); });
  Follow(gizmo.PostEnabled, [this] { Refresh(); });
}

IGizmoCap2DController& GizmoCap2D::Controller() const {
  int type = static_cast<int>(LookAndFeel().CapType());
  // An out-of-range type falls back to the nearest entry: -1 selects the first controller, and a
  // value past the end selects the last.
  return *_controllers.at(static_cast<size_t>(std::clamp(type, 0, kNumGizmoCap2DTypes - 1)));
}

void GizmoCap2D::CapSlider2D(const Vector2& sliderDirection, const Vector2& sliderEndPt) {
  Controller().CapSlider2D(sliderDirection, sliderEndPt);
}

void GizmoCap2D::CapSlider2DInvert(const Vector2& sliderDirection, const Vector2& sliderEndPt) {
  Controller().CapSlider2DInvert(sliderDirection, sliderEndPt);
}

float GizmoCap2D::GetSliderAlignedRealLength() const { return Controller().GetSliderAlignedRealLength(); }

// Picks up changes of look, size and visibility, which the transform's change handler does not
// react to.
void GizmoCap2D::Refresh() {
  Controller().UpdateHandles();
  Controller().UpdateTransforms();
}

void GizmoCap2D::Render(const Camera& camera) {
  if (!IsVisible()) return;
  const GizmoCap2DLookAndFeel& look = LookAndFeel();
  const GizmoFillMode2D mode = look.FillMode();
  const bool hovered = IsHovered();
  if (mode == GizmoFillMode2D::Filled || mode == GizmoFillMode2D::FilledAndBorder) {
    GizmoSolidMaterial& solid = GizmoSolidMaterial::Get();
    // The reset comes before the settings below, as it would otherwise wipe them. For the colour,
    // an active override wins over hovering, and hovering over the plain look.
    solid.ResetValuesToSensibleDefaults();
    solid.SetLit(false);
    solid.SetColor(_overrideFillColor.IsActive() ? _overrideFillColor.Color()
                   : hovered                     ? look.HoveredColor()
                                                 : look.Color());
    solid.SetPass(0);
    Handle().Render2DSolid(camera);
  }
  // The border is drawn after the fill so that the fill does not cover it, and it has an override
  // colour of its own.
  if (mode == GizmoFillMode2D::Border || mode == GizmoFillMode2D::FilledAndBorder) {
    GizmoLineMaterial& line = GizmoLineMaterial::Get();
    line.ResetValuesToSensibleDefaults();
    line.SetColor(_overrideBorderColor.IsActive() ? _overrideBorderColor.Color()
                  : hovered                       ? look.HoveredBorderColor()
                                                  : look.BorderColor());
    line.SetPass(0);
    Handle().Render2DWire(camera);
  }
}

// ---------------------------------------------------------------- collection

void GizmoCap2DCollection::Make2DHoverPriorityLowerThan(const Priority& priority) {
  // Each cap is set against the given priority separately; no order among the caps themselves is
  // established.
  for (GizmoCap2D* c : _caps) c->HoverPriority2D().MakeLowerThan(priority);
}

void GizmoCap2DCollection::Make2DHoverPriorityHigherThan(const Priority& priority) {
  for (GizmoCap2D* c : _caps) c->HoverPriority2D().MakeHigherThan(priority);
}

void GizmoCap2DCollection::SetHoverable(bool hoverable) {
  for (GizmoCap2D* c : _caps) c->SetHoverable(hoverable);
}

// The caps all receive the same session pointer, null included.
void GizmoCap2DCollection::SetDragSession(IGizmoDragSession* session) {
  for (GizmoCap2D* c : _caps) c->SetDragSession(session);
}

// Caps are drawn in the order they were added; hidden ones return early from their own Render.
void GizmoCap2DCollection::Render(const Camera& camera) {
  for (GizmoCap2D* c : _caps) c->Render(camera);
}

}  // namespace tv
