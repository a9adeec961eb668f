#pragma once
// The world-space axis slider: a straight bar from the slider's position
// along its direction, kept at a constant size on screen by the zoom
// factor, with a 3D cap (a handle of its own) at the far end. Dragging bar
// or cap moves, rotates or scales along the axis, by the slider's drag
// channel; the sessions move the gizmo's transform (the slider and its cap
// follow as its children), never scene objects.
//
// The bar is a thin segment, a box or a cylinder, all three on the slider's
// handle; one controller per line type shows its shape, lays it out and sets
// its hover tolerance. A line type outside the enumeration shows, lays out
// and draws no bar.
//
// Sizes are real sizes: look value x look scale x the zoom factor (when the
// look uses it) x the stretch factor, which is the running scale while the
// slider's own scale drag runs, or the gizmo's total drag scale on the
// slider's scale axis while the gizmo is dragged through one of its scaler
// handles, else 1. A negative stretch turns the bar around.
//
// The slider lays itself out before each update of its gizmo, when its
// transform moves in 3D, when it is shown or hidden, when the gizmo is
// enabled and, per render camera, through ApplyZoomFactor.
#include <array>
#include <memory>
#include <vector>

#include "gizmo/geometry/shapes/box_shape_3d.h"
#include "gizmo/geometry/shapes/cylinder_shape_3d.h"
#include "gizmo/geometry/shapes/segment_shape_3d.h"
#include "gizmo/runtime/caps/gizmo_cap_3d.h"
#include "gizmo/runtime/drags/gizmo_offset_drags.h"
#include "gizmo/runtime/drags/gizmo_rotation_drags.h"
#include "gizmo/runtime/drags/gizmo_scale_drags.h"
#include "gizmo/sliders/gizmo_slider.h"
#include "gizmo/sliders/slider3d/gizmo_line_slider_3d_records.h"
#include "gizmo/sliders/slider3d/gizmo_rotation_arc_3d.h"
#include "gizmo/sliders/slider3d/gizmo_scaler_handle.h"

namespace tv {

class GizmoLineSlider3D;

struct GizmoLineSlider3DControllerData {
  tv::Gizmo* Gizmo = nullptr;
  GizmoLineSlider3D* Slider = nullptr;
  GizmoHandle* SliderHandle = nullptr;
  SegmentShape3D* Segment = nullptr;
  BoxShape3D* Box = nullptr;
  CylinderShape3D* Cylinder = nullptr;
  int SegmentIndex = -1, BoxIndex = -1, CylinderIndex = -1;
};

class IGizmoLineSlider3DController {
public:
  virtual ~IGizmoLineSlider3DController() = default;
  // Shows this controller's shape while the slider is visible, hides the rest.
  virtual void UpdateHandles() = 0;
  virtual void UpdateTransforms(float zoomFactor) = 0;
  virtual void UpdateEpsilons(float zoomFactor) = 0;
  // The bar's extent along the direction.
  virtual float GetRealSizeAlongDirection(const Vector3& direction, float zoomFactor) const = 0;
};

class GizmoLineSlider3DController : public IGizmoLineSlider3DController {
public:
  explicit GizmoLineSlider3DController(const GizmoLineSlider3DControllerData& data) : _data(data) {}
  void UpdateHandles() override;

protected:
  virtual int ShapeIndex() const = 0;
  const GizmoLineSlider3DControllerData& _data;
};

// A segment from the start along the direction, hit within a capsule.
class GizmoThinLineSlider3DController final : public GizmoLineSlider3DController {
public:
  using GizmoLineSlider3DController::GizmoLineSlider3DController;
  void UpdateTransforms(float zoomFactor) override;
  void UpdateEpsilons(float zoomFactor) override;
  float GetRealSizeAlongDirection(const Vector3& direction, float zoomFactor) const override;

protected:
  int ShapeIndex() const override { return _data.SegmentIndex; }
};

// A box whose width runs along the bar, its Left face on the start.
class GizmoBoxLineSlider3DController final : public GizmoLineSlider3DController {
public:
  using GizmoLineSlider3DController::GizmoLineSlider3DController;
  void UpdateTransforms(float zoomFactor) override;
  // No tolerance along the bar, so the bar does not reach into its cap.
  void UpdateEpsilons(float zoomFactor) override;
  float GetRealSizeAlongDirection(const Vector3& direction, float zoomFactor) const override;

protected:
  int ShapeIndex() const override { return _data.BoxIndex; }
};

// A cylinder standing on the start along the bar.
class GizmoCylinderLineSlider3DController final : public GizmoLineSlider3DController {
public:
  using GizmoLineSlider3DController::GizmoLineSlider3DController;
  void UpdateTransforms(float zoomFactor) override;
  void UpdateEpsilons(float zoomFactor) override;
  float GetRealSizeAlongDirection(const Vector3& direction, float zoomFactor) const override;

protected:
  int ShapeIndex() const override { return _data.CylinderIndex; }
};

class GizmoLineSlider3D final : public GizmoSlider {
public:
  // The slider's handle and its cap's, on the gizmo; std::invalid_argument
  // when either id is taken. A new slider runs along +X of its own
  // transform (which starts at the gizmo's pose), on the Offset channel.
  GizmoLineSlider3D(tv::Gizmo& gizmo, int handleId, int capHandleId);
  ~GizmoLineSlider3D() override;

  // Direction and axes. These five are ignored while the slider is dragged.
  Vector3 Direction() const { return _directionAxisMap.Axis(); }
  Vector3 DragRotationAxis() const { return _dragRotationAxisMap.Axis(); }
  // Maps the direction to a signed axis of the slider's own transform.
  void MapDirection(int axisIndex, AxisSign axisSign);
  // Mapped: turns the slider's transform so that the mapped axis points
  // along the vector; free: stores it.
  void SetDirection(const Vector3& direction);
  void MapDragRotationAxis(GizmoTransform& transform, int axisIndex, AxisSign axisSign);
  void UnmapDragRotationAxis();
  // Unmaps, then stores the free axis.
  void SetDragRotationAxis(const Vector3& axis);

  // The bar's start: the position of the slider's own transform.
  Vector3 StartPosition() const { return _transform.Position3D(); }
  void SetStartPosition(const Vector3& position) { _transform.SetPosition3D(position); }
  GizmoTransform& Transform() { return _transform; }
  const GizmoTransform& Transform() const { return _transform; }
  // The scale axis (0 x, 1 y, 2 z) of the scale drag and the scaler
  // handles; the setter clamps to 0..2.
  int ScaleDragAxisIndex() const { return _scaleDragAxisIndex; }
  void SetScaleDragAxisIndex(int index);

  GizmoDragChannel DragChannel() const { return _dragChannel; }
  // Stores the channel and makes its session the one that dragging the bar
  // or the cap starts (None keeps the previous session).
  void SetDragChannel(GizmoDragChannel channel);

  // The gizmo is dragged through the bar or the cap.
  bool IsDragged() const;
  bool IsMoving() const { return _offsetDrag.IsActive(); }
  bool IsRotating() const { return _rotationDrag.IsActive(); }
  bool IsScaling() const { return _scaleDrag.IsActive(); }

  GizmoCap3D& Cap3D() { return _cap3D; }
  const GizmoCap3D& Cap3D() const { return _cap3D; }
  bool Is3DCapVisible() const { return _cap3D.IsVisible(); }
  bool Is3DCapHoverable() const { return _cap3D.IsHoverable(); }
  int Cap3DHandleId() const { return _cap3D.HandleId(); }
  void Set3DCapVisible(bool visible) { _cap3D.SetVisible(visible); }
  void Set3DCapHoverable(bool hoverable) { _cap3D.SetHoverable(hoverable); }
  GizmoOverrideColor& Cap3DOverrideColor() { return _cap3D.OverrideColor(); }

  // The sessions' amounts: offsets as vectors, rotations in degrees.
  Vector3 TotalDragOffset() const { return _offsetDrag.TotalDragOffset(); }
  Vector3 RelativeDragOffset() const { return _offsetDrag.RelativeDragOffset(); }
  float TotalDragRotation() const { return _rotationDrag.TotalRotation(); }
  float RelativeDragRotation() const { return _rotationDrag.RelativeRotation(); }
  float TotalDragScale() const { return _scaleDrag.TotalScale(); }
  float RelativeDragScale() const { return _scaleDrag.RelativeScale(); }

  // The effective records: the shared one when set, else the own one.
  const GizmoLineSlider3DSettings& Settings() const { return _sharedSettings ? *_sharedSettings : _settings; }
  GizmoLineSlider3DSettings& Settings() { return _sharedSettings ? *_sharedSettings : _settings; }
  const std::shared_ptr<GizmoLineSlider3DSettings>& SharedSettings() const { return _sharedSettings; }
  void SetSharedSettings(std::shared_ptr<GizmoLineSlider3DSettings> settings) { _sharedSettings = std::move(settings); }
  const GizmoLineSlider3DLookAndFeel& LookAndFeel() const { return _sharedLookAndFeel ? *_sharedLookAndFeel : _lookAndFeel; }
  GizmoLineSlider3DLookAndFeel& LookAndFeel() { return _sharedLookAndFeel ? *_sharedLookAndFeel : _lookAndFeel; }
  const std::shared_ptr<GizmoLineSlider3DLookAndFeel>& SharedLookAndFeel() const { return _sharedLookAndFeel; }
  // Also makes the effective look's cap look the cap's shared look.
  void SetSharedLookAndFeel(std::shared_ptr<GizmoLineSlider3DLookAndFeel> look);
  // While active it replaces the bar's colour.
  GizmoOverrideColor& OverrideColor() { return _overrideColor; }

  // Ignored for an id that is registered already.
  void RegisterScalerHandle(int handleId, const std::vector<int>& scaleDragAxisIndices);
  // Removes every entry with the id.
  void UnregisterScalerHandle(int handleId);
  bool IsScalerHandleRegistered(int handleId) const;
  // The first entry with the id lists the index.
  bool IsScalerHandleRegistered(int handleId, int scaleDragAxisIndex) const;

  // Sizes. The handle takes its zoom factor at that transform's position
  // (none: the gizmo's).
  void SetZoomFactorTransform(GizmoTransform* transform) { Handle().SetZoomFactorTransform(transform); }
  // The handle's zoom factor for the camera when the look uses it, else 1.
  float GetZoomFactor(const Camera& camera) const;
  // Direction, turned around while the stretch factor is negative.
  Vector3 GetRealDirection() const;
  // Negative while the stretch factor is.
  float GetRealLength(float zoomFactor) const;
  float GetRealBoxHeight(float zoomFactor) const;
  float GetRealBoxDepth(float zoomFactor) const;
  float GetRealCylinderRadius(float zoomFactor) const;
  // The real length and the cap's extent beyond the bar's end.
  float GetRealLengthWith3DCap(float zoomFactor) const;
  Vector3 GetRealEndPosition(float zoomFactor) const { return StartPosition() + Direction() * GetRealLength(zoomFactor); }
  Vector3 GetRealEndPositionWith3DCap(float zoomFactor) const {
    return StartPosition() + Direction() * GetRealLengthWith3DCap(zoomFactor);
  }
  // The bar's extent along the direction with the zoom factor of the
  // gizmo's work camera (the camera does not enter); 0 without a bar.
  float GetRealSizeAlongDirection(const Camera& camera, const Vector3& direction) const;

  // Lays the bar and the cap out for the camera when the look uses the zoom
  // factor (gizmo kinds call it per render camera when there are several).
  void ApplyZoomFactor(const Camera& camera);
  // Shape visibility, tolerances and layout for the work camera.
  void Refresh();
  // The rotation arc while rotating, then the bar and the cap: the cap goes
  // last when the bar's end points towards the camera, first otherwise.
  void Render(const Camera& camera) override;

  const SegmentShape3D& Segment() const { return _segment; }
  const BoxShape3D& Box() const { return _box; }
  const CylinderShape3D& Cylinder() const { return _cylinder; }
  const GizmoRotationArc3D& RotationArc() const { return _rotationArc; }

protected:
  void OnVisibilityStateChanged() override { Refresh(); }
  void OnHoverableStateChanged() override { Handle().SetHoverable(IsHoverable()); }

private:
  // None for a line type outside the enumeration.
  IGizmoLineSlider3DController* Controller() const;
  // Shows no bar when there is no controller.
  void UpdateHandles();
  void UpdateTransforms(float zoomFactor);
  void UpdateEpsilons(float zoomFactor);
  void PlaceCap(float zoomFactor);
  float StretchFactor() const;
  float ZoomOf(const Camera* camera) const { return camera ? GetZoomFactor(*camera) : 1.0f; }
  void OnGizmoPreUpdateBegin();
  void OnGizmoAttemptHandleDragBegin(int handleId);
  void OnGizmoHoverEnter(int handleId);
  void OnGizmoHoverExit(int handleId);
  void OnTransformChanged(const GizmoTransform::ChangeData& change);

  SegmentShape3D _segment;
  BoxShape3D _box;
  CylinderShape3D _cylinder;
  int _segmentIndex = -1, _boxIndex = -1, _cylinderIndex = -1;
  std::array<std::unique_ptr<IGizmoLineSlider3DController>, kNumGizmoLine3DTypes> _controllers;
  GizmoLineSlider3DControllerData _controllerData;
  GizmoDragChannel _dragChannel = GizmoDragChannel::None;
  GizmoSglAxisOffsetDrag3D _offsetDrag;
  GizmoSglAxisRotationDrag3D _rotationDrag;
  GizmoSglAxisScaleDrag3D _scaleDrag;
  GizmoRotationArc3D _rotationArc;
  int _scaleDragAxisIndex = 0;
  std::vector<GizmoScalerHandle> _scalerHandles;
  IGizmoDragSession* _selectedDragSession = nullptr;
  GizmoCap3D _cap3D;
  GizmoTransform _transform;
  GizmoTransformAxisMap3D _directionAxisMap;
  GizmoTransformAxisMap3D _dragRotationAxisMap;
  GizmoOverrideColor _overrideColor;
  GizmoLineSlider3DSettings _settings;
  std::shared_ptr<GizmoLineSlider3DSettings> _sharedSettings;
  GizmoLineSlider3DLookAndFeel _lookAndFeel;
  std::shared_ptr<GizmoLineSlider3DLookAndFeel> _sharedLookAndFeel;
};

}  // namespace tv
