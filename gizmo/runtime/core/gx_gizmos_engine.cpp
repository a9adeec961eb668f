/*
 * Owns the gizmos and drives them through a frame: update, render and GUI, with _pipelineStage
 * marking the current step. An update gathers at most one handle candidate per gizmo, picks a
 * single winner among them and then tells each gizmo whether it is the hovered one. TakeInput asks
 * the same hover question early, to claim a touch before others use it, and shares the scratch
 * lists _candidates and _handleHits with the update. Drag state arrives through events subscribed
 * when a gizmo is made, and a running drag switches hovering off.
 */
#include "gizmo/runtime/core/gx_gizmos_engine.h"

#include <algorithm>
#include <cmath>

#include "gizmo/runtime/app/input_device.h"
#include "gizmo/runtime/core/gizmo_hover_ranking.h"
#include "platform/input.h"
#include "platform/input_route.h"
#include "platform/render/camera.h"

namespace tv {

// ---------------------------------------------------------------- enabled-state snapshot

void GizmoCollectionEnabledStateSnapshot::Snapshot(const std::vector<Gizmo*>& gizmos) {
  // A new capture replaces the old one instead of adding to it.
  _states.clear();
  for (Gizmo* g : gizmos) {
    if (!g) continue;
    // A gizmo given twice is recorded once.
    if (std::none_of(_states.begin(), _states.end(), [g](auto& s) { return s.first == g; }))
      _states.emplace_back(g, g->IsEnabled());
  }
}

void GizmoCollectionEnabledStateSnapshot::Apply() {
  // The gizmos are held as plain pointers, so they must still exist here. The list is emptied
  // afterwards, so a second call without a new capture changes nothing.
  for (auto& [gizmo, enabled] : _states) gizmo->SetEnabled(enabled);
  _states.clear();
}

// ---------------------------------------------------------------- creation

GxGizmosEngine::~GxGizmosEngine() = default;

std::unique_ptr<Gizmo> GxGizmosEngine::MakeGizmo() {
  auto gizmo = std::make_unique<Gizmo>(this);
  // The handlers capture the engine itself, so it must outlive any drag event of the gizmo. They
  // are subscribed before a maker sees the gizmo, so a drag is tracked whatever kind is built on
  // it.
  gizmo->PreDragBegin.Subscribe([this](Gizmo* g, int) { _draggedGizmo = g; });
  gizmo->PreDragEnd.Subscribe([this](Gizmo*, int) {
    _draggedGizmo = nullptr;
    // Stays set until the next Update_SystemCall clears it.
    _justReleasedDrag = true;
  });
  return gizmo;
}

Gizmo* GxGizmosEngine::Register(std::unique_ptr<Gizmo> gizmo) {
  _gizmos.push_back(std::move(gizmo));
  // The list holds owning pointers, so the returned address stays valid when the list grows.
  return _gizmos.back().get();
}

Gizmo* GxGizmosEngine::CreateGizmo() { return Register(MakeGizmo()); }

GizmoBehaviour* GxGizmosEngine::CreateKind(const GizmoKindMakers::KindMaker& maker) {
  if (!maker) return nullptr;
  // The gizmo joins the engine's list only after the maker succeeds. If the maker returns none,
  // the local owner destroys the half-built gizmo and the update and render loops never see it.
  std::unique_ptr<Gizmo> gizmo = MakeGizmo();
  GizmoBehaviour* kind = maker(*this, *gizmo);
  if (!kind) return nullptr;
  Register(std::move(gizmo));
  return kind;
}

ObjectTransformGizmo* GxGizmosEngine::CreateObjectGizmo(ObjectGizmoKind kind) {
  const GizmoKindMakers::KindMaker* maker = nullptr;
  switch (kind) {
    case ObjectGizmoKind::Move: maker = &_makers.Move; break;
    case ObjectGizmoKind::Rotation: maker = &_makers.Rotation; break;
    case ObjectGizmoKind::Scale: maker = &_makers.Scale; break;
    case ObjectGizmoKind::Universal: maker = &_makers.Universal; break;
  }
  // An object gizmo needs two makers, one for the kind and one for the object part. Both are
  // checked before anything is created; a kind outside the switch leaves the pointer empty and
  // ends here too.
  if (!maker || !*maker || !_makers.ObjectTransform) return nullptr;
  std::unique_ptr<Gizmo> gizmo = MakeGizmo();
  if (!(*maker)(*this, *gizmo)) return nullptr;
  ObjectTransformGizmo* object = _makers.ObjectTransform(*this, *gizmo, kind);
  if (!object) return nullptr;
  Register(std::move(gizmo));
  return object;
}

ISceneGizmo* GxGizmosEngine::CreateSceneGizmo(Camera& sceneCamera) {
  // One scene gizmo per camera: a second request returns none, not the existing gizmo.
  if (!_makers.Scene || GetSceneGizmoByCamera(sceneCamera)) return nullptr;
  std::unique_ptr<Gizmo> gizmo = MakeGizmo();
  ISceneGizmo* scene = _makers.Scene(*this, *gizmo, sceneCamera);
  if (!scene) return nullptr;
  Register(std::move(gizmo));
  _sceneGizmos.push_back(scene);
  return scene;
}

// ---------------------------------------------------------------- cameras

void GxGizmosEngine::AddRenderCamera(Camera& camera) {
  // A scene gizmo's own camera is refused because Render_SystemCall already accepts it.
  if (IsRenderCamera(camera) || IsSceneGizmoCamera(camera)) return;
  std::erase_if(_renderCameras, [](const Ref<Camera>& c) { return !c; });
  _renderCameras.emplace_back(&camera);
}

void GxGizmosEngine::RemoveRenderCamera(const Camera& camera) {
  // Also clears out entries whose camera is gone.
  std::erase_if(_renderCameras, [&](const Ref<Camera>& c) { return !c || c.Get() == &camera; });
}

bool GxGizmosEngine::IsRenderCamera(const Camera& camera) const {
  return std::any_of(_renderCameras.begin(), _renderCameras.end(),
                     [&](const Ref<Camera>& c) { return c.Get() == &camera; });
}

bool GxGizmosEngine::IsSceneGizmoCamera(const Camera& camera) const {
  return std::any_of(_sceneGizmos.begin(), _sceneGizmos.end(),
                     [&](const ISceneGizmo* s) { return s->SceneGizmoCamera() == &camera; });
}

ISceneGizmo* GxGizmosEngine::GetSceneGizmoByCamera(const Camera& sceneCamera) const {
  // Matches SceneCamera(), whereas IsSceneGizmoCamera matches SceneGizmoCamera(); the two lookups
  // are not interchangeable.
  for (ISceneGizmo* s : _sceneGizmos)
    if (s->SceneCamera() == &sceneCamera) return s;
  return nullptr;
}

int GxGizmosEngine::NumRenderCameras() const {
  // References to destroyed cameras can remain in the list until the next add or remove, so only
  // live ones are counted.
  return static_cast<int>(
      std::count_if(_renderCameras.begin(), _renderCameras.end(), [](const Ref<Camera>& c) { return bool(c); }));
}

// ---------------------------------------------------------------- update

bool GxGizmosEngine::CanHoverNow() {
  // Hovering needs all conditions at once, and the event is raised only after the device checks
  // pass. Without subscribers hovering is allowed; with them, a single no is enough to forbid it.
  // A true result guarantees that the input device exists, which the callers rely on when they use
  // it unchecked.
  GxInputDevice* kitDevice = GxInputDevice::Get();
  if (!kitDevice || _draggedGizmo || kitDevice->IsPointerOverUI() || kitDevice->IsPointerHeldElsewhere())
    return false;
  if (!CanDoHoverUpdate.Empty()) {
    YesNoAnswer answer;
    CanDoHoverUpdate.Raise(answer);
    if (answer.HasNo()) return false;
  }
  KitFocusCamera* focus = KitFocusCamera::Get();
  Camera* target = focus ? focus->TargetCamera() : nullptr;
  // A target camera means a focus camera.
  return target && kitDevice->Device().HasPointer() && focus->IsViewportHoveredByDevice() && IsRenderCamera(*target);
}

void GxGizmosEngine::AddBestCandidate(Gizmo& gizmo, IInputDevice& device) {
  // Uses the gizmo's own focus camera, so candidates from different gizmos may come from different
  // rays. Adds nothing when there is no camera or no handle is hit.
  Camera* camera = gizmo.FocusCamera();
  if (!camera) return;
  Ray ray = device.GetRay(*camera);
  _handleHits.clear();
  gizmo.Handles().AppendAllHandlesHoverData(ray, _handleHits);
  if (_handleHits.empty()) return;
  // The ray's origin in screen space is fixed once here and shared by all comparisons within this
  // gizmo.
  Vector3 originScreen = camera->WorldToScreenPoint(ray.origin);
  int best = GizmoHoverRanking::PickBest(_handleHits, [&](const auto& a, const auto& b) {
    return GizmoHoverRanking::CompareWithinGizmo(a, b, originScreen);
  });
  _candidates.push_back(_handleHits[static_cast<size_t>(best)]);
}

void GxGizmosEngine::Update_SystemCall() {
  // Done before any ray is cast, so that hover tests in this update use the scene gizmo cameras in
  // their new state.
  for (ISceneGizmo* s : _sceneGizmos) s->UpdateSceneGizmoCamera_SystemCall();
  _pipelineStage = GizmosEnginePipelineStage::Update;
  _justReleasedDrag = false;
  // Decided once for the whole update, before any gizmo's begin step runs.
  bool canHover = CanHoverNow();
  // Cleared even when hovering is not possible, so no gizmo counts as hovered during a drag.
  _hoveredGizmo = nullptr;
  _gizmoHoverInfo.Reset();

  // By index: a handler may create gizmos while this runs.
  GxInputDevice* kitDevice = GxInputDevice::Get();
  _candidates.clear();
  for (size_t i = 0; i < _gizmos.size(); ++i) {
    // The reference stays valid if a handler creates a gizmo, because growing the list moves the
    // owning pointers and not the gizmos. A gizmo added here is still reached, as the size is read
    // again on each pass.
    Gizmo& gizmo = *_gizmos[i];
    gizmo.OnUpdateBegin_SystemCall();
    if (canHover && gizmo.IsEnabled()) AddBestCandidate(gizmo, kitDevice->Device());
  }

  if (canHover && !_candidates.empty()) {
    Vector3 devicePos = kitDevice->Device().GetPositionYAxisUp();
    // One common reference point for all comparisons, taken from the first candidate.
    Vector3 reference = _candidates.front().HoverRay().origin;
    int best = GizmoHoverRanking::PickBest(_candidates, [&](const auto& a, const auto& b) {
      return GizmoHoverRanking::CompareAcrossGizmos(a, b, devicePos, reference);
    });
    const GizmoHandleHoverData& winner = _candidates[static_cast<size_t>(best)];
    _hoveredGizmo = winner.Gizmo();
    _gizmoHoverInfo.IsHovered = true;
    _gizmoHoverInfo.HandleId = winner.HandleId();
    _gizmoHoverInfo.HandleDimension = winner.HandleDimension();
    _gizmoHoverInfo.HoverPoint = winner.HoverPoint();
  }

  // A second pass is needed because the winner is known only after all gizmos have offered their
  // candidate.
  for (size_t i = 0; i < _gizmos.size(); ++i) {
    Gizmo& gizmo = *_gizmos[i];
    GizmoHoverInfo info = _gizmoHoverInfo;
    // Each gizmo gets a copy with the winner's handle and point, but the flag is true only for the
    // winner. Read the flag before using the other fields.
    info.IsHovered = &gizmo == _hoveredGizmo;
    gizmo.UpdateHandleHoverInfo_SystemCall(info);
    gizmo.HandleInputDeviceEvents_SystemCall();
    gizmo.OnUpdateEnd_SystemCall();
  }
  _pipelineStage = GizmosEnginePipelineStage::PostUpdate;
}

void GxGizmosEngine::OnEnable() {
  // The step keeps a reference that is tested on each call, so it does nothing once the engine is
  // gone.
  Ref<GxGizmosEngine> self = this;
  _inputStep = InputRoute::Register(InputStage::Gizmo, this, [self](InputFrame& in) {
    if (self) self->TakeInput(in);
  });
}

void GxGizmosEngine::OnDisable() {
  InputRoute::Unregister(_inputStep);
  _inputStep = 0;
}

void GxGizmosEngine::TakeInput(InputFrame& in) {
  GxInputDevice* kitDevice = GxInputDevice::Get();
  std::optional<int> finger = kitDevice ? kitDevice->PointerFingerId() : std::nullopt;
  // Only a touch in its first frame can be claimed, and only if no earlier step has taken it.
  if (!finger || in.Taken(*finger) || Input::GetTouch(0).phase != TouchPhase::Began) return;
  // Would a handle be hovered? The layout is the last update's.
  if (!CanHoverNow()) return;
  // Only whether something is hit matters here, not which handle wins, so the search stops at the
  // first enabled gizmo with a hit. The update clears and refills the list itself.
  _candidates.clear();
  for (size_t i = 0; i < _gizmos.size() && _candidates.empty(); ++i)
    if (_gizmos[i]->IsEnabled()) AddBestCandidate(*_gizmos[i], kitDevice->Device());
  if (!_candidates.empty()) in.TakePointer(*finger);
}

// ---------------------------------------------------------------- render and GUI

void GxGizmosEngine::Render_SystemCall(Camera& renderCamera) {
  // The stage and the camera are recorded even when the camera is not registered and nothing is
  // drawn.
  _pipelineStage = GizmosEnginePipelineStage::Render;
  _renderStageCamera = &renderCamera;
  if (IsSceneGizmoCamera(renderCamera) || IsRenderCamera(renderCamera)) {
    _renderOrder.clear();
    Vector3 eye = renderCamera.GetTransform()->Position();
    for (size_t i = 0; i < _gizmos.size(); ++i) {
      // Squared distances sort the same as real ones and need no root. For gizmos 0, 1 and 2 at
      // distances 2, 5 and 5 the keys are 4, 25 and 25, and the drawing order is 1, 2, 0. With
      // sorting off all keys are 0, which leaves registration order.
      float d = _settings.EnableGizmoSorting() ? glm::length2(_gizmos[i]->Transform().Position3D() - eye) : 0.0f;
      // NaN compares false with everything and would break the strict ordering std::sort requires.
      // As 0 it counts as nearest and is drawn among the last.
      _renderOrder.emplace_back(std::isnan(d) ? 0.0f : d, static_cast<int>(i));
    }
    // Farthest first; equal distances keep registration order.
    std::sort(_renderOrder.begin(), _renderOrder.end(),
              [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    // Indices are checked against the current size because the list may have changed while
    // drawing. A gizmo created during this loop is not in the order and waits for the next render.
    for (const auto& [distance, index] : _renderOrder)
      if (static_cast<size_t>(index) < _gizmos.size()) _gizmos[static_cast<size_t>(index)]->Render_SystemCall(renderCamera);
  }
  _pipelineStage = GizmosEnginePipelineStage::PostRender;
}

void GxGizmosEngine::OnGUI() {
  // Runs for all registered gizmos, in registration order and without a check of the enabled state
  // here.
  _pipelineStage = GizmosEnginePipelineStage::GUI;
  for (size_t i = 0; i < _gizmos.size(); ++i) _gizmos[i]->OnGUI_SystemCall();
  _pipelineStage = GizmosEnginePipelineStage::PostGUI;
}

}  // namespace tv
