#pragma once
// The base of every slider of the kit (3D and 2D line and plane sliders): a
// slider is one handle of its gizmo plus the shapes, drag sessions and
// drawing that belong to it.
//
// A slider must not outlive its gizmo. When it goes first it leaves the
// events it follows, then its handle is cleared as for every handle owner.
#include <array>

#include "gizmo/runtime/core/gizmo_handle_owner.h"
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

class GizmoSlider : public GizmoHandleOwner {
public:
  ~GizmoSlider() override;

  // On the sessions of all three channels, or on the session of one
  // channel (None: none).
  void AddTargetTransform(GizmoTransform& transform);
  void RemoveTargetTransform(GizmoTransform& transform);
  void AddTargetTransform(GizmoTransform& transform, GizmoDragChannel channel);
  void RemoveTargetTransform(GizmoTransform& transform, GizmoDragChannel channel);
  // The snap flag of all three sessions.
  void SetSnapEnabled(bool enabled);

protected:
  // Makes the slider's handle on the gizmo; std::invalid_argument when the
  // gizmo has a handle with that id already.
  GizmoSlider(tv::Gizmo& gizmo, int handleId) : GizmoHandleOwner(gizmo, handleId, "GizmoSlider") {}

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
  std::array<IGizmoDragSession*, 3> _channelSessions{};
  std::array<GizmoSnapSensitivity*, 3> _channelSnaps{};
};

}  // namespace tv
