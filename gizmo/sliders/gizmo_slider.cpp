#include "gizmo/sliders/gizmo_slider.h"

#include <stdexcept>
#include <string>

namespace tv {

namespace {

GizmoHandle* CreateSliderHandle(Gizmo& gizmo, int handleId) {
  GizmoHandle* handle = gizmo.CreateHandle(handleId);
  if (!handle)
    throw std::invalid_argument("GizmoSlider: the gizmo has a handle with id " + std::to_string(handleId));
  return handle;
}

}  // namespace

GizmoSlider::GizmoSlider(tv::Gizmo& gizmo, int handleId)
    : _gizmo(&gizmo), _handle(CreateSliderHandle(gizmo, handleId)) {}

GizmoSlider::~GizmoSlider() {
  _subscriptions.Clear();
  // The handle stays with the gizmo; nothing of the slider may stay on it.
  while (_handle->Num3DShapes() > 0) _handle->Remove3DShape(_handle->Get3DShape(0));
  while (_handle->Num2DShapes() > 0) _handle->Remove2DShape(_handle->Get2DShape(0));
  _handle->SetDragSession(nullptr);
  _handle->SetZoomFactorTransform(nullptr);
}

void GizmoSlider::SetHoverable(bool hoverable) {
  _isHoverable = hoverable;
  OnHoverableStateChanged();
}

void GizmoSlider::SetVisible(bool visible) {
  _isVisible = visible;
  OnVisibilityStateChanged();
}

void GizmoSlider::AttachToGizmo(GizmoTransform& transform) const {
  GizmoTransform& parent = _gizmo->Transform();
  transform.SetPosition3D(parent.Position3D());
  transform.SetRotation3D(parent.Rotation3D());
  transform.SetPosition2D(parent.Position2D());
  transform.SetRotation2DDegrees(parent.Rotation2DDegrees());
  transform.SetParent(&parent);
}

IGizmoDragSession* GizmoSlider::SessionOf(GizmoDragChannel channel) const {
  switch (channel) {
    case GizmoDragChannel::Offset: return _channelSessions[0];
    case GizmoDragChannel::Rotation: return _channelSessions[1];
    case GizmoDragChannel::Scale: return _channelSessions[2];
    default: return nullptr;
  }
}

void GizmoSlider::AddTargetTransform(GizmoTransform& transform) {
  for (IGizmoDragSession* session : _channelSessions)
    if (session) session->AddTargetTransform(&transform);
}

void GizmoSlider::RemoveTargetTransform(GizmoTransform& transform) {
  for (IGizmoDragSession* session : _channelSessions)
    if (session) session->RemoveTargetTransform(&transform);
}

void GizmoSlider::AddTargetTransform(GizmoTransform& transform, GizmoDragChannel channel) {
  if (IGizmoDragSession* session = SessionOf(channel)) session->AddTargetTransform(&transform);
}

void GizmoSlider::RemoveTargetTransform(GizmoTransform& transform, GizmoDragChannel channel) {
  if (IGizmoDragSession* session = SessionOf(channel)) session->RemoveTargetTransform(&transform);
}

void GizmoSlider::SetSnapEnabled(bool enabled) {
  for (GizmoSnapSensitivity* snap : _channelSnaps)
    if (snap) snap->SetIsSnapEnabled(enabled);
}

void GizmoSlider::SetSessionSensitivities(float offset, float rotation, float scale) {
  const float values[] = {offset, rotation, scale};
  for (size_t i = 0; i < _channelSnaps.size(); ++i)
    if (_channelSnaps[i]) _channelSnaps[i]->SetSensitivity(values[i]);
}

float GizmoSlider::HandleZoomOf(const Camera* camera) const {
  return camera ? _handle->GetZoomFactor(*camera) : 1.0f;
}

}  // namespace tv
