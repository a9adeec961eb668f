/*
 * Runs the move gizmo: six axis sliders with caps, three plane sliders, a mid cap, a vertex snap
 * cap and the 2D mode handles. OnAttached creates these parts and connects them to their looks and
 * settings; OnGizmoUpdateBegin then reads the hotkeys, settles the mode and sets visibility and
 * placement, and OnGizmoRender draws. Vertex snap and 2D mode exclude each other, and neither
 * setter acts during a drag. A non-null _midCap also stands for "the parts exist", which several
 * methods test before touching any part.
 */
#include "gizmo/sliders/gizmos/move_gizmo.h"

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/runtime/core/gx_gizmos_engine.h"
#include "gizmo/sliders/gizmos/axis_slider_layout.h"
#include "platform/render/camera.h"

namespace tv {

using namespace AxisSliderLayout;

namespace {

// Builds a temporary AxisSliderIds, with 0 for both ids, just to use its slot numbering, so that
// lookups agree with the way OnAttached stored the sliders.
size_t Slot(int axis, AxisSign sign) { return AxisSliderIds{axis, sign, 0, 0}.Slot(); }

}  // namespace

MoveGizmo::MoveGizmo()
    : _hotkeys(std::make_shared<MoveGizmoHotkeys>()),
      _settings3D(std::make_shared<MoveGizmoSettings3D>()),
      _lookAndFeel3D(std::make_shared<MoveGizmoLookAndFeel3D>()),
      _settings2D(std::make_shared<MoveGizmoSettings2D>()),
      _lookAndFeel2D(std::make_shared<MoveGizmoLookAndFeel2D>()) {}

// The Changed callback captures this, so it must be removed before the object goes.
MoveGizmo::~MoveGizmo() { UnsubscribeTransform(); }

bool MoveGizmo::OwnsHandle(int id) {
  return IsAxisSliderOrCap(id) || IsPlaneSlider(id) || ScreenMoveHandles::IsHandle(id) ||
         id == GizmoHandleId::MidDisplayCap;
}

// Null for an axis outside 0..2, where the records' getters throw, and null too while the parts do
// not exist.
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
  // A second loop, once every slot is filled, so the collection gets the sliders in slot order
  // whatever the order of kAxisSliders.
  for (auto& slider : _axisSliders) _axesSliders.Add(*slider);
  // Where a bar or cap and a square are both under the pointer, the square
  // wins; the three squares share one priority, so the last call decides.
  for (auto& plane : _dblSliderParts) _axesSliders.Make3DHoverPriorityLowerThan(plane->HoverPriority3D());

  _vertSnapCap = std::make_unique<GizmoCap2D>(gizmo, GizmoHandleId::VertSnap);
  _vertSnapCap->SetVisible(false);
  _vertSnapCap->SetDragSession(&_vertexSnapDrag);
  _vertexSnapDrag.AddTargetTransform(&gizmo.Transform());

  _2DModeHandles.Create(gizmo);

  // These two come last: with _midCap set they no longer return early, and they dereference every
  // part.
  SetupSharedLookAndFeel();
  SetupSharedSettings();
}

void MoveGizmo::OnDetached() {
  UnsubscribeTransform();
  // The collections refer to sliders owned by the two arrays, so they are emptied before those
  // sliders are destroyed.
  _axesSliders = GizmoLineSlider3DCollection();
  _dblSliders = GizmoPlaneSlider3DCollection();
  _2DModeHandles.Destroy();
  for (auto& s : _axisSliders) s.reset();
  for (auto& s : _dblSliderParts) s.reset();
  _midCap.reset();
  _vertSnapCap.reset();
}

void MoveGizmo::SetSharedSettings3D(std::shared_ptr<MoveGizmoSettings3D> settings) {
  // This may free the old record, and _vertexSnapDrag was given the address of its snap settings;
  // the reconnection right after replaces that address.
  _sharedSettings3D = std::move(settings);
  SetupSharedSettings();
}

void MoveGizmo::SetSharedLookAndFeel3D(std::shared_ptr<MoveGizmoLookAndFeel3D> look) {
  _sharedLookAndFeel3D = std::move(look);
  SetupSharedLookAndFeel();
}

void MoveGizmo::SetSharedSettings2D(std::shared_ptr<MoveGizmoSettings2D> settings) {
  _sharedSettings2D = std::move(settings);
  SetupSharedSettings();
}

void MoveGizmo::SetSharedLookAndFeel2D(std::shared_ptr<MoveGizmoLookAndFeel2D> look) {
  _sharedLookAndFeel2D = std::move(look);
  SetupSharedLookAndFeel();
}

void MoveGizmo::SetupSharedLookAndFeel() {
  // Before attachment the record is only kept; OnAttached connects it later.
  if (!_midCap) return;
  MoveGizmoLookAndFeel3D& look = LookAndFeel3D();
  for (const AxisSliderIds& ids : kAxisSliders)
    look.ConnectSliderLookAndFeel(*_axisSliders[Slot(ids.axis, ids.sign)], ids.axis, ids.sign);
  for (size_t i = 0; i < kPlanes.size(); ++i) look.ConnectDblSliderLookAndFeel(*_dblSliderParts[i], kPlanes[i]);
  look.ConnectMidCapLookAndFeel(*_midCap);
  look.ConnectVertSnapCapLookAndFeel(*_vertSnapCap);
  _2DModeHandles.Connect(LookAndFeel2D());
}

void MoveGizmo::SetupSharedSettings() {
  if (!_midCap) return;
  MoveGizmoSettings3D& settings = Settings3D();
  for (const AxisSliderIds& ids : kAxisSliders)
    settings.ConnectSliderSettings(*_axisSliders[Slot(ids.axis, ids.sign)], ids.axis, ids.sign);
  for (size_t i = 0; i < kPlanes.size(); ++i) settings.ConnectDblSliderSettings(*_dblSliderParts[i], kPlanes[i]);
  _vertexSnapDrag.SetSettings(&settings.VertexSnapSettings());
  _2DModeHandles.Connect(Settings2D());
}

// While _useSnapEnableHotkey is on, each update of the attached gizmo calls this with the hotkey's
// state, so a value set from elsewhere lasts only until then.
void MoveGizmo::SetSnapEnabled(bool enabled) {
  _isSnapEnabled = enabled;
  _axesSliders.SetSnapEnabled(enabled);
  _dblSliders.SetSnapEnabled(enabled);
  _2DModeHandles.SetSnapEnabled(enabled);
}

void MoveGizmo::SetVertexSnapEnabled(bool enabled) {
  // A refused request is dropped, not queued; the hotkey path simply asks again at the next
  // update.
  if (enabled == _isVertexSnapEnabled || _is2DModeEnabled || !IsEnabled() || !_midCap) return;
  if (Gizmo()->IsDragged()) return;
  _isVertexSnapEnabled = enabled;
  _vertSnapCap->SetVisible(enabled);
  // Leaving the mode shows nothing here: OnGizmoUpdateBegin restores the mid cap and planes from
  // the look's flags once the mode is off.
  if (enabled) {
    _midCap->SetVisible(false);
    _dblSliders.SetVisible(false, true);
  }
}

void MoveGizmo::Set2DModeEnabled(bool enabled) {
  if (enabled == _is2DModeEnabled || _isVertexSnapEnabled || !IsEnabled() || !_midCap) return;
  if (Gizmo()->IsDragged()) return;
  _is2DModeEnabled = enabled;
  if (!enabled) {
    _2DModeHandles.Hide();
    return;
  }
  _midCap->SetVisible(false);
  _dblSliders.SetVisible(false, true);
  for (auto& slider : _axisSliders) {
    slider->SetVisible(false);
    slider->Set3DCapVisible(false);
  }
  _2DModeHandles.Show(Gizmo()->Transform().Position3D());
  // Must come before the handles are placed, since they are placed from Position2D.
  Place2DPosition(Gizmo()->Transform(), Gizmo()->GetWorkCamera());
  Update2DModeHandlePositions();
}

void MoveGizmo::Update2DModeHandlePositions() {
  _2DModeHandles.PlaceSliders(LookAndFeel2D(), Gizmo()->Transform().Position2D());
}

MoveGizmo::VertexSnapState MoveGizmo::GetVertexSnapState() const {
  if (!_isVertexSnapEnabled) return VertexSnapState::Inactive;
  return _vertexSnapDrag.IsActive() ? VertexSnapState::Snapping : VertexSnapState::SelectingPivot;
}

void MoveGizmo::SetVertexSnapTargetObjects(const std::vector<SceneObject*>& objects) {
  _vertexSnapDrag.SetTargetObjects(objects);
}

// The factor is 1 when the look ignores zoom or there is no camera, which includes a behaviour
// without a gizmo.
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

void MoveGizmo::PlaceDblSlidersInSliderPlanes(const Camera& camera) {
  // The qualifier is needed: inside the class the member of the same name hides the free function.
  AxisSliderLayout::PlaceDblSlidersInSliderPlanes(_dblSliderParts, _axisSliders, Gizmo()->Transform(), camera);
}

void MoveGizmo::OnEnabled() {
  // The flag keeps a repeated enable from subscribing twice, which would leave one token lost.
  if (_subscribed || !Gizmo()) return;
  _transformChangedToken = Gizmo()->Transform().Changed.Subscribe(
      [this](GizmoTransform*, GizmoTransform::ChangeData change) {
        // Only 3D changes count: the 2D position is the result of Place2DPosition, so reacting to
        // it would feed the callback its own output.
        if (change.TRSDimension == GizmoDimension::Dim3D) Place2DPosition(Gizmo()->Transform(), Gizmo()->GetWorkCamera());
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
  // Repeated at each update because a camera can move while the transform, and so its Changed
  // event, stays still.
  Place2DPosition(gizmo.Transform(), gizmo.GetWorkCamera());
  MoveGizmoLookAndFeel3D& look = LookAndFeel3D();
  // Skipped in the two special modes, which hid the mid cap on entry; the look's flag would bring
  // it back.
  if (!_isVertexSnapEnabled && !_is2DModeEnabled) _midCap->SetVisible(look.IsMidCapVisible());
  MoveGizmoHotkeys& hotkeys = Hotkeys();
  if (_useSnapEnableHotkey) SetSnapEnabled(hotkeys.EnableSnapping().IsActive(true));
  // Asked before vertex snap, so if both hotkeys become active in the same update, 2D mode wins
  // and blocks the other.
  if (_use2DModeEnableHotkey) Set2DModeEnabled(hotkeys.Enable2DMode().IsActive(true));

  if (!_is2DModeEnabled) {
    // Taken before the mode can switch on below, so it holds the last position from before
    // snapping, not the one moved to a pivot.
    if (!_isVertexSnapEnabled) _postVSnapPosRestore = gizmo.Transform().Position3D();
    if (_useVertSnapEnableHotkey) {
      bool wasSnapping = _isVertexSnapEnabled;
      SetVertexSnapEnabled(hotkeys.EnableVertexSnapping().IsActive(true));
      // Compares the mode, not the key: a key released in mid-drag leaves the mode on, and the
      // position is restored only when the switch-off is accepted after the drag.
      if (wasSnapping && !_isVertexSnapEnabled) gizmo.Transform().SetPosition3D(_postVSnapPosRestore);
    }
    for (const AxisSliderIds& ids : kAxisSliders) {
      GizmoLineSlider3D& slider = *_axisSliders[Slot(ids.axis, ids.sign)];
      bool visible = look.IsSliderVisible(ids.axis, ids.sign);
      if (slider.IsVisible() != visible) slider.SetVisible(visible);
      slider.Set3DCapVisible(look.IsSliderCapVisible(ids.axis, ids.sign));
    }
  }

  if (_is2DModeEnabled) {
    _2DModeHandles.ApplyLook(LookAndFeel2D(), gizmo.Transform().Position2D());
    return;
  }

  if (_isVertexSnapEnabled) {
    // Until the snap drag starts, the gizmo jumps to each pivot picked; once it is active, the
    // drag alone moves the gizmo.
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
  // Carries the drag over to the saved position. A gizmo at x 5 that jumps to a pivot at 7 and is
  // dragged by 3 ends at 10, then returns to 5 + 3 = 8 when the mode ends.
  if (_isVertexSnapEnabled) _postVSnapPosRestore += Gizmo()->RelativeDragOffset();
}

void MoveGizmo::OnGizmoRender(Camera& camera) {
  if (!_midCap) return;
  GxGizmosEngine* engine = Gizmo()->Engine();
  // Zoom, plane placement and 2D position depend on the camera, so with several cameras the values
  // from the update are worked out again for each.
  if (engine && engine->NumRenderCameras() > 1) {
    _axesSliders.ApplyZoomFactor(camera);
    if (_midCap->IsVisible()) _midCap->ApplyZoomFactor(camera);
    if (!_isVertexSnapEnabled) {
      _dblSliders.ApplyZoomFactor(camera);
      // Follows the zoom of the axis sliders, which are an input to the placement.
      PlaceDblSlidersInSliderPlanes(camera);
    }
    // Leaves this camera's 2D position in the transform; the next update sets it for the work
    // camera again.
    Place2DPosition(Gizmo()->Transform(), &camera);
    if (_is2DModeEnabled) Update2DModeHandlePositions();
  }
  for (GizmoLineSlider3D* slider : _axesSliders.GetRenderSortedSliders(camera)) slider->Render(camera);
  _midCap->Render(camera);
  for (auto& plane : _dblSliderParts) plane->Render(camera);
  _vertSnapCap->Render(camera);
  _2DModeHandles.Render(camera);
}

}  // namespace tv
