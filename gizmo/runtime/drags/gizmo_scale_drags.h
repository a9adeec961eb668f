#pragma once
// Scales by movement on a plane: one axis (line sliders in scale mode), two
// axes together (plane sliders in scale mode) or all three alike (the mid
// scale cap). Each keeps a running scale: dragging along the scale axis
// grows it, against it shrinks it, through zero to negative values.
//
// A relative factor is the new running scale over the old one; where the
// old one is (nearly) zero, or the factor would not be finite, the update
// reports a factor of 1. An entity scale of (nearly) zero counts as 1.
#include "gizmo/runtime/drags/gizmo_pointer_drags.h"

namespace tv {

class GizmoSglAxisScaleDrag3D final : public GizmoPlaneDrag3D {
public:
  struct WorkData {
    // The component of the drag scale this session writes: 0 x, 1 y, 2 z;
    // with any other index every update is abandoned.
    int AxisIndex = 0;
    Vector3 DragOrigin{0.0f};
    Vector3 Axis{0.0f};
    float SnapStep = 0.0f;
    // The target's scale along the axis when the drag begins.
    float EntityScale = 1.0f;
  };

  GizmoDragChannel DragChannel() const override { return GizmoDragChannel::Scale; }
  // Also restarts the running scale at EntityScale.
  void SetWorkData(const WorkData& workData);
  int AxisIndex() const { return _workData.AxisIndex; }
  float RelativeScale() const { return _relativeScale; }
  float TotalScale() const { return _totalScale; }

protected:
  Plane CalculateDragPlane() override;
  bool CalculateDragValues() override;
  void OnSessionEnd() override;

private:
  float _accumSnapDrag = 0.0f;
  WorkData _workData;
  float _scale = 1.0f;
  float _relativeScale = 1.0f;
  float _totalScale = 1.0f;
};

class GizmoDblAxisScaleDrag3D final : public GizmoPlaneDrag3D {
public:
  struct WorkData {
    int AxisIndex0 = 0;
    int AxisIndex1 = 1;
    Vector3 DragOrigin{0.0f};
    Vector3 Axis0{0.0f};
    Vector3 Axis1{0.0f};
    float SnapStep = 0.0f;
  };

  GizmoDragChannel DragChannel() const override { return GizmoDragChannel::Scale; }
  // Also restarts both running scales at 1 and takes the unit mean of the
  // two axes as the direction whose movement scales both alike.
  void SetWorkData(const WorkData& workData);
  int AxisIndex0() const { return _workData.AxisIndex0; }
  int AxisIndex1() const { return _workData.AxisIndex1; }
  float RelativeScale0() const { return _relativeScale0; }
  float RelativeScale1() const { return _relativeScale1; }
  float TotalScale0() const { return _totalScale0; }
  float TotalScale1() const { return _totalScale1; }

protected:
  Plane CalculateDragPlane() override;
  bool CalculateDragValues() override;
  void OnSessionEnd() override;

private:
  WorkData _workData;
  float _accumSnapDrag0 = 0.0f, _accumSnapDrag1 = 0.0f;
  float _scale0 = 1.0f, _scale1 = 1.0f;
  float _relativeScale0 = 1.0f, _relativeScale1 = 1.0f;
  float _totalScale0 = 1.0f, _totalScale1 = 1.0f;
  Vector3 _scaleDragAxis{0.0f};
};

class GizmoUniformScaleDrag3D final : public GizmoPlaneDrag3D {
public:
  struct WorkData {
    Vector3 CameraRight{0.0f};
    Vector3 CameraUp{0.0f};
    Vector3 DragOrigin{0.0f};
    float SnapStep = 0.0f;
  };

  GizmoDragChannel DragChannel() const override { return GizmoDragChannel::Scale; }
  // Also restarts the running scale at 1; movement along the unit mean of
  // camera right and up scales.
  void SetWorkData(const WorkData& workData);
  float RelativeScale() const { return _relativeScale; }
  float TotalScale() const { return _totalScale; }

protected:
  // The camera-facing plane through the origin.
  Plane CalculateDragPlane() override;
  // The total drag scale is reported on all three axes every update, also
  // when a snapped update takes no step.
  bool CalculateDragValues() override;
  void OnSessionEnd() override;

private:
  WorkData _workData;
  Vector3 _planeAxis0{0.0f}, _planeAxis1{0.0f};
  float _accumSnapDrag = 0.0f;
  float _scale = 1.0f;
  float _relativeScale = 1.0f;
  float _totalScale = 1.0f;
  Vector3 _scaleDragAxis{0.0f};
};

}  // namespace tv
