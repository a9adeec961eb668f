#pragma once
// The scene orientation gizmo's own camera: it draws nothing of the scene,
// only that gizmo, into a small viewport over the scene camera's picture.
// Each update it takes the scene camera's rotation, projection kind and
// field of view and looks at a fixed point from a fixed distance, so the
// gizmo standing there turns exactly as the world axes appear in the scene
// camera. Its viewport updater places the viewport.
#include <functional>
#include <memory>

#include "platform/render/camera.h"
#include "platform/scene.h"

namespace tv {

class GxSceneGizmoCamera;

class ISceneGizmoCamViewportUpdater {
public:
  virtual ~ISceneGizmoCamViewportUpdater() = default;
  virtual void Update(GxSceneGizmoCamera& camera) = 0;
};

class GxSceneGizmoCamera final : public Component {
public:
  void Awake() override;
  void Start() override;
  void OnAfterCamera(Camera& camera) override;

  tv::Camera* GetCamera() const { return _camera.Get(); }
  tv::Camera* SceneCamera() const { return _sceneCamera.Get(); }
  // Ignored for none or before the own camera exists; the own camera then
  // draws right after the scene camera.
  void SetSceneCamera(tv::Camera* camera);
  const std::shared_ptr<ISceneGizmoCamViewportUpdater>& ViewportUpdater() const { return _viewportUpdater; }
  // Ignored for none.
  void SetViewportUpdater(std::shared_ptr<ISceneGizmoCamViewportUpdater> updater);
  Vector3 LookAtPoint() const { return _lookAtPoint; }
  Vector3 WorldPosition() const;
  void SetWorldPosition(const Vector3& position);
  Quaternion WorldRotation() const;
  void SetWorldRotation(const Quaternion& rotation);
  Vector3 Right() const;
  Vector3 Up() const;
  Vector3 Look() const;

  // Follows the scene camera and places the viewport; nothing while no
  // scene camera is bound. The gizmo engine calls it first in its update.
  void Update_SystemCall();

  // Called after the scene camera has drawn (for what the gizmo draws
  // beside its viewport).
  std::function<void(tv::Camera&)> AfterSceneCamera;

private:
  Ref<tv::Camera> _camera;
  Vector3 _lookAtPoint{0.0f};
  float _fieldOfView = 60.0f;
  float _orthoSize = 5.0f;
  float _offsetFromFocusPt = 5.0f;
  Ref<tv::Camera> _sceneCamera;
  std::shared_ptr<ISceneGizmoCamViewportUpdater> _viewportUpdater;
};

}  // namespace tv
