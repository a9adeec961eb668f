#pragma once
// Rotations by screen movement: about one axis (rotation rings, sliders in
// rotation mode) or about two axes at once (the free-rotation sphere).
// Angles are degrees; the sensitivity is degrees per pixel.
//
// Absolute snapping: the first snapped update after unsnapped movement
// discards its pointer movement and moves each total angle to the nearest
// whole step; from then on the angles advance by whole steps as in
// Relative mode.
#include "gizmo/runtime/drags/gizmo_pointer_drags.h"

namespace tv {

class GizmoSglAxisRotationDrag3D final : public GizmoScreenDrag {
public:
  struct WorkData {
    Vector3 RotationPlanePos{0.0f};
    Vector3 Axis{0.0f};
    GizmoSnapMode SnapMode = GizmoSnapMode::Relative;
    float SnapStep = 0.0f;
  };

  GizmoDragChannel DragChannel() const override { return GizmoDragChannel::Rotation; }
  // Also sets the rotation plane: normal Axis through RotationPlanePos.
  void SetWorkData(const WorkData& workData);
  // The angle of the latest update and of the whole drag (kept within
  // (-360, 360)); both 0 outside a drag.
  float RelativeRotation() const { return _relativeRotation; }
  float TotalRotation() const { return _totalRotation; }
  const Plane& RotationPlane() const { return _rotationPlane; }

protected:
  // Finds the screen direction in which the pointer turns the handle
  // positively: for a hovered 3D handle the projected tangent of the
  // rotation circle at the pointer's hit on the rotation plane, for a 2D
  // handle the perpendicular of the pointer's offset from the projected
  // plane position. No hovered gizmo, or a ray that misses the plane, leaves
  // no tangent: that drag rotates by zero.
  void OnSessionBegin() override;
  bool CalculateDragValues() override;
  void OnSessionEnd() override;

private:
  float _accumSnapDrag = 0.0f;
  Plane _rotationPlane = Plane(Vector3(0.0f), 0.0f);
  Vector3 _screenDragCircleTangent{0.0f};
  WorkData _workData;
  bool _adjustRotationForAbsSnap = false;
  float _relativeRotation = 0.0f;
  float _totalRotation = 0.0f;
};

class GizmoDblAxisRotationDrag3D final : public GizmoScreenDrag {
public:
  // The first world axis turns with movement along the first screen axis,
  // the second with movement along the second.
  struct WorkData {
    Vector2 ScreenAxis0{0.0f};
    Vector2 ScreenAxis1{0.0f};
    Vector3 Axis0{0.0f};
    Vector3 Axis1{0.0f};
    GizmoSnapMode SnapMode = GizmoSnapMode::Relative;
    float SnapStep0 = 0.0f;
    float SnapStep1 = 0.0f;
  };

  GizmoDragChannel DragChannel() const override { return GizmoDragChannel::Rotation; }
  void SetWorkData(const WorkData& workData);
  float RelativeRotation0() const { return _relativeRotation0; }
  float RelativeRotation1() const { return _relativeRotation1; }
  float TotalRotation0() const { return _totalRotation0; }
  float TotalRotation1() const { return _totalRotation1; }

protected:
  bool CalculateDragValues() override;
  // Leaves the Absolute adjust flag: only a rounding clears it, so the
  // first snapped update of a drag after an unsnapped one rounds totals of
  // zero and turns nothing.
  void OnSessionEnd() override;

private:
  WorkData _workData;
  bool _adjustRotationForAbsSnap = false;
  float _accumSnapDrag0 = 0.0f;
  float _accumSnapDrag1 = 0.0f;
  float _relativeRotation0 = 0.0f;
  float _relativeRotation1 = 0.0f;
  float _totalRotation0 = 0.0f;
  float _totalRotation1 = 0.0f;
};

}  // namespace tv
