/*
 * Turns the tracked pointer movement into an offset along one axis or within the plane of two. The
 * work data supplies the drag plane when tracking begins and the axes and snap steps at each
 * update. Movement is either scaled by the sensitivity or gathered in an accumulator that releases
 * snapped amounts.
 */
#include "gizmo/runtime/drags/gizmo_offset_drags.h"

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/geometry/helpers/plane_ex.h"

namespace tv {

// ---------------------------------------------------------------- single axis

void GizmoSglAxisOffsetDrag3D::SetWorkData(const WorkData& workData) {
  // Locked while active, because the plane set at the start was built from this axis and origin.
  if (!IsActive()) _workData = workData;
}

Plane GizmoSglAxisOffsetDrag3D::CalculateDragPlane() {
  Camera* camera = TargetCamera();
  if (!camera) return PlaneEx::EmptyPlane();
  return PlaneEx::GetCameraFacingAxisSlicePlane(_workData.DragOrigin, _workData.Axis, *camera);
}

bool GizmoSglAxisOffsetDrag3D::CalculateDragValues() {
  // The axis needs unit length for this to be a distance: axis (0,1,0) and delta (2,0.5,0) give
  // 0.5.
  float a = glm::dot(DragDelta(), _workData.Axis);
  if (CanSnap() && GizmoDragSnap::IsUsableStep(_workData.SnapStep)) {
    float snapped = 0.0f;
    // The result can be ignored, since snapped stays zero until a step is due.
    GizmoDragSnap::Accumulate(_accumSnapDrag, a, _workData.SnapStep, false, snapped);
    _relativeDragOffset = _workData.Axis * snapped;
  } else {
    // Dropping the remainder keeps it from counting when snapping is turned on again.
    _accumSnapDrag = 0.0f;
    _relativeDragOffset = _workData.Axis * (a * Sensitivity());
  }
  _totalDragOffset += _relativeDragOffset;
  return true;
}

// ---------------------------------------------------------------- two axes

void GizmoDblAxisOffsetDrag3D::SetWorkData(const WorkData& workData) {
  if (!IsActive()) _workData = workData;
}

Plane GizmoDblAxisOffsetDrag3D::CalculateDragPlane() {
  // The axes must not be parallel, or the normal would be zero.
  return Plane(glm::cross(_workData.Axis0, _workData.Axis1), _workData.DragOrigin);
}

bool GizmoDblAxisOffsetDrag3D::CalculateDragValues() {
  Vector3 d = DragDelta();
  if (!CanSnap()) {
    _accumSnapDrag0 = _accumSnapDrag1 = 0.0f;
    _relativeDragOffset = d * Sensitivity();
  } else {
    _relativeDragOffset = Vector3(0.0f);
    // An axis without a usable step moves freely along itself.
    auto advance = [&](const Vector3& axis, float step, float& accumulator) {
      float a = glm::dot(d, axis);
      if (!GizmoDragSnap::IsUsableStep(step)) {
        accumulator = 0.0f;
        _relativeDragOffset += axis * (a * Sensitivity());
        return;
      }
      float snapped = 0.0f;
      if (GizmoDragSnap::Accumulate(accumulator, a, step, false, snapped)) _relativeDragOffset += axis * snapped;
    };
    advance(_workData.Axis0, _workData.SnapStep0, _accumSnapDrag0);
    advance(_workData.Axis1, _workData.SnapStep1, _accumSnapDrag1);
  }
  _totalDragOffset += _relativeDragOffset;
  return true;
}

}  // namespace tv
