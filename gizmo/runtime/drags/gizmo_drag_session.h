#pragma once
// What a gizmo and its handles see of a drag session, and the base every
// session builds on: the session a handle starts when it is dragged turns
// the pointer's movement into an offset, a rotation or a scale, keeps the
// totals of the running drag and the amounts of its latest update, and
// moves its target transforms (never scene objects).
#include <vector>

#include "platform/math.h"

namespace tv {

class Camera;
class GizmoTransform;
class IInputDevice;

enum class GizmoDragChannel { None = 0, Offset = 1, Rotation = 2, Scale = 3 };
enum class GizmoSnapMode { Relative = 0, Absolute = 1 };

class IGizmoDragSession {
public:
  virtual ~IGizmoDragSession() = default;

  virtual bool IsActive() const = 0;
  virtual GizmoDragChannel DragChannel() const = 0;
  virtual Vector3 TotalDragOffset() const = 0;
  virtual Quaternion TotalDragRotation() const = 0;
  virtual Vector3 TotalDragScale() const = 0;
  virtual Vector3 RelativeDragOffset() const = 0;
  virtual Quaternion RelativeDragRotation() const = 0;
  virtual Vector3 RelativeDragScale() const = 0;
  virtual bool ContainsTargetTransform(const GizmoTransform* transform) const = 0;
  virtual void AddTargetTransform(GizmoTransform* transform) = 0;
  virtual void RemoveTargetTransform(GizmoTransform* transform) = 0;
  // True when the drag started.
  virtual bool Begin() = 0;
  // True when new amounts were computed and applied.
  virtual bool Update() = 0;
  virtual void End() = 0;
};

// Idle until Begin succeeds, active until End. Nothing but the settings
// (targets, work data, snap flag, sensitivity) carries from one drag to the
// next: End puts every amount back to its reset value (offsets zero,
// rotations identity, scales one).
class GizmoDragSession : public IGizmoDragSession {
public:
  Vector3 TotalDragOffset() const final { return _totalDragOffset; }
  Quaternion TotalDragRotation() const final { return _totalDragRotation; }
  Vector3 TotalDragScale() const final { return _totalDragScale; }
  Vector3 RelativeDragOffset() const final { return _relativeDragOffset; }
  Quaternion RelativeDragRotation() const final { return _relativeDragRotation; }
  Vector3 RelativeDragScale() const final { return _relativeDragScale; }

  int NumTargetTransforms() const { return static_cast<int>(_targetTransforms.size()); }
  bool ContainsTargetTransform(const GizmoTransform* transform) const final;
  // Both ignored while active; adding a target twice keeps one.
  void AddTargetTransform(GizmoTransform* transform) final;
  void RemoveTargetTransform(GizmoTransform* transform) final;

  bool Begin() final;
  // False, with nothing changed, while idle, when the pointer cannot be
  // tracked in this update, or when the amounts cannot be computed.
  // Otherwise moves (Offset) or turns (Rotation, about each target's own
  // position) the parent-most targets by the update's amount.
  bool Update() final;
  void End() final;

protected:
  GizmoDragSession() = default;

  virtual bool DoBeginSession() = 0;
  virtual bool DoUpdateSession() = 0;
  virtual void DoEndSession() = 0;
  // Fills the totals and relative amounts from the tracking; false abandons
  // the update.
  virtual bool CalculateDragValues() = 0;
  virtual bool CanBegin() const { return !IsActive(); }
  virtual void OnSessionBegin() {}
  virtual void OnSessionEnd() {}

  // The camera drags follow the pointer in (the focus camera's target) and
  // the kit's pointer; none when the scene has no such system.
  static Camera* TargetCamera();
  static IInputDevice* InputDevice();

  Vector3 _totalDragOffset{0.0f};
  Quaternion _totalDragRotation = Quat::Identity();
  Vector3 _totalDragScale{1.0f};
  Vector3 _relativeDragOffset{0.0f};
  Quaternion _relativeDragRotation = Quat::Identity();
  Vector3 _relativeDragScale{1.0f};

private:
  void ApplyToTargets();

  std::vector<GizmoTransform*> _targetTransforms;
};

}  // namespace tv
