/*
 * Turns pointer movement in pixels into angles in degrees and the relative and total drag
 * rotations built from them. The work data has to be set before the drag starts; the one-axis drag
 * then fixes a screen direction once at the begin, while the two-axis drag gets its directions
 * from the work data. Each update projects the frame's movement on those directions, then lets the
 * snap state choose between free turning, whole steps and a one-time rounding of the total.
 * Accumulators and the absolute-adjust flag carry that state from update to update.
 */
#include "gizmo/runtime/drags/gizmo_rotation_drags.h"

#include <cmath>

#include "gizmo/geometry/helpers/vector_ex.h"
#include "gizmo/runtime/app/input_device.h"
#include "gizmo/runtime/core/gx_gizmos_engine.h"
#include "platform/render/camera.h"

namespace tv {

namespace {

Vector2 ScreenXY(const Camera& camera, const Vector3& world) {
  Vector3 s = camera.WorldToScreenPoint(world);
  return {s.x, s.y};
}

// The new total moved to a whole step: sets the update's angle to the
// change and keeps the total within (-360, 360).
void RoundTotal(float& total, float& relative, float step) {
  // The change is taken before the wrap, so crossing a full turn stays a small angle: a total of
  // 359 with a step of 15 rounds to 360, which gives a relative angle of 1 and a total of 0.
  float rounded = GizmoDragSnap::RoundToStep(total, step);
  relative = rounded - total;
  total = std::fmod(rounded, 360.0f);
}

}  // namespace

// ---------------------------------------------------------------- single axis

void GizmoSglAxisRotationDrag3D::SetWorkData(const WorkData& workData) {
  if (IsActive()) return;
  _workData = workData;
  // Built together with the work data, so the plane cannot disagree with the axis and position
  // that OnSessionBegin combines with it.
  _rotationPlane = Plane(workData.Axis, workData.RotationPlanePos);
}

void GizmoSglAxisRotationDrag3D::OnSessionBegin() {
  _adjustRotationForAbsSnap = false;
  _screenDragCircleTangent = Vector3(0.0f);
  GxGizmosEngine* engine = GxGizmosEngine::Get();
  Gizmo* hovered = engine ? engine->HoveredGizmo() : nullptr;
  Camera* camera = TargetCamera();
  IInputDevice* device = InputDevice();
  // Returning early leaves the tangent at zero, and CalculateDragValues then gets an angle of 0 on
  // every update.
  if (!hovered || !camera || !device) return;

  Vector2 tangent(0.0f);
  if (hovered->HoverHandleDimension() == GizmoDimension::Dim3D) {
    Ray ray = device->GetRay(*camera);
    float t = 0.0f;
    if (!_rotationPlane.Raycast(ray, t)) return;
    Vector3 p = ray.GetPoint(t);
    // Axis cross radius points the way p moves under a positive turn. With axis (0,1,0), centre at
    // the origin and p at (1,0,0), q is (1,0,-1); projecting both points gives that direction on
    // the screen.
    Vector3 q = p + glm::cross(_workData.Axis, p - _workData.RotationPlanePos);
    tangent = Vector2Ex::Normalize(ScreenXY(*camera, q) - ScreenXY(*camera, p));
  } else {
    Vector3 pointer = device->GetPositionYAxisUp();
    tangent = Vector2Ex::GetNormal(Vector2(pointer.x, pointer.y) - ScreenXY(*camera, _workData.RotationPlanePos));
  }
  _screenDragCircleTangent = Vector3(tangent, 0.0f);
}

bool GizmoSglAxisRotationDrag3D::CalculateDragValues() {
  // Only movement along the tangent counts: 10 pixels along it at a sensitivity of 0.5 turn 5
  // degrees, and movement across it turns nothing.
  float a = Sensitivity() * glm::dot(_screenDragCircleTangent, FrameDelta());
  _relativeRotation = a;
  // A resting pointer keeps the total, the accumulator and the adjust flag, so a change of the
  // snap flag takes effect with the next movement that yields an angle.
  if (a == 0.0f) {
    _relativeDragRotation = Quat::Identity();
    return true;
  }
  const float step = _workData.SnapStep;
  bool turns = true;
  if (CanSnap() && GizmoDragSnap::IsUsableStep(step)) {
    if (_workData.SnapMode == GizmoSnapMode::Absolute && _adjustRotationForAbsSnap) {
      // The movement in a is dropped here. A total of 37 with a step of 15 becomes 30, so this
      // update turns by -7, and the cleared accumulator starts the following steps from the
      // rounded angle.
      RoundTotal(_totalRotation, _relativeRotation, step);
      _accumSnapDrag = 0.0f;
      _relativeDragRotation = Quat::AngleAxis(_relativeRotation, _workData.Axis);
      _adjustRotationForAbsSnap = false;
      turns = false;
    } else {
      float snapped = 0.0f;
      // With 10 already accumulated, a movement of 8 and a step of 15, this turns 15 and keeps 3
      // for later updates.
      if (GizmoDragSnap::Accumulate(_accumSnapDrag, a, step, true, snapped)) {
        a = _relativeRotation = snapped;
      } else {
        // No whole step yet: this update turns nothing.
        _relativeRotation = 0.0f;
        _relativeDragRotation = Quat::Identity();
        turns = false;
      }
    }
  } else {
    // Free movement drops any partial step and arms the rounding that Absolute mode performs when
    // snapping next applies.
    _accumSnapDrag = 0.0f;
    _adjustRotationForAbsSnap = true;
  }
  if (turns) {
    _totalRotation = std::fmod(_totalRotation + a, 360.0f);
    _relativeDragRotation = Quat::AngleAxis(a, _workData.Axis);
  }
  // Rebuilt from the angle instead of multiplied up, which is possible because all turns share one
  // axis; no quaternion error builds up.
  _totalDragRotation = Quat::AngleAxis(_totalRotation, _workData.Axis);
  return true;
}

void GizmoSglAxisRotationDrag3D::OnSessionEnd() {
  _accumSnapDrag = 0.0f;
  _screenDragCircleTangent = Vector3(0.0f);
  _adjustRotationForAbsSnap = false;
  _relativeRotation = _totalRotation = 0.0f;
}

// ---------------------------------------------------------------- two axes

void GizmoDblAxisRotationDrag3D::SetWorkData(const WorkData& workData) {
  if (!IsActive()) _workData = workData;
}

bool GizmoDblAxisRotationDrag3D::CalculateDragValues() {
  Vector3 m = FrameDelta();
  Vector2 m2(m.x, m.y);
  // Each screen axis drives its own world axis, so a diagonal movement turns both in the same
  // update.
  float a0 = Sensitivity() * glm::dot(m2, _workData.ScreenAxis0);
  float a1 = Sensitivity() * glm::dot(m2, _workData.ScreenAxis1);
  _relativeRotation0 = a0;
  _relativeRotation1 = a1;
  if (a0 == 0.0f && a1 == 0.0f) {
    _relativeDragRotation = Quat::Identity();
    return true;
  }

  // The references let one loop body serve both axes and write straight into the members.
  struct AxisDrag {
    float a, step;
    Vector3 axis;
    float &accumulator, &relative, &total;
  };
  AxisDrag axes[2] = {
      {a0, _workData.SnapStep0, _workData.Axis0, _accumSnapDrag0, _relativeRotation0, _totalRotation0},
      {a1, _workData.SnapStep1, _workData.Axis1, _accumSnapDrag1, _relativeRotation1, _totalRotation1},
  };
  // An axis that does not snap turns by its whole amount.
  auto turnFreely = [](AxisDrag& d) {
    d.accumulator = 0.0f;
    d.relative = d.a;
    d.total += d.a;
  };
  // Reads the relative angles when called, so it must run after the loop that updates them. The
  // turn about Axis0 is applied first, then the one about Axis1.
  auto bothTurned = [&] {
    return Quat::AngleAxis(_relativeRotation1, _workData.Axis1) * Quat::AngleAxis(_relativeRotation0, _workData.Axis0);
  };

  if (!CanSnap()) {
    for (AxisDrag& d : axes) turnFreely(d);
    _adjustRotationForAbsSnap = true;
    _relativeDragRotation = bothTurned();
  } else if (_workData.SnapMode == GizmoSnapMode::Absolute && _adjustRotationForAbsSnap) {
    for (AxisDrag& d : axes) {
      // Steps are judged per axis: one axis can round to its step while the other turns freely in
      // the same update.
      if (!GizmoDragSnap::IsUsableStep(d.step)) {
        turnFreely(d);
        continue;
      }
      RoundTotal(d.total, d.relative, d.step);
      d.accumulator = 0.0f;
    }
    _relativeDragRotation = bothTurned();
    _adjustRotationForAbsSnap = false;
  } else {
    // Starts from no turn and multiplies in, on the left, each axis that moved. This keeps the
    // order of bothTurned, and an axis still short of a step adds nothing.
    _relativeDragRotation = Quat::Identity();
    for (AxisDrag& d : axes) {
      if (!GizmoDragSnap::IsUsableStep(d.step)) {
        turnFreely(d);
      } else {
        float snapped = 0.0f;
        if (!GizmoDragSnap::Accumulate(d.accumulator, d.a, d.step, true, snapped)) {
          d.relative = 0.0f;
          continue;
        }
        d.relative = snapped;
        d.total = std::fmod(d.total + snapped, 360.0f);
      }
      _relativeDragRotation = Quat::AngleAxis(d.relative, d.axis) * _relativeDragRotation;
    }
  }
  // Turns about two axes depend on their order, so the total is composed update by update and
  // cannot be rebuilt from the two total angles. Normalizing keeps rounding errors from changing
  // its length.
  _totalDragRotation = Quat::Normalize(_relativeDragRotation * _totalDragRotation);
  return true;
}

void GizmoDblAxisRotationDrag3D::OnSessionEnd() {
  _accumSnapDrag0 = _accumSnapDrag1 = 0.0f;
  _relativeRotation0 = _relativeRotation1 = 0.0f;
  _totalRotation0 = _totalRotation1 = 0.0f;
}

}  // namespace tv
