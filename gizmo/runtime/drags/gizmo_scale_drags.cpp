/*
 * Turns movement of the pointer's hit point on a world plane into scale factors for one, two or
 * all three axes. Each update projects the movement on a scale direction, converts it through
 * ScaleAmount into an amount, and adds that amount to a running scale. The relative factor
 * compares the new running scale with the old one, while the total describes the drag so far.
 * SetWorkData restarts the running scale and has to come before each drag, as it is ignored during
 * one.
 */
#include "gizmo/runtime/drags/gizmo_scale_drags.h"

#include <cmath>

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/geometry/helpers/plane_ex.h"

namespace tv {

namespace {

// Smallest magnitude accepted as a divisor, for running scales and for the entity scale.
constexpr float kMinScale = 1e-5f;

bool IsAxisIndex(int index) { return index >= 0 && index <= 2; }

// The factor from the old running scale to the new one.
float ScaleFactor(float scale, float oldScale) {
  // Written as a negated comparison so that a NaN old scale also gives 1. An ordinary change from
  // 2 to 2.5 gives 1.25.
  if (!(std::fabs(oldScale) >= kMinScale)) return 1.0f;
  float factor = scale / oldScale;
  return std::isfinite(factor) ? factor : 1.0f;
}

// The amount of one update: whole steps when snapping with a usable step
// (false when none is reached yet), else the movement times the sensitivity.
bool ScaleAmount(const GizmoSnapSensitivity& s, float movement, float step, float& accumulator, float& amount) {
  // Snapping accumulates the raw movement, so the sensitivity affects only unsnapped scaling. With
  // an empty accumulator, a movement of 0.3 and a step of 0.25 give an amount of 0.25 and keep
  // about 0.05.
  if (s.CanSnap() && GizmoDragSnap::IsUsableStep(step))
    return GizmoDragSnap::Accumulate(accumulator, movement, step, false, amount);
  accumulator = 0.0f;
  amount = movement * s.Sensitivity();
  return true;
}

}  // namespace

// ---------------------------------------------------------------- single axis

void GizmoSglAxisScaleDrag3D::SetWorkData(const WorkData& workData) {
  if (IsActive()) return;
  _workData = workData;
  // OnSessionEnd leaves the running scale at 1, so this line is what makes a drag start from the
  // entity's own scale.
  _scale = workData.EntityScale;
}

Plane GizmoSglAxisScaleDrag3D::CalculateDragPlane() {
  Camera* camera = TargetCamera();
  if (!camera) return PlaneEx::EmptyPlane();
  return PlaneEx::GetCameraFacingAxisSlicePlane(_workData.DragOrigin, _workData.Axis, *camera);
}

bool GizmoSglAxisScaleDrag3D::CalculateDragValues() {
  const int index = _workData.AxisIndex;
  // The index addresses vector components below, so it is checked before anything is written.
  if (!IsAxisIndex(index)) return false;
  float a = glm::dot(DragDelta(), _workData.Axis);
  bool snapped = CanSnap() && GizmoDragSnap::IsUsableStep(_workData.SnapStep);
  // A snapped update may end without a step; resetting first keeps it from repeating the factor of
  // the previous step.
  if (snapped) _relativeDragScale = Vector3(1.0f);
  float amount = 0.0f;
  if (!ScaleAmount(*this, a, _workData.SnapStep, _accumSnapDrag, amount)) {
    _totalDragScale[index] = _totalScale;
    return true;
  }
  // Amounts add to the scale and do not multiply it. From an entity scale of 2, an amount of 0.5
  // gives 2.5 with relative and total both 1.25; another 0.5 gives 3, relative 1.2 and total 1.5.
  float s = _scale + amount;
  if (!std::isfinite(s)) return false;
  float entity = std::fabs(_workData.EntityScale) >= kMinScale ? _workData.EntityScale : 1.0f;
  // Needs the old running scale, so it must come before _scale is overwritten.
  _relativeScale = ScaleFactor(s, _scale);
  _totalScale = s / entity;
  _scale = s;
  _relativeDragScale[index] = _relativeScale;
  _totalDragScale[index] = _totalScale;
  return true;
}

void GizmoSglAxisScaleDrag3D::OnSessionEnd() {
  _accumSnapDrag = 0.0f;
  _scale = _relativeScale = _totalScale = 1.0f;
}

// ---------------------------------------------------------------- two axes

void GizmoDblAxisScaleDrag3D::SetWorkData(const WorkData& workData) {
  if (IsActive()) return;
  _workData = workData;
  _scale0 = _scale1 = 1.0f;
  // For axes x and z the direction is about (0.707, 0, 0.707), so moving 1 unit along x alone
  // changes the scale by about 0.707.
  _scaleDragAxis = Vec3::Normalize((workData.Axis0 + workData.Axis1) * 0.5f);
}

Plane GizmoDblAxisScaleDrag3D::CalculateDragPlane() {
  // The plane holds both axes, so the hit point can move freely along either of them.
  return Plane(glm::cross(_workData.Axis0, _workData.Axis1), _workData.DragOrigin);
}

bool GizmoDblAxisScaleDrag3D::CalculateDragValues() {
  const int i0 = _workData.AxisIndex0, i1 = _workData.AxisIndex1;
  if (!IsAxisIndex(i0) || !IsAxisIndex(i1)) return false;
  float a = glm::dot(DragDelta(), _scaleDragAxis);
  if (CanSnap() && GizmoDragSnap::IsUsableStep(_workData.SnapStep)) _relativeDragScale = Vector3(1.0f);
  // Both running scales receive the same amounts, so both step together.
  float amount0 = 0.0f, amount1 = 0.0f;
  bool step0 = ScaleAmount(*this, a, _workData.SnapStep, _accumSnapDrag0, amount0);
  bool step1 = ScaleAmount(*this, a, _workData.SnapStep, _accumSnapDrag1, amount1);
  // Both results are checked before either is stored, so an abandoned update never grows one axis
  // without the other.
  if ((step0 && !std::isfinite(_scale0 + amount0)) || (step1 && !std::isfinite(_scale1 + amount1))) return false;
  auto grow = [this](float amount, float& scale, float& relative, float& total, int index) {
    float s = scale + amount;
    relative = ScaleFactor(s, scale);
    // The running scale started at 1, so it already is the total and needs no division by an
    // entity scale.
    scale = total = s;
    _relativeDragScale[index] = relative;
  };
  if (step0) grow(amount0, _scale0, _relativeScale0, _totalScale0, i0);
  if (step1) grow(amount1, _scale1, _relativeScale1, _totalScale1, i1);
  _totalDragScale[i0] = _totalScale0;
  _totalDragScale[i1] = _totalScale1;
  return true;
}

void GizmoDblAxisScaleDrag3D::OnSessionEnd() {
  // The running scales are not reset here; SetWorkData does that before the next drag.
  _accumSnapDrag0 = _accumSnapDrag1 = 0.0f;
  _relativeScale0 = _relativeScale1 = _totalScale0 = _totalScale1 = 1.0f;
}

// ---------------------------------------------------------------- uniform

void GizmoUniformScaleDrag3D::SetWorkData(const WorkData& workData) {
  if (IsActive()) return;
  _workData = workData;
  _scale = 1.0f;
  _scaleDragAxis = Vec3::Normalize((workData.CameraRight + workData.CameraUp) * 0.5f);
}

Plane GizmoUniformScaleDrag3D::CalculateDragPlane() {
  // The plane is spanned by the camera directions stored in the work data, so it keeps that
  // orientation if the camera turns during the drag.
  _planeAxis0 = _workData.CameraRight;
  _planeAxis1 = _workData.CameraUp;
  return Plane(glm::cross(_planeAxis0, _planeAxis1), _workData.DragOrigin);
}

bool GizmoUniformScaleDrag3D::CalculateDragValues() {
  float a = glm::dot(DragDelta(), _scaleDragAxis);
  if (CanSnap() && GizmoDragSnap::IsUsableStep(_workData.SnapStep)) _relativeDragScale = Vector3(1.0f);
  float amount = 0.0f;
  if (ScaleAmount(*this, a, _workData.SnapStep, _accumSnapDrag, amount)) {
    float s = _scale + amount;
    // Leaves before the running scale and the totals change, so a later finite movement continues
    // from the last good value.
    if (!std::isfinite(s)) return false;
    _relativeScale = ScaleFactor(s, _scale);
    _scale = _totalScale = s;
    _relativeDragScale = Vector3(_relativeScale);
  }
  // Outside the branch because a snapped update without a step must still report the total reached
  // so far.
  _totalDragScale = Vector3(_totalScale);
  return true;
}

void GizmoUniformScaleDrag3D::OnSessionEnd() {
  // The running scale keeps its last value until SetWorkData restarts it at 1.
  _accumSnapDrag = 0.0f;
  _relativeScale = _totalScale = 1.0f;
}

}  // namespace tv
