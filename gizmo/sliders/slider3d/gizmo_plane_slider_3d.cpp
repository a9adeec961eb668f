/*
 * Keeps a flat drag handle, shown as a quad, a right-angled triangle or a circle, in step with its
 * transform, look and camera zoom. All three shapes and borders exist from construction on, and
 * the look's plane type picks the controller that shows and sizes one of them. Each gizmo update
 * starts with a full layout; enabling, visibility and transform changes redo some or all of it in
 * between. An attempt to drag the handle fills the current channel's session with the slider's
 * position and axes, and Render draws the chosen shape and then its border.
 */
#include "gizmo/sliders/slider3d/gizmo_plane_slider_3d.h"

#include <algorithm>
#include <cmath>

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/geometry/helpers/plane_ex.h"
#include "gizmo/geometry/helpers/vector_ex.h"
#include "gizmo/runtime/core/gizmo_materials.h"
#include "gizmo/sliders/slider3d/gizmo_line_slider_3d.h"
#include "platform/render/camera.h"

namespace tv {

// ---------------------------------------------------------------- controllers

void GizmoPlaneSlider3DController::UpdateHandles() {
  // Shared by the three shape controllers: OwnBorder() and AreaIndex() tell which border and shape
  // belong to the current one. The others are hidden each time, so nothing of an earlier plane
  // type stays on show.
  const GizmoPlaneSlider3DControllerData& d = _data;
  Gizmo3DBorder& own = OwnBorder();
  for (Gizmo3DBorder* border : {static_cast<Gizmo3DBorder*>(d.QuadBorder),
                                static_cast<Gizmo3DBorder*>(d.RATriangleBorder),
                                static_cast<Gizmo3DBorder*>(d.CircleBorder)})
    if (border != &own) border->SetVisible(false);
  // The border gets the border flag alone, while the area shape below also needs the slider to be
  // visible.
  own.SetVisible(d.Slider->IsBorderVisible());
  for (int index : {d.QuadIndex, d.RATriangleIndex, d.CircleIndex})
    d.SliderHandle->Set3DShapeVisible(index, index == AreaIndex() && d.Slider->IsVisible());
}

void GizmoQuadPlaneSlider3DController::UpdateTransforms(float zoomFactor) {
  QuadShape3D& quad = *_data.Quad;
  quad.SetCenter(_data.Slider->Position());
  quad.SetRotation(_data.Slider->Rotation());
  quad.SetSize(_data.Slider->GetRealQuadSize(zoomFactor));
  // The border is told once, after centre, rotation and size are all in place, so it never follows
  // a half-updated quad.
  _data.QuadBorder->OnQuadShapeChanged();
}

void GizmoQuadPlaneSlider3DController::UpdateEpsilons(float zoomFactor) {
  const GizmoPlaneSlider3DSettings& settings = _data.Slider->Settings();
  // Tolerances grow with the zoom factor: a setting of 0.2 at zoom 3 gives 0.6 for both sides of
  // the quad.
  float area = settings.AreaHoverEps() * zoomFactor;
  _data.Quad->SetSizeEps({area, area});
  _data.Quad->SetExtrudeEps(settings.ExtrudeHoverEps() * zoomFactor);
}

void GizmoRATrianglePlaneSlider3DController::UpdateTransforms(float zoomFactor) {
  RightAngTriangle3D& triangle = *_data.RATriangle;
  Vector2 size = _data.Slider->GetRealRATriSize(zoomFactor);
  triangle.SetRightAngleCorner(_data.Slider->Position());
  triangle.SetRotation(_data.Slider->Rotation());
  triangle.SetXLength(size.x);
  triangle.SetYLength(size.y);
  // The size carries the sign of the slider's scale, so with a positive look length a negative
  // ScaleRight() marks the x leg Negative. A length of zero counts as Positive.
  triangle.SetXLengthSign(size.x < 0.0f ? AxisSign::Negative : AxisSign::Positive);
  triangle.SetYLengthSign(size.y < 0.0f ? AxisSign::Negative : AxisSign::Positive);
  _data.RATriangleBorder->OnTriangleShapeChanged();
}

void GizmoRATrianglePlaneSlider3DController::UpdateEpsilons(float zoomFactor) {
  const GizmoPlaneSlider3DSettings& settings = _data.Slider->Settings();
  _data.RATriangle->SetAreaEps(settings.AreaHoverEps() * zoomFactor);
  _data.RATriangle->SetExtrudeEps(settings.ExtrudeHoverEps() * zoomFactor);
}

void GizmoCirclePlaneSlider3DController::UpdateTransforms(float zoomFactor) {
  CircleShape3D& circle = *_data.Circle;
  circle.SetCenter(_data.Slider->Position());
  circle.SetRadius(_data.Slider->GetRealCircleRadius(zoomFactor));
  circle.SetRotation(_data.Slider->Rotation());
  _data.CircleBorder->OnCircleShapeChanged();
}

void GizmoCirclePlaneSlider3DController::UpdateEpsilons(float zoomFactor) {
  const GizmoPlaneSlider3DSettings& settings = _data.Slider->Settings();
  // Half the tolerance on the radius amounts to the full one across the diameter: 0.4 at zoom 2
  // gives 0.4 here, where the quad gets 0.8 for each side.
  _data.Circle->SetRadiusEps(settings.AreaHoverEps() * zoomFactor * 0.5f);
  _data.Circle->SetExtrudeEps(settings.ExtrudeHoverEps() * zoomFactor);
}

// ---------------------------------------------------------------- slider

GizmoPlaneSlider3D::GizmoPlaneSlider3D(tv::Gizmo& gizmo, int handleId) : GizmoSlider(gizmo, handleId) {
  GizmoHandle& handle = Handle();
  // The handle gets pointers to this object's own shapes and returns the index by which each one
  // is later shown, made hoverable or drawn.
  _quadIndex = handle.Add3DShape(&_quad);
  _raTriangleIndex = handle.Add3DShape(&_raTriangle);
  _circleIndex = handle.Add3DShape(&_circle);
  // Each border puts its shapes on the handle and follows the gizmo's
  // updates before the slider does.
  _quadBorder = std::make_unique<GizmoQuad3DBorder>(*this, handle, _quad);
  _raTriangleBorder = std::make_unique<GizmoRATriangle3DBorder>(*this, handle, _raTriangle);
  _circleBorder = std::make_unique<GizmoCircle3DBorder>(*this, handle, _circle);

  // The record only borrows: the borders stay owned by the unique_ptr members and the shapes by
  // the slider itself. It is filled before the controllers receive it.
  _controllerData.Gizmo = &gizmo;
  _controllerData.Slider = this;
  _controllerData.SliderHandle = &handle;
  _controllerData.QuadBorder = _quadBorder.get();
  _controllerData.Quad = &_quad;
  _controllerData.RATriangleBorder = _raTriangleBorder.get();
  _controllerData.RATriangle = &_raTriangle;
  _controllerData.CircleBorder = _circleBorder.get();
  _controllerData.Circle = &_circle;
  _controllerData.QuadIndex = _quadIndex;
  _controllerData.RATriangleIndex = _raTriangleIndex;
  _controllerData.CircleIndex = _circleIndex;
  // The slot number is the value of the plane type, the same key Controller() uses for its lookup.
  _controllers[static_cast<int>(GizmoPlane3DType::Quad)] =
      std::make_unique<GizmoQuadPlaneSlider3DController>(_controllerData);
  _controllers[static_cast<int>(GizmoPlane3DType::RATriangle)] =
      std::make_unique<GizmoRATrianglePlaneSlider3DController>(_controllerData);
  _controllers[static_cast<int>(GizmoPlane3DType::Circle)] =
      std::make_unique<GizmoCirclePlaneSlider3DController>(_controllerData);

  // The handlers use the shapes, borders and controllers, so they are connected only once all of
  // these exist.
  _subscriptions.Add(_transform.Changed,
                     [this](GizmoTransform*, GizmoTransform::ChangeData change) { OnTransformChanged(change); });
  _subscriptions.Add(gizmo.PreUpdateBegin, [this](tv::Gizmo*) { OnGizmoPreUpdateBegin(); });
  _subscriptions.Add(gizmo.PreDragBeginAttempt, [this](tv::Gizmo*, int id) { OnGizmoAttemptHandleDragBegin(id); });
  _subscriptions.Add(gizmo.PostEnabled, [this](tv::Gizmo*) { Refresh(); });
  _subscriptions.Add(handle.CanHover, [this](int id, tv::Gizmo* g, const GizmoHandleHoverData& hover,
                                             YesNoAnswer& answer) { OnCanHoverHandle(id, g, hover, answer); });

  // The sessions come first, because SetDragChannel looks up the one for its channel and puts it
  // on the handle.
  SetChannelSessions(_dblAxisOffsetDrag, _rotationDrag, _scaleDrag);
  SetDragChannel(GizmoDragChannel::Offset);
  AddTargetTransform(_transform);
  AddTargetTransform(gizmo.Transform());
  AttachToGizmo(_transform);
}

// The callbacks capture this, so they are dropped before the members they use are destroyed.
GizmoPlaneSlider3D::~GizmoPlaneSlider3D() { _subscriptions.Clear(); }

// Looked up anew on each call, so a changed plane type takes effect at the next layout without
// rebuilding anything. Callers test the result for null.
IGizmoPlaneSlider3DController* GizmoPlaneSlider3D::Controller() const {
  return ControllerAt(_controllers, LookAndFeel().PlaneType());
}

void GizmoPlaneSlider3D::UpdateHandles() {
  if (IGizmoPlaneSlider3DController* c = Controller()) {
    c->UpdateHandles();
    return;
  }
  // Without a controller for the plane type nobody else would hide the shapes and borders, so all
  // of them are switched off here.
  for (int index : {_quadIndex, _raTriangleIndex, _circleIndex}) Handle().Set3DShapeVisible(index, false);
  _quadBorder->SetVisible(false);
  _raTriangleBorder->SetVisible(false);
  _circleBorder->SetVisible(false);
}

void GizmoPlaneSlider3D::UpdateTransforms(float zoomFactor) {
  if (IGizmoPlaneSlider3DController* c = Controller()) c->UpdateTransforms(zoomFactor);
}

void GizmoPlaneSlider3D::UpdateEpsilons(float zoomFactor) {
  if (IGizmoPlaneSlider3DController* c = Controller()) c->UpdateEpsilons(zoomFactor);
}

// ---------------------------------------------------------------- channel, flags, records

void GizmoPlaneSlider3D::SetDragChannel(GizmoDragChannel channel) {
  _dragChannel = channel;
  // A channel that has no session leaves the previously selected one on the handle, although
  // _dragChannel has already changed.
  if (IGizmoDragSession* session = SessionOf(channel)) _selectedDragSession = session;
  Handle().SetDragSession(_selectedDragSession);
}

// An index outside the three axes moves to the nearest valid one: -1 becomes 0 and 5 becomes 2.
void GizmoPlaneSlider3D::SetScaleDragAxisIndexRight(int index) { _scaleDragAxisIndexRight = std::clamp(index, 0, 2); }

void GizmoPlaneSlider3D::SetScaleDragAxisIndexUp(int index) { _scaleDragAxisIndexUp = std::clamp(index, 0, 2); }

// The id must match too, since the gizmo may be dragged by another of its handles.
bool GizmoPlaneSlider3D::IsDragged() const { return Gizmo().IsDragged() && Gizmo().DragHandleId() == HandleId(); }

void GizmoPlaneSlider3D::SetBorderVisible(bool visible) {
  if (visible == _isBorderVisible) return;
  // Stored before UpdateHandles, because the controller reads the flag back from the slider.
  _isBorderVisible = visible;
  UpdateHandles();
}

void GizmoPlaneSlider3D::SetBorderHoverable(bool hoverable) {
  _isBorderHoverable = hoverable;
  // All three borders get the flag, not just the current one, so a later change of plane type
  // needs no second call.
  _quadBorder->SetHoverable(hoverable);
  _raTriangleBorder->SetHoverable(hoverable);
  _circleBorder->SetHoverable(hoverable);
}

// Tolerances and sizes are redone as well, so a slider that has just become visible does not wait
// for the next gizmo update to fit the camera.
void GizmoPlaneSlider3D::OnVisibilityStateChanged() {
  UpdateHandles();
  float zoom = ZoomOf(Gizmo().GetWorkCamera());
  UpdateEpsilons(zoom);
  UpdateTransforms(zoom);
}

void GizmoPlaneSlider3D::OnHoverableStateChanged() {
  for (int index : {_quadIndex, _raTriangleIndex, _circleIndex}) Handle().Set3DShapeHoverable(index, IsHoverable());
}

// ---------------------------------------------------------------- sizes

float GizmoPlaneSlider3D::GetZoomFactor(const Camera& camera) const {
  return LookAndFeel().UseZoomFactor() ? Handle().GetZoomFactor(camera) : 1.0f;
}

// Drops the zoom when the look does not use it, so callers may pass any factor: scale 2 with zoom
// 3 gives 6, or 2 with zoom switched off.
float GizmoPlaneSlider3D::SizeFactor(float zoomFactor) const {
  const GizmoPlaneSlider3DLookAndFeel& look = LookAndFeel();
  return look.Scale() * (look.UseZoomFactor() ? zoomFactor : 1.0f);
}

float GizmoPlaneSlider3D::GetRealQuadWidth(float zoomFactor) const {
  return LookAndFeel().QuadWidth() * SizeFactor(zoomFactor) * std::fabs(ScaleRight());
}

float GizmoPlaneSlider3D::GetRealQuadHeight(float zoomFactor) const {
  return LookAndFeel().QuadHeight() * SizeFactor(zoomFactor) * std::fabs(ScaleUp());
}

// Unlike the width and height getters, this keeps the sign of the scales: width 4, ScaleRight() -1
// and a size factor of 1 give x = -4 here and 4 from GetRealQuadWidth.
Vector2 GizmoPlaneSlider3D::GetRealQuadSize(float zoomFactor) const {
  const GizmoPlaneSlider3DLookAndFeel& look = LookAndFeel();
  return Vector2(look.QuadWidth() * ScaleRight(), look.QuadHeight() * ScaleUp()) * SizeFactor(zoomFactor);
}

float GizmoPlaneSlider3D::GetRealRATriXLength(float zoomFactor) const {
  return LookAndFeel().RATriangleXLength() * SizeFactor(zoomFactor) * std::fabs(ScaleRight());
}

float GizmoPlaneSlider3D::GetRealRATriYLength(float zoomFactor) const {
  return LookAndFeel().RATriangleYLength() * SizeFactor(zoomFactor) * std::fabs(ScaleUp());
}

// Signed like GetRealQuadSize; the triangle's controller reads the direction of each leg from
// these signs.
Vector2 GizmoPlaneSlider3D::GetRealRATriSize(float zoomFactor) const {
  const GizmoPlaneSlider3DLookAndFeel& look = LookAndFeel();
  return Vector2(look.RATriangleXLength() * ScaleRight(), look.RATriangleYLength() * ScaleUp()) *
         SizeFactor(zoomFactor);
}

float GizmoPlaneSlider3D::GetRealCircleRadius(float zoomFactor) const {
  float f0 = ScaleRight(), f1 = ScaleUp();
  // A circle has one radius for two scales, so the scale of larger magnitude wins: 2 and 3 give 3.
  // On a tie the right scale is kept.
  float f = std::fabs(f0) < std::fabs(f1) ? f1 : f0;
  return LookAndFeel().CircleRadius() * SizeFactor(zoomFactor) * f;
}

// ---------------------------------------------------------------- placement

void GizmoPlaneSlider3D::AlignToQuadrant(const GizmoTransform& transform, PlaneId planeId, PlaneQuadrantId quadrant,
                                         bool alignXToFirstAxis) {
  // The plane's normal becomes the look direction. Making the quadrant's second axis the up
  // direction leaves the slider's right along the line of the first axis; with alignXToFirstAxis
  // false the two roles swap.
  Vector3 normal = transform.GetPlane3D(planeId, quadrant).normal;
  AxisDescriptor upAxis = alignXToFirstAxis ? PlaneIdHelper::GetSecondAxisDescriptor(planeId, quadrant)
                                            : PlaneIdHelper::GetFirstAxisDescriptor(planeId, quadrant);
  SetRotation(Quat::LookRotation(normal, Gizmo().Transform().GetAxis3D(upAxis)));
}

void GizmoPlaneSlider3D::MakeSliderPlane(const GizmoTransform& sliderPlaneTransform, PlaneId planeId,
                                         const GizmoLineSlider3D& firstAxisSlider,
                                         const GizmoLineSlider3D& secondAxisSlider, const Camera& camera) {
  PlaneQuadrantId quadrant = sliderPlaneTransform.Get3DQuadrantFacingCamera(planeId, camera);
  // Turn the slider before placing it: the corner position used below depends on the rotation.
  AlignToQuadrant(sliderPlaneTransform, planeId, quadrant, true);
  Vector3 firstAxis = sliderPlaneTransform.GetAxis3D(PlaneIdHelper::GetFirstAxisDescriptor(planeId, quadrant));
  Vector3 secondAxis = sliderPlaneTransform.GetAxis3D(PlaneIdHelper::GetSecondAxisDescriptor(planeId, quadrant));
  // The thickness of the other axis's bar along each axis.
  float d1 = secondAxisSlider.GetRealSizeAlongDirection(camera, firstAxis);
  float d2 = firstAxisSlider.GetRealSizeAlongDirection(camera, secondAxis);
  // Half of each bar's thickness moves the corner from the bars' centre lines to their edges: d1 =
  // 0.2 and d2 = 0.4 shift it by 0.1 along the first axis and 0.2 along the second. Other plane
  // types are only turned, not moved.
  if (LookAndFeel().PlaneType() == GizmoPlane3DType::Quad)
    SetQuadCornerPosition(QuadCorner::BottomLeft, sliderPlaneTransform.Position3D() + firstAxis * (d1 * 0.5f) +
                                                      secondAxis * (d2 * 0.5f));
}

void GizmoPlaneSlider3D::SetQuadCornerPosition(QuadCorner corner, const Vector3& position) {
  // Shifts the whole slider by the distance the corner still lacks: a corner at x = 3 with a
  // target of x = 5 adds 2 to the slider's x.
  SetPosition(Position() + (position - _quad.GetCornerPosition(corner)));
}

// ---------------------------------------------------------------- layout

void GizmoPlaneSlider3D::OnGizmoPreUpdateBegin() {
  UpdateHandles();
  const GizmoPlaneSlider3DSettings& settings = Settings();
  // Passed on at every update, so changed sensitivity settings reach the sessions without a
  // notification.
  SetSessionSensitivities(settings.OffsetSensitivity(), settings.RotationSensitivity(), settings.ScaleSensitivity());
  // The regular update measures zoom with the focus camera, whereas the event-driven refreshes use
  // the work camera.
  float zoom = ZoomOf(Gizmo().FocusCamera());
  UpdateTransforms(zoom);
  UpdateEpsilons(zoom);
}

void GizmoPlaneSlider3D::Refresh() {
  float zoom = ZoomOf(Gizmo().GetWorkCamera());
  UpdateHandles();
  UpdateEpsilons(zoom);
  UpdateTransforms(zoom);
}

void GizmoPlaneSlider3D::OnTransformChanged(const GizmoTransform::ChangeData& change) {
  // A parent change counts whatever its dimension; other changes count only if they are 3D.
  // Tolerances are left alone, since they depend on settings and zoom and not on the transform.
  if (change.ChangeReason == GizmoTransform::ChangeReason::ParentChange ||
      change.TRSDimension == GizmoDimension::Dim3D)
    UpdateTransforms(ZoomOf(Gizmo().GetWorkCamera()));
}

void GizmoPlaneSlider3D::ApplyZoomFactor(const Camera& camera) {
  // With zoom switched off the sizes do not depend on the camera, so there is nothing to redo.
  // Hover tolerances are not touched here.
  if (LookAndFeel().UseZoomFactor()) UpdateTransforms(GetZoomFactor(camera));
}

// ---------------------------------------------------------------- drag and hover

void GizmoPlaneSlider3D::OnGizmoAttemptHandleDragBegin(int handleId) {
  // The event arrives for any handle of the gizmo, so other ids are ignored.
  if (handleId != HandleId()) return;
  const GizmoPlaneSlider3DSettings& settings = Settings();
  switch (_dragChannel) {
    case GizmoDragChannel::Offset: {
      GizmoDblAxisOffsetDrag3D::WorkData data;
      // Position, axes and snap steps are read at the moment of the attempt, so the session starts
      // from the slider's current placement.
      data.DragOrigin = Position();
      data.Axis0 = Right();
      data.Axis1 = Up();
      data.SnapStep0 = settings.OffsetSnapStepRight();
      data.SnapStep1 = settings.OffsetSnapStepUp();
      _dblAxisOffsetDrag.SetWorkData(data);
      break;
    }
    case GizmoDragChannel::Rotation: {
      GizmoSglAxisRotationDrag3D::WorkData data;
      data.RotationPlanePos = Position();
      data.Axis = Look();
      data.SnapMode = settings.RotationSnapMode();
      data.SnapStep = settings.RotationSnapStep();
      _rotationDrag.SetWorkData(data);
      // The hover point is projected so that the arc starts in the plane it turns in. The radius
      // set here is for the focus camera; Render replaces it for the camera it draws.
      _rotationArc.SetArcData(Look(), Position(), PlaneEx::ProjectPoint(Plane(), Gizmo().HoverPoint()),
                              GetRealCircleRadius(ZoomOf(Gizmo().FocusCamera())));
      break;
    }
    case GizmoDragChannel::Scale: {
      GizmoDblAxisScaleDrag3D::WorkData data;
      // The right and up directions each scale the axis chosen by their index. One proportional
      // step serves both, unlike the offset drag, which has a step for each direction.
      data.AxisIndex0 = _scaleDragAxisIndexRight;
      data.AxisIndex1 = _scaleDragAxisIndexUp;
      data.DragOrigin = Position();
      data.Axis0 = Right();
      data.Axis1 = Up();
      data.SnapStep = settings.ProportionalScaleSnapStep();
      _scaleDrag.SetWorkData(data);
      break;
    }
    default: break;
  }
}

void GizmoPlaneSlider3D::OnCanHoverHandle(int handleId, tv::Gizmo* gizmo, const GizmoHandleHoverData& hoverData,
                                          YesNoAnswer& answer) const {
  // Only a circle with culling enabled can be refused. Any other plane type, a foreign handle id
  // or a missing focus camera ends in the Yes below.
  if (handleId == HandleId() && gizmo == &Gizmo() && LookAndFeel().PlaneType() == GizmoPlane3DType::Circle &&
      Settings().IsCircleHoverCullEnabled()) {
    Camera* camera = Gizmo().FocusCamera();
    // Points from the centre through the hovered spot: a spot 2 units along x from the centre
    // gives (1, 0, 0).
    Vector3 outward = Vector3Ex::Normalize(hoverData.HoverPoint() - Position());
    // Only the half of the ring that bulges towards the viewer counts.
    if (camera && !CameraEx::IsPointFacingCamera(*camera, hoverData.HoverPoint(), outward)) {
      answer.No();
      // Leave at once, so that the Yes below is not given after the No.
      return;
    }
  }
  answer.Yes();
}

// ---------------------------------------------------------------- render

void GizmoPlaneSlider3D::Render(const Camera& camera) {
  IGizmoPlaneSlider3DController* c = Controller();
  if (!c) return;
  const GizmoPlaneSlider3DLookAndFeel& look = LookAndFeel();
  GizmoPlane3DType type = look.PlaneType();
  // The arc shows only during a rotation drag of a circle. It is drawn before the area and does
  // not depend on IsVisible().
  if (_rotationDrag.IsActive() && type == GizmoPlane3DType::Circle && look.IsRotationArcVisible()) {
    _rotationArc.SetRotationAngle(_rotationDrag.TotalRotation());
    _rotationArc.SetRadius(GetRealCircleRadius(GetZoomFactor(camera)));
    _rotationArc.Render(look.RotationArcLookAndFeel());
  }
  if (IsVisible()) {
    GizmoSolidMaterial& solid = GizmoSolidMaterial::Get();
    // Start from the defaults, so values left by an earlier use of the material do not carry over
    // into this draw.
    solid.ResetValuesToSensibleDefaults();
    // The shape is flat and can be seen from both sides, so neither face may be culled.
    solid.SetCullModeOff();
    bool lit = look.ShadeMode() == GizmoShadeMode::Lit;
    solid.SetLit(lit);
    // The light shines the way the camera looks, so the shading follows the viewer.
    if (lit) solid.SetLightDirection(camera.GetTransform()->Forward());
    solid.SetColor(IsHovered() ? look.HoveredColor() : look.Color());
    // The pass is set after all material values and right before the shape is drawn; keep this
    // order when adding values.
    solid.SetPass(0);
    int index = type == GizmoPlane3DType::Quad ? _quadIndex
                : type == GizmoPlane3DType::RATriangle ? _raTriangleIndex
                                                       : _circleIndex;
    Handle().Render3DSolid(index);
  }
  // This stands outside the visibility test, so the border is asked to draw even when the area is
  // hidden; UpdateHandles has set the border's own visibility.
  switch (type) {
    case GizmoPlane3DType::Quad: _quadBorder->Render(camera); break;
    case GizmoPlane3DType::RATriangle: _raTriangleBorder->Render(camera); break;
    case GizmoPlane3DType::Circle: _circleBorder->Render(camera); break;
  }
}

}  // namespace tv
