/*
 * Gives a part its handle on the gizmo, passes flag changes on to the part's own hooks and empties
 * the handle when the part goes.
 */
#include "gizmo/runtime/core/gizmo_handle_owner.h"

#include <stdexcept>
#include <string>

namespace tv {

namespace {

// A null handle means the id is taken. Throwing from the initializer list keeps the destructor
// from running, so the handle already there keeps its shapes.
GizmoHandle* MakeHandle(Gizmo& gizmo, int handleId, std::string_view kind) {
  GizmoHandle* handle = gizmo.CreateHandle(handleId);
  if (!handle)
    throw std::invalid_argument(std::string(kind) + ": the gizmo has a handle with id " + std::to_string(handleId));
  return handle;
}

}  // namespace

GizmoHandleOwner::GizmoHandleOwner(tv::Gizmo& gizmo, int handleId, std::string_view kind)
    : _gizmo(&gizmo), _handle(MakeHandle(gizmo, handleId, kind)) {}

// Index 0 is read afresh each round, because a removal shifts later entries down and can drop
// several at once.
GizmoHandleOwner::~GizmoHandleOwner() {
  // The handle stays with the gizmo; nothing of the part may stay on it.
  while (_handle->Num3DShapes() > 0) _handle->Remove3DShape(_handle->Get3DShape(0));
  while (_handle->Num2DShapes() > 0) _handle->Remove2DShape(_handle->Get2DShape(0));
  _handle->SetDragSession(nullptr);
  _handle->SetZoomFactorTransform(nullptr);
}

// The flag is stored before the hook runs, so an override reads the new value; the hook runs even
// when nothing changed.
void GizmoHandleOwner::SetVisible(bool visible) {
  _isVisible = visible;
  OnVisibilityStateChanged();
}

void GizmoHandleOwner::SetHoverable(bool hoverable) {
  _isHoverable = hoverable;
  OnHoverableStateChanged();
}

void GizmoHandleOwner::AttachToGizmo(GizmoTransform& transform) const {
  GizmoTransform& parent = _gizmo->Transform();
  transform.SetPosition3D(parent.Position3D());
  transform.SetRotation3D(parent.Rotation3D());
  transform.SetPosition2D(parent.Position2D());
  transform.SetRotation2DDegrees(parent.Rotation2DDegrees());
  transform.SetParent(&parent);
}

}  // namespace tv
