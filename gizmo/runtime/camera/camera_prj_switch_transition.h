#pragma once
// The animated switch between perspective and orthographic projection: the
// field of view narrows (or widens) while the camera backs away from (or
// approaches) the focus point, so that the view height there stays the
// orthographic view's height. At the end the camera stands where it began,
// in the new projection, with its perspective field of view restored. A
// second Begin while one runs turns it around.
//
// The transition ends on the step whose progress reaches 1 even when float
// rounding leaves the field of view a hair short of its target, so the
// camera is never left perspective at a tiny field of view.
#include "platform/events.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace tv {

class Camera;

class CameraPrjSwitchTransition {
public:
  enum class Type { None = 0, ToOrtho = 1, ToPerspective = 2 };

  Event<Type> TransitionBegin;
  Event<Type> TransitionUpdate;
  Event<Type> TransitionEnd;

  CameraPrjSwitchTransition() = default;
  CameraPrjSwitchTransition(const CameraPrjSwitchTransition&) = delete;
  CameraPrjSwitchTransition& operator=(const CameraPrjSwitchTransition&) = delete;

  bool IsActive() const { return _transitionType != Type::None; }
  Type TransitionType() const { return _transitionType; }
  float Progress() const { return _progress; }

  // Every setter is ignored while a transition is active.
  Component* TargetMono() const { return _targetMono.Get(); }
  void SetTargetMono(Component* mono);  // none ignored
  Camera* TargetCamera() const { return _targetCamera.Get(); }
  void SetTargetCamera(Camera* camera);  // none ignored
  float CamFieldOfView() const { return _camFieldOfView; }
  void SetCamFieldOfView(float degrees);  // the absolute value
  const Vector3& CamFocusPoint() const { return _camFocusPoint; }
  void SetCamFocusPoint(const Vector3& point);
  float DurationInSeconds() const { return _durationInSeconds; }
  void SetDurationInSeconds(float seconds);  // max(|seconds|, 0.01)

  // Starts a transition, or reverses the running one (the camera jumps back
  // to where it stood when that one began). Nothing without a target
  // component or camera.
  void Begin();

private:
  Routine DoTransition();

  RoutineId _transitionCrtn = 0;
  Ref<Component> _targetMono;
  Ref<Camera> _targetCamera;
  float _camFieldOfView = 60.0f;
  Vector3 _camFocusPoint{0.0f};
  Vector3 _camRestorePosition{0.0f};
  Type _transitionType = Type::None;
  float _durationInSeconds = 0.23f;
  float _progress = 0.0f;
};

}  // namespace tv
