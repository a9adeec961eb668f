/*
 * Passes target, snap and sensitivity calls on to the drag sessions a slider registered with
 * SetChannelSessions. The session and snap arrays share one slot order, Offset 0, Rotation 1,
 * Scale 2, and start out null, so a call made before registration does nothing.
 */
#include "gizmo/sliders/gizmo_slider.h"

namespace tv {

// Unsubscribes before the base destructor clears the handle, so no followed event can reach a
// slider whose handle is already gone.
GizmoSlider::~GizmoSlider() { _subscriptions.Clear(); }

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
  // Must keep the slot order of SetChannelSessions: index 1, the rotation value, goes to the
  // rotation session.
  const float values[] = {offset, rotation, scale};
  for (size_t i = 0; i < _channelSnaps.size(); ++i)
    if (_channelSnaps[i]) _channelSnaps[i]->SetSensitivity(values[i]);
}

float GizmoSlider::HandleZoomOf(const Camera* camera) const {
  return camera ? Handle().GetZoomFactor(*camera) : 1.0f;
}

}  // namespace tv
