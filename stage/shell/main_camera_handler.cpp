/*
 * Describes the stage camera by a centre, angles and a distance. Drags, pinches and sliders change
 * those values and ApplyCameraTransform places the camera from them; framing, resets and kit
 * switches go the other way and read the values back from the camera. _touched links the paths:
 * user moves and kit switches set it, which stops LateUpdate from framing a new character, and a
 * framing or a reset clears it. The smaller components below move the centre node, split the
 * screen between two cameras, fit the picture into the stage area and turn a node toward the
 * camera.
 */
#include "stage/shell/main_camera_handler.h"

#include <algorithm>
#include <cmath>

#include "gizmo/runtime/camera/gx_focus_camera.h"
#include "gizmo/runtime/core/gx_gizmos_engine.h"
#include "gizmo/sliders/gizmos/object_transform_gizmo.h"
#include "gizmo/sliders/scene_gizmo/scene_gizmo.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "posing/pose/custom_pose.h"
#include "stage/characters/app_static.h"

namespace tv {

namespace {

// Into [0, 360).
float Wrap360(float a) {
  float r = std::fmod(a, 360.0f);
  if (r < 0) r += 360.0f;
  // Adding 360 to a tiny negative remainder such as -1e-9 rounds to exactly 360 in a float, which
  // would fall outside the range, so it becomes 0.
  return r >= 360.0f ? 0.0f : r;
}

}  // namespace

void MainCameraHandler::Awake() {
  AppStatic::MainCameraHandler = this;
  Time::SetTargetFrameRate(30);
}

void MainCameraHandler::Start() {
  if (GxGizmosEngine* engine = GxGizmosEngine::Get()) _focusHandle = engine->CreateObjectUniversalGizmo();
  if (_focusHandle && _focusHandle->Gizmo()) {
    Gizmo* g = _focusHandle->Gizmo();
    // These gizmo callbacks stay subscribed after OnDestroy, so each one that uses the handler
    // tests self first.
    Ref<MainCameraHandler> self = this;
    g->PreDragBegin.Subscribe([self](Gizmo* gz, int id) {
      if (self) self->HandleGizmoStart(gz, id);
    });
    g->PostDragEnd.Subscribe([self](Gizmo* gz, int id) {
      if (self) self->HandleGizmoEnd(gz, id);
    });
    // CustomPose is looked up at each update rather than captured, so one that appears after Start
    // is found too.
    g->PostDragUpdate.Subscribe([](Gizmo* gz, int id) {
      if (CustomPose* cp = AppStatic::CustomPose.Get()) cp->SyncRotateGizomoPosOnCharPosChanged(gz, id);
    });
    // Hidden until ShowFocusGizmo gives it a character to move.
    g->SetEnabled(false);
  }

  // Gives a reset something to return to even if no character is ever framed.
  RememberStartPose();

  if (GxFocusCamera* kit = KitCamera()) {
    Ref<MainCameraHandler> self = this;
    _kitSwitchToken = kit->CameraSwitched.Subscribe([self] {
      if (!self) return;
      // Marked as a user move, or the next LateUpdate could frame the character again and undo the
      // switch.
      self->_touched = true;
      self->ReadOrbitFromCamera();
    });
  }
}

// Takes the start pose from the camera and the CameraTarget node as they stand, so both must be in
// place before the call. It also fills the live centre, angles and distance. Without a node the
// centre is the world origin.
void MainCameraHandler::RememberStartPose() {
  Transform* cam = GetTransform();
  _defaultMainCameraPos = cam->Position();
  _defaultMainCameraRot = cam->Rotation();
  _defaultCameraTargetPos = CameraTarget ? CameraTarget->GetTransform()->Position() : Vector3(0.0f);
  cameraTarget = _defaultCameraTargetPos;
  ReadAnglesFromCamera();
  cameraDistance = glm::length(cameraTarget - cam->Position());
  _defaultZoomSliderValue = cameraDistance;
  if (ZoomSlider) {
    // The range has to grow before the value is set, or the slider would clamp it: with a distance
    // of 12 and a maximum of 10 the new maximum is 18. Setting without notice keeps
    // HandleZoomSlider from counting this as a user move.
    if (ZoomSlider->MaxValue() < cameraDistance) ZoomSlider->SetMaxValue(cameraDistance * 1.5f);
    ZoomSlider->SetValueWithoutNotify(cameraDistance);
  }
}

// Fails before it changes anything: with an orthographic camera, during a kit animation, or when
// no enabled renderer gives bounds with some height. LateUpdate can therefore simply try again on
// the next frame.
bool MainCameraHandler::FrameCharacter(SceneObject* character) {
  Camera* cam = MainCamera.Get();
  if (!character || !cam || cam->Orthographic() || KitIsAnimating()) return false;
  bool any = false;
  Bounds b;
  for (Renderer* r : character->GetComponentsInChildren<Renderer>(false)) {
    if (!r->Enabled()) continue;
    Bounds rb = r->WorldBounds();
    // The first bounds replace b instead of extending it, so the default box is never part of the
    // result.
    if (!any) b = rb;
    else b.Encapsulate(rb);
    any = true;
  }
  if (!any || b.size().y <= 0.0f) return false;
  // In front of the character, level, looking back at it.
  Vector3 forward = character->GetTransform()->Forward();
  forward.y = 0.0f;
  // A character facing straight up or down has almost no level direction left, and normalizing
  // that would divide by about zero; +Z stands in for it.
  forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vector3(0, 0, 1);
  Vector3 size = b.size();
  // The bounds are aligned to the world axes, so width and depth as seen from the camera are
  // blended from x and z. Facing +Z, across is size.x and depth size.z; facing +X they swap.
  float across = std::fabs(forward.z) * size.x + std::fabs(forward.x) * size.z;
  float depth = std::fabs(forward.x) * size.x + std::fabs(forward.z) * size.z;
  const float margin = 1.2f;  // room around it, its shadow at the feet too
  float tan_half = std::tan(glm::radians(cam->FieldOfView()) * 0.5f);
  float aspect = Screen::Height() > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()) : 1.0f;
  // The larger of the distances that height and width need wins, and half the depth is added
  // because the front of the box is nearer than its centre. For a box 1.6 high, 1.0 across and 0.4
  // deep, a 20 degree field of view and an aspect of 0.5, height needs 5.44 and width 6.81, giving
  // 7.01.
  float distance = std::max(size.y * 0.5f * margin / tan_half, across * 0.5f * margin / (tan_half * aspect)) + depth * 0.5f;
  GetTransform()->SetPositionAndRotation(b.center + forward * distance, Quat::LookRotation(-forward));
  if (CameraTarget) CameraTarget->GetTransform()->SetPosition(b.center);
  RememberStartPose();
  SyncKitFocus();
  _touched = false;
  Refit();
  return true;
}

void MainCameraHandler::OnDestroy() {
  if (GxFocusCamera* kit = KitCamera()) kit->CameraSwitched.Unsubscribe(_kitSwitchToken);
}

// Null unless the kit drives this very camera, so callers need one test to leave a kit that serves
// another camera alone.
GxFocusCamera* MainCameraHandler::KitCamera() const {
  GxFocusCamera* kit = GxFocusCamera::Get();
  return kit && MainCamera && kit->TargetCamera() == MainCamera.Get() ? kit : nullptr;
}

bool MainCameraHandler::KitIsAnimating() const {
  GxFocusCamera* kit = KitCamera();
  return kit && (kit->IsDoingRotationSwitch() || kit->IsDoingProjectionSwitch() || kit->IsDoingFocus());
}

// Does nothing while the kit animates. LateUpdate calls it every frame, so a centre changed
// meanwhile still reaches the kit afterwards. The focus point goes first because the orthographic
// size is adjusted for it.
void MainCameraHandler::SyncKitFocus() {
  GxFocusCamera* kit = KitCamera();
  if (!kit || KitIsAnimating()) return;
  kit->SetFocusPoint(cameraTarget);
  kit->AdjustOrthoSizeForFocusPt();
}

void MainCameraHandler::ReadOrbitFromCamera() {
  Transform* cam = GetTransform();
  ReadAnglesFromCamera();
  cameraDistance = glm::length(cameraTarget - cam->Position());
  // The old distance is kept and the centre is put that far straight ahead, so the camera itself
  // does not jump. A camera at the origin looking along +Z with its old centre at (3, 0, 4) has
  // distance 5 and gets the centre (0, 0, 5).
  cameraTarget = cam->Position() + cam->Forward() * cameraDistance;
  ApplyCameraTransform();
}

void MainCameraHandler::ReadAnglesFromCamera() {
  // The rotation is applied as Euler(-angle), so the angle is read back
  // with the same sign.
  Vector3 e = Quat::EulerAngles(GetTransform()->Rotation());
  // An Euler angle of 40 is stored as 320, and ApplyCameraTransform's Euler(-320) gives the same
  // rotation back.
  cameraAngle = Vector3(Wrap360(-e.x), Wrap360(-e.y), Wrap360(-e.z));
}

void MainCameraHandler::ApplyCameraTransform() {
  Quaternion rot = Quat::Euler(Vector3(-cameraAngle.x, -cameraAngle.y, -cameraAngle.z));
  // Backs away from the centre against the view direction, so the camera looks at it. With zero
  // angles, a centre of (0, 1, 0) and distance 10 the camera stands at (0, 1, -10).
  GetTransform()->SetPositionAndRotation(cameraTarget + rot * Vector3(0, 0, -1) * cameraDistance, rot);
  // Keeps the node equal to cameraTarget; otherwise LateUpdate would take the difference for a
  // move made by the focus sliders.
  if (CameraTarget) CameraTarget->GetTransform()->SetPosition(cameraTarget);
  SyncKitFocus();
}

void MainCameraHandler::Refit() {
  if (AdjustPlaneToWindow) AdjustPlaneToWindow();
}

void MainCameraHandler::OnEnable() {
  Ref<MainCameraHandler> self = this;
  _inputStep = InputRoute::Register(InputStage::Camera, this, [self](InputFrame& in) {
    if (self) self->TakeInput(in);
  });
}

void MainCameraHandler::OnDisable() {
  InputRoute::Unregister(_inputStep);
  _inputStep = 0;
}

void MainCameraHandler::LateUpdate() {
  // The centre node moved by other means (the focus sliders): orbit about
  // its new place, which the user chose.
  if (Transform* node = CameraTarget ? CameraTarget->GetTransform() : nullptr;
      node && glm::length2(node->Position() - cameraTarget) > 1e-12f && !KitIsAnimating()) {
    // The test above compares a squared length, so 1e-12 means a move of more than 1e-6 units, and
    // rounding noise does not count as a user move.
    cameraTarget = node->Position();
    _touched = true;
    ApplyCameraTransform();
  }

  // A new character is framed while its pose settles, unless the user has
  // moved the camera.
  SceneObject* active = AppStatic::CharSceneObject.Get();
  if (active != _framed.Get()) {
    _framed = active;
    _framingFrames = 0;
  }
  if (active && _framingFrames < 10) {
    // Counts even when _touched or a failed framing prevents the work, so a character gets at most
    // ten tries, one per frame. Each success also renews the start pose.
    ++_framingFrames;
    if (!_touched) FrameCharacter(active);
  }
  SyncKitFocus();
}

void MainCameraHandler::TakeInput(InputFrame& in) {
  // Fingers that begin while the camera is frozen, or while a kit switch
  // animates it, stay free.
  if (PreventMainCameraMovement) return;
  if (KitIsAnimating()) {
    // A drag held through the animation goes on from where the finger is
    // when it ends, not from where it was before.
    lastMousePosition = Input::MousePosition();
    return;
  }
  for (const Touch& t : Input::Touches())
    if (t.phase == TouchPhase::Began) in.TakePointer(t.fingerId);

  if (Input::TouchCount() == 2) {
    Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    if (!in.Owns(a.fingerId) || !in.Owns(b.fingerId)) return;
    // Subtracting the deltas gives where the fingers were one step earlier, so the pinch needs no
    // stored state.
    Vector2 pa = a.position - a.deltaPosition, pb = b.position - b.deltaPosition;
    float prev = glm::length(pa - pb), now = glm::length(a.position - b.position);
    // Fingers spreading from 200 to 250 pixels apart give Zoom(0.5), which brings the camera 0.5
    // closer.
    if (prev != now) Zoom(-(prev - now) * zoomSpeed);
    return;
  }

  // One finger (or the mouse) that began on the stage orbits or pans.
  bool down_now = Input::GetMouseButtonDown(0);
  bool mine = Input::TouchCount() > 0 && in.Owns(Input::GetTouch(0).fingerId);
  // Decided at the press and kept for the drag: a press that was not taken here cannot turn into
  // an orbit or pan later.
  if (down_now) isTappedFromOutsideUI = mine;
  if (!Input::GetMouseButton(0) || !mine) {
    isTappedFromOutsideUI = false;
    return;
  }
  if (!isTappedFromOutsideUI) return;

  // Also the depth at which a pan is measured, so a point at the centre's distance follows the
  // finger.
  cameraDistance = glm::length(cameraTarget - GetTransform()->Position());
  Vector3 mouse = Input::MousePosition();
  if (ThisCameraMovementType == CameraOneFingerType::ORBIT) {
    dragOffset = mouse - lastMousePosition;
    // On the press frame lastMousePosition still belongs to an earlier drag, so the offset is not
    // used; it is refreshed below for the next frame.
    if (!down_now) {
      // A vertical drag of 100 pixels at speed 0.15 turns the camera by 15 degrees. Unlike
      // Wrap360, fmod leaves negative angles negative, which gives the same rotation.
      cameraAngle.x = std::fmod(cameraAngle.x + dragOffset.y * cameraSpeed.x, 360.0f);
      cameraAngle.y = std::fmod(cameraAngle.y - dragOffset.x * cameraSpeed.y, 360.0f);
      if (dragOffset.x != 0.0f || dragOffset.y != 0.0f) _touched = true;
    }
  } else if (Camera* cam = MainCamera.Get()) {
    Vector3 now = cam->ScreenToWorldPoint(Vector3(mouse.x, mouse.y, cameraDistance));
    Vector3 before = cam->ScreenToWorldPoint(Vector3(lastMousePosition.x, lastMousePosition.y, cameraDistance));
    dragOffset = now - before;
    if (!down_now) {
      // The centre moves against the finger, so the scene appears to move with it.
      cameraTarget -= dragOffset;
      if (glm::length(dragOffset) > 0.0f) _touched = true;
    }
  }
  lastMousePosition = mouse;
  ApplyCameraTransform();
}

void MainCameraHandler::HandleGizmoStart(Gizmo*, int) { StopMainCameraMotion(); }
void MainCameraHandler::HandleGizmoEnd(Gizmo*, int) { StartMainCameraMotion(); }

void MainCameraHandler::ShowFocusGizmo() {
  if (!_focusHandle || !AppStatic::CharSceneObject) return;
  // The target is set before the gizmo is enabled, so it does not show up on an earlier character.
  _focusHandle->SetTargetObject(AppStatic::CharSceneObject.Get());
  if (_focusHandle->Gizmo()) _focusHandle->Gizmo()->SetEnabled(true);
}

void MainCameraHandler::HideFocusGizmo() {
  if (_focusHandle && _focusHandle->Gizmo()) _focusHandle->Gizmo()->SetEnabled(false);
}

void MainCameraHandler::ShowSceneGizmo(bool shown) {
  GxGizmosEngine* engine = GxGizmosEngine::Get();
  ISceneGizmo* sceneGizmo = engine && MainCamera ? engine->GetSceneGizmoByCamera(*MainCamera) : nullptr;
  // Its own camera draws the cross and, after the stage camera, its label.
  if (Camera* own = sceneGizmo ? sceneGizmo->SceneGizmoCamera() : nullptr) own->Owner()->SetActive(shown);
}

// Moves the character back to its parent's origin; the camera stays where it is.
void MainCameraHandler::ResetFocusPos() {
  SceneObject* ch = AppStatic::CharSceneObject.Get();
  if (!ch) return;
  ch->GetTransform()->SetLocalPositionAndRotation(Vector3(0.0f), Quat::Identity());
  if (_focusHandle) _focusHandle->SetTargetObject(ch);
}

// The camera and node are restored first because the angles and distance are read back from them.
// The sliders are set without notice, so their handlers are called by hand; both handlers set
// _touched, which is why it is cleared last.
void MainCameraHandler::ResetMainCameraTransform() {
  GetTransform()->SetPositionAndRotation(_defaultMainCameraPos, _defaultMainCameraRot);
  if (CameraTarget) CameraTarget->GetTransform()->SetPosition(_defaultCameraTargetPos);
  if (FOVSlider) FOVSlider->SetValueWithoutNotify(20.0f);
  HandleFOVSlider();
  cameraTarget = CameraTarget ? CameraTarget->GetTransform()->Position() : _defaultCameraTargetPos;
  ReadAnglesFromCamera();
  cameraDistance = glm::length(cameraTarget - GetTransform()->Position());
  if (ZoomSlider) ZoomSlider->SetValueWithoutNotify(_defaultZoomSliderValue);
  HandleZoomSlider();
  _touched = false;
}

void MainCameraHandler::ChangeCameraMovementToOrbit() {
  ThisCameraMovementType = CameraOneFingerType::ORBIT;
  if (OrbitCheck) OrbitCheck->SetActive(true);
  if (PanCheck) PanCheck->SetActive(false);
}

void MainCameraHandler::ChangeCameraMovementToPan() {
  ThisCameraMovementType = CameraOneFingerType::PAN;
  if (OrbitCheck) OrbitCheck->SetActive(false);
  if (PanCheck) PanCheck->SetActive(true);
}

void MainCameraHandler::HandleFOVSlider() {
  _touched = true;
  Camera* cam = MainCamera.Get();
  if (cam) cam->SetFieldOfView(FOVSlider ? FOVSlider->Value() : 20.0f);
  SyncKitFocus();
  Refit();
}

void MainCameraHandler::HandleZoomSlider() {
  _touched = true;
  if (ZoomSlider) cameraDistance = ZoomSlider->Value();
  ApplyCameraTransform();
  Refit();
}

// A positive amount moves the camera closer.
void MainCameraHandler::Zoom(float amount) {
  _touched = true;
  if (ZoomSlider) {
    ZoomSlider->SetValue(ZoomSlider->Value() - amount);
    // Read back because the slider may have clamped the value.
    cameraDistance = ZoomSlider->Value();
  } else {
    // The floor keeps the camera from reaching or passing the centre.
    cameraDistance = std::max(0.01f, cameraDistance - amount);
  }
  ApplyCameraTransform();
  Refit();
}

// ---------------------------------------------------------------- companions

void CameraFocusHandler::Start() {
  if (FocusTarget) _defaultPos = FocusTarget->Position();
}

void CameraFocusHandler::SyncSliders() {
  if (!FocusTarget) return;
  // Without notifying: a slider that clamps a node beyond its range must
  // not move the node to its end.
  Vector3 p = FocusTarget->Position();
  if (XSlider) XSlider->SetValueWithoutNotify(p.x);
  if (YSlider) YSlider->SetValueWithoutNotify(p.y);
  if (ZSlider) ZSlider->SetValueWithoutNotify(p.z);
}

void CameraFocusHandler::OnEnable() {
  // Synced now and again at the end of the frame, which picks up a move of the node made later in
  // this frame.
  SyncSliders();
  StartRoutine(SyncAtEndOfFrame());
}

Routine CameraFocusHandler::SyncAtEndOfFrame() {
  co_await EndOfFrame{};
  SyncSliders();
}

void CameraFocusHandler::HandleSlider() {
  if (!FocusTarget) return;
  Vector3 p = FocusTarget->Position();
  // Reads all the sliders whichever one moved; an axis without a slider keeps its position.
  FocusTarget->SetPosition(Vector3(XSlider ? XSlider->Value() : p.x, YSlider ? YSlider->Value() : p.y,
                                   ZSlider ? ZSlider->Value() : p.z));
}

void CameraFocusHandler::Reset() {
  if (!FocusTarget) return;
  FocusTarget->SetPosition(_defaultPos);
  SyncSliders();
}

void DualCameraAdjuster::Adjust() {
  // A square screen counts as portrait: SubCamera takes the half from y 0.5 up. In landscape it
  // takes the half from x 0.5.
  bool portrait = Screen::Height() >= Screen::Width();
  if (SubCamera) SubCamera->SetRect(portrait ? Rect(0, 0.5f, 1, 0.5f) : Rect(0.5f, 0, 0.5f, 1));
  if (SubUICamera) SubUICamera->SetRect(portrait ? Rect(0, 0, 1, 0.5f) : Rect(0, 0, 0.5f, 1));
}

void DualCameraAdjuster::Start() {
  _lastWidth = Screen::Width();
  _lastHeight = Screen::Height();
  Adjust();
}

void DualCameraAdjuster::LateUpdate() {
  if (Screen::Width() == _lastWidth && Screen::Height() == _lastHeight) return;
  Adjust();
  _lastWidth = Screen::Width();
  _lastHeight = Screen::Height();
}

Rect StageView::PictureRectFor(const Rect& area, float w, float h) {
  if (w <= 0 || h <= 0 || area.width <= 0 || area.height <= 0) return Rect(0, 0, 1, 1);
  // One factor for both sides keeps the screen's shape, and it never enlarges. On a 1000 x 800
  // screen with an area 600 wide and 800 high from the origin, k is 0.6 and the result is (0, 0.2,
  // 0.6, 0.6).
  float k = std::min({1.0f, area.width / w, area.height / h});
  Vector2 c = area.center();
  return Rect(c.x / w - k * 0.5f, c.y / h - k * 0.5f, k, k);
}

void StageView::LateUpdate() {
  Camera* cam = ViewCamera ? ViewCamera.Get() : GetComponent<Camera>();
  if (!cam) return;
  float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  Rect area = UI::StageArea();
  // The kit's scene gizmo sits in the top right corner of the stage area,
  // not under the panels.
  if (GxGizmosEngine* engine = GxGizmosEngine::Get()) {
    Rect r = cam->PixelRect();
    // Runs ahead of the early return below, so the gizmo's offset is refreshed even when the
    // picture stays the same.
    EngineSceneGizmoLookAndFeel(*engine)->SetScreenOffset(
        Vector2(area.x + area.width - (r.x + r.width), area.y + area.height - (r.y + r.height)));
  }
  Rect picture = PictureRectFor(area, w, h);
  if (picture == cam->PictureRect()) return;
  cam->SetPictureRect(picture);
  // The background reaches around the picture from this frame on.
  if (auto* handler = GetComponent<MainCameraHandler>(); handler && handler->AdjustPlaneToWindow)
    handler->AdjustPlaneToWindow();
}

void AlwaysLookAtCamera::LateUpdate() {
  Camera* cam = Camera::Main();
  MainCameraHandler* h = AppStatic::MainCameraHandler.Get();
  // The stage handler's camera is preferred; Camera::Main() serves until there is one.
  if (h && h->MainCamera) cam = h->MainCamera.Get();
  if (cam) GetTransform()->LookAt(cam->GetTransform()->Position());
}

}  // namespace tv
