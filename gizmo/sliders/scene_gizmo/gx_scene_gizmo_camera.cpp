/*
 * Keeps a small camera in step with a scene camera, so that an orientation gizmo can be drawn over
 * its picture. Awake creates the own camera, Start sets it up and SetSceneCamera binds the one to
 * follow. After that each Update_SystemCall copies the pose and projection and has the viewport
 * placed, while OnAfterCamera passes on the end of the scene camera's drawing.
 */
#include "gizmo/sliders/scene_gizmo/gx_scene_gizmo_camera.h"

#include "gizmo/runtime/camera/gx_camera_background.h"
#include "gizmo/runtime/grid/gx_scene_grid.h"

namespace tv {

// Until this has run, SetSceneCamera returns without binding anything.
void GxSceneGizmoCamera::Awake() { _camera = Owner()->AddComponent<tv::Camera>(); }

void GxSceneGizmoCamera::Start() {
  tv::Camera* camera = _camera.Get();
  if (!camera) return;
  camera->SetCullingMask(0);
  // Clearing depth alone keeps the scene camera's colours around the gizmo, while old depth values
  // cannot hide it.
  camera->SetClearFlags(CameraClearFlags::Depth);
  camera->SetFieldOfView(_fieldOfView);
  camera->SetOrthographicSize(_orthoSize);
  camera->SetAllowHDR(false);
  if (GxCameraBackground* background = GxCameraBackground::Get()) background->AddRenderIgnoreCamera(camera);
  if (GxSceneGrid* grid = GxSceneGrid::Get()) grid->AddRenderIgnoreCamera(camera);
}

void GxSceneGizmoCamera::OnAfterCamera(tv::Camera& camera) {
  if (&camera == _sceneCamera.Get() && AfterSceneCamera) AfterSceneCamera(camera);
}

void GxSceneGizmoCamera::SetSceneCamera(tv::Camera* camera) {
  if (!camera || !_camera) return;
  _sceneCamera = camera;
  // A higher depth draws later: a scene camera at 0 puts this one at 1. The depth is read only
  // when binding.
  _camera->SetDepth(camera->Depth() + 1.0f);
}

void GxSceneGizmoCamera::SetViewportUpdater(std::shared_ptr<ISceneGizmoCamViewportUpdater> updater) {
  if (updater) _viewportUpdater = std::move(updater);
}

Vector3 GxSceneGizmoCamera::WorldPosition() const { return _camera ? _camera->GetTransform()->Position() : Vector3(0.0f); }
void GxSceneGizmoCamera::SetWorldPosition(const Vector3& position) {
  if (_camera) _camera->GetTransform()->SetPosition(position);
}
Quaternion GxSceneGizmoCamera::WorldRotation() const {
  return _camera ? _camera->GetTransform()->Rotation() : Quat::Identity();
}
void GxSceneGizmoCamera::SetWorldRotation(const Quaternion& rotation) {
  if (_camera) _camera->GetTransform()->SetRotation(rotation);
}
Vector3 GxSceneGizmoCamera::Right() const { return _camera ? _camera->GetTransform()->Right() : Vector3(1, 0, 0); }
Vector3 GxSceneGizmoCamera::Up() const { return _camera ? _camera->GetTransform()->Up() : Vector3(0, 1, 0); }
Vector3 GxSceneGizmoCamera::Look() const { return _camera ? _camera->GetTransform()->Forward() : Vector3(0, 0, 1); }

void GxSceneGizmoCamera::Update_SystemCall() {
  tv::Camera* scene = _sceneCamera.Get();
  tv::Camera* own = _camera.Get();
  if (!scene || !own) return;
  Quaternion rotation = scene->GetTransform()->Rotation();
  Transform* t = own->GetTransform();
  t->SetRotation(rotation);
  // Steps back from the look-at point against the view direction: with no rotation, a point at the
  // origin and a distance of 5, the camera stands at (0, 0, -5) and looks along +Z.
  t->SetPosition(_lookAtPoint - (rotation * Vector3(0, 0, 1)) * _offsetFromFocusPt);
  own->SetOrthographic(scene->Orthographic());
  own->SetFieldOfView(scene->FieldOfView());
  if (_viewportUpdater) _viewportUpdater->Update(*this);
}

}  // namespace tv
