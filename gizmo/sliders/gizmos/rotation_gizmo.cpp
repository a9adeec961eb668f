/*
 * Turns the gizmo's transform through five handles: three axis rings, a middle sphere and a screen
 * ring. They are built on attach, refreshed at the start of each update and drawn once per render
 * camera. A non-null _midCap marks the attached state, so the methods that run in either state
 * test it before touching the parts. The screen ring's shape is derived from the sphere's size, so
 * it has to be rebuilt whenever the sphere moves or is seen by another camera.
 */
#include "gizmo/sliders/gizmos/rotation_gizmo.h"

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/runtime/core/gx_gizmos_engine.h"
#include "platform/render/camera.h"

namespace tv {

// The own records exist from construction on, so the record getters can dereference them whenever
// no shared record is set, attached or not.
RotationGizmo::RotationGizmo()
    : _hotkeys(std::make_shared<RotationGizmoHotkeys>()),
      _settings3D(std::make_shared<RotationGizmoSettings3D>()),
      _lookAndFeel3D(std::make_shared<RotationGizmoLookAndFeel3D>()) {}

// The change handler captures this, so the subscription must not outlive the object.
RotationGizmo::~RotationGizmo() { UnsubscribeTransform(); }

bool RotationGizmo::OwnsHandle(int handleId) {
  switch (handleId) {
    case GizmoHandleId::XRotationSlider:
    case GizmoHandleId::YRotationSlider:
    case GizmoHandleId::ZRotationSlider:
    case GizmoHandleId::CamXYRotation:
    case GizmoHandleId::CamZRotation: return true;
    default: return false;
  }
}

// The ring joins _axesSliders by reference before its ownership passes to the caller. Moving the
// unique_ptr leaves the ring at the same address, so that reference stays good as long as the
// caller keeps the ring.
std::unique_ptr<GizmoPlaneSlider3D> RotationGizmo::MakeRing(int handleId, const Vector3& localEuler) {
  auto ring = std::make_unique<GizmoPlaneSlider3D>(*Gizmo(), handleId);
  ring->SetDragChannel(GizmoDragChannel::Rotation);
  ring->SetLocalRotation(Quat::Euler(localEuler));
  // Hides the disc; the border has a flag of its own, which OnGizmoUpdateBegin sets from the look.
  ring->SetVisible(false);
  _axesSliders.Add(*ring);
  return ring;
}

void RotationGizmo::OnAttached() {
  tv::Gizmo& gizmo = *Gizmo();
  _midCap = std::make_unique<GizmoCap3D>(gizmo, GizmoHandleId::CamXYRotation);
  _midCap->SetDragSession(&_camXYRotationDrag);
  _camXYRotationDrag.AddTargetTransform(&gizmo.Transform());

  // Each ring's normal (its look axis) along the gizmo axis it turns about.
  _xSlider = MakeRing(GizmoHandleId::XRotationSlider, Vector3(0.0f, 90.0f, 0.0f));
  // An unrotated ring has its normal on local Z, so the Z ring needs no turn; 90 degrees about Y
  // brings the normal onto the X line, and 90 about X onto the Y line.
  _ySlider = MakeRing(GizmoHandleId::YRotationSlider, Vector3(90.0f, 0.0f, 0.0f));
  _zSlider = MakeRing(GizmoHandleId::ZRotationSlider, Vector3(0.0f));
  _axesSliders.Make3DHoverPriorityHigherThan(_midCap->HoverPriority3D());

  // Only the ring's outline is drawn and hit.
  _camLookSlider = std::make_unique<GizmoPlaneSlider2D>(gizmo, GizmoHandleId::CamZRotation);
  _camLookSlider->SetDragChannel(GizmoDragChannel::Rotation);
  _camLookSlider->SetVisible(false);

  // Must come last: both calls dereference the parts and test only _midCap, which is set before
  // the others.
  SetupSharedLookAndFeel();
  SetupSharedSettings();
}

// Teardown order matters: first the handler that rebuilds the screen ring, then the collection
// that refers to the rings, then the rings themselves.
void RotationGizmo::OnDetached() {
  UnsubscribeTransform();
  _camLookSlider.reset();
  _axesSliders = GizmoPlaneSlider3DCollection();
  _xSlider.reset();
  _ySlider.reset();
  _zSlider.reset();
  _midCap.reset();
}

// Null goes back to the gizmo's own record. Before attach the pointer is just stored, and
// OnAttached connects it.
void RotationGizmo::SetSharedSettings3D(std::shared_ptr<RotationGizmoSettings3D> settings) {
  _sharedSettings3D = std::move(settings);
  SetupSharedSettings();
}

// The sphere is given a plain pointer into the look record, and this assignment may release the
// last owner of the old one, so the reconnect has to follow directly.
void RotationGizmo::SetSharedLookAndFeel3D(std::shared_ptr<RotationGizmoLookAndFeel3D> look) {
  _sharedLookAndFeel3D = std::move(look);
  SetupSharedLookAndFeel();
}

void RotationGizmo::SetupSharedLookAndFeel() {
  if (!_midCap) return;
  RotationGizmoLookAndFeel3D& look = LookAndFeel3D();
  look.ConnectSliderLookAndFeel(*_xSlider, 0);
  look.ConnectSliderLookAndFeel(*_ySlider, 1);
  look.ConnectSliderLookAndFeel(*_zSlider, 2);
  look.ConnectMidCapLookAndFeel(*_midCap);
  look.ConnectCamLookSliderLookAndFeel(*_camLookSlider);
}

// The sphere gets no settings record here: its sensitivity is pushed in each update and its snap
// values when a drag is attempted.
void RotationGizmo::SetupSharedSettings() {
  if (!_midCap) return;
  RotationGizmoSettings3D& settings = Settings3D();
  settings.ConnectSliderSettings(*_xSlider, 0);
  settings.ConnectSliderSettings(*_ySlider, 1);
  settings.ConnectSliderSettings(*_zSlider, 2);
  settings.ConnectCamLookSliderSettings(*_camLookSlider);
}

// Can be called before attach. While _useSnapEnableHotkey is on, the next update overwrites the
// value given here.
void RotationGizmo::SetSnapEnabled(bool enabled) {
  _axesSliders.SetSnapEnabled(enabled);
  _camXYRotationDrag.SetIsSnapEnabled(enabled);
  if (_camLookSlider) _camLookSlider->SetSnapEnabled(enabled);
}

void RotationGizmo::SetMidCapHoverable(bool hoverable) {
  if (_midCap) _midCap->SetHoverable(hoverable);
}

// With no gizmo or no work camera the result is also 1, so callers can multiply by it unchecked.
float RotationGizmo::GetZoomFactor(const Vector3& position) const {
  Camera* camera = Gizmo() ? Gizmo()->GetWorkCamera() : nullptr;
  if (!LookAndFeel3D().UseZoomFactor() || !camera) return 1.0f;
  return CameraEx::EstimateZoomFactor(*camera, position);
}

float RotationGizmo::GetZoomFactor(const Vector3& position, const Camera& camera) const {
  return LookAndFeel3D().UseZoomFactor() ? CameraEx::EstimateZoomFactor(camera, position) : 1.0f;
}

// Reads the look and settings afresh each time, so a changed record value shows at the next update
// without any notification. OnGizmoEnabled runs it too, so the handles are current as soon as the
// gizmo is enabled.
void RotationGizmo::OnGizmoUpdateBegin() {
  if (!_midCap) return;
  if (_useSnapEnableHotkey) SetSnapEnabled(Hotkeys().EnableSnapping().IsActive(true));
  const RotationGizmoLookAndFeel3D& look = LookAndFeel3D();
  _midCap->SetVisible(look.IsMidCapVisible());
  _camXYRotationDrag.SetSensitivity(Settings3D().DragSensitivity());
  _xSlider->SetBorderVisible(look.IsAxisVisible(0));
  _ySlider->SetBorderVisible(look.IsAxisVisible(1));
  _zSlider->SetBorderVisible(look.IsAxisVisible(2));
  _camLookSlider->SetBorderVisible(look.IsCamLookSliderVisible());
  if (_camLookSlider->IsBorderVisible()) UpdateCamLookSlider(Gizmo()->FocusCamera());
}

void RotationGizmo::UpdateCamLookSlider(const Camera* camera) {
  // Testing the screen ring covers _midCap as well: the sphere is created before it and released
  // after it.
  if (!camera || !_camLookSlider) return;
  float zoom = _midCap->GetZoomFactor(*camera);
  // The offset is scaled by the zoom like the sphere, so the gap keeps its proportion: with a real
  // radius of 13 at zoom 2 and an offset of 0.65, the ring's radius is 13 + 2 * 0.65 = 14.3.
  float radius = _midCap->GetRealSphereRadius(zoom) + zoom * LookAndFeel3D().CamLookSliderRadiusOffset();
  _camLookSlider->MakePolySphereBorder(Gizmo()->Transform().Position3D(), radius, 100, *camera);
}

void RotationGizmo::OnEnabled() {
  // A second subscription would overwrite the token of the first, which could then no longer be
  // removed.
  if (_subscribed || !Gizmo()) return;
  _transformChangedToken = Gizmo()->Transform().Changed.Subscribe(
      [this](GizmoTransform*, GizmoTransform::ChangeData change) {
        if (change.ChangeReason == GizmoTransform::ChangeReason::ParentChange ||
            change.TRSDimension == GizmoDimension::Dim3D)
          UpdateCamLookSlider(Gizmo()->GetWorkCamera());
      });
  _subscribed = true;
}

// Does nothing when not subscribed, so disabling, detaching and destruction can each call it in
// turn.
void RotationGizmo::UnsubscribeTransform() {
  if (!_subscribed) return;
  if (Gizmo()) Gizmo()->Transform().Changed.Unsubscribe(_transformChangedToken);
  _subscribed = false;
}

void RotationGizmo::OnGizmoAttemptHandleDragBegin(int handleId) {
  if (handleId != GizmoHandleId::CamXYRotation) return;
  Camera* camera = Gizmo()->FocusCamera();
  if (!camera) return;
  const RotationGizmoSettings3D& settings = Settings3D();
  GizmoDblAxisRotationDrag3D::WorkData work;
  // Slot 0 pairs the horizontal screen direction with the camera's up axis, slot 1 the vertical
  // one with its right axis. The snap steps follow the same slots, so the up step goes into
  // SnapStep0.
  work.ScreenAxis0 = Vector2(-1.0f, 0.0f);
  work.ScreenAxis1 = Vector2(0.0f, 1.0f);
  work.Axis0 = camera->GetTransform()->Up();
  work.Axis1 = camera->GetTransform()->Right();
  work.SnapMode = settings.SnapMode();
  work.SnapStep0 = settings.CamUpSnapStep();
  work.SnapStep1 = settings.CamRightSnapStep();
  _camXYRotationDrag.SetWorkData(work);
}

void RotationGizmo::OnGizmoRender(Camera& camera) {
  if (!_midCap) return;
  GxGizmosEngine* engine = Gizmo()->Engine();
  // Zoom depends on the camera, so with several cameras the sizes left by the update or the
  // previous render do not fit this one and are recomputed before drawing.
  if (engine && engine->NumRenderCameras() > 1) {
    _midCap->ApplyZoomFactor(camera);
    _axesSliders.ApplyZoomFactor(camera);
    if (_camLookSlider->IsBorderVisible()) UpdateCamLookSlider(&camera);
  }
  _xSlider->Render(camera);
  _ySlider->Render(camera);
  _zSlider->Render(camera);
  _midCap->Render(camera);
  _camLookSlider->Render(camera);
}

}  // namespace tv
