#pragma once
// The kit's application object: one scene component that wires the kit's
// scene singletons together at start and drives them inside the platform's
// frame. Its per-frame step runs the kit's systems in a fixed order: the
// input device, the focus camera, the scene index, the grid, the gizmo
// engine (hover, pick, drag; the drag events fire here), undo/redo. After
// each camera's scene pass it draws the camera background and the grid
// (not into scene-gizmo cameras) and then the gizmos. A system the scene
// does not have is skipped.
//
// Only the built-in renderer is supported: the pipeline is always Standard.
#include <functional>

#include "gizmo/geometry/base/mono_singleton.h"
#include "gizmo/geometry/base/yes_no_answer.h"
#include "gizmo/geometry/helpers/scene_object_ex.h"
#include "gizmo/runtime/app/kit_systems.h"
#include "platform/events.h"
#include "platform/scene.h"

namespace tv {

class Camera;

enum class RenderPipelineId { Standard = 0, Lightway = 1, Deepway = 2 };

class GyrexApp final : public MonoSingleton<GyrexApp>, public IPelmoApplication {
public:
  // Where the kit calls the app; the app installs them at start.
  struct AppHooks {
    // After a projection switch of the focus camera: refit the background.
    std::function<void()> AdjustBackgroundToWindow;
    // After an instant projection switch: show or hide the orthographic mark.
    std::function<void(bool orthographic)> ShowOrthographicCheck;
  };

  // Raised once at the end of the start step.
  Event<> Initialized;

  AppHooks& Hooks() { return _hooks; }
  tv::RenderPipelineId RenderPipelineId() const { return _renderPipelineId; }
  // The camera whose pass is being drawn (the last one after the passes).
  Camera* RenderCamera() const { return _renderCamera.Get(); }

  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void OnAfterCamera(Camera& camera) override;

  // Veto and notification handlers the start step subscribes.
  void OnCanUndoRedo(UndoRedoOpType operation, YesNoAnswer& answer) const;
  void OnCanCameraProcessInput(YesNoAnswer& answer) const;
  void OnCanCameraUseScrollWheel(YesNoAnswer& answer) const;
  void OnCanDoGizmoHoverUpdate(YesNoAnswer& answer) const { answer.Yes(); }
  void OnViewportsCameraAdded(Camera& camera) const;
  void OnViewportCameraRemoved(Camera& camera) const;

private:
  void DetectRenderPipeline() { _renderPipelineId = tv::RenderPipelineId::Standard; }
  bool IsDragging() const;

  AppHooks _hooks;
  // The viewport list outlives scenes; its subscriptions end with this object.
  EventToken _viewportTokens[2] = {0, 0};
  Ref<Camera> _renderCamera;
  tv::RenderPipelineId _renderPipelineId = tv::RenderPipelineId::Standard;
};

}  // namespace tv
