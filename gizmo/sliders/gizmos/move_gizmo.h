#pragma once
// The move gizmo: axis bars with caps along the gizmo's axes, squares in
// its three coordinate planes (kept in the quadrant that faces the camera),
// a centre marker, and two further modes: vertex snapping, in which a screen
// handle drags the gizmo from a vertex of its snap targets onto the nearest
// vertex (or grid point) under the pointer, and 2D mode, in which screen
// arrows and a square in the camera plane move it across the screen. The
// drags move the gizmo's own transform; an ObjectTransformGizmo on the same
// gizmo carries the move over to scene objects.
//
// Snapping, vertex snapping and 2D mode follow their hotkeys at every update
// while the hotkey switches are on (the default): without a held key they
// are off.
#include <memory>
#include <vector>

#include "gizmo/runtime/caps/gizmo_cap_2d.h"
#include "gizmo/runtime/caps/gizmo_cap_3d.h"
#include "gizmo/runtime/drags/gizmo_object_vertex_snap_drag.h"
#include "gizmo/sliders/gizmos/move_gizmo_look_and_feel_2d.h"
#include "gizmo/sliders/gizmos/move_gizmo_records.h"
#include "gizmo/sliders/gizmos/move_gizmo_settings_2d.h"
#include "gizmo/sliders/gizmos/screen_move_handles.h"
#include "gizmo/sliders/slider3d/gizmo_line_slider_3d_collection.h"
#include "gizmo/sliders/slider3d/gizmo_plane_slider_3d_collection.h"

namespace tv {

class MoveGizmo final : public GizmoBehaviour {
public:
  enum class VertexSnapState { SelectingPivot = 0, Snapping = 1, Inactive = 2 };

  MoveGizmo();
  ~MoveGizmo() override;

  // The effective records: the shared one when set, else the own one.
  MoveGizmoSettings3D& Settings3D() const { return _sharedSettings3D ? *_sharedSettings3D : *_settings3D; }
  MoveGizmoLookAndFeel3D& LookAndFeel3D() const { return _sharedLookAndFeel3D ? *_sharedLookAndFeel3D : *_lookAndFeel3D; }
  MoveGizmoHotkeys& Hotkeys() const { return _sharedHotkeys ? *_sharedHotkeys : *_hotkeys; }
  MoveGizmoSettings2D& Settings2D() const { return _sharedSettings2D ? *_sharedSettings2D : *_settings2D; }
  MoveGizmoLookAndFeel2D& LookAndFeel2D() const { return _sharedLookAndFeel2D ? *_sharedLookAndFeel2D : *_lookAndFeel2D; }
  // Setting a look or settings record reconnects every handle to it.
  const std::shared_ptr<MoveGizmoSettings2D>& SharedSettings2D() const { return _sharedSettings2D; }
  void SetSharedSettings2D(std::shared_ptr<MoveGizmoSettings2D> settings);
  const std::shared_ptr<MoveGizmoLookAndFeel2D>& SharedLookAndFeel2D() const { return _sharedLookAndFeel2D; }
  void SetSharedLookAndFeel2D(std::shared_ptr<MoveGizmoLookAndFeel2D> look);
  const std::shared_ptr<MoveGizmoSettings3D>& SharedSettings3D() const { return _sharedSettings3D; }
  void SetSharedSettings3D(std::shared_ptr<MoveGizmoSettings3D> settings);
  const std::shared_ptr<MoveGizmoLookAndFeel3D>& SharedLookAndFeel3D() const { return _sharedLookAndFeel3D; }
  void SetSharedLookAndFeel3D(std::shared_ptr<MoveGizmoLookAndFeel3D> look);
  const std::shared_ptr<MoveGizmoHotkeys>& SharedHotkeys() const { return _sharedHotkeys; }
  void SetSharedHotkeys(std::shared_ptr<MoveGizmoHotkeys> hotkeys) { _sharedHotkeys = std::move(hotkeys); }

  bool UseSnapEnableHotkey() const { return _useSnapEnableHotkey; }
  void SetUseSnapEnableHotkey(bool use) { _useSnapEnableHotkey = use; }
  bool UseVertSnapEnableHotkey() const { return _useVertSnapEnableHotkey; }
  void SetUseVertSnapEnableHotkey(bool use) { _useVertSnapEnableHotkey = use; }
  bool Use2DModeEnableHotkey() const { return _use2DModeEnableHotkey; }
  void SetUse2DModeEnableHotkey(bool use) { _use2DModeEnableHotkey = use; }

  // Snapping of every slider.
  void SetSnapEnabled(bool enabled);
  bool IsSnapEnabled() const { return _isSnapEnabled; }
  // Refused when unchanged, while the behaviour is disabled or while the
  // gizmo is dragged, and in 2D mode. On shows the vertex-snap handle and
  // hides the mid cap and the squares; off hides the handle (the next update
  // brings the rest back).
  void SetVertexSnapEnabled(bool enabled);
  bool IsVertexSnapEnabled() const { return _isVertexSnapEnabled; }
  // Refused when unchanged, while vertex snapping, while the behaviour is
  // disabled or while the gizmo is dragged. On swaps the 3D handles for the
  // screen arrows and the camera-plane square, which then move the gizmo in
  // the camera plane through its current position; off hides them (the next
  // update brings the 3D handles back).
  void Set2DModeEnabled(bool enabled);
  bool Is2DModeEnabled() const { return _is2DModeEnabled; }
  VertexSnapState GetVertexSnapState() const;
  // The objects whose vertices serve as snap pivots.
  void SetVertexSnapTargetObjects(const std::vector<SceneObject*>& objects);

  // 1 when the look does not use the zoom factor; else the camera's (the
  // gizmo's work camera's) zoom factor at the position.
  float GetZoomFactor(const Vector3& position) const;
  float GetZoomFactor(const Vector3& position, const Camera& camera) const;
  // The axis sliders and their caps, the squares, the mid cap, the screen
  // sliders with their caps and the camera-plane slider (not the
  // vertex-snap handle).
  static bool OwnsHandle(int handleId);
  // The axis bars only; their caps keep their flag.
  void SetAxesLinesHoverable(bool hoverable);

  // The parts, once attached (none before). Sliders by axis (0..2) and sign.
  GizmoLineSlider3D* AxisSlider(int axisIndex, AxisSign sign) const;
  GizmoPlaneSlider3D* DblSlider(PlaneId plane) const;
  GizmoCap3D* MidCap() const { return _midCap.get(); }
  GizmoCap2D* VertSnapCap() const { return _vertSnapCap.get(); }
  // The screen arrows by 2D axis (0, 1) and sign, and the camera-plane square.
  GizmoLineSlider2D* ScreenSlider(int axisIndex, AxisSign sign) const { return _2DModeHandles.Slider(axisIndex, sign); }
  GizmoPlaneSlider2D* CamPlaneSlider() const { return _2DModeHandles.Square(); }

  void OnAttached() override;
  void OnDetached() override;
  void OnGizmoEnabled() override { OnGizmoUpdateBegin(); }
  void OnEnabled() override;
  void OnDisabled() override { UnsubscribeTransform(); }
  void OnGizmoDragUpdate(int handleId) override;
  void OnGizmoUpdateBegin() override;
  void OnGizmoRender(Camera& camera) override;

private:
  void SetupSharedLookAndFeel();
  void SetupSharedSettings();
  void PlaceDblSlidersInSliderPlanes(const Camera& camera);
  // The screen arrows start at the square's sides, or at the gizmo's screen
  // point while the square is hidden.
  void Update2DModeHandlePositions();
  void UnsubscribeTransform();

  // Records and the snap session first: the parts that use them go before
  // them.
  std::shared_ptr<MoveGizmoHotkeys> _hotkeys;
  std::shared_ptr<MoveGizmoSettings3D> _settings3D;
  std::shared_ptr<MoveGizmoLookAndFeel3D> _lookAndFeel3D;
  std::shared_ptr<MoveGizmoHotkeys> _sharedHotkeys;
  std::shared_ptr<MoveGizmoSettings3D> _sharedSettings3D;
  std::shared_ptr<MoveGizmoLookAndFeel3D> _sharedLookAndFeel3D;
  std::shared_ptr<MoveGizmoSettings2D> _settings2D;
  std::shared_ptr<MoveGizmoLookAndFeel2D> _lookAndFeel2D;
  std::shared_ptr<MoveGizmoSettings2D> _sharedSettings2D;
  std::shared_ptr<MoveGizmoLookAndFeel2D> _sharedLookAndFeel2D;
  bool _useSnapEnableHotkey = true;
  bool _useVertSnapEnableHotkey = true;
  bool _use2DModeEnableHotkey = true;
  bool _isSnapEnabled = false;
  bool _isVertexSnapEnabled = false;
  bool _is2DModeEnabled = false;
  Vector3 _postVSnapPosRestore{0.0f};
  GizmoObjectVertexSnapDrag3D _vertexSnapDrag;

  // +X, +Y, +Z, -X, -Y, -Z.
  std::array<std::unique_ptr<GizmoLineSlider3D>, 6> _axisSliders;
  GizmoLineSlider3DCollection _axesSliders;
  // XY, YZ, ZX.
  std::array<std::unique_ptr<GizmoPlaneSlider3D>, 3> _dblSliderParts;
  GizmoPlaneSlider3DCollection _dblSliders;
  std::unique_ptr<GizmoCap3D> _midCap;
  std::unique_ptr<GizmoCap2D> _vertSnapCap;
  ScreenMoveHandles _2DModeHandles;
  EventToken _transformChangedToken = 0;
  bool _subscribed = false;
};

}  // namespace tv
