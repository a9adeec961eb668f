#pragma once
// One gizmo of the kit: its behaviours, hover and drag records, enabled flag
// and events. Handles, hover tests and drag sessions join with the rest of
// the runtime; until then a gizmo has no handle, so it is never hovered or
// dragged.
#include <functional>
#include <memory>
#include <vector>

#include "gizmo/geometry/base/priority.h"
#include "platform/events.h"
#include "platform/math.h"

namespace tv {

class Camera;
class Gizmo;

enum class GizmoDimension { None = 0, Dim2D = 1, Dim3D = 2 };
enum class GizmoDragChannel { None = 0, Offset = 1, Rotation = 2, Scale = 3 };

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

class Gizmo {
public:
  Gizmo() = default;
  Gizmo(const Gizmo&) = delete;
  Gizmo& operator=(const Gizmo&) = delete;

  // Events; handlers take the gizmo and the handle id unless noted.
  Event<Gizmo*> PostEnabled, PostDisabled, PreUpdateBegin, PostUpdateEnd;
  Event<Gizmo*, int> PreHoverEnter, PostHoverEnter, PreHoverExit, PostHoverExit;
  Event<Gizmo*, int> PreHandlePicked, PostHandlePicked;
  Event<Gizmo*, int> PreDragBeginAttempt, PostDragBeginAttempt;
  Event<Gizmo*, int> PreDragBegin, PostDragBegin, PreDragUpdate, PostDragUpdate, PreDragEnd, PostDragEnd;
  // Returns the new direction of the relative offset; the last subscriber's
  // answer counts.
  std::vector<std::function<Vector3(Gizmo*, Vector3, int)>> OffsetDragAxisModify;

  static constexpr int InputDeviceDragButtonIndex = 0;

  // Enabling runs the behaviours' gizmo-enabled hook, then PostEnabled.
  // Disabling ends a running drag (with its events), drops the hover without
  // an exit event, runs the gizmo-disabled hooks, then PostDisabled.
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return _isEnabled; }

  // False for none or a behaviour that already has a gizmo.
  bool AddBehaviour(std::unique_ptr<GizmoBehaviour> behaviour);
  template <typename T>
  T* AddBehaviour() {
    auto b = std::make_unique<T>();
    T* raw = b.get();
    return AddBehaviour(std::move(b)) ? raw : nullptr;
  }
  template <typename T>
  T* GetFirstBehaviourOfType() const {
    for (auto& b : _behaviours)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  int NumBehaviours() const { return static_cast<int>(_behaviours.size()); }

  Priority& GenericHoverPriority() { return _genericHoverPriority; }
  Priority& HoverPriority3D() { return _hoverPriority3D; }
  Priority& HoverPriority2D() { return _hoverPriority2D; }

  GizmoHoverInfo HoverInfo() const { return _hoverInfo; }
  bool IsHovered() const { return _hoverInfo.IsHovered; }
  int HoverHandleId() const { return _hoverInfo.HandleId; }
  GizmoDragInfo DragInfo() const { return _dragInfo; }
  bool IsDragged() const { return _dragInfo.IsDragged; }
  int DragHandleId() const { return _dragInfo.HandleId; }
  GizmoDragChannel ActiveDragChannel() const { return _dragInfo.DragChannel; }
  Vector3 RelativeDragOffset() const { return _dragInfo.RelativeOffset; }
  Quaternion RelativeDragRotation() const { return _dragInfo.RelativeRotation; }
  Vector3 RelativeDragScale() const { return _dragInfo.RelativeScale; }

private:
  void EndDrag();
  template <typename F>
  void ForEnabled(F&& f) {
    for (auto& b : _behaviours)
      if (b->IsEnabled()) f(*b);
  }

  bool _isEnabled = true;
  std::vector<std::unique_ptr<GizmoBehaviour>> _behaviours;
  GizmoHoverInfo _hoverInfo;
  GizmoDragInfo _dragInfo;
  Priority _genericHoverPriority{0}, _hoverPriority3D{0}, _hoverPriority2D{0};
};

}  // namespace tv
