/*
 * Builds the outline shapes that follow a 2D plane slider's quad, circle and polygon, and draws
 * the current one as a wire. Each border's constructor adds its shapes to the slider's handle,
 * fills a data record with pointers to them and to the target area, and hands that record to one
 * controller per border type. The controllers then copy the target's geometry into the outline, so
 * the area has to be laid out before its border. The border type is looked up again on each call,
 * so a changed look needs no rebuilding here.
 */
#include "gizmo/sliders/slider2d/gizmo_plane_slider_2d_borders.h"

#include "gizmo/runtime/core/gizmo_materials.h"
#include "gizmo/sliders/slider2d/gizmo_plane_slider_2d.h"

namespace tv {

// ---------------------------------------------------------------- base

tv::Color GizmoBorder2DKind::BorderColor(const GizmoPlaneSlider2D& slider, bool hovered) {
  const GizmoPlaneSlider2DLookAndFeel& look = slider.LookAndFeel();
  return hovered ? look.HoveredBorderColor() : look.BorderColor();
}

// The controller test also covers a border type outside the enumeration: CurrentShapeIndex doesn't
// reject one, so without the test a stray type would still draw an outline.
void Gizmo2DBorder::Render(const Camera& camera) {
  if (!IsVisible() || !CurrentController()) return;
  GizmoLineMaterial& line = GizmoLineMaterial::Get();
  // The material is a shared instance, so values left by an earlier user are cleared first; the
  // colour must follow the reset and precede SetPass.
  line.ResetValuesToSensibleDefaults();
  line.SetColor(CurrentColor());
  line.SetPass(0);
  TargetHandle().Render2DWire(camera, CurrentShapeIndex());
}

// ---------------------------------------------------------------- quad

void GizmoThinQuad2DBorderController::UpdateHandles() { _data.Border->ShowOnly({_data.BorderQuadIndex}); }

// The float is the zoom factor, unnamed because 2D borders work in pixels and it is 1 for them.
void GizmoThinQuad2DBorderController::UpdateEpsilons(float) {
  _data.BorderQuad->SetWireEps(_data.PlaneSlider->Settings().BorderLineHoverEps());
}

// Takes the quad's finished values rather than the slider's sizes, so scale drags reach the
// outline through the quad.
void GizmoThinQuad2DBorderController::UpdateTransforms(float) {
  const QuadShape2D& target = *_data.TargetQuad;
  _data.BorderQuad->SetCenter(target.Center());
  _data.BorderQuad->SetRotationDegrees(target.RotationDegrees());
  _data.BorderQuad->SetSize(target.Size());
}

GizmoQuad2DBorder::GizmoQuad2DBorder(GizmoPlaneSlider2D& planeSlider, GizmoHandle& targetHandle,
                                     QuadShape2D& targetQuad)
    : Gizmo2DBorder(planeSlider, targetHandle) {
  _borderQuadIndex = AddShape(_borderQuad);
  // Only the outline counts as a hit, so the border doesn't claim points in the quad's interior.
  _borderQuad.SetPtContainMode(Shape2DPtContainMode::OnBorder);
  // A reference to the member, not a local copy. The record holds addresses of this border and its
  // own shape, so the border must stay at one place in memory.
  GizmoQuad2DBorderControllerData& d = _controllerData;
  d.PlaneSlider = &planeSlider;
  d.Border = this;
  d.TargetQuad = &targetQuad;
  d.BorderQuad = &_borderQuad;
  d.BorderQuadIndex = _borderQuadIndex;
  _controllers[static_cast<int>(GizmoQuad2DBorderType::Thin)] = std::make_unique<GizmoThinQuad2DBorderController>(d);
  // Comes last, when the controller slot that CurrentController reads is filled.
  FollowGizmoUpdates();
}

// Done here rather than left to the base: by the time a base destructor runs, this class's shape
// and controllers are gone and its overrides are no longer reached.
GizmoQuad2DBorder::~GizmoQuad2DBorder() { StopFollowingGizmo(); }

IGizmoBorderController* GizmoQuad2DBorder::CurrentController() const {
  return ControllerAt(_controllers, PlaneSlider().LookAndFeel().QuadBorderType());
}

// ---------------------------------------------------------------- circle

void GizmoThinCircle2DBorderController::UpdateHandles() { _data.Border->ShowOnly({_data.BorderCircleIndex}); }

void GizmoThinCircle2DBorderController::UpdateEpsilons(float) {
  _data.BorderCircle->SetWireEps(_data.PlaneSlider->Settings().BorderLineHoverEps());
}

void GizmoThinCircle2DBorderController::UpdateTransforms(float) {
  const CircleShape2D& target = *_data.TargetCircle;
  _data.BorderCircle->SetCenter(target.Center());
  _data.BorderCircle->SetRotationDegrees(target.RotationDegrees());
  _data.BorderCircle->SetRadius(target.Radius());
}

GizmoCircle2DBorder::GizmoCircle2DBorder(GizmoPlaneSlider2D& planeSlider, GizmoHandle& targetHandle,
                                         CircleShape2D& targetCircle)
    : Gizmo2DBorder(planeSlider, targetHandle) {
  _borderCircleIndex = AddShape(_borderCircle);
  _borderCircle.SetPtContainMode(Shape2DPtContainMode::OnBorder);
  GizmoCircle2DBorderControllerData& d = _controllerData;
  d.PlaneSlider = &planeSlider;
  d.Border = this;
  d.TargetCircle = &targetCircle;
  d.BorderCircle = &_borderCircle;
  d.BorderCircleIndex = _borderCircleIndex;
  _controllers[static_cast<int>(GizmoCircle2DBorderType::Thin)] =
      std::make_unique<GizmoThinCircle2DBorderController>(d);
  FollowGizmoUpdates();
}

GizmoCircle2DBorder::~GizmoCircle2DBorder() { StopFollowingGizmo(); }

IGizmoBorderController* GizmoCircle2DBorder::CurrentController() const {
  return ControllerAt(_controllers, PlaneSlider().LookAndFeel().CircleBorderType());
}

// ---------------------------------------------------------------- polygon

void GizmoThinPolygon2DBorderController::UpdateHandles() { _data.Border->ShowOnly({_data.BorderPolygonIndex}); }

void GizmoThinPolygon2DBorderController::UpdateEpsilons(float) {
  _data.BorderPolygon->SetWireEps(_data.PlaneSlider->Settings().BorderLineHoverEps());
}

// The points carry the whole placement, so no centre or rotation is copied.
void GizmoThinPolygon2DBorderController::UpdateTransforms(float) {
  _data.BorderPolygon->CopyPoints(*_data.TargetPolygon);
}

void GizmoThickPolygon2DBorderController::UpdateHandles() {
  _data.Border->ShowOnly({_data.ThickBorderPolygonIndex});
}

void GizmoThickPolygon2DBorderController::UpdateEpsilons(float) {
  _data.ThickBorderPolygon->SetThickWireEps(_data.PlaneSlider->Settings().ThickBorderPolyHoverEps());
}

void GizmoThickPolygon2DBorderController::UpdateTransforms(float) {
  PolygonShape2D& band = *_data.ThickBorderPolygon;
  // Read from the look at each layout, so a new thickness shows after the next one.
  band.BorderRenderDesc()->SetThickness(_data.PlaneSlider->LookAndFeel().BorderPolyThickness());
  band.CopyPoints(*_data.TargetPolygon);
}

GizmoPolygon2DBorder::GizmoPolygon2DBorder(GizmoPlaneSlider2D& planeSlider, GizmoHandle& targetHandle,
                                           PolygonShape2D& targetPolygon)
    : Gizmo2DBorder(planeSlider, targetHandle) {
  _borderPolygonIndex = AddShape(_borderPolygon);
  _thickBorderPolygonIndex = AddShape(_thickBorderPolygon);
  _borderPolygon.SetPtContainMode(Shape2DPtContainMode::OnBorder);
  _thickBorderPolygon.SetPtContainMode(Shape2DPtContainMode::OnBorder);
  _thickBorderPolygon.BorderRenderDesc()->SetBorderType(Shape2DBorderType::Thick);
  // The band grows away from the area, leaving its inner edge on the polygon's points.
  _thickBorderPolygon.BorderRenderDesc()->SetDirection(Shape2DBorderDirection::Outward);
  GizmoPolygon2DBorderControllerData& d = _controllerData;
  d.PlaneSlider = &planeSlider;
  d.Border = this;
  d.TargetPolygon = &targetPolygon;
  d.BorderPolygon = &_borderPolygon;
  d.ThickBorderPolygon = &_thickBorderPolygon;
  d.BorderPolygonIndex = _borderPolygonIndex;
  d.ThickBorderPolygonIndex = _thickBorderPolygonIndex;
  // The enumeration value is the array slot; a further type needs a larger array as well as a
  // controller.
  _controllers[static_cast<int>(GizmoPolygon2DBorderType::Thin)] =
      std::make_unique<GizmoThinPolygon2DBorderController>(d);
  _controllers[static_cast<int>(GizmoPolygon2DBorderType::Thick)] =
      std::make_unique<GizmoThickPolygon2DBorderController>(d);
  FollowGizmoUpdates();
}

GizmoPolygon2DBorder::~GizmoPolygon2DBorder() { StopFollowingGizmo(); }

IGizmoBorderController* GizmoPolygon2DBorder::CurrentController() const {
  return ControllerAt(_controllers, PlaneSlider().LookAndFeel().PolygonBorderType());
}

// Every type but Thick yields the thin outline's index.
int GizmoPolygon2DBorder::CurrentShapeIndex() const {
  return PlaneSlider().LookAndFeel().PolygonBorderType() == GizmoPolygon2DBorderType::Thick ? _thickBorderPolygonIndex
                                                                                             : _borderPolygonIndex;
}

}  // namespace tv
