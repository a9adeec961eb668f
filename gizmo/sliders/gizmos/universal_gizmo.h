#pragma once
// The universal gizmo: move, rotate and scale in one. Its move part is the
// move gizmo's (six axis sliders with caps, three plane squares, vertex
// snapping), its rotation part the rotation gizmo's (three rings, a sphere
// turning about the camera's up and right axes, and a ring around the
// sphere's outline turning about the view axis), its scale part one
// uniform-scale cap at the centre with a scale guide drawn while it drags.
// Dragging a handle of one part hides the handles of the other parts until
// the drag ends.
//
// The drags change only the gizmo's own transform and drag values; an
// ObjectTransformGizmo on the same gizmo carries them over to scene
// objects. Snapping, vertex snapping and 2D mode follow their hotkeys at
// every update while the hotkey switches are on (the default). In 2D mode
// screen arrows and a camera-plane square take the place of every other
// handle and move the gizmo across the screen.
#include <array>
#include <memory>
#include <vector>

#include "gizmo/runtime/caps/gizmo_cap_2d.h"
#include "gizmo/runtime/caps/gizmo_cap_3d.h"
#include "gizmo/runtime/drags/gizmo_object_vertex_snap_drag.h"
#include "gizmo/runtime/drags/gizmo_rotation_drags.h"
#include "gizmo/runtime/drags/gizmo_scale_drags.h"
#include "gizmo/sliders/gizmos/screen_move_handles.h"
#include "gizmo/sliders/gizmos/universal_gizmo_records.h"
#include "gizmo/sliders/slider2d/gizmo_plane_slider_2d.h"
#include "gizmo/sliders/slider3d/gizmo_line_slider_3d_collection.h"
#include "gizmo/sliders/slider3d/gizmo_plane_slider_3d_collection.h"

namespace tv {

class UniversalGizmo final : public GizmoBehaviour {
public:
  enum class MvVertexSnapState { SelectingPivot = 0, Snapping = 1, Inactive = 2 };

  UniversalGizmo();
  ~UniversalGizmo() override;

  // The effective records: the shared one when set, else the own one.
  UniversalGizmoSettings3D& Settings3D() const { return _sharedSettings3D ? *_sharedSettings3D : *_settings3D; }
  UniversalGizmoLookAndFeel3D& LookAndFeel3D() const {
    return _sharedLookAndFeel3D ? *_sharedLookAndFeel3D : *_lookAndFeel3D;
  }
  UniversalGizmoSettings2D& Settings2D() const { return _sharedSettings2D ? *_sharedSettings2D : *_settings2D; }
  UniversalGizmoLookAndFeel2D& LookAndFeel2D() const {
    return _sharedLookAndFeel2D ? *_sharedLookAndFeel2D : *_lookAndFeel2D;
  }
  UniversalGizmoHotkeys& Hotkeys() const { return _sharedHotkeys ? *_sharedHotkeys : *_hotkeys; }
  // Setting a look or settings record reconnects every handle to it (none:
  // back to the own record).
  const std::shared_ptr<UniversalGizmoSettings3D>& SharedSettings3D() const { return _sharedSettings3D; }
  void SetSharedSettings3D(std::shared_ptr<UniversalGizmoSettings3D> settings);
  const std::shared_ptr<UniversalGizmoLookAndFeel3D>& SharedLookAndFeel3D() const { return _sharedLookAndFeel3D; }
  void SetSharedLookAndFeel3D(std::shared_ptr<UniversalGizmoLookAndFeel3D> look);
  const std::shared_ptr<UniversalGizmoSettings2D>& SharedSettings2D() const { return _sharedSettings2D; }
  void SetSharedSettings2D(std::shared_ptr<UniversalGizmoSettings2D> settings);
  const std::shared_ptr<UniversalGizmoLookAndFeel2D>& SharedLookAndFeel2D() const { return _sharedLookAndFeel2D; }
  void SetSharedLookAndFeel2D(std::shared_ptr<UniversalGizmoLookAndFeel2D> look);
  const std::shared_ptr<UniversalGizmoHotkeys>& SharedHotkeys() const { return _sharedHotkeys; }
  void SetSharedHotkeys(std::shared_ptr<UniversalGizmoHotkeys> hotkeys) { _sharedHotkeys = std::move(hotkeys); }

  bool UseSnapEnableHotkey() const { return _useSnapEnableHotkey; }
  void SetUseSnapEnableHotkey(bool use) { _useSnapEnableHotkey = use; }
  bool UseVertSnapEnableHotkey() const { return _useVertSnapEnableHotkey; }
  void SetUseVertSnapEnableHotkey(bool use) { _useVertSnapEnableHotkey = use; }
  bool Use2DModeEnableHotkey() const { return _use2DModeEnableHotkey; }
  void SetUse2DModeEnableHotkey(bool use) { _use2DModeEnableHotkey = use; }

  MvVertexSnapState GetMvVertexSnapState() const;
  bool IsMvVertexSnapEnabled() const { return _isMvVertexSnapEnabled; }
  // 1 when the part's look does not use the zoom factor; else the camera's
  // (the gizmo's work camera's) zoom factor at the position.
  float GetMvZoomFactor(const Vector3& position) const;
  float GetMvZoomFactor(const Vector3& position, const Camera& camera) const;
  float GetRtZoomFactor(const Vector3& position) const;
  float GetRtZoomFactor(const Vector3& position, const Camera& camera) const;
  float GetScZoomFactor(const Vector3& position) const;
  float GetScZoomFactor(const Vector3& position, const Camera& camera) const;

  // The axis sliders and their caps, the planes and the screen handles (not
  // the vertex-snap handle); the rings, the sphere and the camera-look ring;
  // the scale cap.
  static bool IsMoveHandle(int handleId);
  static bool IsRotationHandle(int handleId);
  static bool IsScaleHandle(int handleId) { return handleId == GizmoHandleId::MidScaleCap; }
  static bool OwnsHandle(int handleId) {
    return IsMoveHandle(handleId) || IsRotationHandle(handleId) || IsScaleHandle(handleId);
  }
  bool IsDraggingMoveHandle() const;
  bool IsDraggingRotationHandle() const;
  bool IsDraggingScaleHandle() const;

  // Snapping of every drag.
  void SetSnapEnabled(bool enabled);
  bool IsSnapEnabled() const { return _scUnformScaleDrag.IsSnapEnabled(); }
  // Refused when unchanged, in 2D mode, while the behaviour is disabled or
  // while the gizmo is dragged.
  void SetMvVertexSnapEnabled(bool enabled);
  // Refused when unchanged, in vertex-snap mode, while the behaviour is
  // disabled or while the gizmo is dragged. On shows the screen handles,
  // which then move the gizmo in the camera plane through its current
  // position, and hides the rest; off hides them and shows the scale cap
  // (the next update brings the other parts back).
  void Set2DModeEnabled(bool enabled);
  bool Is2DModeEnabled() const { return _is2DModeEnabled; }
  // Ignored while the vertex-snap drag runs.
  void SetMvVertexSnapTargetObjects(const std::vector<SceneObject*>& objects);
  // The objects whose axes the guide shows during a scale drag; kept as
  // weak references (destroyed ones are skipped).
  void SetScaleGuideTargetObjects(const std::vector<SceneObject*>& objects);
  void SetMvAxesLinesHoverable(bool hoverable);
  void SetRtMidCapHoverable(bool hoverable);

  // The parts, once attached (none before).
  GizmoLineSlider3D* MvAxisSlider(int axisIndex, AxisSign sign) const;
  GizmoPlaneSlider3D* MvDblSlider(PlaneId plane) const;
  GizmoCap2D* MvVertSnapCap() const { return _mvVertSnapCap.get(); }
  GizmoPlaneSlider3D* RtAxisSlider(int axisIndex) const;
  GizmoCap3D* RtMidCap() const { return _rtMidCap.get(); }
  GizmoPlaneSlider2D* RtCamLookSlider() const { return _rtCamLookSlider.get(); }
  GizmoCap3D* ScMidCap() const { return _scMidCap.get(); }
  // The screen arrows by screen axis (0, 1) and sign, and the camera-plane
  // square.
  GizmoLineSlider2D* Mv2DModeSlider(int axisIndex, AxisSign sign) const { return _mv2DModeHandles.Slider(axisIndex, sign); }
  GizmoPlaneSlider2D* Mv2DModeDblSlider() const { return _mv2DModeHandles.Square(); }

  void OnAttached() override;
  void OnDetached() override;
  void OnGizmoEnabled() override { OnGizmoUpdateBegin(); }
  void OnEnabled() override;
  void OnDisabled() override { UnsubscribeTransform(); }
  void OnGizmoAttemptHandleDragBegin(int handleId) override;
  void OnGizmoDragBegin(int handleId) override;
  void OnGizmoDragUpdate(int handleId) override;
  void OnGizmoDragEnd(int handleId) override;
  void OnGizmoUpdateBegin() override;
  void OnGizmoRender(Camera& camera) override;

private:
  void SetupSharedLookAndFeel();
  void SetupSharedSettings();
  void PlaceMvDblSlidersInSliderPlanes(const Camera& camera);
  void Update2DGizmoPosition();
  void Update2DModeHandlePositions();
  void Hide2DModeHandles() { _mv2DModeHandles.Hide(); }
  void UpdateRtCamLookSlider(const Camera& camera);
  void SetMoveHandlesVisible(bool visible);
  void SetRotationHandlesVisible(bool visible);
  void SetScaleHandlesVisible(bool visible);
  void UnsubscribeTransform();

  // Records, sessions and the guide first: the parts that use them go
  // before them.
  std::shared_ptr<UniversalGizmoSettings3D> _settings3D, _sharedSettings3D;
  std::shared_ptr<UniversalGizmoLookAndFeel3D> _lookAndFeel3D, _sharedLookAndFeel3D;
  std::shared_ptr<UniversalGizmoSettings2D> _settings2D, _sharedSettings2D;
  std::shared_ptr<UniversalGizmoLookAndFeel2D> _lookAndFeel2D, _sharedLookAndFeel2D;
  std::shared_ptr<UniversalGizmoHotkeys> _hotkeys, _sharedHotkeys;
  bool _useSnapEnableHotkey = true;
  bool _useVertSnapEnableHotkey = true;
  bool _use2DModeEnableHotkey = true;
  bool _isMvVertexSnapEnabled = false;
  bool _is2DModeEnabled = false;
  Vector3 _mvPostVSnapPosRestore{0.0f};
  GizmoObjectVertexSnapDrag3D _mvVertexSnapDrag;
  GizmoDblAxisRotationDrag3D _rtCamXYRotationDrag;
  GizmoUniformScaleDrag3D _scUnformScaleDrag;
  GizmoScaleGuide _scScaleGuide;
  std::vector<Ref<SceneObject>> _scScaleGuideTargetObjects;

  // +X, +Y, +Z, -X, -Y, -Z.
  std::array<std::unique_ptr<GizmoLineSlider3D>, 6> _mvSliders;
  GizmoLineSlider3DCollection _mvAxesSliders;
  // XY, YZ, ZX.
  std::array<std::unique_ptr<GizmoPlaneSlider3D>, 3> _mvDblSliderParts;
  GizmoPlaneSlider3DCollection _mvDblSliders;
  std::unique_ptr<GizmoCap2D> _mvVertSnapCap;
  ScreenMoveHandles _mv2DModeHandles;
  // About X, Y, Z.
  std::array<std::unique_ptr<GizmoPlaneSlider3D>, 3> _rtSliders;
  GizmoPlaneSlider3DCollection _rtAxesSliders;
  std::unique_ptr<GizmoCap3D> _rtMidCap;
  std::unique_ptr<GizmoPlaneSlider2D> _rtCamLookSlider;
  std::unique_ptr<GizmoCap3D> _scMidCap;
  EventToken _transformChangedToken = 0;
  bool _subscribed = false;
};

}  // namespace tv
