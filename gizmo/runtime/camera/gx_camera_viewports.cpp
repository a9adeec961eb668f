/*
 * Keeps the weak list of viewport cameras and moves the focus camera between them. Each change
 * updates the list or the camera first and raises its event last, so handlers see the finished
 * state.
 */
#include "gizmo/runtime/camera/gx_camera_viewports.h"

#include <algorithm>

#include "gizmo/runtime/camera/gx_focus_camera.h"
#include "platform/render/camera.h"

namespace tv {

void GxCameraViewports::Prune() {
  std::erase_if(_cameras, [](const Ref<Camera>& c) { return !c; });
}

Camera* GxCameraViewports::FocusCamera() const {
  KitFocusCamera* focus = KitFocusCamera::Get();
  return focus ? focus->TargetCamera() : nullptr;
}

int GxCameraViewports::NumCameras() const {
  // Counts live references only, as a destroyed camera keeps its slot until the next prune.
  return static_cast<int>(std::count_if(_cameras.begin(), _cameras.end(), [](const Ref<Camera>& c) { return c; }));
}

bool GxCameraViewports::ContainsCamera(const Camera* camera) const {
  return camera && std::any_of(_cameras.begin(), _cameras.end(), [camera](const Ref<Camera>& c) { return c == camera; });
}

void GxCameraViewports::AddCamera(Camera* camera, const Rect& normViewRect) {
  if (!camera || ContainsCamera(camera)) return;
  Prune();
  _cameras.emplace_back(camera);
  camera->SetRect(normViewRect);
  CameraAdded.Raise(*camera);
}

void GxCameraViewports::AddCamera(Camera* camera) {
  if (!camera || ContainsCamera(camera)) return;
  Prune();
  _cameras.emplace_back(camera);
  CameraAdded.Raise(*camera);
}

void GxCameraViewports::RemoveCamera(Camera* camera) {
  if (!camera) return;
  std::erase_if(_cameras, [camera](const Ref<Camera>& c) { return !c || c == camera; });
  CameraRemoved.Raise(*camera);
}

void GxCameraViewports::SetFocusCamera(int index) {
  // Pruning first makes the index count live cameras: with a destroyed camera followed by A and B,
  // index 1 is B.
  Prune();
  if (index < 0 || index >= static_cast<int>(_cameras.size())) return;
  SetFocusCamera(_cameras[static_cast<size_t>(index)].Get());
}

void GxCameraViewports::SetFocusCamera(Camera* camera) {
  // Read before the change, as the event reports both cameras and FocusCamera asks the focus
  // camera afresh.
  Camera* old = FocusCamera();
  if (!camera || camera == old || !ContainsCamera(camera)) return;
  if (GxFocusCamera* focus = GxFocusCamera::Get()) focus->SetTargetCamera(camera);
  FocusCameraChanged.Raise(old, FocusCamera());
}

}  // namespace tv
