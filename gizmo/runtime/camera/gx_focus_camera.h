#pragma once
// The kit's camera controller, bound to one target camera: the camera in
// which the kit hovers, drags and draws gizmos. It keeps a focus point on
// the camera's look axis (only its distance is stored), caches the scene
// objects the camera sees, focuses on objects or boxes, and carries out the
// two switches the scene orientation gizmo asks for: turning the camera to
// look along an axis and switching between perspective and orthographic
// projection.
//
// It also holds a mouse-and-keyboard controller (fly with keys, pan, orbit,
// look around, scroll zoom). That runs only when the kit's input device is
// a mouse; the kit's device is a touch device, so on the stage the
// controller stays idle and the stage's own camera handler moves the camera.
//
// Frame-stepped routines (focus, switches, smooth motions) run their first
// step at once and then one step per frame after the frame's updates. At
// most one focus routine and one camera-motion routine run; stopping one
// from outside clears its running flag.
//
// Where it calls the app (the background refit after a projection switch
// and the orthographic check mark) it calls the hooks the app installs on
// the kit's application object.
#include <vector>

#include "gizmo/geometry/maths/aabb.h"
#include "gizmo/runtime/app/kit_systems.h"
#include "gizmo/runtime/camera/camera_focus.h"
#include "gizmo/runtime/camera/camera_prj_switch_transition.h"
#include "gizmo/runtime/camera/camera_settings.h"
#include "gizmo/runtime/undo/transform_snapshot.h"
#include "platform/events.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace tv {

class Camera;

enum class MoveDirection { Left = 0, Right = 1, Up = 2, Down = 3, Forward = 4, Backwards = 5 };

class GxFocusCamera final : public KitFocusCamera {
public:
  explicit GxFocusCamera(Camera* targetCamera = nullptr) : _targetCamera(targetCamera) {}
  GxFocusCamera(const GxFocusCamera&) = delete;

  // The scene's focus camera, or none.
  static GxFocusCamera* Get() { return dynamic_cast<GxFocusCamera*>(KitFocusCamera::Get()); }

  // Re-raised from the projection transition.
  Event<CameraPrjSwitchTransition::Type> PrjSwitchTransitionBegin;
  Event<CameraPrjSwitchTransition::Type> PrjSwitchTransitionUpdate;
  Event<CameraPrjSwitchTransition::Type> PrjSwitchTransitionEnd;
  // A rotation or projection switch has put the camera in its final pose
  // and projection (an instant one at once, an animated one at its last
  // step), so whoever drives the camera by other means can take it up from
  // there.
  Event<> CameraSwitched;

  void Awake() override;
  void Start() override;

  Camera* TargetCamera() const override { return _targetCamera.Get(); }
  bool IsViewportHoveredByDevice() const override;
  void Update_SystemCall() override;

  // Ignored for none and while a focus, a projection transition or a
  // rotation switch runs.
  void SetTargetCamera(Camera* camera);
  // Clears the list and fills it with the objects the camera sees (cached
  // until the camera moves or the cache is marked dirty).
  void GetVisibleObjects(std::vector<SceneObject*>& objects);
  void SetObjectVisibilityDirty() { _isObjectVisibilityDirty = true; }

  // Camera position + forward x the focus offset.
  Vector3 GetFocusPoint() const;
  // Stores only the point's distance from the camera.
  void SetFocusPoint(const Vector3& point);
  float FocusPointOffset() const { return _focusPointOffset; }
  const Vector3& LastFocusPoint() const { return _lastFocusPoint; }
  // Orthographic size = half the perspective view height at the focus
  // point (at least 1e-4), so both projections show the same there.
  void AdjustOrthoSizeForFocusPt();

  Vector3 WorldPosition() const;
  // Keeps the focus point.
  void SetWorldPosition(const Vector3& position);
  Quaternion WorldRotation() const;
  void SetWorldRotation(const Quaternion& rotation);
  Vector3 Right() const;
  Vector3 Up() const;
  Vector3 Look() const;
  // The remembered perspective field of view.
  float FieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float fov);

  bool IsDoingFocus() const { return _isDoingFocus; }
  bool IsDoingRotationSwitch() const { return _isDoingRotationSwitch; }
  bool IsDoingProjectionSwitch() const { return _prjSwitchTranstion.IsActive(); }
  CameraPrjSwitchTransition::Type PrjSwitchTransitionType() const { return _prjSwitchTranstion.TransitionType(); }
  float PrjSwitchProgress() const { return _prjSwitchTranstion.Progress(); }
  float PrjSwitchDurationInSeconds() const { return _projectionSwitchSettings.TransitionDurationInSeconds(); }

  // Frames the world box of the objects' meshes and sprites; nothing when
  // they have none.
  void Focus(const std::vector<SceneObject*>& objects);
  // Ignored for an invalid box and while a focus, a projection transition
  // or a rotation switch runs.
  void Focus(const AABB& box);
  // Turns the camera to the rotation (ignored during a projection
  // transition).
  void PerformRotationSwitch(const Quaternion& targetRotation);
  // Toggles perspective and orthographic projection.
  void PerformProjectionSwitch();

  // The mouse-and-keyboard controller's step, as Update_SystemCall runs it.
  void HandleMouseAndKeyboardInput();
  // Camera motions of the controller.
  void Zoom(float amount);
  void Pan(float x, float y);
  // Degrees about the camera's right axis (dx) and the world up (dy).
  void Orbit(float dx, float dy);
  void LookAround(float dx, float dy);
  Vector2 CalculatePanAmount(float axisX, float axisY) const;
  Vector2 CalculateOrbitRotation(float axisX, float axisY) const;
  Vector2 CalculateLookAroundRotation(float axisX, float axisY) const;
  float CalculateScrollZoomAmount(float wheel) const;

  bool IsMovingLeft() const { return _moveDirFlags[0]; }
  bool IsMovingRight() const { return _moveDirFlags[1]; }
  bool IsMovingUp() const { return _moveDirFlags[2]; }
  bool IsMovingDown() const { return _moveDirFlags[3]; }
  bool IsMovingForward() const { return _moveDirFlags[4]; }
  bool IsMovingBackwards() const { return _moveDirFlags[5]; }

  CameraSettings& Settings() { return _settings; }
  CameraMoveSettings& MoveSettings() { return _moveSettings; }
  CameraPanSettings& PanSettings() { return _panSettings; }
  CameraLookAroundSettings& LookAroundSettings() { return _lookAroundSettings; }
  CameraOrbitSettings& OrbitSettings() { return _orbitSettings; }
  CameraZoomSettings& ZoomSettings() { return _zoomSettings; }
  CameraFocusSettings& FocusSettings() { return _focusSettings; }
  CameraRotationSwitchSettings& RotationSwitchSettings() { return _rotationSwitchSettings; }
  CameraProjectionSwitchSettings& ProjectionSwitchSettings() { return _projectionSwitchSettings; }
  CameraHotkeys& Hotkeys() { return _hotkeys; }

  // The controller may run: input is on, nothing animates, and the veto
  // query (when anyone listens) has only Yes answers.
  bool CanCameraProcessInput() const;
  bool CanUseMouseScrollWheel() const;

private:
  bool IsBusy() const { return _isDoingFocus || IsDoingProjectionSwitch() || _isDoingRotationSwitch; }
  void StopCamTransform();
  void StopFocus();
  void StartCamTransform(Routine routine);
  void PerformInstantFocus(const CameraFocus::Data& data);
  void PerformInstantProjectionSwitch();
  void OnProjectionSwitched();
  void ShowOrthographicCheck() const;
  void AdjustBackgroundToWindow() const;

  Routine DoFocus(CameraFocus::Data data, bool constant);
  Routine DoRotationSwitch(Quaternion targetRotation, bool constant);
  Routine DoSmoothMotion(Vector2 amount, void (GxFocusCamera::*apply)(float, float),
                         const CameraMotionSettings& settings);
  Routine DoSmoothZoom(float amount);

  Ref<Camera> _targetCamera;
  Ref<Transform> _targetTransform;
  float _fieldOfView = 60.0f;
  WorldTransformSnapshot _worldTransformSnapshot;
  CameraPrjSwitchTransition _prjSwitchTranstion;
  bool _isDoingFocus = false;
  RoutineId _focusCrtn = 0;
  bool _isDoingRotationSwitch = false;
  RoutineId _genricCamTransformCrtn = 0;
  bool _isObjectVisibilityDirty = true;
  std::vector<Ref<SceneObject>> _visibleObjects;
  float _focusPointOffset = 5.0f;
  Vector3 _lastFocusPoint{0.0f};
  bool _moveDirFlags[6] = {};
  float _currentAcceleration = 0.0f;

  CameraSettings _settings;
  CameraMoveSettings _moveSettings;
  CameraPanSettings _panSettings;
  CameraLookAroundSettings _lookAroundSettings;
  CameraOrbitSettings _orbitSettings;
  CameraZoomSettings _zoomSettings;
  CameraFocusSettings _focusSettings;
  CameraRotationSwitchSettings _rotationSwitchSettings;
  CameraProjectionSwitchSettings _projectionSwitchSettings;
  CameraHotkeys _hotkeys;
};

}  // namespace tv
