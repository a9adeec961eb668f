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

// The session steps over a drag point of type V.
template <typename V>
class InputDeviceDragSession {
public:
  virtual ~InputDeviceDragSession() = default;

  V DragPoint() const { return _dragPoint; }
  V DragDelta() const { return _dragDelta; }
  V AccumDrag() const { return _accumDrag; }
  bool IsActive() const { return _isActive; }

  // False when active already or when the point cannot be found.
  bool Begin() {
    if (_isActive) return false;
    _isActive = UpdateDragPoint();
    return _isActive;
  }
  bool Update() {
    if (!_isActive) return false;
    V old = _dragPoint;
    if (!UpdateDragPoint()) {
      _dragDelta = V(0.0f);
      return false;
    }
    _dragDelta = _dragPoint - old;
    _accumDrag += _dragDelta;
    return true;
  }
  // Zeroes the point and the deltas.
  void End() {
    if (!_isActive) return;
    _isActive = false;
    _dragPoint = _dragDelta = _accumDrag = V(0.0f);
    OnEnd();
  }

protected:
  explicit InputDeviceDragSession(IInputDevice& inputDevice) : _inputDevice(&inputDevice) {}
  // Sets _dragPoint from the pointer; false when it cannot.
  virtual bool UpdateDragPoint() = 0;
  virtual void OnEnd() {}

  V _dragPoint{0.0f};
  IInputDevice* _inputDevice;

private:
  V _dragDelta{0.0f}, _accumDrag{0.0f};
  bool _isActive = false;
};

class InputDevicePlaneDragSession3D final : public InputDeviceDragSession<Vector3> {
public:
  InputDevicePlaneDragSession3D(IInputDevice& inputDevice, Camera* raycastCamera);

  // Both settable only while inactive; End zeroes the plane too.
  const Plane& GetPlane() const { return _plane; }
  void SetPlane(const Plane& plane);
  Camera* RaycastCamera() const { return _raycastCamera.Get(); }
  void SetRaycastCamera(Camera* camera);

private:
  // False without a camera or when the ray does not meet the plane in front
  // of its origin.
  bool UpdateDragPoint() override;
  void OnEnd() override { _plane = Plane(Vector3(0.0f), 0.0f); }

  Plane _plane{Vector3(0.0f), 0.0f};
  Ref<Camera> _raycastCamera;
};

// Screen pixels, y up; fails without a pointer.
class InputDeviceScreenDragSession final : public InputDeviceDragSession<Vector2> {
public:
  explicit InputDeviceScreenDragSession(IInputDevice& inputDevice) : InputDeviceDragSession(inputDevice) {}

private:
  bool UpdateDragPoint() override;
};

}  // namespace tv
