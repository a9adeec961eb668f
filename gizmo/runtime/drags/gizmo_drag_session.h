#pragma once
// What a gizmo and its handles see of a drag session: the session a handle
// starts when it is dragged turns the pointer's movement into an offset, a
// rotation or a scale and moves its target transforms.
#include "platform/math.h"

namespace tv {

class GizmoTransform;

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

}  // namespace tv
