#pragma once
// The screen-space axis slider: a bar in screen pixels from the slider's 2D
// position along a 2D direction, with a 2D cap (a handle of its own) at the
// far end. Dragging bar or cap moves along, rotates about or scales along
// the direction in the scene: the screen direction becomes a world
// direction at a reference point the gizmo kind supplies (the offset or
// scale drag origin), and a rotation turns about the camera's forward axis.
// The sessions move the gizmo's transform, never scene objects.
//
// The bar is a thin segment or a box (a rectangle of a pixel thickness),
// both on the slider's handle; one controller per line type shows its
// shape, lays it out and sets its hover tolerance. A line type outside the
// enumeration shows, lays out and draws no bar.
//
// Sizes are pixels times the look's scale; during the slider's own scale
// drag the bar's length is the screen length of its world vector at drag
// begin times the running scale, and a negative scale turns it around.
#include <array>
#include <memory>

#include "gizmo/geometry/shapes/quad_shape_2d.h"
#include "gizmo/geometry/shapes/segment_shape_2d.h"
#include "gizmo/runtime/caps/gizmo_cap_2d.h"
#include "gizmo/runtime/drags/gizmo_offset_drags.h"
#include "gizmo/runtime/drags/gizmo_rotation_drags.h"
#include "gizmo/runtime/drags/gizmo_scale_drags.h"
#include "gizmo/sliders/gizmo_slider.h"
#include "gizmo/sliders/slider2d/gizmo_line_slider_2d_records.h"
#include "gizmo/sliders/slider2d/gizmo_rotation_arc_2d.h"

namespace tv {

class GizmoLineSlider2D;

struct GizmoLineSlider2DControllerData {
  tv::Gizmo* Gizmo = nullptr;
  GizmoLineSlider2D* Slider = nullptr;
  GizmoHandle* SliderHandle = nullptr;
  SegmentShape2D* Segment = nullptr;
  QuadShape2D* Quad = nullptr;
  int SegmentIndex = -1, QuadIndex = -1;
};

class IGizmoLineSlider2DController {
public:
  virtual ~IGizmoLineSlider2DController() = default;
  // Shows this controller's shape while the slider is visible, hides the other.
  virtual void UpdateHandles() = 0;
  virtual void UpdateTransforms() = 0;
  virtual void UpdateEpsilons() = 0;
};

class GizmoLineSlider2DController : public IGizmoLineSlider2DController {
public:
  explicit GizmoLineSlider2DController(const GizmoLineSlider2DControllerData& data) : _data(data) {}
  void UpdateHandles() override;

protected:
  virtual int ShapeIndex() const = 0;
  const GizmoLineSlider2DControllerData& _data;
};

// A segment from the start along the direction.
class GizmoThinLineSlider2DController final : public GizmoLineSlider2DController {
public:
  using GizmoLineSlider2DController::GizmoLineSlider2DController;
  void UpdateTransforms() override;
  void UpdateEpsilons() override;

protected:
  int ShapeIndex() const override { return _data.SegmentIndex; }
};

// A rectangle running from the start along the real direction.
class GizmoBoxLineSlider2DController final : public GizmoLineSlider2DController {
public:
  using GizmoLineSlider2DController::GizmoLineSlider2DController;
  void UpdateTransforms() override;
  void UpdateEpsilons() override;

protected:
  int ShapeIndex() const override { return _data.QuadIndex; }
};

class GizmoLineSlider2D final : public GizmoSlider {
public:
  // The slider's handle and its cap's, on the gizmo; std::invalid_argument
  // when either id is taken. A new slider runs along the screen's +X from
  // its own transform's 2D position (the gizmo's), on the Offset channel.
  GizmoLineSlider2D(tv::Gizmo& gizmo, int handleId, int capHandleId);
  ~GizmoLineSlider2D() override;

  // The effective records: the shared one when set, else the own one.
  const GizmoLineSlider2DSettings& Settings() const { return _sharedSettings ? *_sharedSettings : _settings; }
  GizmoLineSlider2DSettings& Settings() { return _sharedSettings ? *_sharedSettings : _settings; }
  const std::shared_ptr<GizmoLineSlider2DSettings>& SharedSettings() const { return _sharedSettings; }
  void SetSharedSettings(std::shared_ptr<GizmoLineSlider2DSettings> settings) { _sharedSettings = std::move(settings); }
  const GizmoLineSlider2DLookAndFeel& LookAndFeel() const { return _sharedLookAndFeel ? *_sharedLookAndFeel : _lookAndFeel; }
  GizmoLineSlider2DLookAndFeel& LookAndFeel() { return _sharedLookAndFeel ? *_sharedLookAndFeel : _lookAndFeel; }
  const std::shared_ptr<GizmoLineSlider2DLookAndFeel>& SharedLookAndFeel() const { return _sharedLookAndFeel; }
  // Also makes the effective look's cap look the cap's shared look.
  void SetSharedLookAndFeel(std::shared_ptr<GizmoLineSlider2DLookAndFeel> look);

  // Placement in pixels: the start is the own transform's 2D position.
  Vector2 StartPosition() const { return _transform.Position2D(); }
  void SetStartPosition(const Vector2& position) { _transform.SetPosition2D(position); }
  Quaternion Rotation() const { return _transform.Rotation2D(); }
  float RotationDegrees() const { return _transform.Rotation2DDegrees(); }
  GizmoTransform& Transform() { return _transform; }
  const GizmoTransform& Transform() const { return _transform; }
  Vector2 Direction() const { return _directionAxisMap.Axis(); }
  // Maps the direction to the signed X (0) or Y (1) axis of the own
  // transform; ignored for another index and while dragged.
  void MapDirection(int axisIndex, AxisSign axisSign);
  // Ignored while dragged. Mapped: turns the own transform so that the
  // mapped axis points along the vector; free: stores it normalised.
  void SetDirection(const Vector2& direction);

  // The world points the screen directions are converted at.
  Vector3 OffsetDragOrigin() const { return _offsetDragOrigin; }
  void SetOffsetDragOrigin(const Vector3& origin) { _offsetDragOrigin = origin; }
  Vector3 ScaleDragOrigin() const { return _scaleDragOrigin; }
  void SetScaleDragOrigin(const Vector3& origin) { _scaleDragOrigin = origin; }
  // The scale component (0 x, 1 y, 2 z) the scale drag writes; clamped to 0..2.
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

  GizmoCap2D& Cap2D() { return _cap2D; }
  const GizmoCap2D& Cap2D() const { return _cap2D; }
  int Cap2DHandleId() const { return _cap2D.HandleId(); }
  bool Is2DCapVisible() const { return _cap2D.IsVisible(); }
  bool Is2DCapHoverable() const { return _cap2D.IsHoverable(); }
  void Set2DCapVisible(bool visible) { _cap2D.SetVisible(visible); }
  void Set2DCapHoverable(bool hoverable) { _cap2D.SetHoverable(hoverable); }

  // The sessions' amounts: offsets as world vectors, rotations in degrees.
  Vector3 TotalDragOffset() const { return _offsetDrag.TotalDragOffset(); }
  Vector3 RelativeDragOffset() const { return _offsetDrag.RelativeDragOffset(); }
  float TotalDragRotation() const { return _rotationDrag.TotalRotation(); }
  float RelativeDragRotation() const { return _rotationDrag.RelativeRotation(); }
  float TotalDragScale() const { return _scaleDrag.TotalScale(); }
  float RelativeDragScale() const { return _scaleDrag.RelativeScale(); }

  // While active they replace the bar's fill and border colours.
  GizmoOverrideColor& OverrideFillColor() { return _overrideFillColor; }
  GizmoOverrideColor& OverrideBorderColor() { return _overrideBorderColor; }

  // Real sizes in pixels. The length is negative during a scale drag below
  // zero, and the real direction then turned around.
  float GetRealLength() const;
  Vector2 GetRealDirection() const;
  float GetRealBoxThickness() const;
  Vector2 GetRealEndPosition() const { return StartPosition() + Direction() * GetRealLength(); }

  // Shape visibility, tolerances and layout.
  void Refresh();
  // The rotation arc while rotating, the bar's fill and border passes by
  // line type and fill mode, then the cap.
  void Render(const Camera& camera) override;

  const SegmentShape2D& Segment() const { return _segment; }
  const QuadShape2D& Quad() const { return _quad; }
  const GizmoRotationArc2D& RotationArc() const { return _rotationArc; }

protected:
  void OnVisibilityStateChanged() override { Refresh(); }
  // The handle's 2D and 3D hover flags; the cap keeps its own.
  void OnHoverableStateChanged() override { Handle().SetHoverable(IsHoverable()); }

private:
  // None for a line type outside the enumeration.
  IGizmoLineSlider2DController* Controller() const;
  void UpdateHandles();
  void UpdateTransforms();
  void UpdateEpsilons();
  void PlaceCap();
  void OnGizmoPreUpdateBegin();
  void OnGizmoAttemptHandleDragBegin(int handleId);
  void OnGizmoDragUpdate(int handleId);
  void OnGizmoHoverEnter(int handleId);
  void OnGizmoHoverExit(int handleId);
  void OnTransformChanged(const GizmoTransform::ChangeData& change);

  SegmentShape2D _segment;
  QuadShape2D _quad;
  int _segmentIndex = -1, _quadIndex = -1;
  GizmoDragChannel _dragChannel = GizmoDragChannel::None;
  GizmoSglAxisOffsetDrag3D _offsetDrag;
  Vector3 _offsetDragOrigin{0.0f};
  GizmoSglAxisRotationDrag3D _rotationDrag;
  GizmoRotationArc2D _rotationArc;
  GizmoSglAxisScaleDrag3D _scaleDrag;
  Vector3 _scaleDragOrigin{0.0f};
  Vector3 _scaleAxis{0.0f};
  int _scaleDragAxisIndex = 0;
  IGizmoDragSession* _selectedDragSession = nullptr;
  GizmoCap2D _cap2D;
  GizmoTransform _transform;
  GizmoTransformAxisMap2D _directionAxisMap;
  GizmoOverrideColor _overrideFillColor;
  GizmoOverrideColor _overrideBorderColor;
  GizmoLineSlider2DControllerData _controllerData;
  std::array<std::unique_ptr<IGizmoLineSlider2DController>, kNumGizmoLine2DTypes> _controllers;
  GizmoLineSlider2DSettings _settings;
  std::shared_ptr<GizmoLineSlider2DSettings> _sharedSettings;
  GizmoLineSlider2DLookAndFeel _lookAndFeel;
  std::shared_ptr<GizmoLineSlider2DLookAndFeel> _sharedLookAndFeel;
};

}  // namespace tv
