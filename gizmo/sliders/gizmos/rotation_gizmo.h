#pragma once
// The rotation gizmo: three rings, one per axis of the gizmo's transform,
// each turning the gizmo about its axis, and a translucent sphere in the
// middle that turns it freely about the camera's up and right axes, and a
// screen ring just outside the sphere's outline that turns it about the
// camera's viewing axis. The drags turn the gizmo's own transform; an
// ObjectTransformGizmo on the same gizmo carries the rotation over to scene
// objects.
//
// The rings are circle plane sliders whose discs are hidden, so only their
// borders are seen and hit; the sphere is a sphere cap with a double-axis
// rotation drag; the screen ring is the outline of a polygon 2D slider,
// rebuilt from the sphere's silhouette. A ring under the pointer wins over
// the sphere behind it; the screen ring, being 2D, wins over both.
#include <memory>

#include "gizmo/runtime/caps/gizmo_cap_3d.h"
#include "gizmo/runtime/drags/gizmo_rotation_drags.h"
#include "gizmo/sliders/gizmos/rotation_gizmo_records.h"
#include "gizmo/sliders/slider2d/gizmo_plane_slider_2d.h"
#include "gizmo/sliders/slider3d/gizmo_plane_slider_3d_collection.h"

namespace tv {

class RotationGizmo final : public GizmoBehaviour {
public:
  RotationGizmo();
  ~RotationGizmo() override;

  // The effective records: the shared one when set, else the own one.
  RotationGizmoSettings3D& Settings3D() const { return _sharedSettings3D ? *_sharedSettings3D : *_settings3D; }
  RotationGizmoLookAndFeel3D& LookAndFeel3D() const {
    return _sharedLookAndFeel3D ? *_sharedLookAndFeel3D : *_lookAndFeel3D;
  }
  RotationGizmoHotkeys& Hotkeys() const { return _sharedHotkeys ? *_sharedHotkeys : *_hotkeys; }
  // Setting a look or settings record reconnects every handle to it.
  const std::shared_ptr<RotationGizmoSettings3D>& SharedSettings3D() const { return _sharedSettings3D; }
  void SetSharedSettings3D(std::shared_ptr<RotationGizmoSettings3D> settings);
  const std::shared_ptr<RotationGizmoLookAndFeel3D>& SharedLookAndFeel3D() const { return _sharedLookAndFeel3D; }
  void SetSharedLookAndFeel3D(std::shared_ptr<RotationGizmoLookAndFeel3D> look);
  const std::shared_ptr<RotationGizmoHotkeys>& SharedHotkeys() const { return _sharedHotkeys; }
  void SetSharedHotkeys(std::shared_ptr<RotationGizmoHotkeys> hotkeys) { _sharedHotkeys = std::move(hotkeys); }

  // While on, each update snaps exactly while the snap binding is held.
  bool UseSnapEnableHotkey() const { return _useSnapEnableHotkey; }
  void SetUseSnapEnableHotkey(bool use) { _useSnapEnableHotkey = use; }
  // The rings', the sphere's and the screen ring's snapping.
  void SetSnapEnabled(bool enabled);
  bool IsSnapEnabled() const { return _camXYRotationDrag.IsSnapEnabled(); }
  void SetMidCapHoverable(bool hoverable);

  // The three rings, the sphere and the screen ring.
  static bool OwnsHandle(int handleId);
  // 1 when the look does not use the zoom factor; else the camera's (the
  // gizmo's work camera's) zoom factor at the position.
  float GetZoomFactor(const Vector3& position) const;
  float GetZoomFactor(const Vector3& position, const Camera& camera) const;

  // The parts, once attached (none before).
  GizmoPlaneSlider3D* XSlider() const { return _xSlider.get(); }
  GizmoPlaneSlider3D* YSlider() const { return _ySlider.get(); }
  GizmoPlaneSlider3D* ZSlider() const { return _zSlider.get(); }
  GizmoCap3D* MidCap() const { return _midCap.get(); }
  GizmoPlaneSlider2D* CamLookSlider() const { return _camLookSlider.get(); }
  const GizmoDblAxisRotationDrag3D& MidCapDrag() const { return _camXYRotationDrag; }

  void OnAttached() override;
  void OnDetached() override;
  void OnGizmoEnabled() override { OnGizmoUpdateBegin(); }
  void OnEnabled() override;
  void OnDisabled() override { UnsubscribeTransform(); }
  void OnGizmoAttemptHandleDragBegin(int handleId) override;
  void OnGizmoUpdateBegin() override;
  void OnGizmoRender(Camera& camera) override;

private:
  std::unique_ptr<GizmoPlaneSlider3D> MakeRing(int handleId, const Vector3& localEuler);
  void SetupSharedLookAndFeel();
  void SetupSharedSettings();
  // The screen ring becomes the outline, on the camera's screen, of a sphere
  // a little larger than the mid sphere.
  void UpdateCamLookSlider(const Camera* camera);
  void UnsubscribeTransform();

  // Records and the sphere's session first: the parts that use them go
  // before them.
  std::shared_ptr<RotationGizmoHotkeys> _hotkeys;
  std::shared_ptr<RotationGizmoSettings3D> _settings3D;
  std::shared_ptr<RotationGizmoLookAndFeel3D> _lookAndFeel3D;
  std::shared_ptr<RotationGizmoHotkeys> _sharedHotkeys;
  std::shared_ptr<RotationGizmoSettings3D> _sharedSettings3D;
  std::shared_ptr<RotationGizmoLookAndFeel3D> _sharedLookAndFeel3D;
  bool _useSnapEnableHotkey = true;
  GizmoDblAxisRotationDrag3D _camXYRotationDrag;
  std::unique_ptr<GizmoPlaneSlider3D> _xSlider, _ySlider, _zSlider;
  GizmoPlaneSlider3DCollection _axesSliders;
  std::unique_ptr<GizmoCap3D> _midCap;
  std::unique_ptr<GizmoPlaneSlider2D> _camLookSlider;
  EventToken _transformChangedToken = 0;
  bool _subscribed = false;
};

}  // namespace tv
