/*
 * Joins move, rotation and uniform scale handles on one gizmo and decides which of them show at a
 * given moment. OnAttached creates the parts, sets their hover order and connects them to the
 * effective records. OnGizmoUpdateBegin then polls the hotkeys, switches modes and refreshes
 * visibility and placement from the look. Vertex snapping and 2D mode exclude each other, and
 * neither can be switched during a drag. A drag hides the handle groups it does not belong to, and
 * later updates bring them back. A present _scMidCap, the last part created, is the sign that the
 * gizmo is attached.
 */
#include "gizmo/sliders/gizmos/universal_gizmo.h"

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/runtime/core/gx_gizmos_engine.h"
#include "gizmo/sliders/gizmos/axis_slider_layout.h"
#include "platform/render/camera.h"

namespace tv {

using namespace AxisSliderLayout;

namespace {

constexpr std::array<int, 3> kRingIds{GizmoHandleId::XRotationSlider, GizmoHandleId::YRotationSlider,
                                      GizmoHandleId::ZRotationSlider};
// Each ring's normal along the gizmo axis it turns about.
const std::array<Vector3, 3> kRingEulers{Vector3(0.0f, 90.0f, 0.0f), Vector3(90.0f, 0.0f, 0.0f), Vector3(0.0f)};
constexpr int kCamLookRingPoints = 100;

// Without a camera, or with zooming switched off, the factor is 1, so sizes stay as the look gives
// them.
float ZoomFor(bool use, const Camera* camera, const Vector3& position) {
  return use && camera ? CameraEx::EstimateZoomFactor(*camera, position) : 1.0f;
}

}  // namespace

UniversalGizmo::UniversalGizmo()
    : _settings3D(std::make_shared<UniversalGizmoSettings3D>()),
      _lookAndFeel3D(std::make_shared<UniversalGizmoLookAndFeel3D>()),
      _settings2D(std::make_shared<UniversalGizmoSettings2D>()),
      _lookAndFeel2D(std::make_shared<UniversalGizmoLookAndFeel2D>()),
      _hotkeys(std::make_shared<UniversalGizmoHotkeys>()) {}

UniversalGizmo::~UniversalGizmo() { UnsubscribeTransform(); }

bool UniversalGizmo::IsMoveHandle(int id) {
  return IsAxisSliderOrCap(id) || IsPlaneSlider(id) || ScreenMoveHandles::IsHandle(id);
}

// The three rings are matched by range, so their ids must stay consecutive from X to Z; the sphere
// and the camera-facing circle are tested by themselves.
bool UniversalGizmo::IsRotationHandle(int id) {
  return (id >= GizmoHandleId::XRotationSlider && id <= GizmoHandleId::ZRotationSlider) ||
         id == GizmoHandleId::CamXYRotation || id == GizmoHandleId::CamZRotation;
}

bool UniversalGizmo::IsDraggingMoveHandle() const {
  return Gizmo() && Gizmo()->IsDragged() && IsMoveHandle(Gizmo()->DragHandleId());
}
bool UniversalGizmo::IsDraggingRotationHandle() const {
  return Gizmo() && Gizmo()->IsDragged() && IsRotationHandle(Gizmo()->DragHandleId());
}
bool UniversalGizmo::IsDraggingScaleHandle() const {
  return Gizmo() && Gizmo()->IsDragged() && IsScaleHandle(Gizmo()->DragHandleId());
}

GizmoLineSlider3D* UniversalGizmo::MvAxisSlider(int axisIndex, AxisSign sign) const {
  return _mvSliders[AxisSliderSlot(axisIndex, sign)].get();
}
GizmoPlaneSlider3D* UniversalGizmo::MvDblSlider(PlaneId plane) const { return _mvDblSliderParts[PlaneSlot(plane)].get(); }
// An index outside 0 to 2 throws std::out_of_range; a negative one becomes a huge size_t in the
// cast and fails the same check. Before attachment the result is null.
GizmoPlaneSlider3D* UniversalGizmo::RtAxisSlider(int axisIndex) const {
  return _rtSliders.at(static_cast<size_t>(axisIndex)).get();
}

// ---------------------------------------------------------------- attachment

void UniversalGizmo::OnAttached() {
  tv::Gizmo& gizmo = *Gizmo();
  for (size_t i = 0; i < kPlanes.size(); ++i) {
    _mvDblSliderParts[i] = std::make_unique<GizmoPlaneSlider3D>(gizmo, kPlaneIds[i]);
    _mvDblSliders.Add(*_mvDblSliderParts[i]);
  }
  for (const AxisSliderIds& ids : kAxisSliders) {
    auto slider = std::make_unique<GizmoLineSlider3D>(gizmo, ids.handle, ids.cap);
    slider->SetDragChannel(GizmoDragChannel::Offset);
    slider->MapDirection(ids.axis, ids.sign);
    _mvSliders[ids.Slot()] = std::move(slider);
  }
  // A separate pass over the slots, so the collection follows slot order whatever the order of
  // kAxisSliders.
  for (auto& slider : _mvSliders) _mvAxesSliders.Add(*slider);

  _mvVertSnapCap = std::make_unique<GizmoCap2D>(gizmo, GizmoHandleId::VertSnap);
  _mvVertSnapCap->SetVisible(false);
  // The cap is given the address of a member session, so this gizmo must outlive the cap. The
  // session moves the gizmo's own transform, which is registered as its target next.
  _mvVertSnapCap->SetDragSession(&_mvVertexSnapDrag);
  _mvVertexSnapDrag.AddTargetTransform(&gizmo.Transform());
  _mv2DModeHandles.Create(gizmo);

  _rtMidCap = std::make_unique<GizmoCap3D>(gizmo, GizmoHandleId::CamXYRotation);
  _rtMidCap->SetDragSession(&_rtCamXYRotationDrag);
  _rtCamXYRotationDrag.AddTargetTransform(&gizmo.Transform());
  for (size_t i = 0; i < kRingIds.size(); ++i) {
    auto ring = std::make_unique<GizmoPlaneSlider3D>(gizmo, kRingIds[i]);
    ring->SetDragChannel(GizmoDragChannel::Rotation);
    ring->SetLocalRotation(Quat::Euler(kRingEulers[i]));
    // The ring's filled area stays hidden from here on; the later visibility calls in this code
    // switch its border alone.
    ring->SetVisible(false);
    _rtAxesSliders.Add(*ring);
    _rtSliders[i] = std::move(ring);
  }
  _rtCamLookSlider = std::make_unique<GizmoPlaneSlider2D>(gizmo, GizmoHandleId::CamZRotation);
  _rtCamLookSlider->SetDragChannel(GizmoDragChannel::Rotation);
  _rtCamLookSlider->SetVisible(false);

  _scMidCap = std::make_unique<GizmoCap3D>(gizmo, GizmoHandleId::MidScaleCap);
  _scMidCap->SetDragSession(&_scUnformScaleDrag);

  // Scale cap over the squares over the axis sliders over the rings over
  // the sphere.
  _rtAxesSliders.Make3DHoverPriorityHigherThan(_rtMidCap->HoverPriority3D());
  // The order is built from the bottom up, because each step refers to a priority that the step
  // before has just raised. The first ring, slider or square stands for its group.
  _mvAxesSliders.Make3DHoverPriorityHigherThan(_rtSliders[0]->HoverPriority3D());
  _mvDblSliders.Make3DHoverPriorityHigherThan(_mvSliders[0]->HoverPriority3D());
  _scMidCap->HoverPriority3D().MakeHigherThan(_mvDblSliderParts[0]->HoverPriority3D());

  // These two come last, since they return early for the handles until _scMidCap exists.
  SetupSharedLookAndFeel();
  SetupSharedSettings();
}

void UniversalGizmo::OnDetached() {
  // The subscription ends before the parts go, because its handler places the camera-facing circle
  // with them. The collections are then emptied ahead of the handles they refer to.
  UnsubscribeTransform();
  _mvAxesSliders = GizmoLineSlider3DCollection();
  _mvDblSliders = GizmoPlaneSlider3DCollection();
  _rtAxesSliders = GizmoPlaneSlider3DCollection();
  for (auto& s : _mvSliders) s.reset();
  for (auto& s : _mvDblSliderParts) s.reset();
  for (auto& s : _rtSliders) s.reset();
  _mvVertSnapCap.reset();
  _mv2DModeHandles.Destroy();
  _rtMidCap.reset();
  _rtCamLookSlider.reset();
  _scMidCap.reset();
}

void UniversalGizmo::SetSharedSettings3D(std::shared_ptr<UniversalGizmoSettings3D> settings) {
  _sharedSettings3D = std::move(settings);
  SetupSharedSettings();
}

void UniversalGizmo::SetSharedLookAndFeel3D(std::shared_ptr<UniversalGizmoLookAndFeel3D> look) {
  _sharedLookAndFeel3D = std::move(look);
  SetupSharedLookAndFeel();
}

void UniversalGizmo::SetSharedSettings2D(std::shared_ptr<UniversalGizmoSettings2D> settings) {
  _sharedSettings2D = std::move(settings);
  SetupSharedSettings();
}

void UniversalGizmo::SetSharedLookAndFeel2D(std::shared_ptr<UniversalGizmoLookAndFeel2D> look) {
  _sharedLookAndFeel2D = std::move(look);
  SetupSharedLookAndFeel();
}

void UniversalGizmo::SetupSharedLookAndFeel() {
  UniversalGizmoLookAndFeel3D& look = LookAndFeel3D();
  // The guide is a plain member and exists before attachment, so it is connected ahead of the test
  // that guards the handles.
  look.ConnectScGizmoScaleGuideLookAndFeel(_scScaleGuide);
  if (!_scMidCap) return;
  for (const AxisSliderIds& ids : kAxisSliders) look.ConnectMvSliderLookAndFeel(*_mvSliders[ids.Slot()], ids.axis, ids.sign);
  for (size_t i = 0; i < kPlanes.size(); ++i) look.ConnectMvDblSliderLookAndFeel(*_mvDblSliderParts[i], kPlanes[i]);
  look.ConnectMvVertSnapCapLookAndFeel(*_mvVertSnapCap);
  for (int axis = 0; axis < 3; ++axis) look.ConnectRtSliderLookAndFeel(*_rtSliders[static_cast<size_t>(axis)], axis);
  look.ConnectRtCamLookSliderLookAndFeel(*_rtCamLookSlider);
  look.ConnectRtMidCapLookAndFeel(*_rtMidCap);
  look.ConnectScMidCapLookAndFeel(*_scMidCap);
  _mv2DModeHandles.Connect(LookAndFeel2D().MovePart());
}

void UniversalGizmo::SetupSharedSettings() {
  if (!_scMidCap) return;
  UniversalGizmoSettings3D& settings = Settings3D();
  for (const AxisSliderIds& ids : kAxisSliders) settings.ConnectMvSliderSettings(*_mvSliders[ids.Slot()], ids.axis, ids.sign);
  for (size_t i = 0; i < kPlanes.size(); ++i) settings.ConnectMvDblSliderSettings(*_mvDblSliderParts[i], kPlanes[i]);
  _mvVertexSnapDrag.SetSettings(&settings.VertexSnapSettings());
  for (int axis = 0; axis < 3; ++axis) settings.ConnectRtSliderSettings(*_rtSliders[static_cast<size_t>(axis)], axis);
  settings.ConnectRtCamLookSliderSettings(*_rtCamLookSlider);
  _mv2DModeHandles.Connect(Settings2D().MovePart());
}

// ---------------------------------------------------------------- commands

void UniversalGizmo::SetSnapEnabled(bool enabled) {
  // Can be called before attachment: the collections are then empty, the drag sessions are members
  // and the 2D handles test for their square. The camera-facing circle is the one part here that
  // needs its own null test. Handles created later do not receive a value set this early.
  _mvAxesSliders.SetSnapEnabled(enabled);
  _mvDblSliders.SetSnapEnabled(enabled);
  _mv2DModeHandles.SetSnapEnabled(enabled);
  _rtAxesSliders.SetSnapEnabled(enabled);
  _rtCamXYRotationDrag.SetIsSnapEnabled(enabled);
  if (_rtCamLookSlider) _rtCamLookSlider->SetSnapEnabled(enabled);
  _scUnformScaleDrag.SetIsSnapEnabled(enabled);
}

void UniversalGizmo::SetMvVertexSnapEnabled(bool enabled) {
  // The request is dropped without notice when nothing would change, in 2D mode, while disabled or
  // detached, and during a drag. Callers should read the flag afterwards and not assume that the
  // switch took place.
  if (enabled == _isMvVertexSnapEnabled || _is2DModeEnabled || !IsEnabled() || !_scMidCap || Gizmo()->IsDragged())
    return;
  if (enabled) {
    _mvVertSnapCap->SetVisible(true);
    // The axis sliders are left on show in this mode. On leaving it only the scale cap is shown
    // again at once; the squares and rotation handles return when OnGizmoUpdateBegin next applies
    // the look's flags.
    _mvDblSliders.SetVisible(false, true);
    SetRotationHandlesVisible(false);
    SetScaleHandlesVisible(false);
  } else {
    _mvVertSnapCap->SetVisible(false);
    SetScaleHandlesVisible(true);
  }
  _isMvVertexSnapEnabled = enabled;
}

void UniversalGizmo::Set2DModeEnabled(bool enabled) {
  if (enabled == _is2DModeEnabled || _isMvVertexSnapEnabled || !IsEnabled() || !_scMidCap || Gizmo()->IsDragged())
    return;
  if (enabled) {
    // The gizmo's present 3D position becomes the origin for the screen handles' offset drags.
    _mv2DModeHandles.Show(Gizmo()->Transform().Position3D());
    SetMoveHandlesVisible(false);
    SetRotationHandlesVisible(false);
    SetScaleHandlesVisible(false);
    // The screen position is refreshed first because the arrows are placed from it when the square
    // is not shown.
    Update2DGizmoPosition();
    Update2DModeHandlePositions();
  } else {
    Hide2DModeHandles();
    SetScaleHandlesVisible(true);
  }
  _is2DModeEnabled = enabled;
}

void UniversalGizmo::Update2DModeHandlePositions() {
  _mv2DModeHandles.PlaceSliders(LookAndFeel2D().MovePart(), Gizmo()->Transform().Position2D());
}

UniversalGizmo::MvVertexSnapState UniversalGizmo::GetMvVertexSnapState() const {
  if (!_isMvVertexSnapEnabled) return MvVertexSnapState::Inactive;
  // With the mode on, an idle drag session means that a pivot is still being chosen; once the
  // session is active, the chosen pivot is being moved.
  return _mvVertexSnapDrag.IsActive() ? MvVertexSnapState::Snapping : MvVertexSnapState::SelectingPivot;
}

void UniversalGizmo::SetMvVertexSnapTargetObjects(const std::vector<SceneObject*>& objects) {
  _mvVertexSnapDrag.SetTargetObjects(objects);
}

void UniversalGizmo::SetScaleGuideTargetObjects(const std::vector<SceneObject*>& objects) {
  _scScaleGuideTargetObjects.assign(objects.begin(), objects.end());
}

void UniversalGizmo::SetMvAxesLinesHoverable(bool hoverable) {
  // The flag goes straight to the existing sliders and is not stored, so a call before attachment
  // has no effect on the ones made later.
  for (GizmoLineSlider3D* slider : _mvAxesSliders.Sliders()) slider->SetHoverable(hoverable);
}

void UniversalGizmo::SetRtMidCapHoverable(bool hoverable) {
  if (_rtMidCap) _rtMidCap->SetHoverable(hoverable);
}

float UniversalGizmo::GetMvZoomFactor(const Vector3& position) const {
  return ZoomFor(LookAndFeel3D().MvUseZoomFactor(), Gizmo() ? Gizmo()->GetWorkCamera() : nullptr, position);
}
float UniversalGizmo::GetMvZoomFactor(const Vector3& position, const Camera& camera) const {
  return ZoomFor(LookAndFeel3D().MvUseZoomFactor(), &camera, position);
}
float UniversalGizmo::GetRtZoomFactor(const Vector3& position) const {
  return ZoomFor(LookAndFeel3D().RtUseZoomFactor(), Gizmo() ? Gizmo()->GetWorkCamera() : nullptr, position);
}
float UniversalGizmo::GetRtZoomFactor(const Vector3& position, const Camera& camera) const {
  return ZoomFor(LookAndFeel3D().RtUseZoomFactor(), &camera, position);
}
float UniversalGizmo::GetScZoomFactor(const Vector3& position) const {
  return ZoomFor(LookAndFeel3D().ScUseZoomFactor(), Gizmo() ? Gizmo()->GetWorkCamera() : nullptr, position);
}
float UniversalGizmo::GetScZoomFactor(const Vector3& position, const Camera& camera) const {
  return ZoomFor(LookAndFeel3D().ScUseZoomFactor(), &camera, position);
}

// ---------------------------------------------------------------- visibility and layout

void UniversalGizmo::SetMoveHandlesVisible(bool visible) {
  _mvDblSliders.SetVisible(visible, true);
  for (GizmoLineSlider3D* slider : _mvAxesSliders.Sliders()) {
    slider->SetVisible(visible);
    slider->Set3DCapVisible(visible);
  }
}

void UniversalGizmo::SetRotationHandlesVisible(bool visible) {
  // Uses the parts without null tests, so callers must have made sure that the gizmo is attached.
  _rtAxesSliders.SetBorderVisible(visible);
  _rtMidCap->SetVisible(visible);
  _rtCamLookSlider->SetBorderVisible(visible);
}

void UniversalGizmo::SetScaleHandlesVisible(bool visible) { _scMidCap->SetVisible(visible); }

void UniversalGizmo::PlaceMvDblSlidersInSliderPlanes(const Camera& camera) {
  AxisSliderLayout::PlaceDblSlidersInSliderPlanes(_mvDblSliderParts, _mvSliders, Gizmo()->Transform(), camera);
}

void UniversalGizmo::Update2DGizmoPosition() { Place2DPosition(Gizmo()->Transform(), Gizmo()->GetWorkCamera()); }

void UniversalGizmo::UpdateRtCamLookSlider(const Camera& camera) {
  const float zoom = _rtMidCap->GetZoomFactor(camera);
  // The offset is scaled by the same zoom as the sphere, which keeps the gap in proportion. With a
  // zoom of 2 and an offset of 0.5, the circle's radius is 1 unit larger than the sphere's real
  // radius.
  const float radius =
      _rtMidCap->GetRealSphereRadius(zoom) + zoom * LookAndFeel3D().RtCamLookSliderRadiusOffset();
  _rtCamLookSlider->MakePolySphereBorder(Gizmo()->Transform().Position3D(), radius, kCamLookRingPoints, camera);
}

void UniversalGizmo::OnEnabled() {
  // Being enabled again while still subscribed must not add a second handler, since only the
  // latest token is kept and the first one could no longer be removed.
  if (_subscribed || !Gizmo()) return;
  // The handler captures this, which is why both OnDetached and the destructor end the
  // subscription.
  _transformChangedToken = Gizmo()->Transform().Changed.Subscribe(
      [this](GizmoTransform*, GizmoTransform::ChangeData change) {
        if (!_scMidCap) return;
        Update2DGizmoPosition();
        // The circle is built around the 3D position, so a change of the 2D position alone does
        // not rebuild it; a change of parent does, whichever dimension it reports.
        if (change.ChangeReason == GizmoTransform::ChangeReason::ParentChange ||
            change.TRSDimension == GizmoDimension::Dim3D)
          if (Camera* camera = Gizmo()->GetWorkCamera()) UpdateRtCamLookSlider(*camera);
      });
  _subscribed = true;
}

void UniversalGizmo::UnsubscribeTransform() {
  if (!_subscribed) return;
  if (Gizmo()) Gizmo()->Transform().Changed.Unsubscribe(_transformChangedToken);
  _subscribed = false;
}

void UniversalGizmo::OnGizmoUpdateBegin() {
  if (!_scMidCap) return;
  tv::Gizmo& gizmo = *Gizmo();
  UniversalGizmoHotkeys& hotkeys = Hotkeys();
  const UniversalGizmoLookAndFeel3D& look = LookAndFeel3D();
  const UniversalGizmoSettings3D& settings = Settings3D();
  if (_useSnapEnableHotkey) SetSnapEnabled(hotkeys.EnableSnapping().IsActive(true));
  // 2D mode is polled ahead of vertex snapping, so if both keys go down in the same update 2D mode
  // wins, and the snapping block below is skipped.
  if (_use2DModeEnableHotkey) Set2DModeEnabled(hotkeys.Enable2DMode().IsActive(true));
  Update2DGizmoPosition();

  // Each handle group is refreshed only when nothing is dragged or when the drag is its own.
  // Otherwise the look's flags would bring back, in mid-drag, the groups that OnGizmoDragBegin has
  // hidden.
  const bool dragged = gizmo.IsDragged();
  if (!_is2DModeEnabled) {
    // Remembers where the gizmo stood before snapping. It has to run before the hotkey is polled,
    // because once the mode is on the gizmo is moved onto the candidate pivots.
    if (!_isMvVertexSnapEnabled) _mvPostVSnapPosRestore = gizmo.Transform().Position3D();
    if (_useVertSnapEnableHotkey) {
      const bool wasSnapping = _isMvVertexSnapEnabled;
      SetMvVertexSnapEnabled(hotkeys.EnableVertexSnapping().IsActive(true));
      // Leaving the mode takes the gizmo off the vertex and back to its remembered place, which by
      // then includes the movement of any drags made meanwhile.
      if (wasSnapping && !_isMvVertexSnapEnabled) gizmo.Transform().SetPosition3D(_mvPostVSnapPosRestore);
    }
    if (!dragged || IsDraggingMoveHandle()) {
      // Runs in vertex snapping as well as in the normal mode, since both show the axis sliders.
      for (const AxisSliderIds& ids : kAxisSliders) {
        GizmoLineSlider3D& slider = *_mvSliders[ids.Slot()];
        const bool visible = look.IsMvSliderVisible(ids.axis, ids.sign);
        if (slider.IsVisible() != visible) slider.SetVisible(visible);
        slider.Set3DCapVisible(look.IsMvSliderCapVisible(ids.axis, ids.sign));
      }
    }
  }

  if (_isMvVertexSnapEnabled) {
    // Until a snap drag begins, the gizmo sits on whichever pivot the session selects. If none is
    // selected, it stays where it is.
    if (GetMvVertexSnapState() == MvVertexSnapState::SelectingPivot && _mvVertexSnapDrag.SelectSnapPivotPoint(gizmo))
      gizmo.Transform().SetPosition3D(_mvVertexSnapDrag.SnapPivot());
  } else if (_is2DModeEnabled) {
    if (!dragged || IsDraggingMoveHandle())
      _mv2DModeHandles.ApplyLook(LookAndFeel2D().MovePart(), gizmo.Transform().Position2D());
  } else {
    // May be null. The flags are still applied then, but the squares and the circle keep their
    // last placement.
    Camera* focus = gizmo.FocusCamera();
    if (!dragged || IsDraggingMoveHandle()) {
      for (size_t i = 0; i < kPlanes.size(); ++i) {
        GizmoPlaneSlider3D& plane = *_mvDblSliderParts[i];
        const bool visible = look.IsMvDblSliderVisible(kPlanes[i]);
        if (plane.IsVisible() != visible) plane.SetVisible(visible);
        plane.SetBorderVisible(visible);
      }
      if (focus) PlaceMvDblSlidersInSliderPlanes(*focus);
    }
    if (!dragged || IsDraggingRotationHandle()) {
      _rtMidCap->SetVisible(look.IsRtMidCapVisible());
      // Copied on each refresh, because the session holds its own sensitivity and a shared
      // settings record may have been changed or replaced since.
      _rtCamXYRotationDrag.SetSensitivity(settings.RtDragSensitivity());
      for (int axis = 0; axis < 3; ++axis) _rtSliders[static_cast<size_t>(axis)]->SetBorderVisible(look.IsRtAxisVisible(axis));
      _rtCamLookSlider->SetBorderVisible(look.IsRtCamLookSliderVisible());
      if (_rtCamLookSlider->IsBorderVisible() && focus) UpdateRtCamLookSlider(*focus);
    }
    if (!dragged || IsDraggingScaleHandle()) _scMidCap->SetVisible(look.IsScMidCapVisible());
  }
  // Stands outside the mode branches, so the scale session follows the settings in every mode.
  _scUnformScaleDrag.SetSensitivity(settings.ScDragSensitivity());
}

// ---------------------------------------------------------------- drags

void UniversalGizmo::OnGizmoAttemptHandleDragBegin(int handleId) {
  Camera* camera = Gizmo()->FocusCamera();
  if (!camera) return;
  const UniversalGizmoSettings3D& settings = Settings3D();
  // The sphere and the scale cap use sessions owned by this class, which need their work data
  // before the drag starts. Other handles get nothing here. Without a focus camera no data is
  // written, since the axes come from it.
  if (handleId == GizmoHandleId::CamXYRotation) {
    GizmoDblAxisRotationDrag3D::WorkData work;
    // Sideways movement is paired with the camera's up axis and vertical movement with its right
    // axis. A pointer move of (-10, 4) has 10 along ScreenAxis0 and 4 along ScreenAxis1. The snap
    // steps must keep the same pairing: step 0 belongs to the up axis, step 1 to the right axis.
    work.ScreenAxis0 = Vector2(-1.0f, 0.0f);
    work.ScreenAxis1 = Vector2(0.0f, 1.0f);
    work.Axis0 = camera->GetTransform()->Up();
    work.Axis1 = camera->GetTransform()->Right();
    work.SnapMode = settings.RtSnapMode();
    work.SnapStep0 = settings.RtCamUpSnapStep();
    work.SnapStep1 = settings.RtCamRightSnapStep();
    _rtCamXYRotationDrag.SetWorkData(work);
  } else if (handleId == GizmoHandleId::MidScaleCap) {
    GizmoUniformScaleDrag3D::WorkData work;
    work.CameraRight = camera->GetTransform()->Right();
    work.CameraUp = camera->GetTransform()->Up();
    work.DragOrigin = _scMidCap->Position();
    work.SnapStep = settings.ScUniformSnapStep();
    _scUnformScaleDrag.SetWorkData(work);
  }
}

void UniversalGizmo::OnGizmoDragBegin(int handleId) {
  // Hides the two groups that the dragged handle does not belong to. They stay hidden because
  // OnGizmoUpdateBegin skips them for as long as the drag lasts.
  if (IsMoveHandle(handleId)) {
    SetRotationHandlesVisible(false);
    SetScaleHandlesVisible(false);
  } else if (IsRotationHandle(handleId)) {
    SetMoveHandlesVisible(false);
    SetScaleHandlesVisible(false);
  } else if (IsScaleHandle(handleId)) {
    SetMoveHandlesVisible(false);
    SetRotationHandlesVisible(false);
  }
}

void UniversalGizmo::OnGizmoDragUpdate(int) {
  // Adds the drag's movement to the remembered position without the jump onto the pivot. From 0 on
  // X, with a pivot at 1 and a drag of 3, the gizmo ends at 4, and leaving the mode puts it at 3.
  if (_isMvVertexSnapEnabled) _mvPostVSnapPosRestore += Gizmo()->RelativeDragOffset();
}

void UniversalGizmo::OnGizmoDragEnd(int handleId) {
  // A scale drag never hid its own cap, and 2D mode keeps it hidden. In the normal mode the move
  // and rotation handles need no call here, as the next update without a drag sets them from the
  // look.
  if (!IsScaleHandle(handleId) && !_is2DModeEnabled) SetScaleHandlesVisible(true);
}

// ---------------------------------------------------------------- render

void UniversalGizmo::OnGizmoRender(Camera& camera) {
  if (!_scMidCap) return;
  tv::Gizmo& gizmo = *Gizmo();
  GxGizmosEngine* engine = gizmo.Engine();
  // The handles hold one size and placement at a time. With several render cameras these are
  // worked out again for the one about to draw, or it would show the layout left by another; with
  // a single camera the existing layout is used.
  if (engine && engine->NumRenderCameras() > 1) {
    _mvAxesSliders.ApplyZoomFactor(camera);
    if (!_isMvVertexSnapEnabled && !_is2DModeEnabled) {
      // The zoom is applied before the squares are placed between the sliders, so that placement
      // works with this camera's sizes.
      _mvDblSliders.ApplyZoomFactor(camera);
      PlaceMvDblSlidersInSliderPlanes(camera);
    }
    Update2DGizmoPosition();
    if (_is2DModeEnabled) Update2DModeHandlePositions();
    _rtMidCap->ApplyZoomFactor(camera);
    _rtAxesSliders.ApplyZoomFactor(camera);
    if (_rtCamLookSlider->IsBorderVisible()) UpdateRtCamLookSlider(camera);
    _scMidCap->ApplyZoomFactor(camera);
  }
  for (auto& ring : _rtSliders) ring->Render(camera);
  _rtMidCap->Render(camera);
  // The axis sliders are the one group drawn in an order that depends on the camera; the other
  // parts keep a fixed sequence.
  for (GizmoLineSlider3D* slider : _mvAxesSliders.GetRenderSortedSliders(camera)) slider->Render(camera);
  _rtCamLookSlider->Render(camera);
  for (auto& plane : _mvDblSliderParts) plane->Render(camera);
  _scMidCap->Render(camera);
  _mvVertSnapCap->Render(camera);
  _mv2DModeHandles.Render(camera);
  // Drawn last, and just while the scale cap is being dragged, so target objects can be set at any
  // time without the guide appearing.
  if (LookAndFeel3D().IsScScaleGuideVisible() && IsDraggingScaleHandle())
    _scScaleGuide.Render(_scScaleGuideTargetObjects, camera);
}

}  // namespace tv
