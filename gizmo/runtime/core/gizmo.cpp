#include "gizmo/runtime/core/gizmo.h"

#include <algorithm>

namespace tv {

void GizmoBehaviour::SetEnabled(bool enabled) {
  if (enabled == _isEnabled) return;
  _isEnabled = enabled;
  if (enabled) OnEnabled();
  else OnDisabled();
}

void Gizmo::EndDrag() {
  if (!_dragInfo.IsDragged) return;
  _dragInfo.IsDragged = false;
  int id = _dragInfo.HandleId;
  PreDragEnd.Raise(this, id);
  ForEnabled([&](GizmoBehaviour& b) { b.OnGizmoDragEnd(id); });
  _dragInfo.Reset();
  PostDragEnd.Raise(this, id);
}

void Gizmo::SetEnabled(bool enabled) {
  if (enabled == _isEnabled) return;
  if (enabled) {
    _isEnabled = true;
    ForEnabled([](GizmoBehaviour& b) { b.OnGizmoEnabled(); });
    PostEnabled.Raise(this);
  } else {
    EndDrag();
    _hoverInfo.Reset();
    _isEnabled = false;
    ForEnabled([](GizmoBehaviour& b) { b.OnGizmoDisabled(); });
    PostDisabled.Raise(this);
  }
}

bool Gizmo::AddBehaviour(std::unique_ptr<GizmoBehaviour> behaviour) {
  if (!behaviour || behaviour->Gizmo()) return false;
  if (std::any_of(_behaviours.begin(), _behaviours.end(), [&](auto& b) { return b.get() == behaviour.get(); }))
    return false;
  behaviour->Init_SystemCall({this});
  GizmoBehaviour* raw = behaviour.get();
  _behaviours.push_back(std::move(behaviour));
  raw->OnAttached();
  raw->OnEnabled();
  return true;
}

}  // namespace tv
