/*
 * Moves a target camera in answer to input, focus requests and rotation or projection switches,
 * and caches which objects it sees. The state that ties this together is the focus offset: the
 * focus point is not stored but lies that far along the forward axis, so code that moves the
 * camera reads the point first and sets it again afterwards if it should stay. Smooth motions and
 * rotation switches share one routine slot, focusing has another, and starting a focus or a switch
 * stops a running motion. Awake wires the target camera before Start places the focus point.
 */
#include "gizmo/runtime/camera/gx_focus_camera.h"

#include <algorithm>
#include <cmath>

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/runtime/app/gx_input.h"
#include "gizmo/runtime/app/gyrex_app.h"
#include "gizmo/runtime/app/input_device.h"
#include "gizmo/runtime/camera/camera_view_volume.h"
#include "gizmo/runtime/objects/object_bounds.h"
#include "platform/app.h"
#include "platform/log.h"
#include "platform/render/camera.h"

namespace tv {

namespace {

// Mesh, terrain and sprite objects, with a small box for the others.
ObjectBounds::QueryConfig FocusQuery() {
  ObjectBounds::QueryConfig q;
  q.ObjectTypes = static_cast<uint32_t>(SceneObjectType::Mesh) | static_cast<uint32_t>(SceneObjectType::Terrain) |
                  static_cast<uint32_t>(SceneObjectType::Sprite);
  q.NoVolumeSize = Vector3(0.01f);
  return q;
}

// Angle in degrees between two rotations, 0 when nearly the same.
float SwitchAngle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence the absolute value. A dot of 0.5 gives 2 x 60 = 120
  // degrees; above 0.999999, which is within about 0.16 degrees, the angle counts as 0.
  const float d = std::fabs(Quat::Dot(a, b));
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

}  // namespace

void GxFocusCamera::Awake() {
  if (!_targetCamera) Log::Error("GxCamera: No target camera was specified.");
  SetTargetCamera(_targetCamera.Get());
  _worldTransformSnapshot.Snaphot(_targetTransform.Get());
  _prjSwitchTranstion.SetTargetMono(this);
  // The handlers hold a Ref rather than this, so they can test whether the component still exists
  // when the transition raises an event.
  Ref<GxFocusCamera> self = this;
  _prjSwitchTranstion.TransitionBegin.Subscribe([self](CameraPrjSwitchTransition::Type type) {
    if (self && !self->PrjSwitchTransitionBegin.Empty()) self->PrjSwitchTransitionBegin.Raise(type);
  });
  _prjSwitchTranstion.TransitionUpdate.Subscribe([self](CameraPrjSwitchTransition::Type type) {
    if (!self) return;
    if (!self->PrjSwitchTransitionUpdate.Empty()) self->PrjSwitchTransitionUpdate.Raise(type);
    // The last step: the camera stands in its new projection.
    if (self->_prjSwitchTranstion.Progress() >= 1.0f) self->OnProjectionSwitched();
  });
  _prjSwitchTranstion.TransitionEnd.Subscribe([self](CameraPrjSwitchTransition::Type type) {
    if (self && !self->PrjSwitchTransitionEnd.Empty()) self->PrjSwitchTransitionEnd.Raise(type);
  });
}

void GxFocusCamera::Start() {
  // Kept apart from the offset: pan, wheel and acceleration take their zoom factor from this
  // point, which changes on a completed focus and not on pan or orbit.
  _lastFocusPoint = Vector3(0.0f);
  // A camera at (0, 3, -4) gets an offset of 5, and the focus point is the origin only if the
  // camera looks at it.
  SetFocusPoint(Vector3(0.0f));
  AdjustOrthoSizeForFocusPt();
}

void GxFocusCamera::SetTargetCamera(Camera* camera) {
  if (!camera || IsBusy()) return;
  _targetCamera = camera;
  _targetTransform = camera->GetTransform();
  _fieldOfView = camera->FieldOfView();
  // GetFocusPoint already uses the new transform with the old offset, so the distance carries
  // over: an offset of 10 puts the point 10 ahead of the new camera.
  SetFocusPoint(GetFocusPoint());
  AdjustOrthoSizeForFocusPt();
  SetObjectVisibilityDirty();
}

bool GxFocusCamera::IsViewportHoveredByDevice() const {
  GxInputDevice* device = GxInputDevice::Get();
  Camera* camera = _targetCamera.Get();
  if (!device || !camera) return false;
  Vector3 v = camera->ScreenToViewportPoint(device->Device().GetPositionYAxisUp());
  return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

void GxFocusCamera::Update_SystemCall() {
  GxInputDevice* device = GxInputDevice::Get();
  if (device && device->DeviceType() == InputDeviceType::Mouse && CanCameraProcessInput())
    HandleMouseAndKeyboardInput();
  Transform* t = _targetTransform.Get();
  // Runs after the input so that this frame's move counts, and compares the transform itself, so
  // moves made by routines or outside code also mark the visible objects dirty.
  if (t && !_worldTransformSnapshot.SameAs(*t)) {
    SetObjectVisibilityDirty();
    _worldTransformSnapshot.Snaphot(t);
  }
}

bool GxFocusCamera::CanCameraProcessInput() const {
  if (!_settings.CanProcessInput() || IsBusy()) return false;
  // Handlers can only forbid: with none subscribed input is allowed, otherwise the collected
  // answer must hold only yes. They are not asked while input is switched off or the camera is
  // busy.
  if (CanProcessInput.Empty()) return true;
  YesNoAnswer answer;
  CanProcessInput.Raise(answer);
  return answer.HasOnlyYes();
}

bool GxFocusCamera::CanUseMouseScrollWheel() const {
  if (CanUseScrollWheel.Empty()) return true;
  YesNoAnswer answer;
  CanUseScrollWheel.Raise(answer);
  return answer.HasOnlyYes();
}

void GxFocusCamera::GetVisibleObjects(std::vector<SceneObject*>& objects) {
  objects.clear();
  Camera* camera = _targetCamera.Get();
  if (!camera) return;
  if (_isObjectVisibilityDirty) {
    CameraViewVolume volume(*camera);
    std::vector<SceneObject*> found;
    CameraEx::GetVisibleObjects(*camera, volume, found);
    _visibleObjects.assign(found.begin(), found.end());
    _isObjectVisibilityDirty = false;
  }
  for (const Ref<SceneObject>& o : _visibleObjects)
    if (o) objects.push_back(o.Get());
}

// ---------------------------------------------------------------- focus point and pose

Vector3 GxFocusCamera::GetFocusPoint() const {
  const Transform* t = _targetTransform.Get();
  return t ? t->Position() + t->Forward() * _focusPointOffset : Vector3(0.0f);
}

void GxFocusCamera::SetFocusPoint(const Vector3& point) {
  if (const Transform* t = _targetTransform.Get()) _focusPointOffset = glm::length(point - t->Position());
}

void GxFocusCamera::AdjustOrthoSizeForFocusPt() {
  Camera* camera = _targetCamera.Get();
  if (!camera) return;
  // Half the frustum height at the focus distance, so both projections show the same extent at the
  // focus point: a height of 8 gives a size of 4. The floor keeps the size above zero when the
  // offset is 0.
  const float h = CameraEx::GetFrustumHeightFromDistance(*camera, _focusPointOffset);
  camera->SetOrthographicSize(std::max(0.5f * h, 1e-4f));
}

Vector3 GxFocusCamera::WorldPosition() const {
  return _targetTransform ? _targetTransform->Position() : Vector3(0.0f);
}

void GxFocusCamera::SetWorldPosition(const Vector3& position) {
  Transform* t = _targetTransform.Get();
  if (!t) return;
  // The focus point is read before the move and set after it, since it would otherwise travel with
  // the camera.
  const Vector3 f = GetFocusPoint();
  t->SetPosition(position);
  SetFocusPoint(f);
}

Quaternion GxFocusCamera::WorldRotation() const {
  return _targetTransform ? _targetTransform->Rotation() : Quat::Identity();
}

void GxFocusCamera::SetWorldRotation(const Quaternion& rotation) {
  if (Transform* t = _targetTransform.Get()) t->SetRotation(rotation);
}

Vector3 GxFocusCamera::Right() const { return _targetTransform ? _targetTransform->Right() : Vector3(1, 0, 0); }
Vector3 GxFocusCamera::Up() const { return _targetTransform ? _targetTransform->Up() : Vector3(0, 1, 0); }
Vector3 GxFocusCamera::Look() const { return _targetTransform ? _targetTransform->Forward() : Vector3(0, 0, 1); }

void GxFocusCamera::SetFieldOfView(float fov) {
  Camera* camera = _targetCamera.Get();
  if (!camera) return;
  camera->SetFieldOfView(fov);
  _fieldOfView = camera->FieldOfView();
}

// ---------------------------------------------------------------- routines

void GxFocusCamera::StopCamTransform() {
  // A stopped routine never reaches its own last lines, so its slot and flag are cleared here;
  // CameraSwitched is not raised for a rotation switch cut short.
  if (_genricCamTransformCrtn) StopRoutine(_genricCamTransformCrtn);
  _genricCamTransformCrtn = 0;
  _isDoingRotationSwitch = false;
}

void GxFocusCamera::StopFocus() {
  if (_focusCrtn) StopRoutine(_focusCrtn);
  _focusCrtn = 0;
  _isDoingFocus = false;
}

void GxFocusCamera::StartCamTransform(Routine routine) {
  StopCamTransform();
  _genricCamTransformCrtn = StartRoutine(std::move(routine));
}

// ---------------------------------------------------------------- focus

void GxFocusCamera::Focus(const std::vector<SceneObject*>& objects) {
  AABB box = ObjectBounds::CalcObjectCollectionWorldAABB(objects, FocusQuery());
  if (box.IsValid()) Focus(box);
}

void GxFocusCamera::Focus(const AABB& box) {
  Camera* camera = _targetCamera.Get();
  if (!camera || IsBusy() || !box.IsValid()) return;
  StopCamTransform();
  CameraFocus::Data data = CameraFocus::CalculateFocusData(*camera, box, _focusSettings);
  switch (_focusSettings.FocusMode()) {
    case CameraFocusMode::Smooth: _focusCrtn = StartRoutine(DoFocus(data, false)); break;
    case CameraFocusMode::Constant: _focusCrtn = StartRoutine(DoFocus(data, true)); break;
    case CameraFocusMode::Instant: PerformInstantFocus(data); break;
  }
}

void GxFocusCamera::PerformInstantFocus(const CameraFocus::Data& data) {
  Transform* t = _targetTransform.Get();
  if (!t) return;
  t->SetPosition(data.CameraWorldPosition);
  SetFocusPoint(data.FocusPoint);
  _lastFocusPoint = data.FocusPoint;
  AdjustOrthoSizeForFocusPt();
}

Routine GxFocusCamera::DoFocus(CameraFocus::Data data, bool constant) {
  Camera* camera = _targetCamera.Get();
  Transform* t = _targetTransform.Get();
  const Vector3 destination = data.CameraWorldPosition;
  const float targetSize = 0.5f * CameraEx::GetFrustumHeightFromDistance(*camera, data.FocusPointOffset);
  const Vector3 direction = Vec3::Normalize(destination - t->Position());
  const float travel = glm::length(t->Position() - destination);
  const float initialSize = camera->OrthographicSize();
  float elapsed = 0.0f;
  _isDoingFocus = true;
  while (_targetCamera && _targetTransform) {
    if (constant) {
      // At the constant speed; the size follows the share travelled (no
      // travel: already there, no 0 / 0).
      t->SetPosition(t->Position() + direction * (_focusSettings.ConstantSpeed() * Time::DeltaTime()));
      // Share travelled: with 8 to go at the start and 6 left, p = 1 - 6 / 8 = 0.25, so a size
      // going from 4 to 8 stands at 5.
      const float p = travel > 0.0f ? Mathf::Clamp01(1.0f - glm::length(t->Position() - destination) / travel) : 1.0f;
      camera->SetOrthographicSize(initialSize + p * (targetSize - initialSize));
    } else {
      // Each frame moves p of the remaining gap, not of the whole path, and p itself grows: 0 on
      // the first pass, 0.5 after half the smooth time, 1 at its end, when the camera lands on the
      // destination.
      const float p = Mathf::Clamp01(elapsed / _focusSettings.SmoothTime());
      t->SetPosition(Vec3::Lerp(t->Position(), destination, p));
      camera->SetOrthographicSize(Mathf::Lerp(camera->OrthographicSize(), targetSize, p));
      elapsed += Time::DeltaTime();
    }
    // The dot product turns to 0 or below once the camera reaches or passes the destination. A
    // constant step of 1 with 0.4 left overshoots to -0.6, and the lines below put the camera
    // exactly on target.
    if (Vec3::Dot(direction, destination - t->Position()) <= 0.0f) {
      t->SetPosition(destination);
      camera->SetOrthographicSize(targetSize);
      SetFocusPoint(data.FocusPoint);
      _lastFocusPoint = data.FocusPoint;
      break;
    }
    co_await NextFrame{};
  }
  _isDoingFocus = false;
  _focusCrtn = 0;
}

// ---------------------------------------------------------------- switches

void GxFocusCamera::PerformRotationSwitch(const Quaternion& targetRotation) {
  Transform* t = _targetTransform.Get();
  if (!t || IsDoingProjectionSwitch()) return;
  StopCamTransform();
  StopFocus();
  switch (_rotationSwitchSettings.SwitchMode()) {
    case CameraRotationSwitchMode::Smooth: StartCamTransform(DoRotationSwitch(targetRotation, false)); break;
    case CameraRotationSwitchMode::Constant: StartCamTransform(DoRotationSwitch(targetRotation, true)); break;
    case CameraRotationSwitchMode::Instant:
      if (_rotationSwitchSettings.SwitchType() == CameraRotationSwitchType::AroundFocusPoint) {
        const Vector3 f = GetFocusPoint();
        t->SetRotation(targetRotation);
        t->SetPosition(f - t->Forward() * _focusPointOffset);
      } else {
        t->SetRotation(targetRotation);
      }
      CameraSwitched.Raise();
      break;
  }
}

Routine GxFocusCamera::DoRotationSwitch(Quaternion targetRotation, bool constant) {
  Transform* t = _targetTransform.Get();
  const bool aroundFocus = _rotationSwitchSettings.SwitchType() == CameraRotationSwitchType::AroundFocusPoint;
  // Fixed for the whole switch, so the camera circles one point instead of chasing the one ahead
  // of it.
  const Vector3 f = GetFocusPoint();
  const Quaternion source = t->Rotation();
  float elapsed = 0.0f;
  _isDoingRotationSwitch = true;
  while (_targetTransform) {
    // Constant: from the source over the duration (the first step keeps the
    // rotation); smooth: a share of what is left each frame.
    if (constant) {
      // A duration of 0.3 s with 0.15 s elapsed gives p = 0.5, half way from the source; a late
      // frame is clamped to 1 and lands on the target.
      const float p = Mathf::Clamp01(elapsed / _rotationSwitchSettings.ConstantSwitchDurationInSeconds());
      t->SetRotation(Quat::Slerp(source, targetRotation, p));
      elapsed += Time::DeltaTime();
    } else {
      const float p = Mathf::Clamp01(Time::DeltaTime() * _rotationSwitchSettings.SmoothValue());
      t->SetRotation(Quat::Slerp(t->Rotation(), targetRotation, p));
    }
    // A smooth turn may only approach the target; SwitchAngle's cut-off of about 0.16 degrees ends
    // it, and the rotation is then set exactly.
    const bool done = SwitchAngle(t->Rotation(), targetRotation) < 1e-4f;
    if (done) t->SetRotation(targetRotation);
    if (aroundFocus) t->SetPosition(f - t->Forward() * _focusPointOffset);
    if (done) break;
    co_await NextFrame{};
  }
  _isDoingRotationSwitch = false;
  _genricCamTransformCrtn = 0;
  CameraSwitched.Raise();
}

void GxFocusCamera::PerformProjectionSwitch() {
  Camera* camera = _targetCamera.Get();
  if (!camera) return;
  StopCamTransform();
  StopFocus();
  // The field of view to come back to is the camera's own when nothing
  // animates it (the stage's slider may have changed it since).
  if (!IsDoingProjectionSwitch()) _fieldOfView = camera->FieldOfView();
  if (_projectionSwitchSettings.SwitchMode() == CameraProjectionSwitchMode::Instant) {
    PerformInstantProjectionSwitch();
  } else {
    _prjSwitchTranstion.SetTargetCamera(camera);
    _prjSwitchTranstion.SetCamFieldOfView(_fieldOfView);
    _prjSwitchTranstion.SetCamFocusPoint(GetFocusPoint());
    _prjSwitchTranstion.SetDurationInSeconds(_projectionSwitchSettings.TransitionDurationInSeconds());
    _prjSwitchTranstion.Begin();
  }
  AdjustBackgroundToWindow();
}

void GxFocusCamera::PerformInstantProjectionSwitch() {
  Camera* camera = _targetCamera.Get();
  camera->SetOrthographic(!camera->Orthographic());
  ShowOrthographicCheck();
  CameraSwitched.Raise();
}

void GxFocusCamera::OnProjectionSwitched() {
  AdjustBackgroundToWindow();
  ShowOrthographicCheck();
  CameraSwitched.Raise();
}

void GxFocusCamera::ShowOrthographicCheck() const {
  GyrexApp* app = GyrexApp::Get();
  Camera* camera = _targetCamera.Get();
  if (app && camera && app->Hooks().ShowOrthographicCheck) app->Hooks().ShowOrthographicCheck(camera->Orthographic());
}

void GxFocusCamera::AdjustBackgroundToWindow() const {
  GyrexApp* app = GyrexApp::Get();
  if (app && app->Hooks().AdjustBackgroundToWindow) app->Hooks().AdjustBackgroundToWindow();
}

// ---------------------------------------------------------------- controller

void GxFocusCamera::HandleMouseAndKeyboardInput() {
  Camera* camera = _targetCamera.Get();
  Transform* t = _targetTransform.Get();
  if (!camera || !t) return;
  const float dt = Time::DeltaTime();
  const float s = (_moveSettings.MoveSpeed() + _currentAcceleration) * dt;

  auto& f = _moveDirFlags;
  // Opposite directions exclude each other: forward wins over back, left over right, up over down,
  // and the loser's hotkey is not even asked.
  f[4] = _hotkeys.MoveForward.IsActive(true);
  f[5] = !f[4] && _hotkeys.MoveBack.IsActive(true);
  f[0] = _hotkeys.StrafeLeft.IsActive(true);
  f[1] = !f[0] && _hotkeys.StrafeRight.IsActive(true);
  f[2] = _hotkeys.MoveUp.IsActive(true);
  f[3] = !f[2] && _hotkeys.MoveDown.IsActive(true);

  bool moved = false;
  if (f[4] || f[5]) {
    // Forward and back go through Zoom rather than a plain move, so the focus point stays and the
    // orthographic size follows.
    Zoom(f[4] ? s : -s);
    moved = true;
  }
  // Sideways and vertical moves leave the offset alone, so the focus point travels with the
  // camera.
  Vector3 m(0.0f);
  if (f[0]) m -= t->Right() * s;
  else if (f[1]) m += t->Right() * s;
  if (f[2]) m += t->Up() * s;
  else if (f[3]) m -= t->Up() * s;
  if (m != Vector3(0.0f)) {
    t->SetPosition(t->Position() + m);
    moved = true;
  }
  // Builds up with the time held and with the zoom factor: 0.02 s x rate 15 x factor 2 adds 0.6.
  // One frame without movement drops it to 0.
  if (moved)
    _currentAcceleration +=
        dt * _moveSettings.AccelerationRate() * std::fabs(CameraEx::EstimateZoomFactor(*camera, _lastFocusPoint));
  else
    _currentAcceleration = 0.0f;

  const float ax = GxInput::MouseAxisX(), ay = GxInput::MouseAxisY();
  if (ax != 0.0f || ay != 0.0f) {
    // Order decides when several bindings match: pan, then orbit, then look around. Orbit must
    // precede look around because both use the right button.
    if (_panSettings.IsPanningEnabled() && _hotkeys.Pan.IsActive(true)) {
      // While the mouse moves, each frame restarts the routine with a new amount; once it rests,
      // the last amount fades out.
      if (_panSettings.PanMode() == CameraPanMode::Smooth) StartCamTransform(DoSmoothMotion(CalculatePanAmount(ax, ay), &GxFocusCamera::Pan, _panSettings));
      else {
        Vector2 a = CalculatePanAmount(ax, ay);
        Pan(a.x, a.y);
      }
    } else if (_orbitSettings.IsOrbitEnabled() && _hotkeys.Orbit.IsActive(true)) {
      if (_orbitSettings.OrbitMode() == CameraOrbitMode::Smooth)
        StartCamTransform(DoSmoothMotion(CalculateOrbitRotation(ax, ay), &GxFocusCamera::Orbit, _orbitSettings));
      else {
        Vector2 r = CalculateOrbitRotation(ax, ay);
        Orbit(r.x, r.y);
      }
    } else if (_lookAroundSettings.IsLookAroundEnabled() && _hotkeys.LookAround.IsActive(true)) {
      if (_lookAroundSettings.LookAroundMode() == CameraLookAroundMode::Smooth)
        StartCamTransform(
            DoSmoothMotion(CalculateLookAroundRotation(ax, ay), &GxFocusCamera::LookAround, _lookAroundSettings));
      else {
        Vector2 r = CalculateLookAroundRotation(ax, ay);
        LookAround(r.x, r.y);
      }
    }
  }

  if (CanUseMouseScrollWheel()) {
    const float w = GxInput::MouseScroll();
    if (w != 0.0f && _zoomSettings.IsZoomEnabled()) {
      if (_zoomSettings.ZoomMode() == CameraZoomMode::Standard) Zoom(CalculateScrollZoomAmount(w));
      else if (_zoomSettings.ZoomMode() == CameraZoomMode::Smooth) StartCamTransform(DoSmoothZoom(w));
    }
  }
}

void GxFocusCamera::Zoom(float amount) {
  Camera* camera = _targetCamera.Get();
  Transform* t = _targetTransform.Get();
  if (!camera || !t) return;
  const Vector3 f = GetFocusPoint();
  // With offset 2 and amount 5, a perspective camera ends 3 beyond the point, and as only the
  // distance is stored, its focus point then lies 3 ahead. An orthographic camera is held 0.001
  // short of the point instead.
  t->SetPosition(t->Position() + t->Forward() * amount);
  // An orthographic camera never reaches its focus point.
  if (camera->Orthographic() && Vec3::Dot(f - t->Position(), t->Forward()) < 0.01f)
    t->SetPosition(f - t->Forward() * 0.001f);
  SetFocusPoint(f);
  AdjustOrthoSizeForFocusPt();
}

void GxFocusCamera::Pan(float x, float y) {
  if (Transform* t = _targetTransform.Get()) t->SetPosition(t->Position() + t->Right() * x + t->Up() * y);
}

void GxFocusCamera::Orbit(float dx, float dy) {
  Transform* t = _targetTransform.Get();
  if (!t) return;
  const Vector3 f = GetFocusPoint();
  // The first turn is about the world's vertical axis; the second uses the camera's right axis as
  // it stands after the first, so the order of the two calls matters.
  t->RotateAround(f, Vector3(0, 1, 0), dy);
  t->RotateAround(f, t->Right(), dx);
  // With the camera on its focus point there is nothing to look at: the
  // rotation stays as turned.
  if (glm::length(f - t->Position()) > 1e-5f) t->LookAt(f, t->Up());
}

void GxFocusCamera::LookAround(float dx, float dy) {
  Transform* t = _targetTransform.Get();
  if (!t) return;
  t->SetRotation(Quat::AngleAxis(dy, Vector3(0, 1, 0)) * t->Rotation());
  t->SetRotation(Quat::AngleAxis(dx, t->Right()) * t->Rotation());
}

Vector2 GxFocusCamera::CalculatePanAmount(float axisX, float axisY) const {
  const Camera* camera = _targetCamera.Get();
  if (!camera) return Vector2(0.0f);
  const float k = _panSettings.Sensitivity();
  const float z = std::fabs(CameraEx::EstimateZoomFactorSpherical(*camera, _lastFocusPoint));
  // Pan moves against the mouse unless inverted, so the scene follows the cursor: sensitivity 1,
  // axis 0.5 and zoom factor 2 give -1.
  return {(_panSettings.InvertX() ? k * axisX : -k * axisX) * z, (_panSettings.InvertY() ? k * axisY : -k * axisY) * z};
}

Vector2 GxFocusCamera::CalculateOrbitRotation(float axisX, float axisY) const {
  const float k = _orbitSettings.OrbitSensitivity();
  // The result is swapped: x turns about the right axis and comes from the vertical mouse axis, y
  // turns about the world's vertical and comes from the horizontal one. Axes (0.2, 0.1) at
  // sensitivity 5 give (-0.5, 1).
  return {_orbitSettings.InvertY() ? k * axisY : -k * axisY, _orbitSettings.InvertX() ? -k * axisX : k * axisX};
}

Vector2 GxFocusCamera::CalculateLookAroundRotation(float axisX, float axisY) const {
  const float k = _lookAroundSettings.Sensitivity();
  return {_lookAroundSettings.InvertY() ? k * axisY : -k * axisY,
          _lookAroundSettings.InvertX() ? -k * axisX : k * axisX};
}

float GxFocusCamera::CalculateScrollZoomAmount(float wheel) const {
  const Camera* camera = _targetCamera.Get();
  if (!camera) return 0.0f;
  const float k = _zoomSettings.GetZoomSensitivity(*camera);
  // Steps scale with the zoom factor for the last focus point: sensitivity 10, wheel 0.1 and
  // factor 3 give 3.
  return (_zoomSettings.InvertZoomAxis() ? -k * wheel : k * wheel) *
         CameraEx::EstimateZoomFactorSpherical(*camera, _lastFocusPoint);
}

namespace {
// amount += (0 - amount) x clamp(smooth x dt, 0, 1).
template <typename T>
void Decay(T& amount, float smoothValue) {
  // With smooth value 4 and a frame of 0.05 s, 1 becomes 0.8, then 0.64. The clamp makes a long
  // frame stop at 0: 4 x 0.5 = 2 would otherwise flip the sign.
  amount += (T(0.0f) - amount) * Mathf::Clamp01(smoothValue * Time::DeltaTime());
}
}  // namespace

Routine GxFocusCamera::DoSmoothMotion(Vector2 amount, void (GxFocusCamera::*apply)(float, float),
                                      const CameraMotionSettings& settings) {
  while (_targetTransform) {
    (this->*apply)(amount.x, amount.y);
    // Runs after the amount is applied, so the first step has its full size. The settings are a
    // reference to one of this object's own records, so a smooth value changed meanwhile counts
    // from the next step.
    Decay(amount, settings.SmoothValue());
    if (Mathf::Approximately(glm::length2(amount), 0.0f)) break;
    co_await NextFrame{};
  }
  _genricCamTransformCrtn = 0;
}

Routine GxFocusCamera::DoSmoothZoom(float wheel) {
  // Taken once, so the zoom factor of the start holds for the whole glide, while the smooth value
  // below follows the current projection.
  float amount = CalculateScrollZoomAmount(wheel);
  while (_targetCamera && _targetTransform) {
    Zoom(amount);
    Decay(amount, _zoomSettings.GetZoomSmoothValue(*_targetCamera));
    if (Mathf::Approximately(amount, 0.0f)) break;
    co_await NextFrame{};
  }
  _genricCamTransformCrtn = 0;
}

}  // namespace tv
