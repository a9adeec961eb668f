/*
 * Scales through a positive and a negative bar per axis, plane sliders that scale two axes, and a
 * middle cap that scales all three. OnAttached builds the handles from the layout tables, each
 * update applies hotkeys and look flags, and rendering draws them for one camera at a time. The
 * multi-axis mode swaps the planes against the middle cap. A null _midCap means not attached, and
 * the methods that need the parts return early then.
 */
#include "gizmo/sliders/gizmos/scale_gizmo.h"

#include <stdexcept>

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/runtime/core/gx_gizmos_engine.h"
#include "gizmo/sliders/gizmos/axis_slider_layout.h"
#include "platform/render/camera.h"

namespace tv {

using namespace AxisSliderLayout;

ScaleGizmo::ScaleGizmo()
    : _lookAndFeel3D(std::make_shared<ScaleGizmoLookAndFeel3D>()),
      _settings3D(std::make_shared<ScaleGizmoSettings3D>()),
      _hotkeys(std::make_shared<ScaleGizmoHotkeys>()) {}

ScaleGizmo::~ScaleGizmo() = default;

// Counts a bar and its cap alike. OnGizmoRender relies on this to tell this gizmo's drags from
// those of other handles.
bool ScaleGizmo::OwnsHandle(int id) {
  return IsAxisSliderOrCap(id) || IsPlaneSlider(id) || id == GizmoHandleId::MidScaleCap;
}

// Null until OnAttached has filled the slot and again after OnDetached. The gizmo keeps ownership.
GizmoLineSlider3D* ScaleGizmo::AxisSlider(int axisIndex, AxisSign sign) const {
  return _axisSliders[AxisSliderSlot(axisIndex, sign)].get();
}

GizmoPlaneSlider3D* ScaleGizmo::DblSlider(PlaneId plane) const { return _dblSliderParts[PlaneSlot(plane)].get(); }

void ScaleGizmo::OnAttached() {
  tv::Gizmo& gizmo = *Gizmo();
  _midCap = std::make_unique<GizmoCap3D>(gizmo, GizmoHandleId::MidScaleCap);
  // The cap uses the member session, so the sensitivity, snap state and work data written to that
  // member elsewhere are what a cap drag works with.
  _midCap->SetDragSession(&_unformScaleDrag);

  for (const AxisSliderIds& ids : kAxisSliders) {
    auto slider = std::make_unique<GizmoLineSlider3D>(gizmo, ids.handle, ids.cap);
    slider->SetDragChannel(GizmoDragChannel::Scale);
    slider->MapDirection(ids.axis, ids.sign);
    // Both signs of an axis carry the same index, so the positive and the negative X bar both
    // scale component 0.
    slider->SetScaleDragAxisIndex(ids.axis);
    _axisSliders[ids.Slot()] = std::move(slider);
  }
  // A loop of its own, so that the bars are added in slot order whatever the order of the table.
  for (auto& slider : _axisSliders) _axesSliders.Add(*slider);
  // Where the mid cap and a bar are both under the pointer, the cap wins.
  _axesSliders.Make3DHoverPriorityLowerThan(_midCap->HoverPriority3D());
  // Registers the cap as scaling all three axes. Each plane below registers just its own two: one
  // with axes {0, 1} leaves axis 2 out.
  _axesSliders.RegisterScalerHandle(GizmoHandleId::MidScaleCap, {0, 1, 2});

  // One index runs through kPlaneIds, kPlaneAxes, kPlanes and _dblSliderParts, so these must keep
  // the same order.
  for (size_t i = 0; i < kPlanes.size(); ++i) {
    auto plane = std::make_unique<GizmoPlaneSlider3D>(gizmo, kPlaneIds[i]);
    plane->SetDragChannel(GizmoDragChannel::Scale);
    plane->SetScaleDragAxisIndexRight(kPlaneAxes[i][0]);
    plane->SetScaleDragAxisIndexUp(kPlaneAxes[i][1]);
    _dblSliders.Add(*plane);
    _axesSliders.RegisterScalerHandle(kPlaneIds[i], {kPlaneAxes[i][0], kPlaneAxes[i][1]});
    // The move comes last because it leaves plane null, and the lines above still dereference it.
    _dblSliderParts[i] = std::move(plane);
  }
  SetMultiAxisScaleMode(GizmoMultiAxisScaleMode::Uniform);

  SetupSharedLookAndFeel();
  SetupSharedSettings();
}

void ScaleGizmo::OnDetached() {
  // The collections refer to the sliders, so they are emptied before the sliders are destroyed.
  _axesSliders = GizmoLineSlider3DCollection();
  _dblSliders = GizmoPlaneSlider3DCollection();
  for (auto& s : _axisSliders) s.reset();
  for (auto& s : _dblSliderParts) s.reset();
  _midCap.reset();
}

// Null returns to the gizmo's own look. Before attach, only the scale guide is connected at once;
// OnAttached connects the handles.
void ScaleGizmo::SetSharedLookAndFeel3D(std::shared_ptr<ScaleGizmoLookAndFeel3D> look) {
  _sharedLookAndFeel3D = std::move(look);
  SetupSharedLookAndFeel();
}

void ScaleGizmo::SetSharedSettings3D(std::shared_ptr<ScaleGizmoSettings3D> settings) {
  _sharedSettings3D = std::move(settings);
  SetupSharedSettings();
}

void ScaleGizmo::SetupSharedLookAndFeel() {
  ScaleGizmoLookAndFeel3D& look = LookAndFeel3D();
  // Placed before the attach test because the guide is a member and exists without the handles.
  look.ConnectGizmoScaleGuideLookAndFeel(_scaleGuide);
  if (!_midCap) return;
  for (const AxisSliderIds& ids : kAxisSliders) look.ConnectSliderLookAndFeel(*_axisSliders[ids.Slot()], ids.axis, ids.sign);
  look.ConnectMidCapLookAndFeel(*_midCap);
  for (size_t i = 0; i < kPlanes.size(); ++i) look.ConnectDblSliderLookAndFeel(*_dblSliderParts[i], kPlanes[i]);
}

void ScaleGizmo::SetupSharedSettings() {
  // The middle cap has no part in this: its sensitivity is pushed at each update and its snap step
  // when a drag is attempted.
  if (!_midCap) return;
  ScaleGizmoSettings3D& settings = Settings3D();
  for (const AxisSliderIds& ids : kAxisSliders) settings.ConnectSliderSettings(*_axisSliders[ids.Slot()], ids.axis, ids.sign);
  for (size_t i = 0; i < kPlanes.size(); ++i) settings.ConnectDblSliderSettings(*_dblSliderParts[i], kPlanes[i]);
}

// An unknown mode throws before anything is changed. A change during a drag is ignored, since it
// could hide the very handle being dragged; with the hotkey in use, the first update after the
// drag asks again and gets through. Before attach just the mode is stored.
void ScaleGizmo::SetMultiAxisScaleMode(GizmoMultiAxisScaleMode mode) {
  if (mode != GizmoMultiAxisScaleMode::DoubleAxis && mode != GizmoMultiAxisScaleMode::Uniform)
    throw std::invalid_argument("unknown multi-axis scale mode");
  if (mode == _multiAxisScaleMode || (Gizmo() && Gizmo()->IsDragged())) return;
  _multiAxisScaleMode = mode;
  if (!_midCap) return;
  const bool planes = mode == GizmoMultiAxisScaleMode::DoubleAxis;
  _dblSliders.SetVisible(planes, true);
  _midCap->SetVisible(!planes);
}

// Bars, planes and the middle cap's session each hold their own snap state, so all three are set.
// While _useSnapEnableHotkey is on, the next update overwrites them.
void ScaleGizmo::SetSnapEnabled(bool enabled) {
  _unformScaleDrag.SetIsSnapEnabled(enabled);
  _axesSliders.SetSnapEnabled(enabled);
  _dblSliders.SetSnapEnabled(enabled);
}

void ScaleGizmo::SetAxesLinesHoverable(bool hoverable) {
  // The collection is empty while detached, so the call then has no effect and is not remembered
  // for a later attach.
  for (GizmoLineSlider3D* slider : _axesSliders.Sliders()) slider->SetHoverable(hoverable);
}

// Replaces the whole list, so an empty vector clears it. The guide reads it in OnGizmoRender
// during a drag.
void ScaleGizmo::SetScaleGuideTargetObjects(const std::vector<SceneObject*>& objects) {
  _scaleGuideTargetObjects.assign(objects.begin(), objects.end());
}

// Also 1 with no gizmo or no work camera.
float ScaleGizmo::GetZoomFactor(const Vector3& position) const {
  Camera* camera = Gizmo() ? Gizmo()->GetWorkCamera() : nullptr;
  if (!LookAndFeel3D().UseZoomFactor() || !camera) return 1.0f;
  return CameraEx::EstimateZoomFactor(*camera, position);
}

float ScaleGizmo::GetZoomFactor(const Vector3& position, const Camera& camera) const {
  return LookAndFeel3D().UseZoomFactor() ? CameraEx::EstimateZoomFactor(camera, position) : 1.0f;
}

void ScaleGizmo::PlaceDblSlidersInSliderPlanes(const Camera& camera) {
  // The qualifier is needed: inside the class the plain name finds this member, which hides the
  // layout function of the same name.
  AxisSliderLayout::PlaceDblSlidersInSliderPlanes(_dblSliderParts, _axisSliders, Gizmo()->Transform(), camera);
}

// The mode is settled before the visibility steps, so planes switched on by the hotkey are shown
// and placed within the same update.
void ScaleGizmo::OnGizmoUpdateBegin() {
  if (!_midCap) return;
  _unformScaleDrag.SetSensitivity(Settings3D().DragSensitivity());
  ScaleGizmoHotkeys& hotkeys = Hotkeys();
  if (_useSnapEnableHotkey) SetSnapEnabled(hotkeys.EnableSnapping().IsActive(true));
  // The mode follows the key: DoubleAxis while it is held, Uniform once released. A mode set by a
  // caller therefore lasts only while this flag is off.
  if (_useMultiAxisScaleModeHotkey)
    SetMultiAxisScaleMode(hotkeys.ChangeMultiAxisMode().IsActive(true) ? GizmoMultiAxisScaleMode::DoubleAxis
                                                                       : GizmoMultiAxisScaleMode::Uniform);
  const ScaleGizmoLookAndFeel3D& look = LookAndFeel3D();
  for (int axis = 0; axis < 3; ++axis) {
    for (AxisSign sign : {AxisSign::Positive, AxisSign::Negative}) {
      GizmoLineSlider3D& slider = *_axisSliders[AxisSliderSlot(axis, sign)];
      const bool visible = look.IsSliderVisible(axis, sign);
      if (slider.IsVisible() != visible) slider.SetVisible(visible);
      // Written on every pass and after the bar's own visibility, so the look's cap flag has the
      // last word.
      slider.Set3DCapVisible(look.IsSliderCapVisible(axis, sign));
    }
  }
  // In Uniform mode the planes must stay hidden; going on would show them again from their look
  // flags.
  if (_multiAxisScaleMode != GizmoMultiAxisScaleMode::DoubleAxis) return;
  for (size_t i = 0; i < kPlanes.size(); ++i) {
    GizmoPlaneSlider3D& plane = *_dblSliderParts[i];
    const bool visible = look.IsDblSliderVisible(kPlanes[i]);
    if (plane.IsVisible() != visible) plane.SetVisible(visible);
    plane.SetBorderVisible(visible);
  }
  if (Camera* camera = Gizmo()->FocusCamera()) PlaceDblSlidersInSliderPlanes(*camera);
}

// Just the middle cap needs data from here. The camera axes, origin and snap step are read once
// per attempt, so a step changed during a drag counts from the next one.
void ScaleGizmo::OnGizmoAttemptHandleDragBegin(int handleId) {
  if (handleId != GizmoHandleId::MidScaleCap) return;
  Camera* camera = Gizmo()->FocusCamera();
  if (!camera) return;
  GizmoUniformScaleDrag3D::WorkData work;
  work.CameraRight = camera->GetTransform()->Right();
  work.CameraUp = camera->GetTransform()->Up();
  work.DragOrigin = _midCap->Position();
  work.SnapStep = Settings3D().UniformSnapStep();
  _unformScaleDrag.SetWorkData(work);
}

void ScaleGizmo::OnGizmoRender(Camera& camera) {
  if (!_midCap) return;
  tv::Gizmo& gizmo = *Gizmo();
  GxGizmosEngine* engine = gizmo.Engine();
  // Sizes and plane positions depend on the camera, so with several they are redone for each. The
  // planes are placed after the bars have been zoomed, because the placement works from the bars.
  if (engine && engine->NumRenderCameras() > 1) {
    _midCap->ApplyZoomFactor(camera);
    _axesSliders.ApplyZoomFactor(camera);
    _dblSliders.ApplyZoomFactor(camera);
    if (_multiAxisScaleMode == GizmoMultiAxisScaleMode::DoubleAxis) PlaceDblSlidersInSliderPlanes(camera);
  }
  // The order is worked out anew for each camera, as it depends on the point of view.
  for (GizmoLineSlider3D* slider : _axesSliders.GetRenderSortedSliders(camera)) slider->Render(camera);
  for (auto& plane : _dblSliderParts) plane->Render(camera);
  _midCap->Render(camera);
  // The gizmo may be dragged by a handle that is not one of these, and the guide must not appear
  // then.
  if (LookAndFeel3D().IsScaleGuideVisible() && gizmo.IsDragged() && OwnsHandle(gizmo.DragHandleId()))
    _scaleGuide.Render(_scaleGuideTargetObjects, camera);
}

}  // namespace tv
