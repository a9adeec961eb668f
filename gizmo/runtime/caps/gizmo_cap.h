#pragma once
// A cap: a small pickable part of a gizmo that owns one handle of it, the
// end piece of a slider or a stand-alone handle. A cap keeps its own gizmo
// transform, parented to the gizmo's transform and starting at its pose, and
// draws itself in its look's colour, its hovered colour or an override
// colour.
//
// A cap must not outlive its gizmo. When it goes first it leaves the gizmo's
// events, then its handle is cleared as for every handle owner.
#include <functional>
#include <utility>
#include <vector>

#include "gizmo/runtime/core/gizmo_handle_owner.h"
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

class GizmoCap : public GizmoHandleOwner {
public:
  ~GizmoCap() override;

  // Each acts only on a change.
  void SetVisible(bool visible) override {
    if (visible != IsVisible()) GizmoHandleOwner::SetVisible(visible);
  }
  void SetHoverable(bool hoverable) override {
    if (hoverable != IsHoverable()) GizmoHandleOwner::SetHoverable(hoverable);
  }

  // The session that dragging the cap starts.
  IGizmoDragSession* DragSession() const { return Handle().DragSession(); }
  void SetDragSession(IGizmoDragSession* session) { Handle().SetDragSession(session); }
  // The cap's transform follows (or stops following) the session's drags.
  void RegisterTransformAsDragTarget(IGizmoDragSession& session) { session.AddTargetTransform(&_transform); }
  void UnregisterTransformAsDragTarget(IGizmoDragSession& session) { session.RemoveTargetTransform(&_transform); }

  GizmoTransform& Transform() { return _transform; }
  const GizmoTransform& Transform() const { return _transform; }

protected:
  // Makes the cap's handle on the gizmo; std::invalid_argument when the
  // gizmo has a handle with that id already.
  GizmoCap(tv::Gizmo& gizmo, int handleId) : GizmoHandleOwner(gizmo, handleId, "GizmoCap") {}

  // Follows one of the gizmo's events until the cap goes.
  void Follow(Event<tv::Gizmo*>& event, std::function<void()> handler);

private:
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
