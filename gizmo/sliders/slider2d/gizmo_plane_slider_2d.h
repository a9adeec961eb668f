#pragma once
// The screen-space area slider: a quad, a circle or a polygon in screen
// pixels over the scene, with a border. Dragging it moves the gizmo in the
// world plane spanned by the screen's right and up at a reference point the
// gizmo kind supplies (the offset drag origin), turns it about the camera's
// forward axis, or scales it along both screen directions. The sessions move
// the gizmo's transform, never scene objects.
//
// The three area shapes and every border outline sit on the slider's one
// handle, in this order: quad, circle, polygon, then the outline quad, the
// outline circle, the thin and the thick outline polygon. The look's plane
// type picks the shape and border that are shown, sized and hit; a type
// outside the enumeration shows, lays out and draws nothing. The polygon's
// points come from outside (SetPolyCwPoints, MakePolySphereBorder); while it
// has none its extents and centre are the slider's position.
//
// Sizes are pixels times the look's scale; during the slider's own scale
// drag they are the screen lengths of the world vectors to the slider's
// right and top extents at drag begin, times the running scales.
#include <array>
#include <memory>
#include <vector>

#include "gizmo/geometry/shapes/circle_shape_2d.h"
#include "gizmo/geometry/shapes/polygon_shape_2d.h"
#include "gizmo/geometry/shapes/quad_shape_2d.h"
#include "gizmo/runtime/drags/gizmo_offset_drags.h"
#include "gizmo/runtime/drags/gizmo_rotation_drags.h"
#include "gizmo/runtime/drags/gizmo_scale_drags.h"
#include "gizmo/sliders/gizmo_slider.h"
#include "gizmo/sliders/slider2d/gizmo_plane_slider_2d_borders.h"
#include "gizmo/sliders/slider2d/gizmo_plane_slider_2d_records.h"
#include "gizmo/sliders/slider2d/gizmo_rotation_arc_2d.h"

namespace tv {

struct GizmoPlaneSlider2DControllerData {
  tv::Gizmo* Gizmo = nullptr;
  GizmoPlaneSlider2D* Slider = nullptr;
  GizmoHandle* SliderHandle = nullptr;
  GizmoQuad2DBorder* QuadBorder = nullptr;
  GizmoCircle2DBorder* CircleBorder = nullptr;
  GizmoPolygon2DBorder* PolygonBorder = nullptr;
  QuadShape2D* Quad = nullptr;
  CircleShape2D* Circle = nullptr;
  PolygonShape2D* Polygon = nullptr;
  int QuadIndex = -1, CircleIndex = -1, PolygonIndex = -1;
};

class IGizmoPlaneSlider2DController {
public:
  virtual ~IGizmoPlaneSlider2DController() = default;
  // Shows this controller's area (while the slider is visible) and border
  // (while the slider's border is), hides the other two of each.
  virtual void UpdateHandles() = 0;
  // Lays the area out, then has its border follow.
  virtual void UpdateTransforms() = 0;
  virtual void UpdateEpsilons() = 0;
  virtual Vector2 GetRealExtentPoint(Shape2DExtentPoint extentPoint) const = 0;
};

class GizmoPlaneSlider2DController : public IGizmoPlaneSlider2DController {
public:
  explicit GizmoPlaneSlider2DController(const GizmoPlaneSlider2DControllerData& data) : _data(data) {}
  void UpdateHandles() override;

protected:
  virtual int AreaIndex() const = 0;
  virtual Gizmo2DBorder& OwnBorder() const = 0;
  const GizmoPlaneSlider2DControllerData& _data;
};

// Centred on the slider's position, turned by its 2D rotation.
class GizmoQuadPlaneSlider2DController final : public GizmoPlaneSlider2DController {
public:
  using GizmoPlaneSlider2DController::GizmoPlaneSlider2DController;
  void UpdateTransforms() override;
  void UpdateEpsilons() override;
  Vector2 GetRealExtentPoint(Shape2DExtentPoint extentPoint) const override;

protected:
  int AreaIndex() const override { return _data.QuadIndex; }
  Gizmo2DBorder& OwnBorder() const override { return *_data.QuadBorder; }
};

// Centred on the slider's position, turned by its 2D rotation.
class GizmoCirclePlaneSlider2DController final : public GizmoPlaneSlider2DController {
public:
  using GizmoPlaneSlider2DController::GizmoPlaneSlider2DController;
  void UpdateTransforms() override;
  void UpdateEpsilons() override;
  Vector2 GetRealExtentPoint(Shape2DExtentPoint extentPoint) const override;

protected:
  int AreaIndex() const override { return _data.CircleIndex; }
  Gizmo2DBorder& OwnBorder() const override { return *_data.CircleBorder; }
};

// The points given from outside; the extents are the mid-points of the
// sides of their bounding rectangle.
class GizmoPolygonPlaneSlider2DController final : public GizmoPlaneSlider2DController {
public:
  using GizmoPlaneSlider2DController::GizmoPlaneSlider2DController;
  void UpdateTransforms() override;
  void UpdateEpsilons() override;
  Vector2 GetRealExtentPoint(Shape2DExtentPoint extentPoint) const override;

protected:
  int AreaIndex() const override { return _data.PolygonIndex; }
  Gizmo2DBorder& OwnBorder() const override { return *_data.PolygonBorder; }
};

class GizmoPlaneSlider2D final : public GizmoSlider {
public:
  // The slider's handle on the gizmo (std::invalid_argument when the id is
  // taken). A new slider is a 25 x 25 quad at the gizmo's 2D position on the
  // Offset channel.
  GizmoPlaneSlider2D(tv::Gizmo& gizmo, int handleId);
  ~GizmoPlaneSlider2D() override;

  // The effective records: the shared one when set, else the own one.
  const GizmoPlaneSlider2DSettings& Settings() const { return _sharedSettings ? *_sharedSettings : _settings; }
  GizmoPlaneSlider2DSettings& Settings() { return _sharedSettings ? *_sharedSettings : _settings; }
  const std::shared_ptr<GizmoPlaneSlider2DSettings>& SharedSettings() const { return _sharedSettings; }
  void SetSharedSettings(std::shared_ptr<GizmoPlaneSlider2DSettings> settings) { _sharedSettings = std::move(settings); }
  const GizmoPlaneSlider2DLookAndFeel& LookAndFeel() const { return _sharedLookAndFeel ? *_sharedLookAndFeel : _lookAndFeel; }
  GizmoPlaneSlider2DLookAndFeel& LookAndFeel() { return _sharedLookAndFeel ? *_sharedLookAndFeel : _lookAndFeel; }
  const std::shared_ptr<GizmoPlaneSlider2DLookAndFeel>& SharedLookAndFeel() const { return _sharedLookAndFeel; }
  void SetSharedLookAndFeel(std::shared_ptr<GizmoPlaneSlider2DLookAndFeel> look) { _sharedLookAndFeel = std::move(look); }

  // Placement in pixels: the own transform's 2D pose.
  Vector2 Position() const { return _transform.Position2D(); }
  void SetPosition(const Vector2& position) { _transform.SetPosition2D(position); }
  float RotationDegrees() const { return _transform.Rotation2DDegrees(); }
  void SetRotationDegrees(float degrees) { _transform.SetRotation2DDegrees(degrees); }
  Quaternion Rotation() const { return _transform.Rotation2D(); }
  Vector2 Right() const { return _transform.Right2D(); }
  Vector2 Up() const { return _transform.Up2D(); }
  // The centre of the polygon's bounding rectangle; the slider's position
  // while the polygon has no points.
  Vector2 PolyCenter() const;
  GizmoTransform& Transform() { return _transform; }
  const GizmoTransform& Transform() const { return _transform; }

  // The world points the screen directions are converted at.
  Vector3 OffsetDragOrigin() const { return _offsetDragOrigin; }
  void SetOffsetDragOrigin(const Vector3& origin) { _offsetDragOrigin = origin; }
  Vector3 ScaleDragOrigin() const { return _scaleDragOrigin; }
  void SetScaleDragOrigin(const Vector3& origin) { _scaleDragOrigin = origin; }
  // The scale components (0 x, 1 y, 2 z) the two directions write; the
  // setters clamp to 0..2.
  int ScaleDragAxisIndexRight() const { return _scaleDragAxisIndexRight; }
  void SetScaleDragAxisIndexRight(int index);
  int ScaleDragAxisIndexUp() const { return _scaleDragAxisIndexUp; }
  void SetScaleDragAxisIndexUp(int index);
  GizmoDragChannel DragChannel() const { return _dragChannel; }
  // Stores the channel and makes its session the handle's (None keeps the
  // previous session).
  void SetDragChannel(GizmoDragChannel channel);

  // The gizmo is dragged through the slider's handle.
  bool IsDragged() const;
  bool IsMoving() const { return _offsetDrag.IsActive(); }
  bool IsRotating() const { return _rotationDrag.IsActive(); }
  bool IsScaling() const { return _scaleDrag.IsActive(); }
  bool IsBorderVisible() const { return _isBorderVisible; }
  bool IsBorderHoverable() const { return _isBorderHoverable; }
  // Ignored when unchanged; else the current border's visibility follows.
  void SetBorderVisible(bool visible);
  // Passed to all three borders.
  void SetBorderHoverable(bool hoverable);

  // The sessions' amounts: offsets as world vectors, rotations in degrees.
  Vector3 TotalDragOffset() const { return _offsetDrag.TotalDragOffset(); }
  Vector3 RelativeDragOffset() const { return _offsetDrag.RelativeDragOffset(); }
  float TotalDragRotation() const { return _rotationDrag.TotalRotation(); }
  float RelativeDragRotation() const { return _rotationDrag.RelativeRotation(); }
  float TotalDragScaleRight() const { return _scaleDrag.TotalScale0(); }
  float RelativeDragScaleRight() const { return _scaleDrag.RelativeScale0(); }
  float TotalDragScaleUp() const { return _scaleDrag.TotalScale1(); }
  float RelativeDragScaleUp() const { return _scaleDrag.RelativeScale1(); }

  // The polygon's outline, for a Polygon slider only (else ignored); the
  // border follows at once.
  void SetPolyCwPoints(const std::vector<Vector2>& points, bool isClosed);
  // The closed screen outline of the sphere as the camera sees it; empty
  // (neither drawn nor hit) for fewer than 3 points or a silhouette that
  // reaches behind the camera.
  void MakePolySphereBorder(const Vector3& sphereCenter, float sphereRadius, int numPoints, const Camera& camera);

  // Real sizes in pixels, negative during a scale drag below zero.
  float GetRealQuadWidth() const;
  float GetRealQuadHeight() const;
  Vector2 GetRealQuadSize() const { return {GetRealQuadWidth(), GetRealQuadHeight()}; }
  // Follows the scale total of the larger magnitude (the right one on a tie).
  float GetRealCircleRadius() const;
  // From the current plane type's shape; the slider's position for a type
  // outside the enumeration.
  Vector2 GetRealExtentPoint(Shape2DExtentPoint extentPoint) const;

  // Shape visibility, tolerances and layout.
  void Refresh();
  // The rotation arc (circles and polygons, in the focus camera, while
  // rotating), the fill and the border as the fill mode asks.
  void Render(const Camera& camera) override;

  const QuadShape2D& Quad() const { return _quad; }
  const CircleShape2D& Circle() const { return _circle; }
  const PolygonShape2D& Polygon() const { return _polygon; }
  int QuadIndex() const { return _quadIndex; }
  int CircleIndex() const { return _circleIndex; }
  int PolygonIndex() const { return _polygonIndex; }
  GizmoQuad2DBorder& QuadBorder() const { return *_quadBorder; }
  GizmoCircle2DBorder& CircleBorder() const { return *_circleBorder; }
  GizmoPolygon2DBorder& PolygonBorder() const { return *_polygonBorder; }
  const GizmoRotationArc2D& RotationArc() const { return _rotationArc; }

protected:
  void OnVisibilityStateChanged() override { Refresh(); }
  // The area shapes' hoverable flags; the borders keep theirs.
  void OnHoverableStateChanged() override;

private:
  // None for a plane type outside the enumeration.
  IGizmoPlaneSlider2DController* Controller() const;
  // Hides every area and border when there is no controller.
  void UpdateHandles();
  void UpdateTransforms();
  void UpdateEpsilons();
  Gizmo2DBorder* CurrentBorder() const;
  void OnGizmoPreUpdateBegin();
  void OnGizmoAttemptHandleDragBegin(int handleId);
  void OnGizmoDragUpdate(int handleId);
  void OnTransformChanged(const GizmoTransform::ChangeData& change);

  int _quadIndex = -1, _circleIndex = -1, _polygonIndex = -1;
  QuadShape2D _quad;
  CircleShape2D _circle;
  PolygonShape2D _polygon;
  std::unique_ptr<GizmoQuad2DBorder> _quadBorder;
  std::unique_ptr<GizmoCircle2DBorder> _circleBorder;
  std::unique_ptr<GizmoPolygon2DBorder> _polygonBorder;
  bool _isBorderVisible = true;
  bool _isBorderHoverable = true;
  GizmoTransform _transform;
  GizmoDragChannel _dragChannel = GizmoDragChannel::None;
  IGizmoDragSession* _selectedDragSession = nullptr;
  GizmoDblAxisOffsetDrag3D _offsetDrag;
  Vector3 _offsetDragOrigin{0.0f};
  GizmoSglAxisRotationDrag3D _rotationDrag;
  GizmoRotationArc2D _rotationArc;
  GizmoDblAxisScaleDrag3D _scaleDrag;
  Vector3 _scaleDragOrigin{0.0f};
  Vector3 _scaleAxisRight{0.0f}, _scaleAxisUp{0.0f};
  int _scaleDragAxisIndexRight = 0;
  int _scaleDragAxisIndexUp = 1;
  GizmoPlaneSlider2DControllerData _controllerData;
  std::array<std::unique_ptr<IGizmoPlaneSlider2DController>, kNumGizmoPlane2DTypes> _controllers;
  GizmoPlaneSlider2DSettings _settings;
  std::shared_ptr<GizmoPlaneSlider2DSettings> _sharedSettings;
  GizmoPlaneSlider2DLookAndFeel _lookAndFeel;
  std::shared_ptr<GizmoPlaneSlider2DLookAndFeel> _sharedLookAndFeel;
};

}  // namespace tv
