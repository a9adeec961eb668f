/*
 * Clamps values on their way into the camera's settings records, picks the zoom values that suit a
 * camera's projection, and binds the default hotkeys. Each setter here raises a value below its
 * floor to that floor and stores larger ones unchanged, so the camera's routines do not divide by
 * a zero duration or decay by a zero smooth value. The getters read the fields as stored.
 */
#include "gizmo/runtime/camera/camera_settings.h"

#include <algorithm>

#include "platform/render/camera.h"

namespace tv {

void CameraMoveSettings::SetMoveSpeed(float v) { _moveSpeed = std::max(v, kMinMoveSpeed); }
void CameraMoveSettings::SetAccelerationRate(float v) { _accelerationRate = std::max(v, 0.0f); }

void CameraMotionSettings::SetSmoothValue(float v) { _smoothValue = std::max(v, kMinSensitivity); }
void CameraMotionSettings::SetStandard(float v) { _standardSensitivity = std::max(v, kMinSensitivity); }
void CameraMotionSettings::SetSmooth(float v) { _smoothSensitivity = std::max(v, kMinSensitivity); }

void CameraZoomSettings::SetOrthoStandardZoomSensitivity(float v) { _orthoStandard = std::max(v, kMin); }
void CameraZoomSettings::SetPerspStandardZoomSensitivity(float v) { _perspStandard = std::max(v, kMin); }
void CameraZoomSettings::SetOrthoSmoothZoomSensitivity(float v) { _orthoSmooth = std::max(v, kMin); }
void CameraZoomSettings::SetPerspSmoothZoomSensitivity(float v) { _perspSmooth = std::max(v, kMin); }
void CameraZoomSettings::SetOrthoZoomSmoothValue(float v) { _orthoSmoothValue = std::max(v, kMin); }
void CameraZoomSettings::SetPerspZoomSmoothValue(float v) { _perspSmoothValue = std::max(v, kMin); }

// The projection is read from the camera on each call, so a projection switch changes the
// sensitivity without a settings change. With the defaults, Standard gives 10 and Smooth gives 5
// for either projection.
float CameraZoomSettings::GetZoomSensitivity(const Camera& camera) const {
  const bool ortho = camera.Orthographic();
  switch (_zoomMode) {
    case CameraZoomMode::Standard: return ortho ? _orthoStandard : _perspStandard;
    case CameraZoomMode::Smooth: return ortho ? _orthoSmooth : _perspSmooth;
  }
  return 0.0f;
}

float CameraZoomSettings::GetZoomSmoothValue(const Camera& camera) const {
  return camera.Orthographic() ? _orthoSmoothValue : _perspSmoothValue;
}

void CameraFocusSettings::SetConstantSpeed(float v) { _constantSpeed = std::max(v, kMin); }
void CameraFocusSettings::SetSmoothTime(float v) { _smoothTime = std::max(v, kMin); }
void CameraFocusSettings::SetFocusDistanceAdd(float v) { _focusDistanceAdd = std::max(v, kMin); }

void CameraRotationSwitchSettings::SetConstantSwitchDurationInSeconds(float v) {
  // The duration divides the elapsed time in a constant rotation switch, so it must stay above
  // zero: an input of 0 is stored as 0.1.
  _constantDuration = std::max(v, kMinConstantSwitchDuration);
}
void CameraRotationSwitchSettings::SetSmoothValue(float v) { _smoothValue = std::max(v, 0.001f); }

void CameraProjectionSwitchSettings::SetTransitionDurationInSeconds(float v) { _duration = std::max(v, 0.01f); }

CameraHotkeys::CameraHotkeys() {
  const std::pair<Hotkeys*, KeyCode> moves[] = {{&MoveForward, KeyCode::W}, {&MoveBack, KeyCode::S},
                                                {&StrafeLeft, KeyCode::A},  {&StrafeRight, KeyCode::D},
                                                {&MoveUp, KeyCode::E},      {&MoveDown, KeyCode::Q}};
  for (auto [h, key] : moves) {
    h->SetKey(key);
    h->SetRMouseButton(true);
  }
  Pan.SetMMouseButton(true);
  LookAround.SetRMouseButton(true);
  Orbit.SetLAlt(true);
  Orbit.SetRMouseButton(true);
  // Without the strict check an extra modifier need not block a binding, so left Alt with the
  // right button can match both Orbit and LookAround; the focus camera's order, Orbit before
  // LookAround, decides.
  for (Hotkeys* h : {&MoveForward, &MoveBack, &StrafeLeft, &StrafeRight, &MoveUp, &MoveDown, &Pan, &LookAround, &Orbit})
    h->SetUseStrictModifierCheck(false);
}

}  // namespace tv
