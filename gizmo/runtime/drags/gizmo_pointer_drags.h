#pragma once
// The two ways a drag follows the pointer: on a world plane (offsets and
// scales read the world movement of the pointer's hit point on the plane)
// or on the screen (rotations read the pointer's movement in pixels). Both
// carry a snap flag, which may change between updates of a running drag,
// and a sensitivity of at least 1e-4 that scales unsnapped amounts.
//
// Snapping moves by whole steps: each snapped quantity adds its raw amount
// to an accumulator and takes out whole steps (towards zero) once the
// accumulator reaches one, keeping the remainder. A step of 0 or less (or
// not finite) snaps nothing: that quantity moves as if unsnapped.
#include <memory>

#include "gizmo/runtime/app/input_drag_sessions.h"
#include "gizmo/runtime/drags/gizmo_drag_session.h"

namespace tv {

namespace GizmoDragSnap {
// A step that snaps: finite and above 0.
bool IsUsableStep(float step);
// Adds the amount to the accumulator (kept as the remainder of its division
// by 360 when `wrapDegrees`), then takes out the whole steps into
// `snapped`; false, with `snapped` 0, when no whole step is there.
bool Accumulate(float& accumulator, float amount, float step, bool wrapDegrees, float& snapped);
// The total moved to the nearest whole multiple of the step, halves away
// from zero: 37 with a step of 15 gives 30, -38 gives -45.
float RoundToStep(float total, float step);
}  // namespace GizmoDragSnap

class GizmoSnapSensitivity {
public:
  bool IsSnapEnabled() const { return _isSnapEnabled; }
  void SetIsSnapEnabled(bool enabled) { _isSnapEnabled = enabled; }
  float Sensitivity() const { return _sensitivity; }
  // Below 1e-4 (zero and negatives too) becomes 1e-4.
  void SetSensitivity(float sensitivity);
  bool CanSnap() const { return _isSnapEnabled; }

private:
  bool _isSnapEnabled = false;
  float _sensitivity = 1.0f;
};

// A session over one pointer tracker, made at each begin and dropped at
// the end.
template <typename Tracker>
class GizmoTrackedDrag : public GizmoDragSession, public GizmoSnapSensitivity {
public:
  // The tracker exists and runs.
  bool IsActive() const final { return _tracker && _tracker->IsActive(); }

protected:
  bool DoUpdateSession() final { return _tracker && _tracker->Update(); }
  void DoEndSession() final {
    if (_tracker) _tracker->End();
    _tracker.reset();
  }
  // Keeps the tracker when it begins.
  bool StartTracking(std::unique_ptr<Tracker> tracker) {
    if (!tracker->Begin()) return false;
    _tracker = std::move(tracker);
    return true;
  }
  const Tracker* CurrentTracker() const { return _tracker.get(); }

private:
  std::unique_ptr<Tracker> _tracker;
};

class GizmoPlaneDrag3D : public GizmoTrackedDrag<InputDevicePlaneDragSession3D> {
protected:
  // The world plane the pointer is followed on, asked once at each begin.
  virtual Plane CalculateDragPlane() = 0;
  // False without a camera or a pointer device, or when the pointer's ray
  // misses the plane.
  bool DoBeginSession() final;
  // The world movement of the hit point since the previous update.
  Vector3 DragDelta() const { return CurrentTracker() ? CurrentTracker()->DragDelta() : Vector3(0.0f); }
};

class GizmoScreenDrag : public GizmoTrackedDrag<InputDeviceScreenDragSession> {
protected:
  // False without a pointer.
  bool DoBeginSession() final;
  // The pointer's movement in pixels during this frame.
  static Vector3 FrameDelta();
};

}  // namespace tv
