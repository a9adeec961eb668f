#include "gizmo/runtime/app/input_drag_sessions.h"

#include "gizmo/runtime/app/input_device.h"
#include "platform/render/camera.h"

namespace tv {

InputDevicePlaneDragSession3D::InputDevicePlaneDragSession3D(IInputDevice& inputDevice, Camera* raycastCamera)
    : _raycastCamera(raycastCamera), _inputDevice(&inputDevice) {}

void InputDevicePlaneDragSession3D::SetPlane(const Plane& plane) {
  if (!_isActive) _plane = plane;
}

void InputDevicePlaneDragSession3D::SetRaycastCamera(Camera* camera) {
  if (!_isActive) _raycastCamera = camera;
}

bool InputDevicePlaneDragSession3D::UpdateDragPoint() {
  Camera* camera = _raycastCamera.Get();
  if (!camera) return false;
  Ray ray = _inputDevice->GetRay(*camera);
  float t = 0.0f;
  if (!_plane.Raycast(ray, t)) return false;
  _dragPoint = ray.GetPoint(t);
  return true;
}

bool InputDevicePlaneDragSession3D::Begin() {
  if (_isActive || !_raycastCamera) return false;
  _isActive = UpdateDragPoint();
  return _isActive;
}

bool InputDevicePlaneDragSession3D::Update() {
  if (!_isActive) return false;
  Vector3 old = _dragPoint;
  if (!UpdateDragPoint()) {
    _dragDelta = Vector3(0.0f);
    return false;
  }
  _dragDelta = _dragPoint - old;
  _accumDrag += _dragDelta;
  return true;
}

void InputDevicePlaneDragSession3D::End() {
  if (!_isActive) return;
  _isActive = false;
  _dragPoint = _dragDelta = _accumDrag = Vector3(0.0f);
  _plane = Plane(Vector3(0.0f), 0.0f);
}

bool InputDeviceScreenDragSession::UpdateDragPoint() {
  if (!_inputDevice->HasPointer()) return false;
  Vector3 p = _inputDevice->GetPositionYAxisUp();
  _dragPoint = Vector2(p.x, p.y);
  return true;
}

bool InputDeviceScreenDragSession::Begin() {
  if (_isActive) return false;
  _isActive = UpdateDragPoint();
  return _isActive;
}

bool InputDeviceScreenDragSession::Update() {
  if (!_isActive) return false;
  Vector2 old = _dragPoint;
  if (!UpdateDragPoint()) {
    _dragDelta = Vector2(0.0f);
    return false;
  }
  _dragDelta = _dragPoint - old;
  _accumDrag += _dragDelta;
  return true;
}

void InputDeviceScreenDragSession::End() {
  if (!_isActive) return;
  _isActive = false;
  _dragPoint = _dragDelta = _accumDrag = Vector2(0.0f);
}

}  // namespace tv
