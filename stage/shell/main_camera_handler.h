#pragma once
// The stage camera moved by touch: one finger orbits around a target point
// or pans it, two fingers pinch to zoom; sliders set the distance and field
// of view; a reset brings back the start pose. Also the freeze flag that
// gizmo and handle drags set, and the character-position gizmo.
//
// Touch control is the camera stage of the input route: it takes the
// fingers that begin free (not on the UI or a gizmo) and moves only with
// fingers it holds.
//
// Until the user moves it, the camera frames the active character: in front
// of it, aimed at the middle of its bounds, far enough for the whole of it
// to fit a picture of the screen's shape; that framing is the start pose a
// reset brings back. StageView puts the picture in the middle of the stage
// area beside the panels.
//
// The component sits on the camera's own object.
//
// It shares the camera with the gizmo kit's focus camera (which targets the
// same camera): the kit's focus point is kept on the orbit centre, so the
// kit's switches turn and frame the view about it; while a kit switch or
// focus animates the camera, touches do not move it; when a switch has
// ended, the orbit angles, distance and centre are taken from where the
// switch left the camera, so the next drag goes on from there. The orbit
// centre is also the position of the CameraTarget node: moving the node
// moves the centre, and panning moves the node.
#include <functional>

#include "platform/events.h"
#include "platform/input_route.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/render/camera.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace tv {

class Gizmo;
class GxFocusCamera;
class ObjectTransformGizmo;

enum class CameraOneFingerType { ORBIT = 0, PAN = 1 };

class MainCameraHandler final : public Component {
public:
  Ref<Camera> MainCamera;
  Ref<Camera> UICamera;
  Ref<SceneObject> CameraTarget;
  Ref<Slider> ZoomSlider;
  Ref<Slider> FOVSlider;
  Ref<SceneObject> OrthographicCheckImage;
  Ref<SceneObject> OrbitCheck, PanCheck;

  bool PreventMainCameraMovement = false;
  CameraOneFingerType ThisCameraMovementType = CameraOneFingerType::ORBIT;

  Vector3 cameraSpeed{0.15f, 0.15f, 2.5f};
  Vector3 cameraTarget{0.0f};
  Vector3 cameraAngle{-40.0f, 0.0f, 0.0f};
  float cameraDistance = 10.0f;
  Vector3 lastMousePosition{0.0f};
  Vector3 dragOffset{0.0f};
  bool isTappedFromOutsideUI = false;
  float zoomSpeed = 0.01f;

  // Refits the background plane after a projection change (the background
  // handler installs it).
  std::function<void()> AdjustPlaneToWindow;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;
  // The camera stage's step.
  void TakeInput(InputFrame& in);

  void StopMainCameraMotion() { PreventMainCameraMovement = true; }
  void StartMainCameraMotion() { PreventMainCameraMovement = false; }
  void HandleGizmoStart(Gizmo* gizmo, int handleId);
  void HandleGizmoEnd(Gizmo* gizmo, int handleId);

  void ShowFocusGizmo();
  void HideFocusGizmo();
  // Shows or hides the kit's axis cross over the stage (hidden while a
  // photo or video is taken: it is a control, not part of the picture).
  void ShowSceneGizmo(bool shown);
  void ResetFocusPos();
  void ResetMainCameraTransform();
  void ChangeCameraMovementToOrbit();
  void ChangeCameraMovementToPan();
  void HandleFOVSlider();
  void HandleZoomSlider();
  void Zoom(float amount);

  // The camera's node placed from cameraTarget, cameraAngle and cameraDistance.
  void ApplyCameraTransform();
  // Takes the orbit angles, distance and centre from the camera as it
  // stands (after a kit switch).
  void ReadOrbitFromCamera();
  // Frames `character` (see above) and makes that the start pose; false
  // when it has nothing to see.
  bool FrameCharacter(SceneObject* character);
  // Whether the user moved the camera since the last framing or reset.
  bool CameraTouched() const { return _touched; }
  ObjectTransformGizmo* FocusHandle() const { return _focusHandle; }
  float DefaultZoomSliderValue() const { return _defaultZoomSliderValue; }

private:
  void ReadAnglesFromCamera();
  void Refit();
  EventToken _inputStep = 0;
  // The kit's focus camera when it drives this handler's camera.
  GxFocusCamera* KitCamera() const;
  bool KitIsAnimating() const;
  // The kit's focus point on the orbit centre, its orthographic size to match.
  void SyncKitFocus();
  EventToken _kitSwitchToken = 0;
  void RememberStartPose();
  bool _touched = false;
  Ref<SceneObject> _framed;  // the character last framed
  int _framingFrames = 0;    // frames framed since it came (its pose settles)
  ObjectTransformGizmo* _focusHandle = nullptr;
  Vector3 _defaultMainCameraPos{0.0f};
  Quaternion _defaultMainCameraRot = Quat::Identity();
  Vector3 _defaultCameraTargetPos{0.0f};
  float _defaultZoomSliderValue = 7.8f;
};

// Puts the camera's picture (the one screenshots and videos take) in the
// middle of the stage area the docked panels leave free, as large as it
// fits there; with the UI hidden it fills the screen. It sits on the
// camera's object.
class StageView final : public Component {
public:
  Ref<Camera> ViewCamera;
  void LateUpdate() override;
  // The picture's rectangle, in fractions of a w x h screen, for a stage
  // area in its pixels.
  static Rect PictureRectFor(const Rect& area, float w, float h);
};

// Moves a focus node with three sliders.
class CameraFocusHandler final : public Component {
public:
  Ref<Transform> FocusTarget;
  Ref<Slider> XSlider, YSlider, ZSlider;

  void Start() override;
  void OnEnable() override;
  void HandleSlider();
  void Reset();

private:
  void SyncSliders();
  Routine SyncAtEndOfFrame();
  Vector3 _defaultPos{0.0f};
};

// A second camera and its UI camera in the two halves of the screen.
class DualCameraAdjuster final : public Component {
public:
  Ref<Camera> SubCamera;
  Ref<Camera> SubUICamera;

  void Start() override;
  void LateUpdate() override;
  void Adjust();

private:
  int _lastWidth = 0;
  int _lastHeight = 0;
};

// Turns its node toward the main camera late in each frame.
class AlwaysLookAtCamera final : public Component {
public:
  void LateUpdate() override;
};

}  // namespace tv
