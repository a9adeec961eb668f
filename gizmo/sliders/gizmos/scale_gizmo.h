#pragma once
// The scale gizmo: six axis sliders on the scale channel, each scaling along
// its axis; three right-angle-triangle plane sliders that scale two axes at
// once; and a mid cap that scales all three alike. Either the mid cap
// (Uniform) or the planes (DoubleAxis) are offered, the planes while the
// multi-axis hotkey is held. While one of its handles is dragged, the axis
// sliders stretch with the drag and a scale guide shows the local axes of
// the guide's objects. The drags change only the gizmo's drag values; an
// ObjectTransformGizmo on the same gizmo applies them to scene objects.
#include <array>
#include <memory>
#include <vector>

#include "gizmo/runtime/caps/gizmo_cap_3d.h"
#include "gizmo/runtime/drags/gizmo_scale_drags.h"
#include "gizmo/sliders/gizmos/scale_gizmo_records.h"
#include "gizmo/sliders/slider3d/gizmo_line_slider_3d_collection.h"
#include "gizmo/sliders/slider3d/gizmo_plane_slider_3d_collection.h"

namespace tv {

enum class GizmoMultiAxisScaleMode { DoubleAxis = 0, Uniform = 1 };

class ScaleGizmo final : public GizmoBehaviour {
public:
  ScaleGizmo();
  ~ScaleGizmo() override;

  GizmoMultiAxisScaleMode MultiAxisScaleMode() const { return _multiAxisScaleMode; }
  // Ignored while the gizmo is dragged and for the current mode; a value
  // outside the enumeration is refused (std::invalid_argument).
  void SetMultiAxisScaleMode(GizmoMultiAxisScaleMode mode);

  // The effective records: the shared one when set, else the own one.
  ScaleGizmoLookAndFeel3D& LookAndFeel3D() const { return _sharedLookAndFeel3D ? *_sharedLookAndFeel3D : *_lookAndFeel3D; }
  ScaleGizmoSettings3D& Settings3D() const { return _sharedSettings3D ? *_sharedSettings3D : *_settings3D; }
  ScaleGizmoHotkeys& Hotkeys() const { return _sharedHotkeys ? *_sharedHotkeys : *_hotkeys; }
  // Setting a look or settings record reconnects every handle to it.
  const std::shared_ptr<ScaleGizmoLookAndFeel3D>& SharedLookAndFeel3D() const { return _sharedLookAndFeel3D; }
  void SetSharedLookAndFeel3D(std::shared_ptr<ScaleGizmoLookAndFeel3D> look);
  const std::shared_ptr<ScaleGizmoSettings3D>& SharedSettings3D() const { return _sharedSettings3D; }
  void SetSharedSettings3D(std::shared_ptr<ScaleGizmoSettings3D> settings);
  const std::shared_ptr<ScaleGizmoHotkeys>& SharedHotkeys() const { return _sharedHotkeys; }
  void SetSharedHotkeys(std::shared_ptr<ScaleGizmoHotkeys> hotkeys) { _sharedHotkeys = std::move(hotkeys); }

  // While on, each update follows the bindings: snapping while its key is
  // held, the planes while the multi-axis key is held.
  bool UseSnapEnableHotkey() const { return _useSnapEnableHotkey; }
  void SetUseSnapEnableHotkey(bool use) { _useSnapEnableHotkey = use; }
  bool UseMultiAxisScaleModeHotkey() const { return _useMultiAxisScaleModeHotkey; }
  void SetUseMultiAxisScaleModeHotkey(bool use) { _useMultiAxisScaleModeHotkey = use; }

  // 1 when the mid cap's look does not use the zoom factor; else the
  // camera's (the gizmo's work camera's) zoom factor at the position.
  float GetZoomFactor(const Vector3& position) const;
  float GetZoomFactor(const Vector3& position, const Camera& camera) const;
  // The axis sliders and their caps, the planes and the mid cap.
  static bool OwnsHandle(int handleId);
  // The axis bars only; their caps keep their flag.
  void SetAxesLinesHoverable(bool hoverable);
  void SetSnapEnabled(bool enabled);
  bool IsSnapEnabled() const { return _unformScaleDrag.IsSnapEnabled(); }
  // The objects whose axes the guide shows during a drag; kept as weak
  // references (destroyed ones are skipped).
  void SetScaleGuideTargetObjects(const std::vector<SceneObject*>& objects);

  // The parts, once attached (none before).
  GizmoLineSlider3D* AxisSlider(int axisIndex, AxisSign sign) const;
  GizmoPlaneSlider3D* DblSlider(PlaneId plane) const;
  GizmoCap3D* MidCap() const { return _midCap.get(); }
  const GizmoScaleGuide& ScaleGuide() const { return _scaleGuide; }

  void OnAttached() override;
  void OnDetached() override;
  void OnGizmoEnabled() override { OnGizmoUpdateBegin(); }
  void OnGizmoAttemptHandleDragBegin(int handleId) override;
  void OnGizmoUpdateBegin() override;
  void OnGizmoRender(Camera& camera) override;

private:
  void SetupSharedLookAndFeel();
  void SetupSharedSettings();
  void PlaceDblSlidersInSliderPlanes(const Camera& camera);

  // Records and sessions first: the parts that use them go before them.
  std::shared_ptr<ScaleGizmoLookAndFeel3D> _lookAndFeel3D;
  std::shared_ptr<ScaleGizmoSettings3D> _settings3D;
  std::shared_ptr<ScaleGizmoHotkeys> _hotkeys;
  std::shared_ptr<ScaleGizmoLookAndFeel3D> _sharedLookAndFeel3D;
  std::shared_ptr<ScaleGizmoSettings3D> _sharedSettings3D;
  std::shared_ptr<ScaleGizmoHotkeys> _sharedHotkeys;
  bool _useSnapEnableHotkey = true;
  bool _useMultiAxisScaleModeHotkey = true;
  GizmoUniformScaleDrag3D _unformScaleDrag;
  GizmoScaleGuide _scaleGuide;
  std::vector<Ref<SceneObject>> _scaleGuideTargetObjects;
  GizmoMultiAxisScaleMode _multiAxisScaleMode = GizmoMultiAxisScaleMode::DoubleAxis;

  std::unique_ptr<GizmoCap3D> _midCap;
  // +X, +Y, +Z, -X, -Y, -Z.
  std::array<std::unique_ptr<GizmoLineSlider3D>, 6> _axisSliders;
  GizmoLineSlider3DCollection _axesSliders;
  // XY, YZ, ZX.
  std::array<std::unique_ptr<GizmoPlaneSlider3D>, 3> _dblSliderParts;
  GizmoPlaneSlider3DCollection _dblSliders;
};

}  // namespace tv
