#include "gizmo/sliders/gizmos/move_gizmo.h"

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/runtime/core/gx_gizmos_engine.h"
#include "platform/render/camera.h"

namespace tv {

namespace {

struct AxisSliderIds {
  int axis;
  AxisSign sign;
  int handle, cap;
};

// In creation order; each lands in its slot (axis, + 3 when negative).
constexpr std::array<AxisSliderIds, 6> kAxisSliders{{
    {0, AxisSign::Positive, GizmoHandleId::PXSlider, GizmoHandleId::PXCap},
    {0, AxisSign::Negative, GizmoHandleId::NXSlider, GizmoHandleId::NXCap},
    {1, AxisSign::Positive, GizmoHandleId::PYSlider, GizmoHandleId::PYCap},
    {1, AxisSign::Negative, GizmoHandleId::NYSlider, GizmoHandleId::NYCap},
    {2, AxisSign::Positive, GizmoHandleId::PZSlider, GizmoHandleId::PZCap},
    {2, AxisSign::Negative, GizmoHandleId::NZSlider, GizmoHandleId::NZCap},
}};

constexpr std::array<PlaneId, 3> kPlanes{PlaneId::XY, PlaneId::YZ, PlaneId::ZX};
constexpr std::array<int, 3> kPlaneIds{GizmoHandleId::XYDblSlider, GizmoHandleId::YZDblSlider,
                                       GizmoHandleId::ZXDblSlider};
// The two positive axis sliders each square lies beside: XY +X/+Y, YZ +Y/+Z,
// ZX +Z/+X.
constexpr std::array<std::array<int, 2>, 3> kPlaneAxes{{{0, 1}, {1, 2}, {2, 0}}};

size_t Slot(int axis, AxisSign sign) { return static_cast<size_t>(axis + (sign == AxisSign::Negative ? 3 : 0)); }

}  // namespace

MoveGizmo::MoveGizmo()
    : _hotkeys(std::make_shared<MoveGizmoHotkeys>()),
      _settings3D(std::make_shared<MoveGizmoSettings3D>()),
      _lookAndFeel3D(std::make_shared<MoveGizmoLookAndFeel3D>()) {}

MoveGizmo::~MoveGizmo() { UnsubscribeTransform(); }

bool MoveGizmo::OwnsHandle(int id) {
  return (id >= GizmoHandleId::PXSlider && id <= GizmoHandleId::NZCap) ||
         (id >= GizmoHandleId::XYDblSlider && id <= GizmoHandleId::CamXYSlider) || id == GizmoHandleId::MidDisplayCap;
}

GizmoLineSlider3D* MoveGizmo::AxisSlider(int axisIndex, AxisSign sign) const {
  if (axisIndex < 0 || axisIndex > 2) return nullptr;
  return _axisSliders[Slot(axisIndex, sign)].get();
}

GizmoPlaneSlider3D* MoveGizmo::DblSlider(PlaneId plane) const {
  size_t i = static_cast<size_t>(plane);
  return i < _dblSliderParts.size() ? _dblSliderParts[i].get() : nullptr;
}

void MoveGizmo::OnAttached() {
  tv::Gizmo& gizmo = *Gizmo();
  _midCap = std::make_unique<GizmoCap3D>(gizmo, GizmoHandleId::MidDisplayCap);
  _midCap->SetHoverable(false);

  for (size_t i = 0; i < kPlanes.size(); ++i) {
    _dblSliderParts[i] = std::make_unique<GizmoPlaneSlider3D>(gizmo, kPlaneIds[i]);
    _dblSliders.Add(*_dblSliderParts[i]);
  }

  for (const AxisSliderIds& ids : kAxisSliders) {
    auto slider = std::make_unique<GizmoLineSlider3D>(gizmo, ids.handle, ids.cap);
    slider->SetDragChannel(GizmoDragChannel::Offset);
    slider->MapDirection(ids.axis, ids.sign);
    _axisSliders[Slot(ids.axis, ids.sign)] = std::move(slider);
  }
  for (auto& slider : _axisSliders) _axesSliders.Add(*slider);
  // Where a bar or cap and a square are both under the pointer, the square
  // wins; the three squares share one priority, so the last call decides.
  for (auto& plane : _dblSliderParts) _axesSliders.Make3DHoverPriorityLowerThan(plane->HoverPriority3D());

  _vertSnapCap = std::make_unique<GizmoCap2D>(gizmo, GizmoHandleId::VertSnap);
  _vertSnapCap->SetVisible(false);
  _vertSnapCap->SetDragSession(&_vertexSnapDrag);
  _vertexSnapDrag.AddTargetTransform(&gizmo.Transform());

  SetupSharedLookAndFeel();
  SetupSharedSettings();
}

void MoveGizmo::OnDetached() {
  UnsubscribeTransform();
  _axesSliders = GizmoLineSlider3DCollection();
  _dblSliders = GizmoPlaneSlider3DCollection();
  for (auto& s : _axisSliders) s.reset();
  for (auto& s : _dblSliderParts) s.reset();
  _midCap.reset();
  _vertSnapCap.reset();
}

void MoveGizmo::SetSharedSettings3D(std::shared_ptr<MoveGizmoSettings3D> settings) {
  _sharedSettings3D = std::move(settings);
  SetupSharedSettings();
}

void MoveGizmo::SetSharedLookAndFeel3D(std::shared_ptr<MoveGizmoLookAndFeel3D> look) {
  _sharedLookAndFeel3D = std::move(look);
  SetupSharedLookAndFeel();
}

void MoveGizmo::SetupSharedLookAndFeel() {
  if (!_midCap) return;
  MoveGizmoLookAndFeel3D& look = LookAndFeel3D();
  for (const AxisSliderIds& ids : kAxisSliders)
    look.ConnectSliderLookAndFeel(*_axisSliders[Slot(ids.axis, ids.sign)], ids.axis, ids.sign);
  for (size_t i = 0; i < kPlanes.size(); ++i) look.ConnectDblSliderLookAndFeel(*_dblSliderParts[i], kPlanes[i]);
  look.ConnectMidCapLookAndFeel(*_midCap);
  look.ConnectVertSnapCapLookAndFeel(*_vertSnapCap);
}

void MoveGizmo::SetupSharedSettings() {
  if (!_midCap) return;
  MoveGizmoSettings3D& settings = Settings3D();
  for (const AxisSliderIds& ids : kAxisSliders)
    settings.ConnectSliderSettings(*_axisSliders[Slot(ids.axis, ids.sign)], ids.axis, ids.sign);
  for (size_t i = 0; i < kPlanes.size(); ++i) settings.ConnectDblSliderSettings(*_dblSliderParts[i], kPlanes[i]);
  _vertexSnapDrag.SetSettings(&settings.VertexSnapSettings());
}

void MoveGizmo::SetSnapEnabled(bool enabled) {
  _isSnapEnabled = enabled;
  _axesSliders.SetSnapEnabled(enabled);
  _dblSliders.SetSnapEnabled(enabled);
}

void MoveGizmo::SetVertexSnapEnabled(bool enabled) {
  if (enabled == _isVertexSnapEnabled || !IsEnabled() || !_midCap) return;
  if (Gizmo()->IsDragged()) return;
  _isVertexSnapEnabled = enabled;
  _vertSnapCap->SetVisible(enabled);
  if (enabled) {
    _midCap->SetVisible(false);
    _dblSliders.SetVisible(false, true);
  }
}

MoveGizmo::VertexSnapState MoveGizmo::GetVertexSnapState() const {
  if (!_isVertexSnapEnabled) return VertexSnapState::Inactive;
  return _vertexSnapDrag.IsActive() ? VertexSnapState::Snapping : VertexSnapState::SelectingPivot;
}

void MoveGizmo::SetVertexSnapTargetObjects(const std::vector<SceneObject*>& objects) {
  _vertexSnapDrag.SetTargetObjects(objects);
}

float MoveGizmo::GetZoomFactor(const Vector3& position) const {
  Camera* camera = Gizmo() ? Gizmo()->GetWorkCamera() : nullptr;
  if (!LookAndFeel3D().UseZoomFactor() || !camera) return 1.0f;
  return CameraEx::EstimateZoomFactor(*camera, position);
}

float MoveGizmo::GetZoomFactor(const Vector3& position, const Camera& camera) const {
  return LookAndFeel3D().UseZoomFactor() ? CameraEx::EstimateZoomFactor(camera, position) : 1.0f;
}

void MoveGizmo::SetAxesLinesHoverable(bool hoverable) {
  for (GizmoLineSlider3D* slider : _axesSliders.Sliders()) slider->SetHoverable(hoverable);
}

// ---------------------------------------------------------------- update

void MoveGizmo::Place2DPosition(const Camera* camera) {
  if (!camera) return;
  GizmoTransform& t = Gizmo()->Transform();
  Vector3 s = camera->WorldToScreenPoint(t.Position3D());
  t.SetPosition2D(Vector2(s.x, s.y));
}

void MoveGizmo::PlaceDblSlidersInSliderPlanes(const Camera& camera) {
  for (size_t i = 0; i < kPlanes.size(); ++i) {
    GizmoPlaneSlider3D& plane = *_dblSliderParts[i];
    if (!plane.IsVisible()) continue;
    plane.MakeSliderPlane(Gizmo()->Transform(), kPlanes[i], *_axisSliders[Slot(kPlaneAxes[i][0], AxisSign::Positive)],
                          *_axisSliders[Slot(kPlaneAxes[i][1], AxisSign::Positive)], camera);
  }
}

void MoveGizmo::OnEnabled() {
  if (_subscribed || !Gizmo()) return;
  _transformChangedToken = Gizmo()->Transform().Changed.Subscribe(
      [this](GizmoTransform*, GizmoTransform::ChangeData change) {
        if (change.TRSDimension == GizmoDimension::Dim3D) Place2DPosition(Gizmo()->GetWorkCamera());
      });
  _subscribed = true;
}

void MoveGizmo::UnsubscribeTransform() {
  if (!_subscribed) return;
  if (Gizmo()) Gizmo()->Transform().Changed.Unsubscribe(_transformChangedToken);
  _subscribed = false;
}

void MoveGizmo::OnGizmoUpdateBegin() {
  if (!_midCap) return;
  tv::Gizmo& gizmo = *Gizmo();
  Place2DPosition(gizmo.GetWorkCamera());
  MoveGizmoLookAndFeel3D& look = LookAndFeel3D();
  if (!_isVertexSnapEnabled) _midCap->SetVisible(look.IsMidCapVisible());
  MoveGizmoHotkeys& hotkeys = Hotkeys();
  if (_useSnapEnableHotkey) SetSnapEnabled(hotkeys.EnableSnapping().IsActive(true));

  if (!_isVertexSnapEnabled) _postVSnapPosRestore = gizmo.Transform().Position3D();
  if (_useVertSnapEnableHotkey) {
    bool wasSnapping = _isVertexSnapEnabled;
    SetVertexSnapEnabled(hotkeys.EnableVertexSnapping().IsActive(true));
    if (wasSnapping && !_isVertexSnapEnabled) gizmo.Transform().SetPosition3D(_postVSnapPosRestore);
  }
  for (const AxisSliderIds& ids : kAxisSliders) {
    GizmoLineSlider3D& slider = *_axisSliders[Slot(ids.axis, ids.sign)];
    bool visible = look.IsSliderVisible(ids.axis, ids.sign);
    if (slider.IsVisible() != visible) slider.SetVisible(visible);
    slider.Set3DCapVisible(look.IsSliderCapVisible(ids.axis, ids.sign));
  }

  if (_isVertexSnapEnabled) {
    if (GetVertexSnapState() == VertexSnapState::SelectingPivot && _vertexSnapDrag.SelectSnapPivotPoint(gizmo))
      gizmo.Transform().SetPosition3D(_vertexSnapDrag.SnapPivot());
    return;
  }

  for (size_t i = 0; i < kPlanes.size(); ++i) {
    GizmoPlaneSlider3D& plane = *_dblSliderParts[i];
    bool visible = look.IsDblSliderVisible(kPlanes[i]);
    if (plane.IsVisible() != visible) plane.SetVisible(visible);
    plane.SetBorderVisible(visible);
  }
  if (Camera* camera = gizmo.FocusCamera()) PlaceDblSlidersInSliderPlanes(*camera);
}

void MoveGizmo::OnGizmoDragUpdate(int) {
  if (_isVertexSnapEnabled) _postVSnapPosRestore += Gizmo()->RelativeDragOffset();
}

void MoveGizmo::OnGizmoRender(Camera& camera) {
  if (!_midCap) return;
  GxGizmosEngine* engine = Gizmo()->Engine();
  if (engine && engine->NumRenderCameras() > 1) {
    _axesSliders.ApplyZoomFactor(camera);
    if (_midCap->IsVisible()) _midCap->ApplyZoomFactor(camera);
    if (!_isVertexSnapEnabled) {
      _dblSliders.ApplyZoomFactor(camera);
      PlaceDblSlidersInSliderPlanes(camera);
    }
    Place2DPosition(&camera);
  }
  for (GizmoLineSlider3D* slider : _axesSliders.GetRenderSortedSliders(camera)) slider->Render(camera);
  _midCap->Render(camera);
  for (auto& plane : _dblSliderParts) plane->Render(camera);
  _vertSnapCap->Render(camera);
}

}  // namespace tv
