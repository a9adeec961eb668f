#pragma once
// The kit's scene singleton that owns every gizmo: it creates them, keeps
// the render cameras and the scene orientation gizmos, decides each frame
// which single handle of all gizmos is hovered, lets every gizmo react to
// hover and input, and draws the gizmos for each camera, far ones first.
//
// The gizmo kinds (move, rotation, scale, universal, scene orientation and
// the object transform behaviour) are built above the runtime; the layer
// that builds them installs their makers (SetKindMakers). A kind without a
// maker makes no gizmo, and its factory answers none.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "gizmo/geometry/base/mono_singleton.h"
#include "gizmo/geometry/base/settings.h"
#include "gizmo/geometry/base/yes_no_answer.h"
#include "gizmo/runtime/app/kit_systems.h"
#include "gizmo/runtime/core/gizmo.h"
#include "platform/scene.h"

namespace tv {

class Camera;
class IInputDevice;
class InputFrame;
class ObjectTransformGizmo;

enum class GizmosEnginePipelineStage { Update = 0, PostUpdate = 1, Render = 2, PostRender = 3, GUI = 4, PostGUI = 5 };

class GizmoEngineSettings : public Settings {
public:
  // Draw gizmos far to near.
  bool EnableGizmoSorting() const { return _enableGizmoSorting; }
  void SetEnableGizmoSorting(bool v) { _enableGizmoSorting = v; }

private:
  bool _enableGizmoSorting = true;
};

enum class ObjectGizmoKind { Move = 0, Rotation = 1, Scale = 2, Universal = 3 };

class GxGizmosEngine;

struct GizmoKindMakers {
  // Each adds its kind's behaviour to the new gizmo and hands it the shared
  // records of the kind; none when it could not.
  using KindMaker = std::function<GizmoBehaviour*(GxGizmosEngine&, Gizmo&)>;
  KindMaker Move, Rotation, Scale, Universal;
  // Adds the object transform behaviour for the kind's gizmo (channels,
  // space, shared settings).
  std::function<ObjectTransformGizmo*(GxGizmosEngine&, Gizmo&, ObjectGizmoKind)> ObjectTransform;
  // Adds a scene orientation gizmo for the scene camera.
  std::function<ISceneGizmo*(GxGizmosEngine&, Gizmo&, Camera&)> Scene;
};

// Records the enabled flags of gizmos and sets them back.
class GizmoCollectionEnabledStateSnapshot {
public:
  void Snapshot(const std::vector<Gizmo*>& gizmos);
  void Apply();

private:
  std::vector<std::pair<Gizmo*, bool>> _states;
};

class GxGizmosEngine final : public MonoSingleton<GxGizmosEngine>, public IHoverableSceneEntityContainer {
public:
  GxGizmosEngine() = default;
  GxGizmosEngine(const GxGizmosEngine&) = delete;
  ~GxGizmosEngine() override;

  // Asked before each hover update (when no gizmo is dragged and the
  // pointer is not over the UI); any No skips hovering for the frame.
  Event<YesNoAnswer&> CanDoHoverUpdate;

  void SetKindMakers(GizmoKindMakers makers) { _makers = std::move(makers); }
  const GizmoKindMakers& KindMakers() const { return _makers; }

  // A new registered gizmo with no behaviour.
  Gizmo* CreateGizmo();
  GizmoBehaviour* CreateMoveGizmo() { return CreateKind(_makers.Move); }
  GizmoBehaviour* CreateRotationGizmo() { return CreateKind(_makers.Rotation); }
  GizmoBehaviour* CreateScaleGizmo() { return CreateKind(_makers.Scale); }
  GizmoBehaviour* CreateUniversalGizmo() { return CreateKind(_makers.Universal); }
  ObjectTransformGizmo* CreateObjectMoveGizmo() { return CreateObjectGizmo(ObjectGizmoKind::Move); }
  ObjectTransformGizmo* CreateObjectRotationGizmo() { return CreateObjectGizmo(ObjectGizmoKind::Rotation); }
  ObjectTransformGizmo* CreateObjectScaleGizmo() { return CreateObjectGizmo(ObjectGizmoKind::Scale); }
  ObjectTransformGizmo* CreateObjectUniversalGizmo() { return CreateObjectGizmo(ObjectGizmoKind::Universal); }
  // None when the camera has a scene gizmo already.
  ISceneGizmo* CreateSceneGizmo(Camera& sceneCamera);

  int NumGizmos() const { return static_cast<int>(_gizmos.size()); }
  // Registration order; std::out_of_range outside it.
  Gizmo& GetGizmo(int index) const { return *_gizmos.at(static_cast<size_t>(index)); }

  // Kept once; a scene-gizmo camera is never a render camera.
  void AddRenderCamera(Camera& camera);
  void RemoveRenderCamera(const Camera& camera);
  bool IsRenderCamera(const Camera& camera) const;
  bool IsSceneGizmoCamera(const Camera& camera) const;
  ISceneGizmo* GetSceneGizmoByCamera(const Camera& sceneCamera) const;
  int NumRenderCameras() const;

  GizmoEngineSettings& Settings() { return _settings; }
  GizmosEnginePipelineStage PipelineStage() const { return _pipelineStage; }
  // The camera of the current (or last) render stage.
  Camera* RenderStageCamera() const { return _renderStageCamera.Get(); }
  Gizmo* HoveredGizmo() const { return _hoveredGizmo; }
  bool IsAnyGizmoHovered() const { return _hoveredGizmo != nullptr; }
  bool HasHoveredSceneEntity() const override { return _hoveredGizmo != nullptr; }
  Gizmo* DraggedGizmo() const { return _draggedGizmo; }
  // True from a drag's end until the next update.
  bool JustReleasedDrag() const { return _justReleasedDrag; }

  // Hover, pick, drag and per-gizmo updates; the kit's loop calls it.
  void Update_SystemCall();
  // Draws the gizmos into a render or scene-gizmo camera.
  void Render_SystemCall(Camera& renderCamera);
  // The gizmos' GUI pass.
  void OnGUI() override;
  // The gizmo stage of the input route: a touch that begins on a gizmo's
  // handle is the gizmos' until it lifts, so the camera does not take it.
  void OnEnable() override;
  void OnDisable() override;

private:
  std::unique_ptr<Gizmo> MakeGizmo();
  Gizmo* Register(std::unique_ptr<Gizmo> gizmo);
  GizmoBehaviour* CreateKind(const GizmoKindMakers::KindMaker& maker);
  ObjectTransformGizmo* CreateObjectGizmo(ObjectGizmoKind kind);
  void AddBestCandidate(Gizmo& gizmo, IInputDevice& device);
  // Pointer, viewport, render camera, no drag, the pointer not over the UI
  // or held by another stage, and no veto.
  bool CanHoverNow();
  void TakeInput(InputFrame& in);

  GizmoKindMakers _makers;
  GizmoEngineSettings _settings;
  GizmosEnginePipelineStage _pipelineStage = GizmosEnginePipelineStage::Update;
  Gizmo* _draggedGizmo = nullptr;
  bool _justReleasedDrag = false;
  Gizmo* _hoveredGizmo = nullptr;
  GizmoHoverInfo _gizmoHoverInfo;
  std::vector<std::unique_ptr<Gizmo>> _gizmos;
  std::vector<ISceneGizmo*> _sceneGizmos;
  std::vector<Ref<Camera>> _renderCameras;
  Ref<Camera> _renderStageCamera;
  // Reused each frame.
  std::vector<GizmoHandleHoverData> _handleHits;
  std::vector<GizmoHandleHoverData> _candidates;
  std::vector<std::pair<float, int>> _renderOrder;
  EventToken _inputStep = 0;
};

}  // namespace tv
