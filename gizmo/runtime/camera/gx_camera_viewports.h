#pragma once
// The kit's list of viewport cameras. Its events tell the kit's application
// object when a camera joins or leaves (it draws gizmos into the listed
// cameras), and it can move the focus camera to another listed camera.
// Cameras are held weakly: a destroyed camera drops out of the list.
#include <vector>

#include "gizmo/geometry/base/singleton.h"
#include "platform/events.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace tv {

class Camera;

class GxCameraViewports final : public Singleton<GxCameraViewports> {
public:
  Event<Camera&> CameraAdded;
  Event<Camera&> CameraRemoved;
  // (old focus camera, new focus camera); either may be none.
  Event<Camera*, Camera*> FocusCameraChanged;

  // The focus camera's target camera.
  Camera* FocusCamera() const;
  int NumCameras() const;
  bool ContainsCamera(const Camera* camera) const;
  // Ignored for none or a camera already listed; sets the camera's
  // normalised viewport rectangle.
  void AddCamera(Camera* camera, const Rect& normViewRect);
  void AddCamera(Camera* camera);
  // Ignored for none; raises CameraRemoved whether or not it was listed.
  void RemoveCamera(Camera* camera);
  // Nothing for an index outside the list.
  void SetFocusCamera(int index);
  // Ignored when the camera is the focus camera already or is not listed.
  // The focus camera may refuse the change (while it animates); the event
  // then names the unchanged focus camera as the new one.
  void SetFocusCamera(Camera* camera);

private:
  friend class Singleton<GxCameraViewports>;
  GxCameraViewports() = default;
  void Prune();
  std::vector<Ref<Camera>> _cameras;
};

}  // namespace tv
