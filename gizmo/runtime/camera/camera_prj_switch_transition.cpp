/*
 * Runs the projection switch as a routine that takes one step per frame. Begin starts it, and the
 * transition type serves as both direction and active flag, which locks the setters. Each step
 * changes the field of view, moves the camera to match and raises TransitionUpdate; the frame
 * after the last step raises TransitionEnd and clears the state.
 */
#include "gizmo/runtime/camera/camera_prj_switch_transition.h"

#include <algorithm>
#include <cmath>

#include "gizmo/geometry/helpers/camera_ex.h"
#include "platform/app.h"
#include "platform/render/camera.h"

namespace tv {

void CameraPrjSwitchTransition::SetTargetMono(Component* mono) {
  if (!IsActive() && mono) _targetMono = mono;
}

void CameraPrjSwitchTransition::SetTargetCamera(Camera* camera) {
  if (!IsActive() && camera) _targetCamera = camera;
}

void CameraPrjSwitchTransition::SetCamFieldOfView(float degrees) {
  if (!IsActive()) _camFieldOfView = std::fabs(degrees);
}

void CameraPrjSwitchTransition::SetCamFocusPoint(const Vector3& point) {
  if (!IsActive()) _camFocusPoint = point;
}

void CameraPrjSwitchTransition::SetDurationInSeconds(float seconds) {
  if (!IsActive()) _durationInSeconds = std::max(std::fabs(seconds), 0.01f);
}

void CameraPrjSwitchTransition::Begin() {
  Component* mono = _targetMono.Get();
  Camera* camera = _targetCamera.Get();
  if (!mono || !camera) return;
  if (IsActive()) {
    mono->StopRoutine(_transitionCrtn);
    // Must happen before the new routine starts, because that routine saves the current position
    // as its restore point and would otherwise keep one from the middle of the move.
    camera->GetTransform()->SetPosition(_camRestorePosition);
  }
  _transitionCrtn = mono->StartRoutine(DoTransition());
}

Routine CameraPrjSwitchTransition::DoTransition() {
  Camera* camera = _targetCamera.Get();
  Transform* t = camera->GetTransform();
  // The view height kept at the focus point.
  const float h = 2.0f * camera->OrthographicSize();
  float start = 0.0f, target = 0.0f;
  switch (_transitionType) {
    case Type::ToPerspective:  // running the other way: turn it around
      // Starting from the current field of view, not from an end value, keeps a reversal from
      // jumping in angle.
      start = camera->FieldOfView();
      target = CameraEx::GetOrthoFOV(*camera);
      _transitionType = Type::ToOrtho;
      break;
    case Type::ToOrtho:
      start = camera->FieldOfView();
      target = _camFieldOfView;
      _transitionType = Type::ToPerspective;
      break;
    case Type::None:
      if (!camera->Orthographic()) {
        start = _camFieldOfView;
        target = CameraEx::GetOrthoFOV(*camera);
        _transitionType = Type::ToOrtho;
      } else {
        start = CameraEx::GetOrthoFOV(*camera);
        target = _camFieldOfView;
        _transitionType = Type::ToPerspective;
      }
      break;
  }
  _progress = 0.0f;
  TransitionBegin.Raise(_transitionType);
  const float rate = 1.0f / _durationInSeconds;
  // Signed degrees per second: 60 to 10 in 0.5 seconds gives -100. The sign tells the end test
  // below which side of the target counts as reached.
  const float fovRate = rate * (target - start);
  camera->SetOrthographic(false);
  camera->SetFieldOfView(start);
  _camRestorePosition = t->Position();

  for (;;) {
    if (_progress >= 1.0f) {
      TransitionEnd.Raise(_transitionType);
      _transitionCrtn = 0;
      _transitionType = Type::None;
      _progress = 0.0f;
      co_return;
    }
    const float dt = Time::DeltaTime();
    camera->SetFieldOfView(camera->FieldOfView() + fovRate * dt);
    // Uses the field of view set just above, so the order matters: a narrower angle needs a longer
    // distance for the same height.
    t->SetPosition(_camFocusPoint - t->Forward() * CameraEx::GetFrustumDistanceFromHeight(*camera, h));
    _progress = std::min(_progress + dt * rate, 1.0f);
    const float fov = camera->FieldOfView();
    // With equal start and target the rate is 0, and only the progress ends the loop.
    const bool reached = (fovRate < 0.0f && fov <= target) || (fovRate > 0.0f && fov >= target) || _progress >= 1.0f;
    if (reached) {
      _progress = 1.0f;
      camera->SetFieldOfView(target);
      if (_transitionType == Type::ToOrtho) camera->SetOrthographic(true);
      t->SetPosition(_camRestorePosition);
      // Also done after a switch to orthographic, so the next switch back finds the perspective
      // angle and not the narrow one.
      camera->SetFieldOfView(_camFieldOfView);
    }
    TransitionUpdate.Raise(_transitionType);
    co_await NextFrame{};
    // The camera may be gone by the next frame.
    if (!_targetCamera) {
      _transitionType = Type::None;
      _progress = 0.0f;
      co_return;
    }
  }
}

}  // namespace tv
