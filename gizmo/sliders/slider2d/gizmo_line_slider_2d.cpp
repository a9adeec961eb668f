/*
 * Draws and runs a 2D slider: a bar, thin or box-shaped, with a cap at its end, which can be
 * dragged to offset, rotate or scale. Both shapes are registered on one handle, and the controller
 * picked by the look's line type shows and lays out the one in use. Before each gizmo update the
 * slider pulls settings, sizes and hover priorities afresh, then places the cap at the bar's end.
 * A drag attempt on the bar or the cap fills the work data of the selected channel's session, and
 * that session's progress then feeds back into the length, direction and arc.
 */
#include "gizmo/sliders/slider2d/gizmo_line_slider_2d.h"

#include <algorithm>
#include <cmath>

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/geometry/helpers/quaternion_ex.h"
#include "gizmo/geometry/helpers/vector_ex.h"
#include "gizmo/runtime/core/gizmo_materials.h"
#include "gizmo/sliders/slider2d/gizmo_slider_2d_util.h"
#include "platform/render/camera.h"

namespace tv {

using namespace GizmoSlider2DUtil;

// ---------------------------------------------------------------- controllers

void GizmoLineSlider2DController::UpdateHandles() {
  // Both shapes are visited, so the one left over from an earlier line type gets hidden. With the
  // slider invisible, neither shows.
  GizmoHandle& handle = *_data.SliderHandle;
  for (int index : {_data.SegmentIndex, _data.QuadIndex})
    handle.Set2DShapeVisible(index, index == ShapeIndex() && _data.Slider->IsVisible());
}

void GizmoThinLineSlider2DController::UpdateTransforms() {
  SegmentShape2D& segment = *_data.Segment;
  segment.SetStartPoint(_data.Slider->StartPosition());
  // Takes the unflipped direction with the length as it comes, sign included, where the box layout
  // takes the magnitude and the flipped direction.
  segment.SetEndPtFromStart(_data.Slider->Direction(), _data.Slider->GetRealLength());
}

void GizmoThinLineSlider2DController::UpdateEpsilons() {
  _data.Segment->SetPtOnSegmentEps(_data.Slider->Settings().LineHoverEps());
}

void GizmoBoxLineSlider2DController::UpdateTransforms() {
  QuadShape2D& quad = *_data.Quad;
  const GizmoLineSlider2D& slider = *_data.Slider;
  // A quad needs a non-negative width, so the sign is dropped here and the turn comes from
  // GetRealDirection. With start (100, 100), direction (1, 0) and a length of -40 under a negative
  // scale, the width is 40, the direction (-1, 0) and the centre (80, 100).
  float length = std::fabs(slider.GetRealLength());
  Vector2 direction = slider.GetRealDirection();
  quad.SetWidth(length);
  quad.SetHeight(slider.GetRealBoxThickness());
  quad.AlignWidth(direction);
  quad.SetCenter(slider.StartPosition() + direction * (length * 0.5f));
}

void GizmoBoxLineSlider2DController::UpdateEpsilons() {
  float eps = _data.Slider->Settings().BoxHoverEps();
  _data.Quad->SetSizeEps({eps, eps});
}

// ---------------------------------------------------------------- slider

GizmoLineSlider2D::GizmoLineSlider2D(tv::Gizmo& gizmo, int handleId, int capHandleId)
    : GizmoSlider(gizmo, handleId), _cap2D(gizmo, capHandleId) {
  GizmoHandle& handle = Handle();
  // The handle is given pointers to members of this slider, so the shapes must stay where they are
  // for as long as the handle uses them. The returned indices are how the controllers tell the two
  // apart.
  _segmentIndex = handle.Add2DShape(&_segment);
  _quadIndex = handle.Add2DShape(&_quad);
  _controllerData.Gizmo = &gizmo;
  _controllerData.Slider = this;
  _controllerData.SliderHandle = &handle;
  _controllerData.Segment = &_segment;
  _controllerData.Quad = &_quad;
  _controllerData.SegmentIndex = _segmentIndex;
  _controllerData.QuadIndex = _quadIndex;
  // The slot is the enum's value, which lets Controller() look the controller up by line type. The
  // data has to be filled in before this point, since the controllers receive it here.
  _controllers[static_cast<int>(GizmoLine2DType::Thin)] =
      std::make_unique<GizmoThinLineSlider2DController>(_controllerData);
  _controllers[static_cast<int>(GizmoLine2DType::Box)] =
      std::make_unique<GizmoBoxLineSlider2DController>(_controllerData);
  // The cap is given a raw pointer into the current look, so replacing the look means connecting
  // the cap again, as SetSharedLookAndFeel does.
  _cap2D.SetSharedLookAndFeel(&LookAndFeel().CapLookAndFeel());

  SetChannelSessions(_offsetDrag, _rotationDrag, _scaleDrag);
  SetDragChannel(GizmoDragChannel::Offset);
  AddTargetTransform(gizmo.Transform());
  AddTargetTransform(_transform);
  // A scale drag leaves the cap where the bar's new end puts it.
  _cap2D.RegisterTransformAsDragTarget(_offsetDrag);
  _cap2D.RegisterTransformAsDragTarget(_rotationDrag);

  _subscriptions.Add(_transform.Changed,
                     [this](GizmoTransform*, GizmoTransform::ChangeData change) { OnTransformChanged(change); });
  AttachToGizmo(_transform);
  _subscriptions.Add(gizmo.PreUpdateBegin, [this](tv::Gizmo*) { OnGizmoPreUpdateBegin(); });
  _subscriptions.Add(gizmo.PreDragUpdate, [this](tv::Gizmo*, int id) { OnGizmoDragUpdate(id); });
  _subscriptions.Add(gizmo.PreDragBeginAttempt, [this](tv::Gizmo*, int id) { OnGizmoAttemptHandleDragBegin(id); });
  _subscriptions.Add(gizmo.PreHoverEnter, [this](tv::Gizmo*, int id) { OnGizmoHoverEnter(id); });
  _subscriptions.Add(gizmo.PreHoverExit, [this](tv::Gizmo*, int id) { OnGizmoHoverExit(id); });
  // Lays everything out at once on enabling, without waiting for the next update.
  _subscriptions.Add(gizmo.PostEnabled, [this](tv::Gizmo*) { Refresh(); });
  // A disabled gizmo loses its hover without exit events: the hovered
  // colours go with it.
  _subscriptions.Add(gizmo.PostDisabled, [this](tv::Gizmo*) {
    for (GizmoOverrideColor* c : {&_overrideFillColor, &_overrideBorderColor, &_cap2D.OverrideFillColor(),
                                  &_cap2D.OverrideBorderColor()})
      c->SetIsActive(false);
  });
}

// The handlers capture this, so they are disconnected before any member they touch is destroyed.
GizmoLineSlider2D::~GizmoLineSlider2D() { _subscriptions.Clear(); }

void GizmoLineSlider2D::SetSharedLookAndFeel(std::shared_ptr<GizmoLineSlider2DLookAndFeel> look) {
  _sharedLookAndFeel = std::move(look);
  // LookAndFeel() may now return another object; without this the cap would keep pointing into the
  // earlier look.
  _cap2D.SetSharedLookAndFeel(&LookAndFeel().CapLookAndFeel());
}

IGizmoLineSlider2DController* GizmoLineSlider2D::Controller() const {
  // May be null, which is why the callers test the result.
  return ControllerAt(_controllers, LookAndFeel().LineType());
}

void GizmoLineSlider2D::UpdateHandles() {
  if (IGizmoLineSlider2DController* c = Controller()) {
    c->UpdateHandles();
    return;
  }
  // Without a controller nothing lays the shapes out, so both are hidden.
  for (int index : {_segmentIndex, _quadIndex}) Handle().Set2DShapeVisible(index, false);
}

void GizmoLineSlider2D::UpdateTransforms() {
  if (IGizmoLineSlider2DController* c = Controller()) c->UpdateTransforms();
}

void GizmoLineSlider2D::UpdateEpsilons() {
  if (IGizmoLineSlider2DController* c = Controller()) c->UpdateEpsilons();
}

void GizmoLineSlider2D::PlaceCap() { _cap2D.CapSlider2D(GetRealDirection(), GetRealEndPosition()); }

// ---------------------------------------------------------------- placement and channel

void GizmoLineSlider2D::MapDirection(int axisIndex, AxisSign axisSign) {
  // Ignored in mid-drag: the session's axis was worked out when the drag began and would no longer
  // match the bar.
  if (!IsDragged()) _directionAxisMap.Map(&_transform, axisIndex, axisSign);
}

void GizmoLineSlider2D::SetDirection(const Vector2& direction) {
  if (!IsDragged()) _directionAxisMap.SetAxis(direction);
}

void GizmoLineSlider2D::SetScaleDragAxisIndex(int index) { _scaleDragAxisIndex = std::clamp(index, 0, 2); }

void GizmoLineSlider2D::SetDragChannel(GizmoDragChannel channel) {
  _dragChannel = channel;
  // A channel with no session of its own leaves the earlier selected session in use. Bar and cap
  // are given the same one, so grabbing either does the same thing.
  if (IGizmoDragSession* session = SessionOf(channel)) _selectedDragSession = session;
  Handle().SetDragSession(_selectedDragSession);
  _cap2D.SetDragSession(_selectedDragSession);
}

bool GizmoLineSlider2D::IsDragged() const {
  const tv::Gizmo& gizmo = Gizmo();
  // Another handle of the same gizmo being dragged does not count.
  return gizmo.IsDragged() && (gizmo.DragHandleId() == HandleId() || gizmo.DragHandleId() == Cap2DHandleId());
}

// ---------------------------------------------------------------- sizes

float GizmoLineSlider2D::GetRealLength() const {
  const GizmoLineSlider2DLookAndFeel& look = LookAndFeel();
  // Outside a scale drag the length is plain look data: 50 at scale 2 gives 100. During one, it
  // follows the total scale along the unnormalized axis stored when the drag began.
  if (!_scaleDrag.IsActive()) return look.Length() * look.Scale();
  return ScaledScreenLength(Gizmo().GetWorkCamera(), _scaleDragOrigin, _scaleAxis, _scaleDrag.TotalScale(),
                            look.Length() * look.Scale());
}

Vector2 GizmoLineSlider2D::GetRealDirection() const {
  // A scale dragged below zero turns the bar to the other side of its start, and the cap follows
  // because PlaceCap uses this direction.
  return _scaleDrag.IsActive() && _scaleDrag.TotalScale() < 0.0f ? -Direction() : Direction();
}

float GizmoLineSlider2D::GetRealBoxThickness() const { return LookAndFeel().BoxThickness() * LookAndFeel().Scale(); }

// ---------------------------------------------------------------- layout

void GizmoLineSlider2D::OnGizmoPreUpdateBegin() {
  UpdateHandles();
  const GizmoLineSlider2DSettings& settings = Settings();
  // Settings are copied over on every update, so a change to them needs no notification.
  SetSessionSensitivities(settings.OffsetSensitivity(), settings.RotationSensitivity(), settings.ScaleSensitivity());
  UpdateTransforms();
  UpdateEpsilons();
  // Bar and cap compete alike for the hover.
  _cap2D.GenericHoverPriority().SetValue(GenericHoverPriority().Value());
  _cap2D.HoverPriority2D().SetValue(HoverPriority2D().Value());
  _cap2D.HoverPriority3D().SetValue(HoverPriority3D().Value());
  PlaceCap();
}

void GizmoLineSlider2D::Refresh() {
  // Sensitivities and hover priorities are not touched here; the next update sets them.
  UpdateHandles();
  UpdateEpsilons();
  UpdateTransforms();
  PlaceCap();
}

void GizmoLineSlider2D::OnTransformChanged(const GizmoTransform::ChangeData& change) {
  // A 3D change of the slider's own transform does not move the 2D layout and is skipped. A parent
  // change passes whatever its dimension.
  if (change.ChangeReason != GizmoTransform::ChangeReason::ParentChange &&
      change.TRSDimension != GizmoDimension::Dim2D)
    return;
  UpdateTransforms();
  PlaceCap();
}

// ---------------------------------------------------------------- drag and hover

void GizmoLineSlider2D::OnGizmoAttemptHandleDragBegin(int handleId) {
  if (handleId != HandleId() && handleId != Cap2DHandleId()) return;
  const Camera* camera = Gizmo().FocusCamera();
  // Without a focus camera screen directions cannot be turned into world ones, and the sessions
  // keep their earlier work data.
  if (!camera) return;
  const GizmoLineSlider2DSettings& settings = Settings();
  switch (_dragChannel) {
    case GizmoDragChannel::Offset: {
      GizmoSglAxisOffsetDrag3D::WorkData data;
      data.DragOrigin = _offsetDragOrigin;
      // The session works in the world while the bar lies on the screen, so the bar's screen
      // direction is converted at the drag origin. Normalizing leaves direction alone, without the
      // bar's length.
      data.Axis = Vector3Ex::Normalize(
          Vector2Ex::ConvertDirTo3D(StartPosition(), GetRealEndPosition(), _offsetDragOrigin, *camera));
      data.SnapStep = settings.OffsetSnapStep();
      _offsetDrag.SetWorkData(data);
      break;
    }
    case GizmoDragChannel::Rotation: {
      GizmoSglAxisRotationDrag3D::WorkData data;
      // A turn on the screen is a turn about the camera's forward axis, through the near-plane
      // point under the bar's start.
      data.RotationPlanePos = NearPlanePointUnder(*camera, StartPosition());
      data.Axis = camera->GetTransform()->Forward();
      data.SnapMode = settings.RotationSnapMode();
      data.SnapStep = settings.RotationSnapStep();
      _rotationDrag.SetWorkData(data);
      // The arc's start, end and radius are recorded once, at the beginning; Render then changes
      // just its angle.
      _rotationArc.SetArcData(StartPosition(), GetRealEndPosition(), GetRealLength());
      break;
    }
    case GizmoDragChannel::Scale: {
      // Kept unnormalized in the member, because GetRealLength needs it during the drag; the
      // session gets the unit version below.
      _scaleAxis = Vector2Ex::ConvertDirTo3D(StartPosition(), GetRealEndPosition(), _scaleDragOrigin, *camera);
      GizmoSglAxisScaleDrag3D::WorkData data;
      data.AxisIndex = _scaleDragAxisIndex;
      data.DragOrigin = _scaleDragOrigin;
      data.Axis = Vector3Ex::Normalize(_scaleAxis);
      data.SnapStep = settings.ScaleSnapStep();
      data.EntityScale = 1.0f;
      _scaleDrag.SetWorkData(data);
      break;
    }
    default: break;
  }
}

void GizmoLineSlider2D::OnGizmoDragUpdate(int handleId) {
  if (handleId != HandleId() && handleId != Cap2DHandleId()) return;
  // Only rotations turn: offsets and scales have no relative rotation.
  _transform.Rotate2D(QuaternionEx::ConvertTo2DRotation(Gizmo().RelativeDragRotation()));
}

void GizmoLineSlider2D::OnGizmoHoverEnter(int handleId) {
  // The highlight crosses over: hovering the bar lights the cap through its override colours, and
  // hovering the cap lights the bar. The bar's own hover is handled in Render by IsHovered.
  if (handleId == HandleId()) {
    const GizmoCap2DLookAndFeel& capLook = _cap2D.LookAndFeel();
    _cap2D.OverrideFillColor().SetIsActive(true);
    _cap2D.OverrideFillColor().SetColor(capLook.HoveredColor());
    _cap2D.OverrideBorderColor().SetIsActive(true);
    _cap2D.OverrideBorderColor().SetColor(capLook.HoveredBorderColor());
  } else if (handleId == Cap2DHandleId()) {
    const GizmoLineSlider2DLookAndFeel& look = LookAndFeel();
    _overrideFillColor.SetIsActive(true);
    _overrideFillColor.SetColor(look.HoveredColor());
    _overrideBorderColor.SetIsActive(true);
    _overrideBorderColor.SetColor(look.HoveredBorderColor());
  }
}

void GizmoLineSlider2D::OnGizmoHoverExit(int handleId) {
  // Mirrors the enter handler: leaving the bar releases the cap's colours, and leaving the cap
  // releases the bar's.
  if (handleId == HandleId()) {
    _cap2D.OverrideFillColor().SetIsActive(false);
    _cap2D.OverrideBorderColor().SetIsActive(false);
  } else if (handleId == Cap2DHandleId()) {
    _overrideFillColor.SetIsActive(false);
    _overrideBorderColor.SetIsActive(false);
  }
}

// ---------------------------------------------------------------- render

void GizmoLineSlider2D::Render(const Camera& camera) {
  // With bar and cap both hidden, the rotation arc is not drawn either. If one of them is visible,
  // the arc still shows during a rotation.
  if (!IsVisible() && !_cap2D.IsVisible()) return;
  const GizmoLineSlider2DLookAndFeel& look = LookAndFeel();
  // Drawn first, so that the bar and cap are painted after it.
  if (look.IsRotationArcVisible() && _rotationDrag.IsActive()) {
    _rotationArc.SetRotationAngle(_rotationDrag.TotalRotation());
    _rotationArc.Render(look.RotationArcLookAndFeel(), camera);
  }
  if (IsVisible() && Controller()) {
    bool thin = look.LineType() == GizmoLine2DType::Thin;
    GizmoFillMode2D fill = look.FillMode();
    bool hovered = IsHovered();
    // A thin line has no inside or border, so it is drawn solid whatever the fill mode. A box gets
    // its solid pass unless the mode is Border, and its wire pass below unless it is Filled.
    if (thin || fill != GizmoFillMode2D::Border) {
      // An active override, set while the cap is hovered, wins over the bar's own hover colour,
      // which wins over the normal one.
      tv::Color color = _overrideFillColor.IsActive() ? _overrideFillColor.Color()
                        : hovered                     ? look.HoveredColor()
                                                      : look.Color();
      GizmoSolidMaterial& solid = GizmoSolidMaterial::Get();
      // The material is a shared instance, so values left by an earlier user are reset before this
      // draw sets its own.
      solid.ResetValuesToSensibleDefaults();
      solid.SetLit(false);
      solid.SetColor(color);
      solid.SetPass(0);
      Handle().Render2DSolid(camera);
    }
    // Comes after the fill, which would otherwise paint over the inner part of the outline.
    if (!thin && fill != GizmoFillMode2D::Filled) {
      tv::Color color = _overrideBorderColor.IsActive() ? _overrideBorderColor.Color()
                        : hovered                       ? look.HoveredBorderColor()
                                                        : look.BorderColor();
      GizmoLineMaterial& line = GizmoLineMaterial::Get();
      line.ResetValuesToSensibleDefaults();
      line.SetColor(color);
      line.SetPass(0);
      Handle().Render2DWire(camera);
    }
  }
  // Outside the visibility test above, so a hidden bar does not take its cap with it.
  _cap2D.Render(camera);
}

}  // namespace tv
