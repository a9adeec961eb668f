/*
 * Turns per-frame engine calls into hover, pick and drag notifications. A hover update stores
 * which handle is under the pointer, a button press picks that handle and tries to start its drag
 * session, and movement copies the session's results into the drag record that handlers read. The
 * hover record, the drag record and the active session pointer carry this state from call to call.
 * Handlers may call back into the gizmo, so state is changed and ids are copied in a deliberate
 * order around each notification.
 */
#include "gizmo/runtime/core/gizmo.h"

#include <algorithm>
#include <utility>

#include "gizmo/runtime/app/input_device.h"
#include "gizmo/runtime/app/kit_systems.h"
#include "gizmo/runtime/core/gx_gizmos_engine.h"

namespace tv {

// The flag changes before the hook runs, so the hook already reads the new state and a repeated
// call from inside it returns at once.
void GizmoBehaviour::SetEnabled(bool enabled) {
  if (enabled == _isEnabled) return;
  _isEnabled = enabled;
  if (enabled) OnEnabled();
  else OnDisabled();
}

// ---------------------------------------------------------------- behaviours

bool GizmoBehaviourCollection::Add(std::unique_ptr<GizmoBehaviour> behaviour) {
  // Growing the vector during a walk could move the elements under the running loop, hence the
  // refusal. A refused behaviour is destroyed, since the parameter owns it.
  if (!behaviour || _walking > 0 || Contains(behaviour.get())) return false;
  _behaviours.push_back(std::move(behaviour));
  return true;
}

std::unique_ptr<GizmoBehaviour> GizmoBehaviourCollection::Remove(const GizmoBehaviour* behaviour) {
  if (_walking > 0) return nullptr;
  auto it = std::find_if(_behaviours.begin(), _behaviours.end(), [&](auto& b) { return b.get() == behaviour; });
  if (it == _behaviours.end()) return nullptr;
  // Moved out before the erase, which would otherwise destroy the behaviour.
  std::unique_ptr<GizmoBehaviour> out = std::move(*it);
  _behaviours.erase(it);
  return out;
}

bool GizmoBehaviourCollection::Contains(const GizmoBehaviour* behaviour) const {
  return std::any_of(_behaviours.begin(), _behaviours.end(), [&](auto& b) { return b.get() == behaviour; });
}

EventToken GizmoOffsetDragAxisModifyEvent::Subscribe(Handler h) {
  _subs.push_back({++_next, std::make_shared<Handler>(std::move(h))});
  return _next;
}

void GizmoOffsetDragAxisModifyEvent::Unsubscribe(EventToken token) {
  std::erase_if(_subs, [token](const Sub& s) { return s.token == token; });
}

Vector3 GizmoOffsetDragAxisModifyEvent::Raise(Gizmo* gizmo, Vector3 relativeDragAxis, int handleId) const {
  Vector3 result = relativeDragAxis;
  // Walks a copy, so a handler may subscribe or unsubscribe meanwhile; the shared pointers keep a
  // removed handler alive until this round ends. Each handler gets the original axis, not the
  // previous answer.
  auto snapshot = _subs;
  for (auto& s : snapshot) result = (*s.fn)(gizmo, relativeDragAxis, handleId);
  return result;
}

// ---------------------------------------------------------------- gizmo

Gizmo::Gizmo(GxGizmosEngine* engine) : _engine(engine) {}

// Raises no event and runs no hook. Members go in reverse order of declaration: behaviours, then
// handles, then the transform.
Gizmo::~Gizmo() = default;

GizmoHandle* Gizmo::CreateHandle(int id) {
  if (_handles.Contains(id)) return nullptr;
  return _handles.Add(std::make_unique<GizmoHandle>(*this, id));
}

bool Gizmo::AddBehaviour(std::unique_ptr<GizmoBehaviour> behaviour) {
  if (!behaviour || behaviour->Gizmo()) return false;
  GizmoBehaviour* raw = behaviour.get();
  // Set before the hooks below, so that OnAttached can already reach the gizmo.
  raw->Init_SystemCall({this});
  if (!_behaviours.Add(std::move(behaviour))) return false;
  _typedSlots[std::type_index(typeid(*raw))] = raw;
  if (auto* scene = dynamic_cast<ISceneGizmo*>(raw)) _sceneGizmo = scene;
  raw->OnAttached();
  raw->OnEnabled();
  return true;
}

std::unique_ptr<GizmoBehaviour> Gizmo::RemoveBehaviour(const GizmoBehaviour* behaviour) {
  std::unique_ptr<GizmoBehaviour> out = _behaviours.Remove(behaviour);
  if (!out) return nullptr;
  // Matches by pointer, not by type: after adding A and then B of one type, removing A leaves the
  // slot with B.
  std::erase_if(_typedSlots, [&](const auto& slot) { return slot.second == behaviour; });
  // When the current scene gizmo leaves, the first remaining one in insertion order takes over, or
  // none.
  if (_sceneGizmo && dynamic_cast<ISceneGizmo*>(out.get()) == _sceneGizmo)
    _sceneGizmo = _behaviours.GetFirstBehaviourOfType<ISceneGizmo>();
  return out;
}

void Gizmo::SetEnabled(bool enabled) {
  if (enabled == _isEnabled) return;
  if (enabled) {
    _isEnabled = true;
    ForEnabled([](GizmoBehaviour& b) { b.OnGizmoEnabled(); });
    PostEnabled.Raise(this);
  } else {
    // Runs before the hover and the flag are cleared, so drag-end handlers still see an enabled
    // gizmo with its hover record.
    EndDragSession();
    _hoverInfo.Reset();
    _hoveredHandle = nullptr;
    _isEnabled = false;
    ForEnabled([](GizmoBehaviour& b) { b.OnGizmoDisabled(); });
    PostDisabled.Raise(this);
  }
}

Camera* Gizmo::GetWorkCamera() const {
  if (_engine && _engine->PipelineStage() == GizmosEnginePipelineStage::Render)
    if (Camera* c = _engine->RenderStageCamera()) return c;
  return FocusCamera();
}

Camera* Gizmo::FocusCamera() const {
  // A scene gizmo's answer is final: even a null camera does not fall through to the focus camera.
  if (_sceneGizmo) return _sceneGizmo->SceneGizmoCamera();
  KitFocusCamera* focus = KitFocusCamera::Get();
  return focus ? focus->TargetCamera() : nullptr;
}

// ---------------------------------------------------------------- frame calls

void Gizmo::OnUpdateBegin_SystemCall() {
  if (!_isEnabled) return;
  PreUpdateBegin.Raise(this);
  ForEnabled([](GizmoBehaviour& b) { b.OnGizmoUpdateBegin(); });
}

void Gizmo::UpdateHandleHoverInfo_SystemCall(const GizmoHoverInfo& hoverInfo) {
  // Hover is frozen during a drag, so the pointer may leave the handle without an exit event.
  if (!_isEnabled || _dragInfo.IsDragged) return;
  bool wasHovered = _hoverInfo.IsHovered;
  int oldId = _hoverInfo.HandleId;
  _hoverInfo.Reset();
  _hoveredHandle = nullptr;
  if (hoverInfo.IsHovered && hoverInfo.HandleId != GizmoHandleId::None) {
    _hoverInfo.IsHovered = true;
    _hoverInfo.HandleId = hoverInfo.HandleId;
    _hoverInfo.HoverPoint = hoverInfo.HoverPoint;
    _hoverInfo.HandleDimension = hoverInfo.HandleDimension;
    // Null for an id this gizmo does not have; the hover is still reported then, but a press picks
    // nothing.
    _hoveredHandle = _handles.FindHandleById(hoverInfo.HandleId);
  }
  auto exitTrio = [this](int id) {
    PreHoverExit.Raise(this, id);
    ForEnabled([id](GizmoBehaviour& b) { b.OnGizmoHoverExit(id); });
    PostHoverExit.Raise(this, id);
  };
  auto enterTrio = [this](int id) {
    PreHoverEnter.Raise(this, id);
    ForEnabled([id](GizmoBehaviour& b) { b.OnGizmoHoverEnter(id); });
    PostHoverEnter.Raise(this, id);
  };
  // The record already holds the new state here. Moving from handle 3 to 5 raises exit for 3, then
  // enter for 5, and HoverHandleId reads 5 during both; leaving 3 for empty space raises the exit
  // alone.
  if (wasHovered && !_hoverInfo.IsHovered) {
    exitTrio(oldId);
  } else if (_hoverInfo.IsHovered) {
    // The enter trio runs in every update while a handle stays hovered.
    if (wasHovered && oldId != _hoverInfo.HandleId) exitTrio(oldId);
    enterTrio(_hoverInfo.HandleId);
  }
}

void Gizmo::HandleInputDeviceEvents_SystemCall() {
  if (!_isEnabled) return;
  GxInputDevice* kitDevice = GxInputDevice::Get();
  if (!kitDevice) return;
  IInputDevice& device = kitDevice->Device();
  const int button = InputDeviceDragButtonIndex;
  // The press is tested first: if press and release fall into one frame, the drag may start now
  // and ends in the next frame, when the button is found up.
  if (device.WasButtonPressedInCurrentFrame(button)) {
    // A drag still running here lost its release: it ends before the pick.
    EndDragSession();
    Pick();
  } else if (device.WasButtonReleasedInCurrentFrame(button) || !device.IsButtonPressed(button)) {
    // Also without a release seen (too many fingers, a lost event): a drag
    // never outlives the button.
    EndDragSession();
  }
  // Comes after the press, so a drag can begin and get its first update in the same call.
  if (device.WasMoved()) UpdateDrag();
}

void Gizmo::Pick() {
  if (!_hoveredHandle) return;
  // Copied, because a handler may change the hover before the later notifications use the id.
  int id = _hoveredHandle->Id();
  PreHandlePicked.Raise(this, id);
  ForEnabled([id](GizmoBehaviour& b) { b.OnGizmoHandlePicked(id); });
  PostHandlePicked.Raise(this, id);
  BeginDrag();
}

void Gizmo::BeginDrag() {
  // The pick's handlers may have disabled the gizmo or moved the hover.
  if (!_isEnabled || !_hoveredHandle || !_hoveredHandle->DragSession()) return;
  GizmoHandle& handle = *_hoveredHandle;
  int id = handle.Id();
  bool canBegin = true;
  _behaviours.ForEach([&](GizmoBehaviour& b) {
    // ForEach cannot stop early, so the flag keeps the remaining behaviours from being asked after
    // the first no.
    if (canBegin && b.IsEnabled() && !b.OnGizmoCanBeginDrag(id)) canBegin = false;
  });
  if (!canBegin) return;
  PreDragBeginAttempt.Raise(this, id);
  ForEnabled([id](GizmoBehaviour& b) { b.OnGizmoAttemptHandleDragBegin(id); });
  PostDragBeginAttempt.Raise(this, id);
  // Read again, as the attempt handlers may have changed the handle's session. If it refuses to
  // begin, the attempt events stand alone and no begin event follows.
  IGizmoDragSession* session = handle.DragSession();
  if (!session || !session->Begin()) return;
  _activeDragSession = session;
  _dragInfo.IsDragged = true;
  _dragInfo.DragChannel = session->DragChannel();
  _dragInfo.HandleId = _hoverInfo.HandleId;
  _dragInfo.HandleDimension = _hoverInfo.HandleDimension;
  _dragInfo.DragBeginPoint = _hoverInfo.HoverPoint;
  // A copy, since a handler that ends the drag resets the record before the later notifications
  // run.
  int dragId = _dragInfo.HandleId;
  PreDragBegin.Raise(this, dragId);
  ForEnabled([dragId](GizmoBehaviour& b) { b.OnGizmoDragBegin(dragId); });
  PostDragBegin.Raise(this, dragId);
}

void Gizmo::UpdateDrag() {
  GxInputDevice* kitDevice = GxInputDevice::Get();
  if (!kitDevice || !kitDevice->Device().IsButtonPressed(InputDeviceDragButtonIndex)) return;
  IGizmoDragSession* session = _activeDragSession;
  if (!session || !session->IsActive() || !session->Update()) return;
  _dragInfo.TotalOffset = session->TotalDragOffset();
  _dragInfo.RelativeOffset = session->RelativeDragOffset();
  _dragInfo.TotalRotation = session->TotalDragRotation();
  _dragInfo.TotalScale = session->TotalDragScale();
  _dragInfo.RelativeRotation = session->RelativeDragRotation();
  _dragInfo.RelativeScale = session->RelativeDragScale();
  Vector3 total = session->TotalDragOffset();
  if (glm::length(total) != 0.0f && !OffsetDragAxisModify.Empty()) {
    Vector3 relative = session->RelativeDragOffset();
    float length = glm::length(relative);
    Vector3 axis = OffsetDragAxisModify.Raise(this, Vec3::Normalize(relative), _hoverInfo.HandleId);
    _dragInfo.RelativeOffset = axis * length;
    // Only the latest step is turned, keeping its length. With total (5,0,0), relative (2,0,0) and
    // the answer (0,1,0), relative becomes (0,2,0) and total (3,2,0).
    _dragInfo.TotalOffset = total - relative + _dragInfo.RelativeOffset;
  }
  int id = _dragInfo.HandleId;
  PreDragUpdate.Raise(this, id);
  ForEnabled([id](GizmoBehaviour& b) { b.OnGizmoDragUpdate(id); });
  PostDragUpdate.Raise(this, id);
}

void Gizmo::EndDragSession() {
  // Taken first: a handler below that disables the gizmo finds no drag.
  IGizmoDragSession* session = std::exchange(_activeDragSession, nullptr);
  if (!session) return;
  session->End();
  // The rest of the record stays until the hooks have run, so they can read the final offsets with
  // IsDragged already false. PostDragEnd finds an empty record and gets the id from the copy.
  _dragInfo.IsDragged = false;
  int id = _dragInfo.HandleId;
  PreDragEnd.Raise(this, id);
  ForEnabled([id](GizmoBehaviour& b) { b.OnGizmoDragEnd(id); });
  _dragInfo.Reset();
  PostDragEnd.Raise(this, id);
}

void Gizmo::OnUpdateEnd_SystemCall() {
  if (!_isEnabled) return;
  ForEnabled([](GizmoBehaviour& b) { b.OnGizmoUpdateEnd(); });
  PostUpdateEnd.Raise(this);
}

void Gizmo::Render_SystemCall(Camera& camera) {
  if (!_isEnabled || _handles.Count() == 0) return;
  bool sceneGizmoCamera = _engine && _engine->IsSceneGizmoCamera(camera);
  // Scene gizmos draw only into scene-gizmo cameras and other gizmos only into the rest. Without
  // an engine every camera counts as an ordinary one.
  if (sceneGizmoCamera != (_sceneGizmo != nullptr)) return;
  ForEnabled([&camera](GizmoBehaviour& b) { b.OnGizmoRender(camera); });
}

void Gizmo::OnGUI_SystemCall() {
  if (!_isEnabled) return;
  ForEnabled([](GizmoBehaviour& b) { b.OnGUI(); });
}

}  // namespace tv
