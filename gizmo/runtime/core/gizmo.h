#pragma once
// One gizmo of the kit: its pickable handles, the behaviours that give it
// its kind, its own transform, hover and drag records, three hover
// priorities and 19 events. The gizmo engine creates every gizmo and drives
// it each frame; the gizmo turns the engine's hover result and the kit's
// input device (button 0) into hover, pick and drag notifications and runs
// the drag session of the picked handle.
//
// Every notification runs as a trio: the Pre event, the hook of each enabled
// behaviour in insertion order, the Post event.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "gizmo/geometry/base/priority.h"
#include "gizmo/runtime/core/gizmo_handle.h"
#include "gizmo/runtime/core/gizmo_transform.h"
#include "gizmo/runtime/drags/gizmo_drag_session.h"
#include "platform/events.h"
#include "platform/math.h"

namespace tv {

class Camera;
class Gizmo;
class GxGizmosEngine;

struct GizmoHoverInfo {
  bool IsHovered = false;
  int HandleId = 0;
  GizmoDimension HandleDimension = GizmoDimension::None;
  Vector3 HoverPoint{0.0f};
  void Reset() { *this = GizmoHoverInfo{}; }
};

struct GizmoDragInfo {
  bool IsDragged = false;
  int HandleId = 0;
  Vector3 DragBeginPoint{0.0f};
  GizmoDragChannel DragChannel = GizmoDragChannel::None;
  GizmoDimension HandleDimension = GizmoDimension::None;
  Vector3 TotalOffset{0.0f};
  Quaternion TotalRotation = Quat::Identity();
  Vector3 TotalScale{1.0f};
  Vector3 RelativeOffset{0.0f};
  Quaternion RelativeRotation = Quat::Identity();
  Vector3 RelativeScale{1.0f};
  void Reset() { *this = GizmoDragInfo{}; }
};

struct GizmoBehaviorInitParams {
  tv::Gizmo* Gizmo = nullptr;
};

// Base of the gizmo kinds: receives every notification of its gizmo.
class GizmoBehaviour {
public:
  virtual ~GizmoBehaviour() = default;

  tv::Gizmo* Gizmo() const { return _gizmo; }
  bool IsEnabled() const { return _isEnabled; }
  void Init_SystemCall(const GizmoBehaviorInitParams& p) { _gizmo = p.Gizmo; }
  // Runs OnEnabled or OnDisabled on a change only.
  void SetEnabled(bool enabled);

  virtual void OnAttached() {}
  virtual void OnDetached() {}
  virtual void OnGizmoEnabled() {}
  virtual void OnGizmoDisabled() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnGizmoHandlePicked(int) {}
  virtual bool OnGizmoCanBeginDrag(int) { return true; }
  virtual void OnGizmoAttemptHandleDragBegin(int) {}
  virtual void OnGizmoDragBegin(int) {}
  virtual void OnGizmoDragUpdate(int) {}
  virtual void OnGizmoDragEnd(int) {}
  virtual void OnGizmoHoverEnter(int) {}
  virtual void OnGizmoHoverExit(int) {}
  virtual void OnGizmoUpdateBegin() {}
  virtual void OnGizmoUpdateEnd() {}
  virtual void OnGUI() {}
  virtual void OnGizmoRender(Camera&) {}

private:
  tv::Gizmo* _gizmo = nullptr;
  bool _isEnabled = true;
};

// What the kit needs of a scene orientation gizmo behaviour (built with the
// gizmo kinds): the scene camera it shows and its own camera.
class ISceneGizmo {
public:
  virtual ~ISceneGizmo() = default;
  virtual Camera* SceneCamera() const = 0;
  virtual Camera* SceneGizmoCamera() const = 0;
  // Follows the scene camera; the engine runs it first in its update.
  virtual void UpdateSceneGizmoCamera_SystemCall() = 0;
};

// A gizmo's behaviours in insertion order, without duplicates. It refuses
// changes while it is being walked (a hook that adds or removes a
// behaviour gets false or none); a hook that throws ends the walk.
class GizmoBehaviourCollection {
public:
  int Count() const { return static_cast<int>(_behaviours.size()); }
  bool Add(std::unique_ptr<GizmoBehaviour> behaviour);
  // Hands the behaviour back; none when it is not here or during a walk.
  std::unique_ptr<GizmoBehaviour> Remove(const GizmoBehaviour* behaviour);
  bool Contains(const GizmoBehaviour* behaviour) const;

  template <typename T>
  std::vector<T*> GetBehavioursOfType() const {
    std::vector<T*> out;
    for (auto& b : _behaviours)
      if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    return out;
  }
  template <typename T>
  T* GetFirstBehaviourOfType() const {
    for (auto& b : _behaviours)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }

  // Calls fn for each behaviour in order.
  template <typename F>
  void ForEach(F&& fn) const {
    Walk walk(*this);
    for (auto& b : _behaviours) fn(*b);
  }

private:
  struct Walk {
    const GizmoBehaviourCollection& c;
    explicit Walk(const GizmoBehaviourCollection& col) : c(col) { ++c._walking; }
    ~Walk() { --c._walking; }
  };
  std::vector<std::unique_ptr<GizmoBehaviour>> _behaviours;
  mutable int _walking = 0;
};

// (gizmo, direction of the relative drag offset, handle id) -> the new
// direction; with several subscribers the last answer counts.
class GizmoOffsetDragAxisModifyEvent {
public:
  using Handler = std::function<Vector3(Gizmo*, Vector3, int)>;
  EventToken Subscribe(Handler h);
  void Unsubscribe(EventToken token);
  bool Empty() const { return _subs.empty(); }
  Vector3 Raise(Gizmo* gizmo, Vector3 relativeDragAxis, int handleId) const;

private:
  struct Sub {
    EventToken token;
    std::shared_ptr<Handler> fn;
  };
  std::vector<Sub> _subs;
  EventToken _next = 0;
};

class Gizmo {
public:
  // Gizmos are made by the engine; a gizmo without one works on its own
  // (no render stage, no scene-gizmo cameras).
  explicit Gizmo(GxGizmosEngine* engine = nullptr);
  Gizmo(const Gizmo&) = delete;
  Gizmo& operator=(const Gizmo&) = delete;
  ~Gizmo();

  // Handlers take the gizmo, and the handle id where there is one.
  Event<Gizmo*> PostEnabled, PostDisabled, PreUpdateBegin, PostUpdateEnd;
  Event<Gizmo*, int> PreHoverEnter, PostHoverEnter, PreHoverExit, PostHoverExit;
  Event<Gizmo*, int> PreHandlePicked, PostHandlePicked;
  Event<Gizmo*, int> PreDragBeginAttempt, PostDragBeginAttempt;
  Event<Gizmo*, int> PreDragBegin, PostDragBegin, PreDragUpdate, PostDragUpdate, PreDragEnd, PostDragEnd;
  GizmoOffsetDragAxisModifyEvent OffsetDragAxisModify;

  static constexpr int InputDeviceDragButtonIndex = 0;

  // None when the gizmo has a handle with that id already.
  GizmoHandle* CreateHandle(int id);
  int NumHandles() const { return _handles.Count(); }
  const GizmoHandleCollection& Handles() const { return _handles; }
  // std::out_of_range for an id the gizmo does not have.
  GizmoHandle& GetHandleById_SystemCall(int id) const { return _handles.GetHandleById(id); }
  std::vector<GizmoHandleHoverData> GetAllHandlesHoverData(const Ray& ray) const {
    return _handles.GetAllHandlesHoverData(ray);
  }

  // False for none, a behaviour that already has a gizmo, or while the
  // behaviours are being walked. Runs OnAttached, then OnEnabled.
  bool AddBehaviour(std::unique_ptr<GizmoBehaviour> behaviour);
  template <typename T>
  T* AddBehaviour() {
    auto b = std::make_unique<T>();
    T* raw = b.get();
    return AddBehaviour(std::move(b)) ? raw : nullptr;
  }
  // Hands the behaviour back (its gizmo reference stays); runs no hook.
  std::unique_ptr<GizmoBehaviour> RemoveBehaviour(const GizmoBehaviour* behaviour);
  template <typename T>
  T* GetFirstBehaviourOfType() const {
    return _behaviours.template GetFirstBehaviourOfType<T>();
  }
  template <typename T>
  std::vector<T*> GetBehavioursOfType() const {
    return _behaviours.template GetBehavioursOfType<T>();
  }
  int NumBehaviours() const { return _behaviours.Count(); }
  // The last added behaviour whose run-time type is exactly T (a subclass
  // of T fills no slot of T).
  template <typename T>
  T* BehaviourSlot() const {
    auto it = _typedSlots.find(std::type_index(typeid(T)));
    return it == _typedSlots.end() ? nullptr : static_cast<T*>(it->second);
  }
  ISceneGizmo* SceneGizmo() const { return _sceneGizmo; }

  // Enabling runs the gizmo-enabled hooks, then PostEnabled. Disabling ends
  // a running drag with its events, drops the hover without an exit event,
  // runs the gizmo-disabled hooks, then PostDisabled.
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return _isEnabled; }

  // The camera being rendered during the engine's render stage, else the
  // focus camera.
  Camera* GetWorkCamera() const;
  // A scene gizmo's own camera; for other gizmos the focus camera's target
  // camera (none without a focus camera).
  Camera* FocusCamera() const;
  GxGizmosEngine* Engine() const { return _engine; }

  // Engine-only calls, in the order the engine makes them each frame.
  void OnUpdateBegin_SystemCall();
  void UpdateHandleHoverInfo_SystemCall(const GizmoHoverInfo& hoverInfo);
  void HandleInputDeviceEvents_SystemCall();
  void OnUpdateEnd_SystemCall();
  void Render_SystemCall(Camera& camera);
  void OnGUI_SystemCall();

  Priority& GenericHoverPriority() { return _genericHoverPriority; }
  Priority& HoverPriority3D() { return _hoverPriority3D; }
  Priority& HoverPriority2D() { return _hoverPriority2D; }
  const Priority& GenericHoverPriority() const { return _genericHoverPriority; }
  const Priority& HoverPriority3D() const { return _hoverPriority3D; }
  const Priority& HoverPriority2D() const { return _hoverPriority2D; }
  GizmoTransform& Transform() { return _transform; }
  const GizmoTransform& Transform() const { return _transform; }

  GizmoHoverInfo HoverInfo() const { return _hoverInfo; }
  bool IsHovered() const { return _hoverInfo.IsHovered; }
  int HoverHandleId() const { return _hoverInfo.HandleId; }
  GizmoDimension HoverHandleDimension() const { return _hoverInfo.HandleDimension; }
  Vector3 HoverPoint() const { return _hoverInfo.HoverPoint; }
  GizmoDragInfo DragInfo() const { return _dragInfo; }
  bool IsDragged() const { return _dragInfo.IsDragged; }
  GizmoDragChannel ActiveDragChannel() const { return _dragInfo.DragChannel; }
  int DragHandleId() const { return _dragInfo.HandleId; }
  Vector3 DragBeginPoint() const { return _dragInfo.DragBeginPoint; }
  GizmoDimension DragHandleDimension() const { return _dragInfo.HandleDimension; }
  Vector3 TotalDragOffset() const { return _dragInfo.TotalOffset; }
  Quaternion TotalDragRotation() const { return _dragInfo.TotalRotation; }
  Vector3 TotalDragScale() const { return _dragInfo.TotalScale; }
  Vector3 RelativeDragOffset() const { return _dragInfo.RelativeOffset; }
  Quaternion RelativeDragRotation() const { return _dragInfo.RelativeRotation; }
  Vector3 RelativeDragScale() const { return _dragInfo.RelativeScale; }

private:
  template <typename F>
  void ForEnabled(F&& fn) {
    _behaviours.ForEach([&](GizmoBehaviour& b) {
      if (b.IsEnabled()) fn(b);
    });
  }
  void Pick();
  void BeginDrag();
  void UpdateDrag();
  void EndDragSession();

  GxGizmosEngine* _engine;
  // Before the behaviours, so that parts parented to it leave it first.
  GizmoTransform _transform;
  bool _isEnabled = true;
  GizmoHandleCollection _handles{*this};
  GizmoBehaviourCollection _behaviours;
  std::unordered_map<std::type_index, GizmoBehaviour*> _typedSlots;
  ISceneGizmo* _sceneGizmo = nullptr;
  GizmoHoverInfo _hoverInfo;
  GizmoDragInfo _dragInfo;
  GizmoHandle* _hoveredHandle = nullptr;
  Priority _genericHoverPriority{0}, _hoverPriority3D{0}, _hoverPriority2D{0};
  IGizmoDragSession* _activeDragSession = nullptr;
};

}  // namespace tv
