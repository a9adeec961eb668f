/*
 * Runs the fixed cycle of a drag: Begin opens the tracking, Update lets the subclass follow the
 * pointer and compute its amounts and then moves the targets, and End clears the amounts. A
 * subclass hands its result on through the relative amounts, which ApplyToTargets reads right
 * after CalculateDragValues. The snapping helpers turn small movements into whole steps, and the
 * plane and screen drags build the trackers that follow the pointer.
 */
#include "gizmo/runtime/drags/gizmo_drag_session.h"

#include <algorithm>
#include <cmath>

#include "gizmo/geometry/maths/snap_math.h"
#include "gizmo/runtime/app/input_device.h"
#include "gizmo/runtime/app/kit_systems.h"
#include "gizmo/runtime/core/gizmo_transform.h"
#include "gizmo/runtime/drags/gizmo_pointer_drags.h"

namespace tv {

// ---------------------------------------------------------------- base

bool GizmoDragSession::ContainsTargetTransform(const GizmoTransform* transform) const {
  return std::find(_targetTransforms.begin(), _targetTransforms.end(), transform) != _targetTransforms.end();
}

void GizmoDragSession::AddTargetTransform(GizmoTransform* transform) {
  // The target list is frozen during a drag, so the totals describe the same transforms from Begin
  // to End.
  if (!transform || IsActive() || ContainsTargetTransform(transform)) return;
  _targetTransforms.push_back(transform);
}

void GizmoDragSession::RemoveTargetTransform(GizmoTransform* transform) {
  if (IsActive()) return;
  std::erase(_targetTransforms, transform);
}

bool GizmoDragSession::Begin() {
  if (!CanBegin() || !DoBeginSession()) return false;
  OnSessionBegin();
  return true;
}

bool GizmoDragSession::Update() {
  if (!IsActive() || !DoUpdateSession()) return false;
  // CalculateDragValues must set the relative amounts anew, since ApplyToTargets adds whatever
  // they hold; a value left from the update before would move the targets a second time.
  if (!CalculateDragValues()) return false;
  ApplyToTargets();
  return true;
}

void GizmoDragSession::End() {
  if (!IsActive()) return;
  DoEndSession();
  _totalDragOffset = _relativeDragOffset = Vector3(0.0f);
  _totalDragRotation = _relativeDragRotation = Quat::Identity();
  _totalDragScale = _relativeDragScale = Vector3(1.0f);
  OnSessionEnd();
}

void GizmoDragSession::ApplyToTargets() {
  GizmoDragChannel channel = DragChannel();
  if (channel != GizmoDragChannel::Offset && channel != GizmoDragChannel::Rotation) return;
  // A child follows its parent, so moving both would shift the child twice.
  for (GizmoTransform* t : GizmoTransform::FilterParentsOnly(_targetTransforms)) {
    if (channel == GizmoDragChannel::Offset) t->SetPosition3D(t->Position3D() + _relativeDragOffset);
    // Normalised, so that a long drag of products does not drift.
    else t->SetRotation3D(Quat::Normalize(_relativeDragRotation * t->Rotation3D()));
  }
}

Camera* GizmoDragSession::TargetCamera() {
  KitFocusCamera* focus = KitFocusCamera::Get();
  return focus ? focus->TargetCamera() : nullptr;
}

IInputDevice* GizmoDragSession::InputDevice() {
  GxInputDevice* device = GxInputDevice::Get();
  return device ? &device->Device() : nullptr;
}

// ---------------------------------------------------------------- snapping

namespace GizmoDragSnap {

bool IsUsableStep(float step) { return std::isfinite(step) && step > 0.0f; }

bool Accumulate(float& accumulator, float amount, float step, bool wrapDegrees, float& snapped) {
  snapped = 0.0f;
  accumulator += amount;
  // fmod keeps the sign: 370 becomes 10 and -370 becomes -10.
  if (wrapDegrees) accumulator = std::fmod(accumulator, 360.0f);
  if (!IsUsableStep(step) || !SnapMath::CanExtractSnap(step, accumulator)) return false;
  snapped = SnapMath::ExtractSnap(step, accumulator);
  return true;
}

float RoundToStep(float total, float step) {
  if (!IsUsableStep(step)) return total;
  NumSnapSteps n = SnapMath::CalculateNumSnapSteps(step, total);
  // With step 0.5 a total of -1.3 is 2 whole steps and 0.6 of another, so 3 steps count and -1.5
  // comes back; an exact half rounds away from zero.
  float steps = static_cast<float>(n.AbsIntNumSteps) + (n.AbsFracSteps >= 0.5f ? 1.0f : 0.0f);
  return step * steps * (total >= 0.0f ? 1.0f : -1.0f);
}

}  // namespace GizmoDragSnap

void GizmoSnapSensitivity::SetSensitivity(float sensitivity) {
  // NaN, infinity, zero and negative values end at the 1e-4 floor too, so the factor stays finite
  // and above zero.
  _sensitivity = std::isfinite(sensitivity) && sensitivity >= 1e-4f ? sensitivity : 1e-4f;
}

// ---------------------------------------------------------------- plane and screen drags

bool GizmoPlaneDrag3D::DoBeginSession() {
  IInputDevice* device = InputDevice();
  Camera* camera = TargetCamera();
  if (!device || !camera) return false;
  auto tracker = std::make_unique<InputDevicePlaneDragSession3D>(*device, camera);
  tracker->SetPlane(CalculateDragPlane());
  return StartTracking(std::move(tracker));
}

bool GizmoScreenDrag::DoBeginSession() {
  IInputDevice* device = InputDevice();
  return device && StartTracking(std::make_unique<InputDeviceScreenDragSession>(*device));
}

Vector3 GizmoScreenDrag::FrameDelta() {
  IInputDevice* device = InputDevice();
  return device ? device->GetFrameDelta() : Vector3(0.0f);
}

}  // namespace tv
