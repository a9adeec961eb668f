#pragma once
// Pointer trackers for drags: the point where the pointer's ray meets a
// world plane, or the pointer on the screen. Begin, one Update per frame,
// End. A failed update (pointer lost, ray missing the plane) keeps the
// session active with a zero delta.
#include "platform/math.h"
#include "platform/scene.h"

namespace tv {

class Camera;
class IInputDevice;

class InputDevicePlaneDragSession3D {
public:
  InputDevicePlaneDragSession3D(IInputDevice& inputDevice, Camera* raycastCamera);

  // Both settable only while inactive.
  const Plane& GetPlane() const { return _plane; }
  void SetPlane(const Plane& plane);
  Camera* RaycastCamera() const { return _raycastCamera.Get(); }
  void SetRaycastCamera(Camera* camera);

  Vector3 DragPoint() const { return _dragPoint; }
  Vector3 DragDelta() const { return _dragDelta; }
  Vector3 AccumDrag() const { return _accumDrag; }
  bool IsActive() const { return _isActive; }

  // False when active already, without a camera, or when the pointer's ray
  // does not meet the plane in front of its origin.
  bool Begin();
  bool Update();
  // Zeroes the point, the deltas and the plane.
  void End();

private:
  bool UpdateDragPoint();

  Plane _plane{Vector3(0.0f), 0.0f};
  Ref<Camera> _raycastCamera;
  Vector3 _dragPoint{0.0f}, _dragDelta{0.0f}, _accumDrag{0.0f};
  IInputDevice* _inputDevice;
  bool _isActive = false;
};

// Screen pixels, y up.
class InputDeviceScreenDragSession {
public:
  explicit InputDeviceScreenDragSession(IInputDevice& inputDevice) : _inputDevice(&inputDevice) {}

  Vector2 DragPoint() const { return _dragPoint; }
  Vector2 DragDelta() const { return _dragDelta; }
  Vector2 AccumDrag() const { return _accumDrag; }
  bool IsActive() const { return _isActive; }

  // False when active already or without a pointer.
  bool Begin();
  bool Update();
  void End();

private:
  bool UpdateDragPoint();

  Vector2 _dragPoint{0.0f}, _dragDelta{0.0f}, _accumDrag{0.0f};
  IInputDevice* _inputDevice;
  bool _isActive = false;
};

}  // namespace tv
