#pragma once
// A cap: a small pickable part of a gizmo that owns one handle of it, the
// end piece of a slider or a stand-alone handle. A cap keeps its own gizmo
// transform, parented to the gizmo's transform and starting at its pose, and
// draws itself in its look's colour, its hovered colour or an override
// colour.
//
// A cap must not outlive its gizmo. When it goes first it takes its shapes
// and its drag session off its handle and leaves the gizmo's events.
#include <functional>
#include <utility>
#include <vector>

#include "gizmo/geometry/base/priority.h"
#include "gizmo/runtime/core/gizmo.h"
#include "platform/math.h"

namespace tv {

class Camera;

// A switchable colour that, while active, replaces a look colour.
class GizmoOverrideColor {
public:
  bool IsActive() const { return _isActive; }
  void SetIsActive(bool active) { _isActive = active; }
  const tv::Color& Color() const { return _color; }
  void SetColor(const tv::Color& color) { _color = color; }

private:
  bool _isActive = false;
  tv::Color _color{0.0f, 0.0f, 0.0f, 0.0f};
};

class IGizmoCap {
public:
  virtual ~IGizmoCap() = default;
  virtual tv::Gizmo& Gizmo() const = 0;
  virtual int HandleId() const = 0;
  virtual Priority& HoverPriority3D() = 0;
  virtual Priority& HoverPriority2D() = 0;
  virtual Priority& GenericHoverPriority() = 0;
  virtual void SetHoverable(bool hoverable) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void Render(const Camera& camera) = 0;
};

class GizmoCap : public IGizmoCap {
public:
  GizmoCap(const GizmoCap&) = delete;
  GizmoCap& operator=(const GizmoCap&) = delete;
  ~GizmoCap() override;

  GizmoHandle& Handle() const { return *_handle; }
  tv::Gizmo& Gizmo() const override { return *_gizmo; }
  int HandleId() const override { return _handle->Id(); }
  bool IsVisible() const { return _isVisible; }
  bool IsHoverable() const { return _isHoverable; }
  // The gizmo's hover names this cap's handle.
  bool IsHovered() const { return _gizmo->IsHovered() && _gizmo->HoverHandleId() == HandleId(); }
  // The handle's own priorities: changing one changes the handle's.
  Priority& HoverPriority3D() override { return _handle->HoverPriority3D(); }
  Priority& HoverPriority2D() override { return _handle->HoverPriority2D(); }
  Priority& GenericHoverPriority() override { return _handle->GenericHoverPriority(); }
  // Each acts only on a change.
  void SetVisible(bool visible) override;
  void SetHoverable(bool hoverable) override;

  // The session that dragging the cap starts.
  IGizmoDragSession* DragSession() const { return _handle->DragSession(); }
  void SetDragSession(IGizmoDragSession* session) { _handle->SetDragSession(session); }
  // The cap's transform follows (or stops following) the session's drags.
  void RegisterTransformAsDragTarget(IGizmoDragSession& session) { session.AddTargetTransform(&_transform); }
  void UnregisterTransformAsDragTarget(IGizmoDragSession& session) { session.RemoveTargetTransform(&_transform); }

  GizmoTransform& Transform() { return _transform; }
  const GizmoTransform& Transform() const { return _transform; }

protected:
  // Creates the cap's handle on the gizmo; std::invalid_argument when the
  // gizmo has a handle with that id already.
  GizmoCap(tv::Gizmo& gizmo, int handleId);

  virtual void OnVisibilityStateChanged() = 0;
  virtual void OnHoverableStateChanged() = 0;

  // Puts the cap transform at the gizmo's pose and parents it there; the
  // cap subscribes to its transform's changes first.
  void AttachTransformToGizmo();
  // Follows one of the gizmo's events until the cap goes.
  void Follow(Event<tv::Gizmo*>& event, std::function<void()> handler);

private:
  tv::Gizmo* _gizmo;
  GizmoHandle* _handle;
  bool _isVisible = true;
  bool _isHoverable = true;
  GizmoTransform _transform;
  std::vector<std::pair<Event<tv::Gizmo*>*, EventToken>> _subscriptions;
};

// The caps of one kind by handle id, in insertion order (not owned).
template <typename Cap>
class GizmoCapCollection {
public:
  int Count() const { return static_cast<int>(_caps.size()); }
  // None for an id that is not here.
  Cap* operator[](int handleId) const {
    for (Cap* c : _caps)
      if (c->HandleId() == handleId) return c;
    return nullptr;
  }
  bool Contains(const Cap& cap) const { return Contains(cap.HandleId()); }
  bool Contains(int handleId) const { return (*this)[handleId] != nullptr; }
  // Ignored for a cap whose handle id is here already.
  void Add(Cap& cap) {
    if (!Contains(cap)) _caps.push_back(&cap);
  }
  void Remove(const Cap& cap) { std::erase(_caps, &cap); }
  // Only caps whose flag differs change.
  void SetVisible(bool visible) {
    for (Cap* c : _caps) c->SetVisible(visible);
  }
  const std::vector<Cap*>& Caps() const { return _caps; }

protected:
  std::vector<Cap*> _caps;
};

}  // namespace tv
