/*
 * Holds the tunable state that the focus camera reads while it handles input, focuses and switches
 * rotation or projection. Pan, look around and orbit share one base that stores a standard and a
 * smooth sensitivity, and each derived record adds a mode that picks between them. Zoom keeps its
 * own values per projection. The records do no work by themselves: a changed value counts when the
 * camera code next reads it.
 */
#pragma once
// The focus camera's settings records: input switch, key motion, pan, look
// around, orbit, zoom, focus, the rotation and projection switches, and its
// hotkeys. Float setters clamp to the minimum given beside them.
#include "gizmo/geometry/base/settings.h"
#include "gizmo/runtime/app/hotkeys.h"

namespace tv {

class Camera;

// The master switch for input. The focus camera checks it before it asks its CanProcessInput
// handlers, so false blocks mouse and keyboard control while focus and switch calls made from code
// still work.
class CameraSettings : public Settings {
public:
  bool CanProcessInput() const { return _canProcessInput; }
  void SetCanProcessInput(bool v) { _canProcessInput = v; }

private:
  bool _canProcessInput = true;
};

class CameraMoveSettings : public Settings {
public:
  static constexpr float kMinMoveSpeed = 0.1f;
  float MoveSpeed() const { return _moveSpeed; }
  void SetMoveSpeed(float v);  // at least 0.1
  float AccelerationRate() const { return _accelerationRate; }
  void SetAccelerationRate(float v);  // at least 0

private:
  // Units per second, to which the focus camera adds the acceleration built up so far: at 6 with 3
  // built up, a 0.02 s frame moves (6 + 3) x 0.02 = 0.18.
  float _moveSpeed = 6.0f;
  // Scales how fast that built-up part grows while a move key is held; 0 keeps the speed constant.
  // Letting go of the move keys resets the build-up.
  float _accelerationRate = 15.0f;
};

enum class CameraPanMode { Standard = 0, Smooth = 1 };
enum class CameraLookAroundMode { Standard = 0, Smooth = 1 };
enum class CameraOrbitMode { Standard = 0, Smooth = 1 };
enum class CameraZoomMode { Standard = 0, Smooth = 1 };
enum class CameraFocusMode { Instant = 0, Constant = 1, Smooth = 2 };

// Sensitivities, smooth values and inversion shared by pan, look around and
// orbit; each record names its own members over it.
class CameraMotionSettings : public Settings {
public:
  // The floor keeps a smoothed motion finite: the smooth value sets the share lost each frame, so
  // at 0 the amount would never decay and the routine would not end. Panning and the like are
  // turned off by their enabled flags, as a sensitivity cannot be set to 0.
  static constexpr float kMinSensitivity = 0.001f;
  float SmoothValue() const { return _smoothValue; }
  void SetSmoothValue(float v);  // at least 0.001
  bool InvertX() const { return _invertX; }
  void SetInvertX(bool v) { _invertX = v; }
  bool InvertY() const { return _invertY; }
  void SetInvertY(bool v) { _invertY = v; }

protected:
  // Stores its arguments unclamped, so a derived record must itself pass values of at least
  // kMinSensitivity.
  CameraMotionSettings(float standard, float smooth, float smoothValue)
      : _standardSensitivity(standard), _smoothSensitivity(smooth), _smoothValue(smoothValue) {}
  void SetStandard(float v);
  void SetSmooth(float v);
  float _standardSensitivity;
  float _smoothSensitivity;
  // Decay rate per second for the Smooth modes: at 4 and a frame of 0.05 s, 4 x 0.05 = 20 percent
  // of the remaining amount goes.
  float _smoothValue;
  bool _invertX = false;
  bool _invertY = false;
  // Read through names such as IsPanningEnabled in the derived records; the focus camera skips a
  // disabled motion and tries the next binding.
  bool _isEnabled = true;
};

class CameraPanSettings : public CameraMotionSettings {
public:
  // The smooth sensitivity sizes the first step only; the decaying steps after it add to the
  // distance, so equal sensitivities travel further in Smooth mode.
  CameraPanSettings() : CameraMotionSettings(1.0f, 0.7f, 4.0f) {}
  CameraPanMode PanMode() const { return _panMode; }
  void SetPanMode(CameraPanMode m) { _panMode = m; }
  float StandardPanSensitivity() const { return _standardSensitivity; }
  void SetStandardPanSensitivity(float v) { SetStandard(v); }
  float SmoothPanSensitivity() const { return _smoothSensitivity; }
  void SetSmoothPanSensitivity(float v) { SetSmooth(v); }
  // The smooth sensitivity unless the mode is Standard.
  float Sensitivity() const { return _panMode != CameraPanMode::Standard ? _smoothSensitivity : _standardSensitivity; }
  bool IsPanningEnabled() const { return _isEnabled; }
  void SetIsPanningEnabled(bool v) { _isEnabled = v; }

private:
  CameraPanMode _panMode = CameraPanMode::Standard;
};

class CameraLookAroundSettings : public CameraMotionSettings {
public:
  CameraLookAroundSettings() : CameraMotionSettings(5.0f, 5.0f, 4.0f) {}
  CameraLookAroundMode LookAroundMode() const { return _mode; }
  void SetLookAroundMode(CameraLookAroundMode m) { _mode = m; }
  float StandardLookAroundSensitivity() const { return _standardSensitivity; }
  void SetStandardLookAroundSensitivity(float v) { SetStandard(v); }
  float SmoothLookAroundSensitivity() const { return _smoothSensitivity; }
  void SetSmoothLookAroundSensitivity(float v) { SetSmooth(v); }
  // Anything but Standard takes the smooth value, whereas the orbit record tests for Smooth; with
  // the two declared modes both tests agree.
  float Sensitivity() const {
    return _mode != CameraLookAroundMode::Standard ? _smoothSensitivity : _standardSensitivity;
  }
  bool IsLookAroundEnabled() const { return _isEnabled; }
  void SetIsLookAroundEnabled(bool v) { _isEnabled = v; }

private:
  CameraLookAroundMode _mode = CameraLookAroundMode::Standard;
};

class CameraOrbitSettings : public CameraMotionSettings {
public:
  CameraOrbitSettings() : CameraMotionSettings(5.0f, 5.0f, 8.0f) {}
  CameraOrbitMode OrbitMode() const { return _mode; }
  void SetOrbitMode(CameraOrbitMode m) { _mode = m; }
  float StandardOrbitSensitivity() const { return _standardSensitivity; }
  void SetStandardOrbitSensitivity(float v) { SetStandard(v); }
  float SmoothOrbitSensitivity() const { return _smoothSensitivity; }
  void SetSmoothOrbitSensitivity(float v) { SetSmooth(v); }
  // The smooth sensitivity only in Smooth mode.
  float OrbitSensitivity() const { return _mode == CameraOrbitMode::Smooth ? _smoothSensitivity : _standardSensitivity; }
  bool IsOrbitEnabled() const { return _isEnabled; }
  void SetIsOrbitEnabled(bool v) { _isEnabled = v; }

private:
  CameraOrbitMode _mode = CameraOrbitMode::Standard;
};

class CameraZoomSettings : public Settings {
public:
  static constexpr float kMin = 0.001f;
  CameraZoomMode ZoomMode() const { return _zoomMode; }
  void SetZoomMode(CameraZoomMode m) { _zoomMode = m; }
  float OrthoStandardZoomSensitivity() const { return _orthoStandard; }
  void SetOrthoStandardZoomSensitivity(float v);
  float PerspStandardZoomSensitivity() const { return _perspStandard; }
  void SetPerspStandardZoomSensitivity(float v);
  float OrthoSmoothZoomSensitivity() const { return _orthoSmooth; }
  void SetOrthoSmoothZoomSensitivity(float v);
  float PerspSmoothZoomSensitivity() const { return _perspSmooth; }
  void SetPerspSmoothZoomSensitivity(float v);
  float OrthoZoomSmoothValue() const { return _orthoSmoothValue; }
  void SetOrthoZoomSmoothValue(float v);
  float PerspZoomSmoothValue() const { return _perspSmoothValue; }
  void SetPerspZoomSmoothValue(float v);
  bool InvertZoomAxis() const { return _invertZoomAxis; }
  void SetInvertZoomAxis(bool v) { _invertZoomAxis = v; }
  bool IsZoomEnabled() const { return _isZoomEnabled; }
  void SetIsZoomEnabled(bool v) { _isZoomEnabled = v; }

  // By the mode and the camera's projection; 0 for an unknown mode.
  float GetZoomSensitivity(const Camera& camera) const;
  float GetZoomSmoothValue(const Camera& camera) const;

private:
  CameraZoomMode _zoomMode = CameraZoomMode::Standard;
  float _orthoStandard = 10.0f, _perspStandard = 10.0f;
  float _orthoSmooth = 5.0f, _perspSmooth = 5.0f;
  float _orthoSmoothValue = 5.0f, _perspSmoothValue = 5.0f;
  // Flips the sign of the wheel's zoom only; the forward and back keys are unaffected.
  bool _invertZoomAxis = false;
  bool _isZoomEnabled = true;
};

class CameraFocusSettings : public Settings {
public:
  // Keeps the smooth time above zero as a divisor, and the constant speed above zero so that a
  // focus arrives.
  static constexpr float kMin = 1e-4f;
  CameraFocusMode FocusMode() const { return _focusMode; }
  void SetFocusMode(CameraFocusMode m) { _focusMode = m; }
  float ConstantSpeed() const { return _constantSpeed; }
  void SetConstantSpeed(float v);
  float SmoothTime() const { return _smoothTime; }
  void SetSmoothTime(float v);
  // Added to the framing distance.
  float FocusDistanceAdd() const { return _focusDistanceAdd; }
  void SetFocusDistanceAdd(float v);

private:
  CameraFocusMode _focusMode = CameraFocusMode::Smooth;
  float _constantSpeed = 10.0f;
  // Seconds until the share of the remaining gap reaches 1: after 0.75 of 1.5 s, a frame closes
  // half of what is left.
  float _smoothTime = 1.5f;
  float _focusDistanceAdd = 1.2f;
};

enum class CameraRotationSwitchMode { Constant = 0, Smooth = 1, Instant = 2 };
// InPlace turns the camera where it stands; AroundFocusPoint also moves it so that the focus point
// and its distance stay the same.
enum class CameraRotationSwitchType { InPlace = 0, AroundFocusPoint = 1 };

class CameraRotationSwitchSettings : public Settings {
public:
  static constexpr float kMinConstantSwitchDuration = 0.1f;
  CameraRotationSwitchMode SwitchMode() const { return _switchMode; }
  void SetSwitchMode(CameraRotationSwitchMode m) { _switchMode = m; }
  CameraRotationSwitchType SwitchType() const { return _switchType; }
  void SetSwitchType(CameraRotationSwitchType t) { _switchType = t; }
  float ConstantSwitchDurationInSeconds() const { return _constantDuration; }
  void SetConstantSwitchDurationInSeconds(float v);  // at least 0.1
  float SmoothValue() const { return _smoothValue; }
  void SetSmoothValue(float v);  // at least 0.001

private:
  CameraRotationSwitchMode _switchMode = CameraRotationSwitchMode::Smooth;
  CameraRotationSwitchType _switchType = CameraRotationSwitchType::InPlace;
  float _constantDuration = 0.3f;
  // Share of the remaining turn taken per second, clamped to 1 a frame: 8 at 0.02 s gives 0.16, so
  // 50 degrees left become 42.
  float _smoothValue = 8.0f;
};

// Transition animates the change over the duration in the record below; Instant flips the
// projection in one call and leaves the duration unread.
enum class CameraProjectionSwitchMode { Transition = 0, Instant = 1 };

class CameraProjectionSwitchSettings : public Settings {
public:
  CameraProjectionSwitchMode SwitchMode() const { return _switchMode; }
  void SetSwitchMode(CameraProjectionSwitchMode m) { _switchMode = m; }
  float TransitionDurationInSeconds() const { return _duration; }
  void SetTransitionDurationInSeconds(float v);  // at least 0.01

private:
  CameraProjectionSwitchMode _switchMode = CameraProjectionSwitchMode::Transition;
  float _duration = 0.23f;
};

// Fly with W, S, A, D, E, Q while the right button is held; pan with the
// middle button, look around with the right one, orbit with left Alt and
// the right button. No record checks modifiers strictly.
class CameraHotkeys : public Settings {
public:
  CameraHotkeys();
  Hotkeys MoveForward{"Move forward"};
  Hotkeys MoveBack{"Move back"};
  Hotkeys StrafeLeft{"Strafe left"};
  Hotkeys StrafeRight{"Strafe right"};
  Hotkeys MoveUp{"Move up"};
  Hotkeys MoveDown{"Move down"};
  Hotkeys Pan{"Pan"};
  Hotkeys LookAround{"Look around"};
  Hotkeys Orbit{"Orbit"};
};

}  // namespace tv
