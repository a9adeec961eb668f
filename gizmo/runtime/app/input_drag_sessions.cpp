/*
 * Finds the drag point for the two session kinds, from the pointer's ray on a plane or from its
 * screen position.
 */
#include "gizmo/runtime/app/input_drag_sessions.h"

#include "gizmo/runtime/app/input_device.h"
#include "platform/render/camera.h"

namespace tv {

InputDevicePlaneDragSession3D::InputDevicePlaneDragSession3D(IInputDevice& inputDevice, Camera* raycastCamera)
    : InputDeviceDragSession(inputDevice), _raycastCamera(raycastCamera) {}

void InputDevicePlaneDragSession3D::SetPlane(const Plane& plane) {
  if (!IsActive()) _plane = plane;
}

void InputDevicePlaneDragSession3D::SetRaycastCamera(Camera* camera) {
  if (!IsActive()) _raycastCamera = camera;
}

bool InputDevicePlaneDragSession3D::UpdateDragPoint() {
  Camera* camera = _raycastCamera.Get();
  if (!camera) return false;
  Ray ray = _inputDevice->GetRay(*camera);
  float t = 0.0f;
  if (!_plane.Raycast(ray, t)) return false;
  // Written only on success, so the delta after a miss spans the whole gap: x at 2, a miss, then 5
  // gives 0 and then 3.
  _dragPoint = ray.GetPoint(t);
  return true;
}

bool InputDeviceScreenDragSession::UpdateDragPoint() {
  if (!_inputDevice->HasPointer()) return false;
  Vector3 p = _inputDevice->GetPositionYAxisUp();
  _dragPoint = Vector2(p.x, p.y);
  return true;
}

}  // namespace tv
