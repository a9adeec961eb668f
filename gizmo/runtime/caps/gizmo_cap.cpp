#include "gizmo/runtime/caps/gizmo_cap.h"

#include <stdexcept>
#include <string>

namespace tv {

namespace {

GizmoHandle* CreateCapHandle(Gizmo& gizmo, int handleId) {
  GizmoHandle* handle = gizmo.CreateHandle(handleId);
  if (!handle) throw std::invalid_argument("GizmoCap: the gizmo has a handle with id " + std::to_string(handleId));
  return handle;
}

}  // namespace

GizmoCap::GizmoCap(tv::Gizmo& gizmo, int handleId) : _gizmo(&gizmo), _handle(CreateCapHandle(gizmo, handleId)) {}

GizmoCap::~GizmoCap() {
  for (auto& [event, token] : _subscriptions) event->Unsubscribe(token);
  // The handle stays with the gizmo; nothing of the cap may stay on it.
  while (_handle->Num3DShapes() > 0) _handle->Remove3DShape(_handle->Get3DShape(0));
  while (_handle->Num2DShapes() > 0) _handle->Remove2DShape(_handle->Get2DShape(0));
  _handle->SetDragSession(nullptr);
  _handle->SetZoomFactorTransform(nullptr);
}

void GizmoCap::SetVisible(bool visible) {
  if (visible == _isVisible) return;
  _isVisible = visible;
  OnVisibilityStateChanged();
}

void GizmoCap::SetHoverable(bool hoverable) {
  if (hoverable == _isHoverable) return;
  _isHoverable = hoverable;
  OnHoverableStateChanged();
}

void GizmoCap::AttachTransformToGizmo() {
  GizmoTransform& parent = _gizmo->Transform();
  _transform.SetPosition3D(parent.Position3D());
  _transform.SetRotation3D(parent.Rotation3D());
  _transform.SetPosition2D(parent.Position2D());
  _transform.SetRotation2DDegrees(parent.Rotation2DDegrees());
  _transform.SetParent(&parent);
}

void GizmoCap::Follow(Event<tv::Gizmo*>& event, std::function<void()> handler) {
  EventToken token = event.Subscribe([fn = std::move(handler)](tv::Gizmo*) { fn(); });
  _subscriptions.emplace_back(&event, token);
}

}  // namespace tv
