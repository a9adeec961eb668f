/*
 * Lays out, drags and draws one bar and its cap. Real sizes are computed on request from the
 * current look, zoom and stretch, and the controller picked by the look's line type writes them
 * into its shape on the handle. Handlers subscribed in the constructor drive this: a gizmo update
 * renews visibility, tolerances and layout, a drag attempt loads the current channel's session
 * with work data, and hover events tint the partner part. A running scale drag feeds back through
 * the stretch factor, so the next layout shows the new length. Rendering draws the shapes as the
 * last layout left them.
 */
#include "gizmo/sliders/slider3d/gizmo_line_slider_3d.h"

#include <algorithm>
#include <cmath>

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/geometry/helpers/vector_ex.h"
#include "gizmo/runtime/core/gizmo_materials.h"
#include "platform/render/camera.h"

namespace tv {

// ---------------------------------------------------------------- controllers

void GizmoLineSlider3DController::UpdateHandles() {
  GizmoHandle& handle = *_data.SliderHandle;
  // Runs over all three shapes rather than just its own, so after a change of line type the shape
  // shown before is hidden in the same pass.
  for (int index : {_data.SegmentIndex, _data.BoxIndex, _data.CylinderIndex})
    handle.Set3DShapeVisible(index, index == ShapeIndex() && _data.Slider->IsVisible());
}

void GizmoThinLineSlider3DController::UpdateTransforms(float zoomFactor) {
  SegmentShape3D& segment = *_data.Segment;
  segment.SetStartPoint(_data.Slider->StartPosition());
  // Takes the unturned direction with the signed length. With direction +X, start 0 and a real
  // length of -2.5 the segment ends at x = -2.5; using the turned direction here as well would
  // flip it back to +2.5.
  segment.SetEndPtFromStart(_data.Slider->Direction(), _data.Slider->GetRealLength(zoomFactor));
}

void GizmoThinLineSlider3DController::UpdateEpsilons(float zoomFactor) {
  // The tolerance grows with the zoom factor like the bar itself, so the margin around the bar
  // keeps its proportion to the bar's size.
  _data.Segment->SetRaycastEps(_data.Slider->Settings().LineHoverEps() * zoomFactor);
}

float GizmoThinLineSlider3DController::GetRealSizeAlongDirection(const Vector3& direction, float zoomFactor) const {
  // Projects the whole bar vector on the direction. For a unit direction that is the extent: a bar
  // of 5 along X gives 5 for X and 0 for Y.
  return Vector3Ex::AbsDot(direction, _data.Slider->Direction() * _data.Slider->GetRealLength(zoomFactor));
}

namespace {

Vector3 RealBoxSize(const GizmoLineSlider3D& slider, float zoomFactor) {
  return {slider.GetRealLength(zoomFactor), slider.GetRealBoxHeight(zoomFactor), slider.GetRealBoxDepth(zoomFactor)};
}

}  // namespace

void GizmoBoxLineSlider3DController::UpdateTransforms(float zoomFactor) {
  BoxShape3D& box = *_data.Box;
  box.AlignWidth(_data.Slider->GetRealDirection());
  box.SetSize(RealBoxSize(*_data.Slider, zoomFactor));
  // Placed last, because where the Left face lies depends on the rotation and size set just
  // before.
  box.SetFaceCenter(BoxFace::Left, _data.Slider->StartPosition());
}

void GizmoBoxLineSlider3DController::UpdateEpsilons(float zoomFactor) {
  float eps = _data.Slider->Settings().BoxHoverEps() * zoomFactor;
  _data.Box->SetSizeEps({0.0f, eps, eps});
}

float GizmoBoxLineSlider3DController::GetRealSizeAlongDirection(const Vector3& direction, float zoomFactor) const {
  // Turns the box's size vector into world space and projects it. An unrotated box of size (5, 1,
  // 2) gives 5 along X and 1 along Y. Normalizing below lets callers pass a direction of any
  // non-zero length.
  Vector3 size = _data.Box->Rotation() * RealBoxSize(*_data.Slider, zoomFactor);
  return Vector3Ex::AbsDot(Vector3Ex::Normalize(direction), size);
}

void GizmoCylinderLineSlider3DController::UpdateTransforms(float zoomFactor) {
  CylinderShape3D& cylinder = *_data.Cylinder;
  cylinder.AlignCentralAxis(_data.Slider->GetRealDirection());
  cylinder.SetRadius(_data.Slider->GetRealCylinderRadius(zoomFactor));
  cylinder.SetHeight(_data.Slider->GetRealLength(zoomFactor));
  // Like the box's face, the base centre depends on the axis and height and so comes after them.
  cylinder.SetBaseCenter(_data.Slider->StartPosition());
}

void GizmoCylinderLineSlider3DController::UpdateEpsilons(float zoomFactor) {
  _data.Cylinder->SetRadiusEps(_data.Slider->Settings().CylinderHoverEps() * zoomFactor);
}

float GizmoCylinderLineSlider3DController::GetRealSizeAlongDirection(const Vector3& direction,
                                                                     float zoomFactor) const {
  float diameter = 2.0f * _data.Slider->GetRealCylinderRadius(zoomFactor);
  // The cylinder's central axis is its local Y, hence the length in the middle and the diameter on
  // both sides.
  Vector3 size = _data.Cylinder->Rotation() * Vector3(diameter, _data.Slider->GetRealLength(zoomFactor), diameter);
  return Vector3Ex::AbsDot(direction, size);
}

// ---------------------------------------------------------------- slider

GizmoLineSlider3D::GizmoLineSlider3D(tv::Gizmo& gizmo, int handleId, int capHandleId)
    : GizmoSlider(gizmo, handleId), _cap3D(gizmo, capHandleId) {
  GizmoHandle& handle = Handle();
  _segmentIndex = handle.Add3DShape(&_segment);
  _boxIndex = handle.Add3DShape(&_box);
  _cylinderIndex = handle.Add3DShape(&_cylinder);
  // The cap gets a pointer into the effective look, not a look of its own, so SetSharedLookAndFeel
  // has to repeat this step whenever that look is replaced.
  _cap3D.SetSharedLookAndFeel(&LookAndFeel().CapLookAndFeel());

  _directionAxisMap.Map(&_transform, 0, AxisSign::Positive);
  SetChannelSessions(_offsetDrag, _rotationDrag, _scaleDrag);
  // Looks its session up by channel, so the sessions have to be registered on the line before.
  SetDragChannel(GizmoDragChannel::Offset);

  // The controllers hold a reference to this one record, not a copy. It has to live as long as
  // they are used, and a later change to it reaches all three.
  _controllerData.Gizmo = &gizmo;
  _controllerData.Slider = this;
  _controllerData.SliderHandle = &handle;
  _controllerData.Segment = &_segment;
  _controllerData.Box = &_box;
  _controllerData.Cylinder = &_cylinder;
  _controllerData.SegmentIndex = _segmentIndex;
  _controllerData.BoxIndex = _boxIndex;
  _controllerData.CylinderIndex = _cylinderIndex;
  // The slot is the enum value itself, which is how Controller() finds it again; a new line type
  // needs its own slot here and a larger kNumGizmoLine3DTypes.
  _controllers[static_cast<int>(GizmoLine3DType::Thin)] =
      std::make_unique<GizmoThinLineSlider3DController>(_controllerData);
  _controllers[static_cast<int>(GizmoLine3DType::Box)] =
      std::make_unique<GizmoBoxLineSlider3DController>(_controllerData);
  _controllers[static_cast<int>(GizmoLine3DType::Cylinder)] =
      std::make_unique<GizmoCylinderLineSlider3DController>(_controllerData);

  _subscriptions.Add(_transform.Changed,
                     [this](GizmoTransform*, GizmoTransform::ChangeData change) { OnTransformChanged(change); });
  _subscriptions.Add(gizmo.PreUpdateBegin, [this](tv::Gizmo*) { OnGizmoPreUpdateBegin(); });
  _subscriptions.Add(gizmo.PreDragBeginAttempt, [this](tv::Gizmo*, int id) { OnGizmoAttemptHandleDragBegin(id); });
  _subscriptions.Add(gizmo.PreHoverEnter, [this](tv::Gizmo*, int id) { OnGizmoHoverEnter(id); });
  _subscriptions.Add(gizmo.PreHoverExit, [this](tv::Gizmo*, int id) { OnGizmoHoverExit(id); });
  _subscriptions.Add(gizmo.PostEnabled, [this](tv::Gizmo*) { Refresh(); });
  // Clears both hover tints, so a slider disabled while hovered does not come back with an
  // override colour still active.
  _subscriptions.Add(gizmo.PostDisabled, [this](tv::Gizmo*) {
    _overrideColor.SetIsActive(false);
    _cap3D.OverrideColor().SetIsActive(false);
  });

  AddTargetTransform(_transform);
  AddTargetTransform(gizmo.Transform());
  // The cap's transform joins all three sessions at once, so switching the channel later needs no
  // new registration.
  for (GizmoDragChannel channel : {GizmoDragChannel::Offset, GizmoDragChannel::Rotation, GizmoDragChannel::Scale})
    _cap3D.RegisterTransformAsDragTarget(*SessionOf(channel));
  AttachToGizmo(_transform);
}

// The handlers capture this and use members of this class, while the subscription list belongs to
// the base and outlives those members. Clearing it here keeps a late event from reaching destroyed
// members.
GizmoLineSlider3D::~GizmoLineSlider3D() { _subscriptions.Clear(); }

IGizmoLineSlider3DController* GizmoLineSlider3D::Controller() const {
  return ControllerAt(_controllers, LookAndFeel().LineType());
}

void GizmoLineSlider3D::UpdateHandles() {
  if (IGizmoLineSlider3DController* c = Controller()) {
    c->UpdateHandles();
    return;
  }
  for (int index : {_segmentIndex, _boxIndex, _cylinderIndex}) Handle().Set3DShapeVisible(index, false);
}

void GizmoLineSlider3D::UpdateTransforms(float zoomFactor) {
  if (IGizmoLineSlider3DController* c = Controller()) c->UpdateTransforms(zoomFactor);
}

void GizmoLineSlider3D::UpdateEpsilons(float zoomFactor) {
  if (IGizmoLineSlider3DController* c = Controller()) c->UpdateEpsilons(zoomFactor);
}

void GizmoLineSlider3D::PlaceCap(float zoomFactor) {
  // Direction and position turn around together. With direction +X, start 0 and a real length of
  // -2.5, the cap sits at x = -2.5 and points along -X.
  _cap3D.CapSlider3D(GetRealDirection(), GetRealEndPosition(zoomFactor));
}

// ---------------------------------------------------------------- direction and channel

void GizmoLineSlider3D::MapDirection(int axisIndex, AxisSign axisSign) {
  // A drag copies the direction into its session's work data when it begins, so changing the
  // direction midway would leave bar and session on different axes.
  if (!IsDragged()) _directionAxisMap.Map(&_transform, axisIndex, axisSign);
}

void GizmoLineSlider3D::SetDirection(const Vector3& direction) {
  if (!IsDragged()) _directionAxisMap.SetAxis(direction);
}

void GizmoLineSlider3D::MapDragRotationAxis(GizmoTransform& transform, int axisIndex, AxisSign axisSign) {
  if (!IsDragged()) _dragRotationAxisMap.Map(&transform, axisIndex, axisSign);
}

void GizmoLineSlider3D::UnmapDragRotationAxis() {
  if (!IsDragged()) _dragRotationAxisMap.Unmap();
}

void GizmoLineSlider3D::SetDragRotationAxis(const Vector3& axis) {
  if (IsDragged()) return;
  // Has to come first: on a mapped axis SetAxis would turn the mapped transform instead of storing
  // a free axis.
  _dragRotationAxisMap.Unmap();
  _dragRotationAxisMap.SetAxis(axis);
}

// The index is used as a subscript into the gizmo's drag scale in StretchFactor, so it must stay
// within the three components.
void GizmoLineSlider3D::SetScaleDragAxisIndex(int index) { _scaleDragAxisIndex = std::clamp(index, 0, 2); }

void GizmoLineSlider3D::SetDragChannel(GizmoDragChannel channel) {
  _dragChannel = channel;
  if (IGizmoDragSession* session = SessionOf(channel)) _selectedDragSession = session;
  // Bar and cap share one session, so it makes no difference which of them is grabbed.
  Handle().SetDragSession(_selectedDragSession);
  _cap3D.SetDragSession(_selectedDragSession);
}

bool GizmoLineSlider3D::IsDragged() const {
  const tv::Gizmo& gizmo = Gizmo();
  return gizmo.IsDragged() && (gizmo.DragHandleId() == HandleId() || gizmo.DragHandleId() == Cap3DHandleId());
}

void GizmoLineSlider3D::SetSharedLookAndFeel(std::shared_ptr<GizmoLineSlider3DLookAndFeel> look) {
  _sharedLookAndFeel = std::move(look);
  // Runs after the new pointer is stored, so LookAndFeel() already resolves to the new look, or to
  // the slider's own one when null was passed.
  _cap3D.SetSharedLookAndFeel(&LookAndFeel().CapLookAndFeel());
}

// ---------------------------------------------------------------- targets, scaler handles, snapping

void GizmoLineSlider3D::RegisterScalerHandle(int handleId, const std::vector<int>& scaleDragAxisIndices) {
  // A second registration does not merge or replace the axis list. To change the axes of a handle,
  // unregister it first.
  if (!IsScalerHandleRegistered(handleId)) _scalerHandles.emplace_back(handleId, scaleDragAxisIndices);
}

void GizmoLineSlider3D::UnregisterScalerHandle(int handleId) {
  std::erase_if(_scalerHandles, [handleId](const GizmoScalerHandle& h) { return h.HandleId() == handleId; });
}

bool GizmoLineSlider3D::IsScalerHandleRegistered(int handleId) const {
  return std::any_of(_scalerHandles.begin(), _scalerHandles.end(),
                     [handleId](const GizmoScalerHandle& h) { return h.HandleId() == handleId; });
}

bool GizmoLineSlider3D::IsScalerHandleRegistered(int handleId, int scaleDragAxisIndex) const {
  for (const GizmoScalerHandle& h : _scalerHandles)
    if (h.HandleId() == handleId) return h.ContainsScaleDragAxisIndex(scaleDragAxisIndex);
  return false;
}

// ---------------------------------------------------------------- sizes

float GizmoLineSlider3D::GetZoomFactor(const Camera& camera) const {
  return LookAndFeel().UseZoomFactor() ? Handle().GetZoomFactor(camera) : 1.0f;
}

float GizmoLineSlider3D::StretchFactor() const {
  // The slider's own scale drag takes precedence; the gizmo's drag scale is consulted only when
  // that session is idle.
  if (_scaleDrag.IsActive()) return _scaleDrag.TotalScale();
  const tv::Gizmo& gizmo = Gizmo();
  // The handle must be registered for this very axis. With a total drag scale of (1, 2, 1) and
  // axis index 1 the bar doubles; a handle registered for axis 0 alone leaves it at 1.
  if (gizmo.IsDragged() && IsScalerHandleRegistered(gizmo.DragHandleId(), _scaleDragAxisIndex))
    return gizmo.TotalDragScale()[_scaleDragAxisIndex];
  return 1.0f;
}

Vector3 GizmoLineSlider3D::GetRealDirection() const {
  // A stretch of exactly 0 counts as not turned, so the direction stays valid even when the length
  // is 0.
  return StretchFactor() < 0.0f ? -Direction() : Direction();
}

float GizmoLineSlider3D::GetRealLength(float zoomFactor) const {
  const GizmoLineSlider3DLookAndFeel& look = LookAndFeel();
  // The look's zoom switch is checked here too, so a caller may pass any zoom factor and it is
  // ignored when the look does not want it. Length 5, scale 2, zoom 0.5 and stretch -1 give -5.
  return look.Length() * look.Scale() * (look.UseZoomFactor() ? zoomFactor : 1.0f) * StretchFactor();
}

float GizmoLineSlider3D::GetRealBoxHeight(float zoomFactor) const {
  const GizmoLineSlider3DLookAndFeel& look = LookAndFeel();
  // The stretch factor is left out on purpose of the cross-section: scaling changes how long the
  // bar is, not how thick. The depth and the cylinder radius follow the same rule.
  return look.BoxHeight() * look.Scale() * (look.UseZoomFactor() ? zoomFactor : 1.0f);
}

float GizmoLineSlider3D::GetRealBoxDepth(float zoomFactor) const {
  const GizmoLineSlider3DLookAndFeel& look = LookAndFeel();
  return look.BoxDepth() * look.Scale() * (look.UseZoomFactor() ? zoomFactor : 1.0f);
}

float GizmoLineSlider3D::GetRealCylinderRadius(float zoomFactor) const {
  const GizmoLineSlider3DLookAndFeel& look = LookAndFeel();
  return look.CylinderRadius() * look.Scale() * (look.UseZoomFactor() ? zoomFactor : 1.0f);
}

float GizmoLineSlider3D::GetRealLengthWith3DCap(float zoomFactor) const {
  // The cap sits beyond the end in the real direction, so a turned-around
  // bar gets longer the other way.
  float cap = _cap3D.GetSliderAlignedRealLength(zoomFactor);
  // The cap's extent takes the sign of the stretch. A length of -5 with a cap of 1 gives -6, where
  // plain addition would give -4 and put the end inside the bar.
  return GetRealLength(zoomFactor) + (StretchFactor() < 0.0f ? -cap : cap);
}

float GizmoLineSlider3D::GetRealSizeAlongDirection(const Camera&, const Vector3& direction) const {
  IGizmoLineSlider3DController* c = Controller();
  return c ? c->GetRealSizeAlongDirection(direction, ZoomOf(Gizmo().GetWorkCamera())) : 0.0f;
}

// ---------------------------------------------------------------- layout

void GizmoLineSlider3D::OnGizmoPreUpdateBegin() {
  // Look and settings are polled at each update, so a changed line type, size or tolerance takes
  // effect here without any notification.
  UpdateHandles();
  float zoom = ZoomOf(Gizmo().FocusCamera());
  const GizmoLineSlider3DSettings& settings = Settings();
  SetSessionSensitivities(settings.OffsetSensitivity(), settings.RotationSensitivity(), settings.ScaleSensitivity());
  UpdateTransforms(zoom);
  UpdateEpsilons(zoom);
  // Bar and cap compete alike for the hover.
  _cap3D.GenericHoverPriority().SetValue(GenericHoverPriority().Value());
  _cap3D.HoverPriority2D().SetValue(HoverPriority2D().Value());
  _cap3D.HoverPriority3D().SetValue(HoverPriority3D().Value());
  PlaceCap(zoom);
}

// Serves the moments between updates. Sensitivities and the cap's hover priorities are not renewed
// here; they wait for the next gizmo update.
void GizmoLineSlider3D::Refresh() {
  UpdateHandles();
  float zoom = ZoomOf(Gizmo().GetWorkCamera());
  UpdateEpsilons(zoom);
  UpdateTransforms(zoom);
  PlaceCap(zoom);
}

void GizmoLineSlider3D::OnTransformChanged(const GizmoTransform::ChangeData& change) {
  // A change of parent passes whatever dimension it reports. Other changes matter only in 3D,
  // since the bar is laid out from the transform's 3D pose.
  if (change.ChangeReason != GizmoTransform::ChangeReason::ParentChange &&
      change.TRSDimension != GizmoDimension::Dim3D)
    return;
  float zoom = ZoomOf(Gizmo().GetWorkCamera());
  // Only the layout follows at once; the hover tolerances are renewed by the next gizmo update.
  UpdateTransforms(zoom);
  PlaceCap(zoom);
}

void GizmoLineSlider3D::ApplyZoomFactor(const Camera& camera) {
  // Without the zoom factor no size depends on the camera, so the existing layout already fits.
  if (!LookAndFeel().UseZoomFactor()) return;
  float zoom = GetZoomFactor(camera);
  UpdateTransforms(zoom);
  _cap3D.ApplyZoomFactor(camera);
  PlaceCap(zoom);
}

// ---------------------------------------------------------------- drag and hover

void GizmoLineSlider3D::OnGizmoAttemptHandleDragBegin(int handleId) {
  if (handleId != HandleId() && handleId != Cap3DHandleId()) return;
  // Work data is loaded at the attempt, before the session runs. Snap mode and steps are therefore
  // read once per drag, whereas sensitivities are passed on at each gizmo update.
  const GizmoLineSlider3DSettings& settings = Settings();
  switch (_dragChannel) {
    case GizmoDragChannel::Offset: {
      GizmoSglAxisOffsetDrag3D::WorkData data;
      data.DragOrigin = StartPosition();
      data.Axis = Direction();
      data.SnapStep = settings.OffsetSnapStep();
      _offsetDrag.SetWorkData(data);
      break;
    }
    case GizmoDragChannel::Rotation: {
      GizmoSglAxisRotationDrag3D::WorkData data;
      data.RotationPlanePos = StartPosition();
      data.Axis = DragRotationAxis();
      data.SnapMode = settings.RotationSnapMode();
      data.SnapStep = settings.RotationSnapStep();
      _rotationDrag.SetWorkData(data);
      // Fixes the arc's start at the bar's direction before any rotation. Render later changes
      // just the angle and radius, so the slice keeps showing where the drag began.
      _rotationArc.SetArcData(DragRotationAxis(), StartPosition(), StartPosition() + Direction(),
                              GetRealLength(ZoomOf(Gizmo().FocusCamera())));
      break;
    }
    case GizmoDragChannel::Scale: {
      GizmoSglAxisScaleDrag3D::WorkData data;
      data.AxisIndex = _scaleDragAxisIndex;
      data.DragOrigin = StartPosition();
      data.Axis = Direction();
      data.SnapStep = settings.ScaleSnapStep();
      data.EntityScale = 1.0f;
      _scaleDrag.SetWorkData(data);
      break;
    }
    default: break;
  }
}

void GizmoLineSlider3D::OnGizmoHoverEnter(int handleId) {
  // Bar and cap are separate handles, and each one notices only its own hover. The override colour
  // carries the highlight to the other part, so both light up together.
  if (handleId == HandleId()) {
    _cap3D.OverrideColor().SetIsActive(true);
    _cap3D.OverrideColor().SetColor(_cap3D.LookAndFeel().HoveredColor());
  } else if (handleId == Cap3DHandleId()) {
    _overrideColor.SetIsActive(true);
    _overrideColor.SetColor(LookAndFeel().HoveredColor());
  }
}

void GizmoLineSlider3D::OnGizmoHoverExit(int handleId) {
  // Each handle switches the other part's flag. Moving from bar to cap clears the cap's override
  // and sets the bar's, two separate flags, so the order of the exit and enter events does not
  // matter.
  if (handleId == HandleId()) _cap3D.OverrideColor().SetIsActive(false);
  else if (handleId == Cap3DHandleId()) _overrideColor.SetIsActive(false);
}

// ---------------------------------------------------------------- render

void GizmoLineSlider3D::Render(const Camera& camera) {
  bool capVisible = _cap3D.IsVisible();
  // The cap may be shown without its bar, so drawing stops only when both are hidden.
  if (!IsVisible() && !capVisible) return;
  const GizmoLineSlider3DLookAndFeel& look = LookAndFeel();
  tv::Color color = _overrideColor.IsActive() ? _overrideColor.Color()
                    : IsHovered()              ? look.HoveredColor()
                                               : look.Color();
  // This zoom serves the arc and the facing test. The bar's shape is not laid out again here, so
  // with several render cameras ApplyZoomFactor has to run for each camera before its Render.
  float zoom = GetZoomFactor(camera);
  if (look.IsRotationArcVisible() && _rotationDrag.IsActive()) {
    _rotationArc.SetRotationAngle(_rotationDrag.TotalRotation());
    // Follows the current real length, so the slice's rim stays at the end of the bar when the
    // zoom changes during the drag.
    _rotationArc.SetRadius(GetRealLength(zoom));
    _rotationArc.Render(look.RotationArcLookAndFeel());
  }
  bool endFacesCamera = CameraEx::IsPointFacingCamera(camera, GetRealEndPosition(zoom), GetRealDirection());
  // The part drawn later covers the earlier one where they overlap. This call and the one at the
  // end have opposite conditions, so the cap is drawn at most once.
  if (capVisible && !endFacesCamera) _cap3D.Render(camera);
  if (IsVisible()) {
    if (look.FillMode() == GizmoFillMode3D::Wire) {
      GizmoLineMaterial& line = GizmoLineMaterial::Get();
      // The material is shared with other drawing code, so values left by an earlier user are
      // reset before the colour is set.
      line.ResetValuesToSensibleDefaults();
      line.SetColor(color);
      line.SetPass(0);
      Handle().Render3DWire();
    } else {
      GizmoSolidMaterial& solid = GizmoSolidMaterial::Get();
      solid.ResetValuesToSensibleDefaults();
      // A thin segment has no surface to shade, so it is drawn unlit even when the look asks for
      // lighting.
      bool lit = look.ShadeMode() == GizmoShadeMode::Lit && look.LineType() != GizmoLine3DType::Thin;
      solid.SetLit(lit);
      // The light shines along the view direction, so the sides turned towards the camera are the
      // bright ones from whichever angle the bar is seen.
      if (lit) solid.SetLightDirection(camera.GetTransform()->Forward());
      solid.SetColor(color);
      solid.SetPass(0);
      Handle().Render3DSolid();
    }
  }
  if (capVisible && endFacesCamera) _cap3D.Render(camera);
}

}  // namespace tv
