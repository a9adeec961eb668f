/*
 * Puts a draggable screen area (quad, circle or polygon) with an outline on one gizmo handle and
 * turns drags of it into offset, rotation or scale sessions in the scene. The look's plane type
 * picks the controller that shows, lays out and measures the matching shape; the other shapes stay
 * hidden. Gizmo events drive the flow: each pre-update copies settings and layout into the shapes,
 * a drag attempt fills the session of the current channel, and a drag update turns the slider's
 * own transform. During a scale drag the sizes come from world axes stored when the drag was
 * attempted, so that step must run before they are read.
 */
#include "gizmo/sliders/slider2d/gizmo_plane_slider_2d.h"

#include <algorithm>
#include <cmath>

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/geometry/helpers/vector_ex.h"
#include "gizmo/runtime/core/gizmo_materials.h"
#include "gizmo/sliders/slider2d/gizmo_slider_2d_util.h"
#include "platform/render/camera.h"

namespace tv {

using namespace GizmoSlider2DUtil;

// ---------------------------------------------------------------- controllers

void GizmoPlaneSlider2DController::UpdateHandles() {
  const GizmoPlaneSlider2DControllerData& d = _data;
  // Borders other than this type's are switched off first, so a change of plane type leaves no old
  // outline showing. The own border follows the border flag alone, while the area below also needs
  // the slider itself to be visible.
  Gizmo2DBorder& own = OwnBorder();
  for (Gizmo2DBorder* border : {static_cast<Gizmo2DBorder*>(d.QuadBorder), static_cast<Gizmo2DBorder*>(d.CircleBorder),
                                static_cast<Gizmo2DBorder*>(d.PolygonBorder)})
    if (border != &own) border->SetVisible(false);
  own.SetVisible(d.Slider->IsBorderVisible());
  for (int index : {d.QuadIndex, d.CircleIndex, d.PolygonIndex})
    d.SliderHandle->Set2DShapeVisible(index, index == AreaIndex() && d.Slider->IsVisible());
}

void GizmoQuadPlaneSlider2DController::UpdateTransforms() {
  QuadShape2D& quad = *_data.Quad;
  quad.SetCenter(_data.Slider->Position());
  quad.SetRotationDegrees(_data.Slider->RotationDegrees());
  quad.SetSize(_data.Slider->GetRealQuadSize());
  // The border is notified last, once centre, rotation and size all hold their new values; an
  // earlier call would announce a half-updated quad.
  _data.QuadBorder->OnQuadShapeChanged();
}

void GizmoQuadPlaneSlider2DController::UpdateEpsilons() {
  float eps = _data.Slider->Settings().AreaHoverEps();
  // The same tolerance goes to both width and height.
  _data.Quad->SetSizeEps({eps, eps});
}

Vector2 GizmoQuadPlaneSlider2DController::GetRealExtentPoint(Shape2DExtentPoint extentPoint) const {
  return _data.Quad->GetExtentPoint(extentPoint);
}

void GizmoCirclePlaneSlider2DController::UpdateTransforms() {
  CircleShape2D& circle = *_data.Circle;
  circle.SetCenter(_data.Slider->Position());
  circle.SetRotationDegrees(_data.Slider->RotationDegrees());
  circle.SetRadius(_data.Slider->GetRealCircleRadius());
  _data.CircleBorder->OnCircleShapeChanged();
}

void GizmoCirclePlaneSlider2DController::UpdateEpsilons() {
  _data.Circle->SetRadiusEps(_data.Slider->Settings().AreaHoverEps());
}

Vector2 GizmoCirclePlaneSlider2DController::GetRealExtentPoint(Shape2DExtentPoint extentPoint) const {
  return _data.Circle->GetExtentPoint(extentPoint);
}

// The polygon's points are set directly in SetPolyCwPoints or MakePolySphereBorder, so the
// slider's position and rotation are not applied here; only the border has to catch up with the
// points.
void GizmoPolygonPlaneSlider2DController::UpdateTransforms() { _data.PolygonBorder->OnPolygonShapeChanged(); }

void GizmoPolygonPlaneSlider2DController::UpdateEpsilons() {
  _data.Polygon->SetAreaEps(_data.Slider->Settings().AreaHoverEps());
}

Vector2 GizmoPolygonPlaneSlider2DController::GetRealExtentPoint(Shape2DExtentPoint extentPoint) const {
  // No points, no rectangle: the extents fall on the slider's position.
  if (_data.Polygon->NumPoints() == 0) return _data.Slider->Position();
  return _data.Polygon->GetExtentPoint(extentPoint);
}

// ---------------------------------------------------------------- slider

GizmoPlaneSlider2D::GizmoPlaneSlider2D(tv::Gizmo& gizmo, int handleId) : GizmoSlider(gizmo, handleId) {
  GizmoHandle& handle = Handle();
  _quadIndex = handle.Add2DShape(&_quad);
  _circleIndex = handle.Add2DShape(&_circle);
  _polygonIndex = handle.Add2DShape(&_polygon);
  // Each border puts its outlines on the handle and follows the gizmo's
  // updates before the slider does.
  _quadBorder = std::make_unique<GizmoQuad2DBorder>(*this, handle, _quad);
  _circleBorder = std::make_unique<GizmoCircle2DBorder>(*this, handle, _circle);
  _polygonBorder = std::make_unique<GizmoPolygon2DBorder>(*this, handle, _polygon);

  // The record is filled completely before the controllers are built from it, since they reach the
  // slider, shapes, borders and indices only through it.
  GizmoPlaneSlider2DControllerData& d = _controllerData;
  d.Gizmo = &gizmo;
  d.Slider = this;
  d.SliderHandle = &handle;
  d.QuadBorder = _quadBorder.get();
  d.CircleBorder = _circleBorder.get();
  d.PolygonBorder = _polygonBorder.get();
  d.Quad = &_quad;
  d.Circle = &_circle;
  d.Polygon = &_polygon;
  d.QuadIndex = _quadIndex;
  d.CircleIndex = _circleIndex;
  d.PolygonIndex = _polygonIndex;
  // The slot is the numeric value of the plane type, which is how Controller() finds it again; a
  // new type needs its own slot here.
  _controllers[static_cast<int>(GizmoPlane2DType::Quad)] = std::make_unique<GizmoQuadPlaneSlider2DController>(d);
  _controllers[static_cast<int>(GizmoPlane2DType::Circle)] = std::make_unique<GizmoCirclePlaneSlider2DController>(d);
  _controllers[static_cast<int>(GizmoPlane2DType::Polygon)] =
      std::make_unique<GizmoPolygonPlaneSlider2DController>(d);

  _subscriptions.Add(_transform.Changed,
                     [this](GizmoTransform*, GizmoTransform::ChangeData change) { OnTransformChanged(change); });
  _subscriptions.Add(gizmo.PreUpdateBegin, [this](tv::Gizmo*) { OnGizmoPreUpdateBegin(); });
  _subscriptions.Add(gizmo.PreDragBeginAttempt, [this](tv::Gizmo*, int id) { OnGizmoAttemptHandleDragBegin(id); });
  _subscriptions.Add(gizmo.PreDragUpdate, [this](tv::Gizmo*, int id) { OnGizmoDragUpdate(id); });
  _subscriptions.Add(gizmo.PostEnabled, [this](tv::Gizmo*) { Refresh(); });

  // The sessions are registered before SetDragChannel at the end of the constructor, which looks
  // one up by channel.
  SetChannelSessions(_offsetDrag, _rotationDrag, _scaleDrag);
  AddTargetTransform(_transform);
  AddTargetTransform(gizmo.Transform());
  AttachToGizmo(_transform);
  SetDragChannel(GizmoDragChannel::Offset);
}

// The handlers capture this, so they are dropped before any member they use is destroyed.
GizmoPlaneSlider2D::~GizmoPlaneSlider2D() { _subscriptions.Clear(); }

// Callers must check for null: a plane type without a controller has no layout, tolerance or
// extents.
IGizmoPlaneSlider2DController* GizmoPlaneSlider2D::Controller() const {
  return ControllerAt(_controllers, LookAndFeel().PlaneType());
}

Gizmo2DBorder* GizmoPlaneSlider2D::CurrentBorder() const {
  switch (LookAndFeel().PlaneType()) {
    case GizmoPlane2DType::Quad: return _quadBorder.get();
    case GizmoPlane2DType::Circle: return _circleBorder.get();
    case GizmoPlane2DType::Polygon: return _polygonBorder.get();
  }
  return nullptr;
}

// Without a controller nothing else would hide the shapes, so all three areas and borders are
// switched off here.
void GizmoPlaneSlider2D::UpdateHandles() {
  if (IGizmoPlaneSlider2DController* c = Controller()) {
    c->UpdateHandles();
    return;
  }
  for (int index : {_quadIndex, _circleIndex, _polygonIndex}) Handle().Set2DShapeVisible(index, false);
  _quadBorder->SetVisible(false);
  _circleBorder->SetVisible(false);
  _polygonBorder->SetVisible(false);
}

void GizmoPlaneSlider2D::UpdateTransforms() {
  if (IGizmoPlaneSlider2DController* c = Controller()) c->UpdateTransforms();
}

void GizmoPlaneSlider2D::UpdateEpsilons() {
  if (IGizmoPlaneSlider2DController* c = Controller()) c->UpdateEpsilons();
}

// The pivot for rotating a polygon: the middle of its bounding rectangle, not the average of its
// points. Points (0,0), (10,0) and (0,4) give (5,2). An empty polygon has no rectangle and falls
// back to the slider's position.
Vector2 GizmoPlaneSlider2D::PolyCenter() const {
  if (_polygon.NumPoints() == 0) return Position();
  return _controllerData.Polygon->GetEncapsulatingRect().center();
}

// ---------------------------------------------------------------- channel, flags, outline

void GizmoPlaneSlider2D::SetScaleDragAxisIndexRight(int index) { _scaleDragAxisIndexRight = std::clamp(index, 0, 2); }

// Out-of-range indices are clamped, not rejected: -1 becomes 0 and 5 becomes 2.
void GizmoPlaneSlider2D::SetScaleDragAxisIndexUp(int index) { _scaleDragAxisIndexUp = std::clamp(index, 0, 2); }

void GizmoPlaneSlider2D::SetDragChannel(GizmoDragChannel channel) {
  _dragChannel = channel;
  // A channel without a session leaves the previous selection in place, and that one is handed to
  // the handle again.
  if (IGizmoDragSession* session = SessionOf(channel)) _selectedDragSession = session;
  Handle().SetDragSession(_selectedDragSession);
}

bool GizmoPlaneSlider2D::IsDragged() const { return Gizmo().IsDragged() && Gizmo().DragHandleId() == HandleId(); }

void GizmoPlaneSlider2D::SetBorderVisible(bool visible) {
  if (visible == _isBorderVisible) return;
  _isBorderVisible = visible;
  UpdateHandles();
}

// All three borders get the flag, not just the current one, so it still holds after the plane type
// changes.
void GizmoPlaneSlider2D::SetBorderHoverable(bool hoverable) {
  _isBorderHoverable = hoverable;
  _quadBorder->SetHoverable(hoverable);
  _circleBorder->SetHoverable(hoverable);
  _polygonBorder->SetHoverable(hoverable);
}

void GizmoPlaneSlider2D::OnHoverableStateChanged() {
  // Set per area shape instead of on the whole handle, because the border outlines sit on the same
  // handle and have their own hoverable flag.
  for (int index : {_quadIndex, _circleIndex, _polygonIndex}) Handle().Set2DShapeHoverable(index, IsHoverable());
}

void GizmoPlaneSlider2D::SetPolyCwPoints(const std::vector<Vector2>& points, bool isClosed) {
  // Points are dropped unless the look is already of polygon type, so the type has to be set
  // first.
  if (LookAndFeel().PlaneType() != GizmoPlane2DType::Polygon) return;
  _polygon.SetClockwisePoints(points, isClosed);
  UpdateTransforms();
}

void GizmoPlaneSlider2D::MakePolySphereBorder(const Vector3& sphereCenter, float sphereRadius, int numPoints,
                                              const Camera& camera) {
  if (LookAndFeel().PlaneType() != GizmoPlane2DType::Polygon) return;
  _polygon.MakeSphereBorder(sphereCenter, sphereRadius, numPoints, camera);
  UpdateTransforms();
}

// ---------------------------------------------------------------- sizes

namespace {

// The larger-magnitude total, the first on a tie.
float Dominant(float first, float second) { return std::fabs(first) < std::fabs(second) ? second : first; }

}  // namespace

// Outside a scale drag this is plain look size: width 80 at scale 1.5 gives 120. During one, the
// stored right axis spans only centre to edge, so the half width, 60 here, goes in and the result
// is doubled.
float GizmoPlaneSlider2D::GetRealQuadWidth() const {
  const GizmoPlaneSlider2DLookAndFeel& look = LookAndFeel();
  float lookWidth = look.QuadWidth() * look.Scale();
  if (!_scaleDrag.IsActive()) return lookWidth;
  // The axis reaches the right extent: half the width.
  return 2.0f * ScaledScreenLength(Gizmo().GetWorkCamera(), _scaleDragOrigin, _scaleAxisRight,
                                   _scaleDrag.TotalScale0(), lookWidth * 0.5f);
}

float GizmoPlaneSlider2D::GetRealQuadHeight() const {
  const GizmoPlaneSlider2DLookAndFeel& look = LookAndFeel();
  float lookHeight = look.QuadHeight() * look.Scale();
  if (!_scaleDrag.IsActive()) return lookHeight;
  return 2.0f * ScaledScreenLength(Gizmo().GetWorkCamera(), _scaleDragOrigin, _scaleAxisUp, _scaleDrag.TotalScale1(),
                                   lookHeight * 0.5f);
}

// Two scale totals drive a single radius, and the one of larger magnitude wins: 0.5 and -2 use -2,
// while 1.5 and -1.5 tie and use the first. The up axis is the measure whichever wins, and nothing
// is doubled because it already runs from centre to rim.
float GizmoPlaneSlider2D::GetRealCircleRadius() const {
  const GizmoPlaneSlider2DLookAndFeel& look = LookAndFeel();
  float lookRadius = look.CircleRadius() * look.Scale();
  if (!_scaleDrag.IsActive()) return lookRadius;
  return ScaledScreenLength(Gizmo().GetWorkCamera(), _scaleDragOrigin, _scaleAxisUp,
                            Dominant(_scaleDrag.TotalScale0(), _scaleDrag.TotalScale1()), lookRadius);
}

Vector2 GizmoPlaneSlider2D::GetRealExtentPoint(Shape2DExtentPoint extentPoint) const {
  IGizmoPlaneSlider2DController* c = Controller();
  return c ? c->GetRealExtentPoint(extentPoint) : Position();
}

// ---------------------------------------------------------------- layout

void GizmoPlaneSlider2D::OnGizmoPreUpdateBegin() {
  UpdateHandles();
  const GizmoPlaneSlider2DSettings& settings = Settings();
  // Sensitivities are copied from the effective settings on every pre-update, so edits to a shared
  // record take effect without a notification.
  SetSessionSensitivities(settings.OffsetSensitivity(), settings.RotationSensitivity(), settings.ScaleSensitivity());
  UpdateTransforms();
  UpdateEpsilons();
}

void GizmoPlaneSlider2D::Refresh() {
  UpdateHandles();
  UpdateEpsilons();
  UpdateTransforms();
}

void GizmoPlaneSlider2D::OnTransformChanged(const GizmoTransform::ChangeData& change) {
  // Other 3D changes are skipped because the layout depends on the 2D position and rotation; a new
  // parent can alter those as well, so it counts too.
  if (change.ChangeReason == GizmoTransform::ChangeReason::ParentChange ||
      change.TRSDimension == GizmoDimension::Dim2D)
    UpdateTransforms();
}

// ---------------------------------------------------------------- drag

void GizmoPlaneSlider2D::OnGizmoAttemptHandleDragBegin(int handleId) {
  if (handleId != HandleId()) return;
  const Camera* camera = Gizmo().FocusCamera();
  if (!camera) return;
  const GizmoPlaneSlider2DSettings& settings = Settings();
  switch (_dragChannel) {
    case GizmoDragChannel::Offset: {
      GizmoDblAxisOffsetDrag3D::WorkData data;
      data.DragOrigin = _offsetDragOrigin;
      // A screen direction has no world length of its own, so the converted vector is normalised
      // and serves purely as a direction.
      data.Axis0 = Vector3Ex::Normalize(Vector2Ex::ConvertDirTo3D(Right(), _offsetDragOrigin, *camera));
      data.Axis1 = Vector3Ex::Normalize(Vector2Ex::ConvertDirTo3D(Up(), _offsetDragOrigin, *camera));
      data.SnapStep0 = settings.OffsetSnapStepRight();
      data.SnapStep1 = settings.OffsetSnapStepUp();
      _offsetDrag.SetWorkData(data);
      break;
    }
    case GizmoDragChannel::Rotation: {
      GizmoPlane2DType type = LookAndFeel().PlaneType();
      Vector2 hoverPoint(Gizmo().HoverPoint());
      // A quad prepares no arc, and Render draws none for it. The arc starts at the hover point,
      // so it opens from where the pointer took hold.
      if (type == GizmoPlane2DType::Circle) {
        _rotationArc.SetType(GizmoRotationArc2D::ArcType::Standard);
        _rotationArc.SetArcData(Position(), hoverPoint, GetRealCircleRadius());
      } else if (type == GizmoPlane2DType::Polygon) {
        _rotationArc.SetType(GizmoRotationArc2D::ArcType::PolyProjected);
        _rotationArc.SetProjectionPoly(&_polygon);
        _rotationArc.SetNumProjectedPoints(100);
        _rotationArc.SetArcData(PolyCenter(), hoverPoint, 1.0f);
      }
      GizmoSglAxisRotationDrag3D::WorkData data;
      // The rotation plane passes through the pivot on the near plane and faces along the camera's
      // forward axis, so the turn appears flat on screen. The polygon pivot must match the arc's
      // centre set above.
      data.RotationPlanePos =
          NearPlanePointUnder(*camera, type == GizmoPlane2DType::Polygon ? PolyCenter() : Position());
      data.Axis = camera->GetTransform()->Forward();
      data.SnapMode = settings.RotationSnapMode();
      data.SnapStep = settings.RotationSnapStep();
      _rotationDrag.SetWorkData(data);
      break;
    }
    case GizmoDragChannel::Scale: {
      Vector2 center = Position();
      // These vectors keep their length, centre to extent, because the GetReal sizes measure it
      // during the drag. The session gets normalised copies below. The extents are read from the
      // shape as last laid out.
      _scaleAxisRight = Vector2Ex::ConvertDirTo3D(center, GetRealExtentPoint(Shape2DExtentPoint::Right),
                                                  _scaleDragOrigin, *camera);
      _scaleAxisUp = Vector2Ex::ConvertDirTo3D(center, GetRealExtentPoint(Shape2DExtentPoint::Top),
                                               _scaleDragOrigin, *camera);
      GizmoDblAxisScaleDrag3D::WorkData data;
      data.AxisIndex0 = _scaleDragAxisIndexRight;
      data.AxisIndex1 = _scaleDragAxisIndexUp;
      data.DragOrigin = _scaleDragOrigin;
      data.Axis0 = Vector3Ex::Normalize(_scaleAxisRight);
      data.Axis1 = Vector3Ex::Normalize(_scaleAxisUp);
      // Both axes share one proportional step, unlike the offset channel with a step for each
      // axis.
      data.SnapStep = settings.ProportionalScaleSnapStep();
      _scaleDrag.SetWorkData(data);
      break;
    }
    default: break;
  }
}

void GizmoPlaneSlider2D::OnGizmoDragUpdate(int handleId) {
  // The relative amount is added because this runs on each update: steps of 5 and 5 degrees give
  // 10, whereas adding totals would give 5 + 10 = 15.
  if (handleId == HandleId() && _dragChannel == GizmoDragChannel::Rotation)
    _transform.Rotate2D(_rotationDrag.RelativeRotation());
}

// ---------------------------------------------------------------- render

void GizmoPlaneSlider2D::Render(const Camera& camera) {
  // Area and border have separate flags, so a hidden slider can still draw its border; only when
  // both are off is there nothing to do.
  if (!IsVisible() && !_isBorderVisible) return;
  const GizmoPlaneSlider2DLookAndFeel& look = LookAndFeel();
  GizmoPlane2DType type = look.PlaneType();
  // The arc is limited to the focus camera, the one its data was built with, and is drawn first so
  // that fill and border come after it.
  if (_rotationDrag.IsActive() && look.IsRotationArcVisible() &&
      (type == GizmoPlane2DType::Circle || type == GizmoPlane2DType::Polygon) && &camera == Gizmo().FocusCamera()) {
    // The total is used here, since the arc spans the whole turn from the drag's start.
    _rotationArc.SetRotationAngle(_rotationDrag.TotalRotation());
    _rotationArc.Render(look.RotationArcLookAndFeel(), camera);
  }
  GizmoFillMode2D fill = look.FillMode();
  if (IsVisible() && fill != GizmoFillMode2D::Border && Controller()) {
    GizmoSolidMaterial& solid = GizmoSolidMaterial::Get();
    // Values left by earlier drawing are reset before this slider's colour is set, and the pass is
    // chosen once they are in place.
    solid.ResetValuesToSensibleDefaults();
    solid.SetLit(false);
    solid.SetColor(IsHovered() ? look.HoveredColor() : look.Color());
    solid.SetPass(0);
    Handle().Render2DSolid(camera);
  }
  if (_isBorderVisible && fill != GizmoFillMode2D::Filled)
    if (Gizmo2DBorder* border = CurrentBorder()) border->Render(camera);
}

}  // namespace tv
