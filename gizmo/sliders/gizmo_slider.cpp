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

float GizmoSlider::HandleZoomOf(const Camera* camera) const {
  return camera ? _handle->GetZoomFactor(*camera) : 1.0f;
}

}  // namespace tv
