/*
 * Lays out, places and draws a 3D cap through one controller per cap type, chosen afresh from the
 * effective look on each call. The controllers keep no state of their own: they share the cap's
 * controller data and read pose and sizes from the cap. Placing a cap at a slider's end only moves
 * the cap transform; its Changed event then runs UpdateTransforms, which copies pose and real
 * sizes into the solid. Visibility is separate and changes in UpdateHandles, so a new cap type
 * needs both steps, as in Refresh and the gizmo's update.
 */
#include "gizmo/runtime/caps/gizmo_cap_3d.h"

#include <algorithm>

#include "gizmo/geometry/helpers/sort_ex.h"
#include "gizmo/geometry/render/gl_renderer.h"
#include "gizmo/runtime/core/gizmo_materials.h"
#include "platform/render/camera.h"

namespace tv {

// ---------------------------------------------------------------- controllers

void GizmoCap3DController::UpdateHandles() {
  GizmoHandle& handle = *_data.CapHandle;
  // Walks all the solids rather than just its own, so the one shown before a change of cap type
  // gets hidden. With the cap invisible, none stays visible.
  for (int index : {_data.ConeIndex, _data.PyramidIndex, _data.BoxIndex, _data.SphereIndex, _data.TrPrismIndex})
    handle.Set3DShapeVisible(index, index == ShapeIndex() && _data.Cap->IsVisible());
}

// Like its counterparts below, writes to the solid and never to the cap transform, so it can run
// inside the transform's Changed handler without setting it off again.
void GizmoConeCap3DController::UpdateTransforms(float zoomFactor) {
  ConeShape3D& cone = *_data.Cone;
  cone.SetBaseCenter(_data.Cap->Position());
  cone.SetRotation(_data.Cap->Rotation());
  cone.SetBaseRadius(_data.Cap->GetRealConeRadius(zoomFactor));
  cone.SetHeight(_data.Cap->GetRealConeHeight(zoomFactor));
}

// The base sits on the cap position, so the end point is used as it is and the zoom factor is not
// needed.
void GizmoConeCap3DController::CapSlider3D(const Vector3& sliderDirection, const Vector3& sliderEndPt, float) {
  _data.Cap->AlignTransformAxis(1, AxisSign::Positive, sliderDirection);
  _data.Cap->SetPosition(sliderEndPt);
}

void GizmoConeCap3DController::CapSlider3DInvert(const Vector3& sliderDirection, const Vector3& sliderEndPt,
                                                 float zoomFactor) {
  _data.Cap->AlignTransformAxis(1, AxisSign::Positive, -sliderDirection);
  // The cone points back, so its base goes one height beyond the end to bring the tip onto it.
  // With the end at x = 10, direction +X and height 5, the base is at 15 and the tip at 10. The
  // direction must have unit length, here and in the other offsets, or the distance is scaled with
  // it.
  _data.Cap->SetPosition(sliderEndPt + sliderDirection * _data.Cap->GetRealConeHeight(zoomFactor));
}

float GizmoConeCap3DController::GetSliderAlignedRealLength(float zoomFactor) const {
  return _data.Cap->GetRealConeHeight(zoomFactor);
}

void GizmoPyramidCap3DController::UpdateTransforms(float zoomFactor) {
  PyramidShape3D& pyramid = *_data.Pyramid;
  pyramid.SetBaseCenter(_data.Cap->Position());
  pyramid.SetRotation(_data.Cap->Rotation());
  pyramid.SetBaseWidth(_data.Cap->GetRealPyramidWidth(zoomFactor));
  pyramid.SetBaseDepth(_data.Cap->GetRealPyramidDepth(zoomFactor));
  pyramid.SetHeight(_data.Cap->GetRealPyramidHeight(zoomFactor));
}

void GizmoPyramidCap3DController::CapSlider3D(const Vector3& sliderDirection, const Vector3& sliderEndPt, float) {
  _data.Cap->AlignTransformAxis(1, AxisSign::Positive, sliderDirection);
  _data.Cap->SetPosition(sliderEndPt);
}

void GizmoPyramidCap3DController::CapSlider3DInvert(const Vector3& sliderDirection, const Vector3& sliderEndPt,
                                                    float zoomFactor) {
  _data.Cap->AlignTransformAxis(1, AxisSign::Positive, -sliderDirection);
  // Same layout as the inverted cone: base one height out, tip on the slider's end.
  _data.Cap->SetPosition(sliderEndPt + sliderDirection * _data.Cap->GetRealPyramidHeight(zoomFactor));
}

float GizmoPyramidCap3DController::GetSliderAlignedRealLength(float zoomFactor) const {
  return _data.Cap->GetRealPyramidHeight(zoomFactor);
}

void GizmoBoxCap3DController::UpdateTransforms(float zoomFactor) {
  BoxShape3D& box = *_data.Box;
  box.SetCenter(_data.Cap->Position());
  box.SetRotation(_data.Cap->Rotation());
  box.SetSize(_data.Cap->GetRealBoxSize(zoomFactor));
}

void GizmoBoxCap3DController::CapSlider3D(const Vector3& sliderDirection, const Vector3& sliderEndPt, float) {
  _data.Cap->AlignTransformAxis(0, AxisSign::Positive, sliderDirection);
  // The box is centred on the cap position, so half a width outward leaves its near face on the
  // end: width 4 and end x = 10 give centre 12. The width is read from the solid, so the box must
  // have been laid out before.
  _data.Cap->SetPosition(sliderEndPt + sliderDirection * (_data.Box->Width() * 0.5f));
}

void GizmoBoxCap3DController::CapSlider3DInvert(const Vector3& sliderDirection, const Vector3& sliderEndPt,
                                                float zoomFactor) {
  _data.Cap->AlignTransformAxis(0, AxisSign::Positive, -sliderDirection);
  // Turning the box round does not move its centre to the other side: the offset still runs
  // outward, and only the X axis is reversed.
  _data.Cap->SetPosition(sliderEndPt + sliderDirection * (_data.Cap->GetRealBoxWidth(zoomFactor) * 0.5f));
}

float GizmoBoxCap3DController::GetSliderAlignedRealLength(float zoomFactor) const {
  return _data.Cap->GetRealBoxWidth(zoomFactor);
}

void GizmoSphereCap3DController::UpdateTransforms(float zoomFactor) {
  SphereShape3D& sphere = *_data.Sphere;
  sphere.SetCenter(_data.Cap->Position());
  sphere.SetRotation(_data.Cap->Rotation());
  sphere.SetRadius(_data.Cap->GetRealSphereRadius(zoomFactor));
}

void GizmoSphereCap3DController::CapSlider3D(const Vector3& sliderDirection, const Vector3& sliderEndPt, float) {
  _data.Cap->AlignTransformAxis(0, AxisSign::Positive, sliderDirection);
  // One radius outward makes the sphere touch the slider's end instead of being centred on it.
  _data.Cap->SetPosition(sliderEndPt + sliderDirection * _data.Sphere->Radius());
}

void GizmoSphereCap3DController::CapSlider3DInvert(const Vector3& sliderDirection, const Vector3& sliderEndPt,
                                                   float zoomFactor) {
  _data.Cap->AlignTransformAxis(0, AxisSign::Positive, -sliderDirection);
  _data.Cap->SetPosition(sliderEndPt + sliderDirection * _data.Cap->GetRealSphereRadius(zoomFactor));
}

float GizmoSphereCap3DController::GetSliderAlignedRealLength(float zoomFactor) const {
  // The extent along the slider is the diameter: radius 3 gives 6.
  return 2.0f * _data.Cap->GetRealSphereRadius(zoomFactor);
}

void GizmoTriPrismCap3DController::UpdateTransforms(float zoomFactor) {
  TriangPrismShape3D& prism = *_data.TrPrism;
  prism.SetRotation(_data.Cap->Rotation());
  prism.SetWidth(_data.Cap->GetRealTriPrismWidth(zoomFactor));
  prism.SetHeight(_data.Cap->GetRealTriPrismHeight(zoomFactor));
  prism.SetDepth(_data.Cap->GetRealTriPrismDepth(zoomFactor));
  // Set last, so the front face is placed on a prism that already has its final rotation and
  // depth.
  prism.SetFrontCenter(_data.Cap->Position());
}

void GizmoTriPrismCap3DController::CapSlider3D(const Vector3& sliderDirection, const Vector3& sliderEndPt, float) {
  // Starts from no rotation, so that the roll about the slider depends on the direction alone and
  // not on how the cap was turned before.
  _data.Cap->SetRotation(Quat::Identity());
  _data.Cap->AlignTransformAxis(2, AxisSign::Positive, sliderDirection);
  _data.Cap->SetPosition(sliderEndPt);
}

void GizmoTriPrismCap3DController::CapSlider3DInvert(const Vector3& sliderDirection, const Vector3& sliderEndPt,
                                                     float zoomFactor) {
  _data.Cap->SetRotation(Quat::Identity());
  _data.Cap->AlignTransformAxis(2, AxisSign::Positive, -sliderDirection);
  // Z now points back along the slider, so the front face goes one depth out and the opposite face
  // lands on the end: end x = 10 and depth 3 put the front at 13.
  _data.Cap->SetPosition(sliderEndPt + sliderDirection * _data.Cap->GetRealTriPrismDepth(zoomFactor));
}

float GizmoTriPrismCap3DController::GetSliderAlignedRealLength(float zoomFactor) const {
  return _data.Cap->GetRealTriPrismDepth(zoomFactor);
}

// ---------------------------------------------------------------- cap

GizmoCap3D::GizmoCap3D(tv::Gizmo& gizmo, int handleId) : GizmoCap(gizmo, handleId) {
  GizmoHandle& handle = Handle();
  // The controllers hold a reference to this struct, and it holds raw pointers to the cap and its
  // solids, so the cap must stay at one address for as long as they are used.
  _controllerData.Gizmo = &gizmo;
  _controllerData.Cap = this;
  _controllerData.CapHandle = &handle;
  _controllerData.Cone = &_cone;
  _controllerData.Pyramid = &_pyramid;
  _controllerData.Box = &_box;
  _controllerData.Sphere = &_sphere;
  _controllerData.TrPrism = &_trPrism;
  // UpdateHandles later shows and hides the solids by these indices.
  _controllerData.ConeIndex = handle.Add3DShape(&_cone);
  _controllerData.PyramidIndex = handle.Add3DShape(&_pyramid);
  _controllerData.BoxIndex = handle.Add3DShape(&_box);
  _controllerData.SphereIndex = handle.Add3DShape(&_sphere);
  _controllerData.TrPrismIndex = handle.Add3DShape(&_trPrism);
  // By default the zoom factor is taken at the cap's own position; SetZoomFactorTransform replaces
  // this.
  handle.SetZoomFactorTransform(&Transform());
  // Each controller goes in the slot of its enum value, and Controller() dereferences the slot
  // unchecked, so a new cap type needs an entry here.
  _controllers[static_cast<int>(GizmoCap3DType::Cone)] = std::make_unique<GizmoConeCap3DController>(_controllerData);
  _controllers[static_cast<int>(GizmoCap3DType::Pyramid)] =
      std::make_unique<GizmoPyramidCap3DController>(_controllerData);
  _controllers[static_cast<int>(GizmoCap3DType::Box)] = std::make_unique<GizmoBoxCap3DController>(_controllerData);
  _controllers[static_cast<int>(GizmoCap3DType::Sphere)] =
      std::make_unique<GizmoSphereCap3DController>(_controllerData);
  _controllers[static_cast<int>(GizmoCap3DType::TriangPrism)] =
      std::make_unique<GizmoTriPrismCap3DController>(_controllerData);

  Transform().Changed.Subscribe([this](GizmoTransform*, GizmoTransform::ChangeData change) {
    // A parent change counts whatever its dimension; otherwise 2D changes are skipped, as they do
    // not move the solid.
    if (change.ChangeReason == GizmoTransform::ChangeReason::ParentChange ||
        change.TRSDimension == GizmoDimension::Dim3D)
      Controller().UpdateTransforms(ZoomOf(Gizmo().GetWorkCamera()));
  });
  // Comes after the controllers and the subscription are in place, so a change raised by attaching
  // can already be handled.
  AttachToGizmo(Transform());
  Follow(gizmo.PreUpdateBegin, [this] {
    Controller().UpdateHandles();
    // The update lays out for the focus camera, while moves and Refresh use the work camera.
    Controller().UpdateTransforms(ZoomOf(Gizmo().FocusCamera()));
  });
  Follow(gizmo.PostEnabled, [this] { Refresh(); });
  Follow(gizmo.PostDisabled, [this] { _overrideColor.SetIsActive(false); });
}

IGizmoCap3DController& GizmoCap3D::Controller() const {
  int type = static_cast<int>(LookAndFeel().CapType());
  // The clamp keeps a value cast from outside the enum within the array: -1 picks the first
  // controller, a too large one the last.
  return *_controllers.at(static_cast<size_t>(std::clamp(type, 0, kNumGizmoCap3DTypes - 1)));
}

void GizmoCap3D::CapSlider3D(const Vector3& sliderDirection, const Vector3& sliderEndPt) {
  Controller().CapSlider3D(sliderDirection, sliderEndPt, ZoomOf(Gizmo().GetWorkCamera()));
}

void GizmoCap3D::CapSlider3DInvert(const Vector3& sliderDirection, const Vector3& sliderEndPt) {
  Controller().CapSlider3DInvert(sliderDirection, sliderEndPt, ZoomOf(Gizmo().GetWorkCamera()));
}

float GizmoCap3D::GetSliderAlignedRealLength(float zoomFactor) const {
  return Controller().GetSliderAlignedRealLength(zoomFactor);
}

float GizmoCap3D::GetZoomFactor(const Camera& camera) const {
  return LookAndFeel().UseZoomFactor() ? Handle().GetZoomFactor(camera) : 1.0f;
}

void GizmoCap3D::ApplyZoomFactor(const Camera& camera) {
  // Without the zoom factor the layout is the same for every camera, so there is nothing to redo.
  if (LookAndFeel().UseZoomFactor()) Controller().UpdateTransforms(GetZoomFactor(camera));
}

void GizmoCap3D::Refresh() {
  Controller().UpdateHandles();
  Controller().UpdateTransforms(ZoomOf(Gizmo().GetWorkCamera()));
}

void GizmoCap3D::Render(const Camera& camera) {
  // Also skips the sphere border below.
  if (!IsVisible()) return;
  const GizmoCap3DLookAndFeel& look = LookAndFeel();
  tv::Color color = _overrideColor.IsActive() ? _overrideColor.Color()
                    : IsHovered()              ? look.HoveredColor()
                                               : look.Color();
  if (look.FillMode() == GizmoFillMode3D::Wire) {
    GizmoLineMaterial& line = GizmoLineMaterial::Get();
    // The material is obtained from a shared accessor, so values left by an earlier user are
    // cleared before the colour is set and the pass is chosen.
    line.ResetValuesToSensibleDefaults();
    line.SetColor(color);
    line.SetPass(0);
    Handle().Render3DWire();
  } else {
    GizmoSolidMaterial& solid = GizmoSolidMaterial::Get();
    solid.ResetValuesToSensibleDefaults();
    bool lit = look.ShadeMode() == GizmoShadeMode::Lit;
    solid.SetLit(lit);
    // The light shines the way the camera looks, so the shading follows the view and not the
    // scene.
    if (lit) solid.SetLightDirection(camera.GetTransform()->Forward());
    solid.SetColor(color);
    solid.SetPass(0);
    Handle().Render3DSolid();
  }
  // Drawn in wire mode too, and in its own colour: neither hover nor the override colour changes
  // it.
  if (look.CapType() == GizmoCap3DType::Sphere && look.IsSphereBorderVisible()) {
    GizmoLineMaterial& line = GizmoLineMaterial::Get();
    line.ResetValuesToSensibleDefaults();
    line.SetColor(look.SphereBorderColor());
    line.SetPass(0);
    // The radius uses this camera's zoom factor, while the solid keeps its last layout. The two
    // match when ApplyZoomFactor has run for the same camera.
    GLRenderer::DrawSphereBorder(camera, Position(), GetRealSphereRadius(GetZoomFactor(camera)),
                                 look.NumSphereBorderPoints());
  }
}

// ---------------------------------------------------------------- collection

void GizmoCap3DCollection::ApplyZoomFactor(const Camera& camera) {
  // The solids keep the layout of the last camera passed, so with several cameras this belongs
  // right before each one's rendering.
  for (GizmoCap3D* c : _caps) c->ApplyZoomFactor(camera);
}

void GizmoCap3DCollection::SetZoomFactorTransform(GizmoTransform* transform) {
  // Given one common transform, the caps take their zoom factor at the same point instead of each
  // at its own position.
  for (GizmoCap3D* c : _caps) c->SetZoomFactorTransform(transform);
}

void GizmoCap3DCollection::Make3DHoverPriorityLowerThan(const Priority& priority) {
  // The caps are all set against the same priority, which does not rank them among themselves.
  for (GizmoCap3D* c : _caps) c->HoverPriority3D().MakeLowerThan(priority);
}

void GizmoCap3DCollection::Make3DHoverPriorityHigherThan(const Priority& priority) {
  for (GizmoCap3D* c : _caps) c->HoverPriority3D().MakeHigherThan(priority);
}

std::vector<GizmoCap3D*> GizmoCap3DCollection::GetRenderSortedCaps(const Camera& renderCamera) const {
  Vector3 eye = renderCamera.GetTransform()->Position();
  // Squared distances give the same order without a square root: caps 3 and 5 away compare as 9
  // and 25, so the second comes first. The distance is to the cap position, which for a cone is
  // its base and not its middle.
  return SortEx::FarToNear(_caps, [&eye](const GizmoCap3D* c) { return glm::length2(c->Position() - eye); });
}

}  // namespace tv
