#pragma once
// The base of every slider of the kit (3D and 2D line and plane sliders): a
// slider is one handle of its gizmo plus the shapes, drag sessions and
// drawing that belong to it. Gizmo kinds treat sliders alike through
// IGizmoSlider.
//
// A slider must not outlive its gizmo. When it goes first it leaves the
// events it follows and takes its shapes and drag session off its handle.
#include <array>

#include "gizmo/geometry/base/priority.h"
#include "gizmo/runtime/core/gizmo.h"
#include "gizmo/runtime/drags/gizmo_pointer_drags.h"
#include "platform/events.h"

namespace tv {

class Camera;

// The controller for a type value (line, plane or border type) from an
// array indexed by it; none for a value outside the array.
template <typename Controllers, typename Type>
auto ControllerAt(const Controllers& controllers, Type type) -> decltype(controllers[0].get()) {
  auto index = static_cast<long long>(type);
  return index >= 0 && index < static_cast<long long>(controllers.size()) ? controllers[static_cast<size_t>(index)].get()
                                                                          : nullptr;
}

class IGizmoSlider {
public:
  virtual ~IGizmoSlider() = default;
  virtual tv::Gizmo& Gizmo() const = 0;
  virtual int HandleId() const = 0;
  virtual Priority& HoverPriority3D() = 0;
  virtual Priority& HoverPriority2D() = 0;
  virtual Priority& GenericHoverPriority() = 0;
  virtual void SetHoverable(bool hoverable) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetSnapEnabled(bool enabled) = 0;
  virtual void Render(const Camera& camera) = 0;
};

class GizmoSlider : public IGizmoSlider {
public:
  GizmoSlider(const GizmoSlider&) = delete;
  GizmoSlider& operator=(const GizmoSlider&) = delete;
  ~GizmoSlider() override;

  GizmoHandle& Handle() const { return *_handle; }
  tv::Gizmo& Gizmo() const override { return *_gizmo; }
  int HandleId() const override { return _handle->Id(); }
  bool IsVisible() const { return _isVisible; }
  bool IsHoverable() const { return _isHoverable; }
  // The gizmo's hover names the slider's handle.
  bool IsHovered() const { return _gizmo->IsHovered() && _gizmo->HoverHandleId() == HandleId(); }
  // The handle's own priorities: changing one changes the handle's.
  Priority& HoverPriority3D() override { return _handle->HoverPriority3D(); }
  Priority& HoverPriority2D() override { return _handle->HoverPriority2D(); }
  Priority& GenericHoverPriority() override { return _handle->GenericHoverPriority(); }
  // Both store the flag, then let the slider update its handle.
  void SetHoverable(bool hoverable) override;
  void SetVisible(bool visible) override;

  // On the sessions of all three channels, or on the session of one
  // channel (None: none).
  void AddTargetTransform(GizmoTransform& transform);
  void RemoveTargetTransform(GizmoTransform& transform);
  void AddTargetTransform(GizmoTransform& transform, GizmoDragChannel channel);
  void RemoveTargetTransform(GizmoTransform& transform, GizmoDragChannel channel);
  // The snap flag of all three sessions.
  void SetSnapEnabled(bool enabled) override;

protected:
  // Creates the slider's handle on the gizmo; std::invalid_argument when the
  // gizmo has a handle with that id already.
  GizmoSlider(tv::Gizmo& gizmo, int handleId);

  virtual void OnVisibilityStateChanged() = 0;
  virtual void OnHoverableStateChanged() = 0;

  // Puts the transform at the gizmo's pose and parents it to the gizmo's
  // transform, so that the part starts where its gizmo is.
  void AttachToGizmo(GizmoTransform& transform) const;
  // The zoom factor of the camera at the handle's zoom-factor transform; 1
  // without a camera.
  float HandleZoomOf(const Camera* camera) const;

  // The slider's sessions of the Offset, Rotation and Scale channels, which
  // the target, snap and sensitivity calls reach.
  template <typename Offset, typename Rotation, typename Scale>
  void SetChannelSessions(Offset& offset, Rotation& rotation, Scale& scale) {
    _channelSessions = {&offset, &rotation, &scale};
    _channelSnaps = {&offset, &rotation, &scale};
  }
  // None for the None channel.
  IGizmoDragSession* SessionOf(GizmoDragChannel channel) const;
  void SetSessionSensitivities(float offset, float rotation, float scale);

  // The events the slider follows; left first when the slider goes.
  EventSubscriptions _subscriptions;

private:
  tv::Gizmo* _gizmo;
  GizmoHandle* _handle;
  bool _isVisible = true;
  bool _isHoverable = true;
  std::array<IGizmoDragSession*, 3> _channelSessions{};
  std::array<GizmoSnapSensitivity*, 3> _channelSnaps{};
};

}  // namespace tv
