#pragma once
// The world-space plane handle: a quad, a right-angled triangle or a circle
// in the plane of the slider's right and up axes, with a border around it.
// Dragging it moves the gizmo within the plane, turns it about the plane's
// normal or scales along both plane axes, by the slider's drag channel; the
// sessions move the gizmo's transform (the slider follows as its child),
// never scene objects.
//
// The three area shapes and every border shape sit on the slider's one
// handle, in this order: quad, triangle, circle; the border quad and the
// eight border boxes (top, right, bottom, left, top-left, top-right,
// bottom-right, bottom-left); the border triangle; the border circle, torus
// and cylindrical torus. The look's plane type picks the shape and border
// that are shown, sized and hit; a plane type outside the enumeration shows,
// lays out and draws nothing.
//
// Sizes are real sizes: look value x look scale x the zoom factor (when the
// look uses it) x the running scale drag's totals. The slider lays itself
// out before each update of its gizmo, when its transform moves in 3D, when
// it is shown or hidden, when the gizmo is enabled and, per render camera,
// through ApplyZoomFactor.
#include <array>
#include <memory>

#include "gizmo/geometry/base/plane_id.h"
#include "gizmo/geometry/shapes/circle_shape_3d.h"
#include "gizmo/geometry/shapes/quad_shape_3d.h"
#include "gizmo/geometry/shapes/right_ang_triangle_3d.h"
#include "gizmo/runtime/drags/gizmo_offset_drags.h"
#include "gizmo/runtime/drags/gizmo_rotation_drags.h"
#include "gizmo/runtime/drags/gizmo_scale_drags.h"
#include "gizmo/sliders/gizmo_slider.h"
#include "gizmo/sliders/slider3d/gizmo_plane_slider_3d_borders.h"
#include "gizmo/sliders/slider3d/gizmo_plane_slider_3d_records.h"
#include "gizmo/sliders/slider3d/gizmo_rotation_arc_3d.h"

namespace tv {

class GizmoLineSlider3D;

struct GizmoPlaneSlider3DControllerData {
  tv::Gizmo* Gizmo = nullptr;
  GizmoPlaneSlider3D* Slider = nullptr;
  GizmoHandle* SliderHandle = nullptr;
  GizmoQuad3DBorder* QuadBorder = nullptr;
  QuadShape3D* Quad = nullptr;
  GizmoRATriangle3DBorder* RATriangleBorder = nullptr;
  RightAngTriangle3D* RATriangle = nullptr;
  GizmoCircle3DBorder* CircleBorder = nullptr;
  CircleShape3D* Circle = nullptr;
  int QuadIndex = -1, RATriangleIndex = -1, CircleIndex = -1;
};

class IGizmoPlaneSlider3DController {
public:
  virtual ~IGizmoPlaneSlider3DController() = default;
  // Shows this controller's area (while the slider is visible) and border
  // (while the slider's border is), hides the other two of each.
  virtual void UpdateHandles() = 0;
  // Lays the area out, then has its border follow.
  virtual void UpdateTransforms(float zoomFactor) = 0;
  virtual void UpdateEpsilons(float zoomFactor) = 0;
};

class GizmoPlaneSlider3DController : public IGizmoPlaneSlider3DController {
public:
  explicit GizmoPlaneSlider3DController(const GizmoPlaneSlider3DControllerData& data) : _data(data) {}
  void UpdateHandles() override;

protected:
  virtual int AreaIndex() const = 0;
  virtual Gizmo3DBorder& OwnBorder() const = 0;
  const GizmoPlaneSlider3DControllerData& _data;
};

// Centred on the slider's position.
class GizmoQuadPlaneSlider3DController final : public GizmoPlaneSlider3DController {
public:
  using GizmoPlaneSlider3DController::GizmoPlaneSlider3DController;
  void UpdateTransforms(float zoomFactor) override;
  void UpdateEpsilons(float zoomFactor) override;

protected:
  int AreaIndex() const override { return _data.QuadIndex; }
  Gizmo3DBorder& OwnBorder() const override { return *_data.QuadBorder; }
};

// The right angle on the slider's position; a negative scale flips a side
// to the other side of the corner.
class GizmoRATrianglePlaneSlider3DController final : public GizmoPlaneSlider3DController {
public:
  using GizmoPlaneSlider3DController::GizmoPlaneSlider3DController;
  void UpdateTransforms(float zoomFactor) override;
  void UpdateEpsilons(float zoomFactor) override;

protected:
  int AreaIndex() const override { return _data.RATriangleIndex; }
  Gizmo3DBorder& OwnBorder() const override { return *_data.RATriangleBorder; }
};

// Centred on the slider's position.
class GizmoCirclePlaneSlider3DController final : public GizmoPlaneSlider3DController {
public:
  using GizmoPlaneSlider3DController::GizmoPlaneSlider3DController;
  void UpdateTransforms(float zoomFactor) override;
  void UpdateEpsilons(float zoomFactor) override;

protected:
  int AreaIndex() const override { return _data.CircleIndex; }
  Gizmo3DBorder& OwnBorder() const override { return *_data.CircleBorder; }
};

class GizmoPlaneSlider3D final : public GizmoSlider {
public:
  // The slider's handle on the gizmo (std::invalid_argument when the id is
  // taken). A new slider is a quad at the gizmo's pose on the Offset channel.
  GizmoPlaneSlider3D(tv::Gizmo& gizmo, int handleId);
  ~GizmoPlaneSlider3D() override;

  // The slider's own transform: its position is the quad's centre, the
  // triangle's right-angle corner, the circle's centre; its rotation gives
  // the right, up and look (normal) axes.
  Vector3 Position() const { return _transform.Position3D(); }
  void SetPosition(const Vector3& position) { _transform.SetPosition3D(position); }
  Quaternion Rotation() const { return _transform.Rotation3D(); }
  void SetRotation(const Quaternion& rotation) { _transform.SetRotation3D(rotation); }
  // Relative to the gizmo's transform.
  Quaternion LocalRotation() const { return _transform.LocalRotation3D(); }
  void SetLocalRotation(const Quaternion& rotation) { _transform.SetLocalRotation3D(rotation); }
  Vector3 Right() const { return _transform.Right3D(); }
  Vector3 Up() const { return _transform.Up3D(); }
  Vector3 Look() const { return _transform.Look3D(); }
  Vector3 Normal() const { return Look(); }
  ::tv::Plane Plane() const { return ::tv::Plane(Look(), Position()); }
  GizmoTransform& Transform() { return _transform; }
  const GizmoTransform& Transform() const { return _transform; }

  GizmoDragChannel DragChannel() const { return _dragChannel; }
  // Stores the channel and makes its session the handle's (None keeps the
  // previous session).
  void SetDragChannel(GizmoDragChannel channel);
  // The scale components (0 x, 1 y, 2 z) the right and up axes of the scale
  // drag write; the setters clamp to 0..2.
  int ScaleDragAxisIndexRight() const { return _scaleDragAxisIndexRight; }
  void SetScaleDragAxisIndexRight(int index);
  int ScaleDragAxisIndexUp() const { return _scaleDragAxisIndexUp; }
  void SetScaleDragAxisIndexUp(int index);

  // The sessions' amounts: offsets as vectors, rotations in degrees.
  Vector3 TotalDragOffset() const { return _dblAxisOffsetDrag.TotalDragOffset(); }
  Vector3 RelativeDragOffset() const { return _dblAxisOffsetDrag.RelativeDragOffset(); }
  float TotalDragRotation() const { return _rotationDrag.TotalRotation(); }
  float RelativeDragRotation() const { return _rotationDrag.RelativeRotation(); }
  float TotalDragScaleRight() const { return _scaleDrag.TotalScale0(); }
  float RelativeDragScaleRight() const { return _scaleDrag.RelativeScale0(); }
  float TotalDragScaleUp() const { return _scaleDrag.TotalScale1(); }
  float RelativeDragScaleUp() const { return _scaleDrag.RelativeScale1(); }

  bool IsBorderVisible() const { return _isBorderVisible; }
  bool IsBorderHoverable() const { return _isBorderHoverable; }
  // The gizmo is dragged through the slider's handle.
  bool IsDragged() const;
  bool IsMoving() const { return _dblAxisOffsetDrag.IsActive(); }
  bool IsRotating() const { return _rotationDrag.IsActive(); }
  bool IsScaling() const { return _scaleDrag.IsActive(); }
  // Ignored when unchanged; else the current border's visibility follows.
  void SetBorderVisible(bool visible);
  // Passed to all three borders.
  void SetBorderHoverable(bool hoverable);

  // The effective records: the shared one when set, else the own one.
  // Setting a shared record only stores it; the next update lays the slider
  // out with it.
  const GizmoPlaneSlider3DSettings& Settings() const { return _sharedSettings ? *_sharedSettings : _settings; }
  GizmoPlaneSlider3DSettings& Settings() { return _sharedSettings ? *_sharedSettings : _settings; }
  const std::shared_ptr<GizmoPlaneSlider3DSettings>& SharedSettings() const { return _sharedSettings; }
  void SetSharedSettings(std::shared_ptr<GizmoPlaneSlider3DSettings> settings) { _sharedSettings = std::move(settings); }
  const GizmoPlaneSlider3DLookAndFeel& LookAndFeel() const { return _sharedLookAndFeel ? *_sharedLookAndFeel : _lookAndFeel; }
  GizmoPlaneSlider3DLookAndFeel& LookAndFeel() { return _sharedLookAndFeel ? *_sharedLookAndFeel : _lookAndFeel; }
  const std::shared_ptr<GizmoPlaneSlider3DLookAndFeel>& SharedLookAndFeel() const { return _sharedLookAndFeel; }
  void SetSharedLookAndFeel(std::shared_ptr<GizmoPlaneSlider3DLookAndFeel> look) { _sharedLookAndFeel = std::move(look); }

  // Sizes. The handle takes its zoom factor at that transform's position
  // (none: the gizmo's).
  void SetZoomFactorTransform(GizmoTransform* transform) { Handle().SetZoomFactorTransform(transform); }
  // The handle's zoom factor for the camera when the look uses it, else 1.
  float GetZoomFactor(const Camera& camera) const;
  // Magnitudes.
  float GetRealQuadWidth(float zoomFactor) const;
  float GetRealQuadHeight(float zoomFactor) const;
  // Signed by the scale totals.
  Vector2 GetRealQuadSize(float zoomFactor) const;
  float GetRealRATriXLength(float zoomFactor) const;
  float GetRealRATriYLength(float zoomFactor) const;
  Vector2 GetRealRATriSize(float zoomFactor) const;
  // Scaled by the total of the larger magnitude (the right one on a tie).
  float GetRealCircleRadius(float zoomFactor) const;

  // Placement in a coordinate plane of a transform (the gizmo's). Turns the
  // slider to the quadrant that faces the camera and, for a quad, puts its
  // inner (bottom-left) corner just clear of both axis bars.
  void MakeSliderPlane(const GizmoTransform& sliderPlaneTransform, PlaneId planeId,
                       const GizmoLineSlider3D& firstAxisSlider, const GizmoLineSlider3D& secondAxisSlider,
                       const Camera& camera);
  // Turns the slider so that its look axis is the quadrant's normal and its
  // up axis the quadrant's second signed axis (with alignXToFirstAxis; then
  // its right axis is the first one), else the first.
  void AlignToQuadrant(const GizmoTransform& transform, PlaneId planeId, PlaneQuadrantId quadrant,
                       bool alignXToFirstAxis);
  // Moves the slider so that the quad's corner lands on the point.
  void SetQuadCornerPosition(QuadCorner corner, const Vector3& position);
  Vector3 GetQuadCornerPosition(QuadCorner corner) const { return _quad.GetCornerPosition(corner); }

  // Lays the slider out for the camera when the look uses the zoom factor.
  void ApplyZoomFactor(const Camera& camera);
  // Shape visibility, tolerances and layout for the work camera.
  void Refresh();
  // The rotation arc (circles only, while rotating), the area (while
  // visible) and the current border (also while the area is hidden).
  void Render(const Camera& camera) override;

  const QuadShape3D& Quad() const { return _quad; }
  const RightAngTriangle3D& RATriangle() const { return _raTriangle; }
  const CircleShape3D& Circle() const { return _circle; }
  int QuadIndex() const { return _quadIndex; }
  int RATriangleIndex() const { return _raTriangleIndex; }
  int CircleIndex() const { return _circleIndex; }
  GizmoQuad3DBorder& QuadBorder() const { return *_quadBorder; }
  GizmoRATriangle3DBorder& RATriangleBorder() const { return *_raTriangleBorder; }
  GizmoCircle3DBorder& CircleBorder() const { return *_circleBorder; }
  const GizmoRotationArc3D& RotationArc() const { return _rotationArc; }

protected:
  void OnVisibilityStateChanged() override;
  // The area shapes' hoverable flags; the borders keep theirs.
  void OnHoverableStateChanged() override;

private:
  // None for a plane type outside the enumeration.
  IGizmoPlaneSlider3DController* Controller() const;
  // Hides every area and border when there is no controller.
  void UpdateHandles();
  void UpdateTransforms(float zoomFactor);
  void UpdateEpsilons(float zoomFactor);
  // The running scale drag's totals, else 1.
  float ScaleRight() const { return _scaleDrag.IsActive() ? _scaleDrag.TotalScale0() : 1.0f; }
  float ScaleUp() const { return _scaleDrag.IsActive() ? _scaleDrag.TotalScale1() : 1.0f; }
  float SizeFactor(float zoomFactor) const;
  float ZoomOf(const Camera* camera) const { return camera ? GetZoomFactor(*camera) : 1.0f; }
  void OnGizmoPreUpdateBegin();
  void OnGizmoAttemptHandleDragBegin(int handleId);
  void OnCanHoverHandle(int handleId, tv::Gizmo* gizmo, const GizmoHandleHoverData& hoverData,
                        YesNoAnswer& answer) const;
  void OnTransformChanged(const GizmoTransform::ChangeData& change);

  int _quadIndex = -1, _raTriangleIndex = -1, _circleIndex = -1;
  QuadShape3D _quad;
  RightAngTriangle3D _raTriangle;
  CircleShape3D _circle;
  std::unique_ptr<GizmoQuad3DBorder> _quadBorder;
  std::unique_ptr<GizmoRATriangle3DBorder> _raTriangleBorder;
  std::unique_ptr<GizmoCircle3DBorder> _circleBorder;
  bool _isBorderHoverable = true;
  bool _isBorderVisible = true;
  GizmoTransform _transform;
  GizmoDragChannel _dragChannel = GizmoDragChannel::None;
  IGizmoDragSession* _selectedDragSession = nullptr;
  GizmoDblAxisOffsetDrag3D _dblAxisOffsetDrag;
  GizmoSglAxisRotationDrag3D _rotationDrag;
  GizmoDblAxisScaleDrag3D _scaleDrag;
  GizmoRotationArc3D _rotationArc;
  int _scaleDragAxisIndexRight = 0;
  int _scaleDragAxisIndexUp = 1;
  GizmoPlaneSlider3DControllerData _controllerData;
  std::array<std::unique_ptr<IGizmoPlaneSlider3DController>, kNumGizmoPlane3DTypes> _controllers;
  GizmoPlaneSlider3DSettings _settings;
  std::shared_ptr<GizmoPlaneSlider3DSettings> _sharedSettings;
  GizmoPlaneSlider3DLookAndFeel _lookAndFeel;
  std::shared_ptr<GizmoPlaneSlider3DLookAndFeel> _sharedLookAndFeel;
};

}  // namespace tv
