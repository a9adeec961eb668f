#pragma once
// Moves along one axis (line sliders) or in the plane of two axes (plane
// sliders). The owner fills the work data just before a drag may begin;
// SetWorkData is ignored while the session runs.
#include "gizmo/runtime/drags/gizmo_pointer_drags.h"

namespace tv {

class GizmoSglAxisOffsetDrag3D final : public GizmoPlaneDrag3D {
public:
  struct WorkData {
    Vector3 DragOrigin{0.0f};
    // Used as given: a unit axis is expected.
    Vector3 Axis{0.0f};
    float SnapStep = 0.0f;
  };

  GizmoDragChannel DragChannel() const override { return GizmoDragChannel::Offset; }
  void SetWorkData(const WorkData& workData);
  Vector3 Axis() const { return _workData.Axis; }

protected:
  // Through the drag origin, holding the axis, facing the camera as far as
  // it can.
  Plane CalculateDragPlane() override;
  bool CalculateDragValues() override;
  void OnSessionEnd() override { _accumSnapDrag = 0.0f; }

private:
  float _accumSnapDrag = 0.0f;
  WorkData _workData;
};

class GizmoDblAxisOffsetDrag3D final : public GizmoPlaneDrag3D {
public:
  struct WorkData {
    Vector3 DragOrigin{0.0f};
    Vector3 Axis0{0.0f};
    Vector3 Axis1{0.0f};
    float SnapStep0 = 0.0f;
    float SnapStep1 = 0.0f;
  };

  GizmoDragChannel DragChannel() const override { return GizmoDragChannel::Offset; }
  void SetWorkData(const WorkData& workData);

protected:
  // Normal: the unit cross product of the two axes, through the origin (no
  // plane to begin on when the axes are parallel).
  Plane CalculateDragPlane() override;
  // Unsnapped: the whole movement on the plane times the sensitivity.
  // Snapped: each axis advances by whole steps of its own.
  bool CalculateDragValues() override;
  void OnSessionEnd() override { _accumSnapDrag0 = _accumSnapDrag1 = 0.0f; }

private:
  float _accumSnapDrag0 = 0.0f;
  float _accumSnapDrag1 = 0.0f;
  WorkData _workData;
};

}  // namespace tv
