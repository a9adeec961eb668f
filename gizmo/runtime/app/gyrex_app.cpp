/*
 * Connects the kit's singletons at start and then drives them from the platform's frame calls.
 * Start subscribes the veto, hover and viewport handlers and hands the focus camera's target to
 * the gizmo engine. During a gizmo drag the vetoes refuse undo/redo and camera input, so neither
 * competes with the drag. Update steps the systems, and OnAfterCamera draws for one camera at a
 * time.
 */
#include "gizmo/runtime/app/gyrex_app.h"

#include "gizmo/runtime/app/input_device.h"
#include "gizmo/runtime/camera/gx_camera_viewports.h"
#include "gizmo/runtime/core/gx_gizmos_engine.h"
#include "platform/render/camera.h"

namespace tv {

bool GyrexApp::IsDragging() const {
  GxGizmosEngine* engine = GxGizmosEngine::Get();
  // Without an engine nothing counts as dragged, so undo and camera input stay allowed.
  return engine && engine->DraggedGizmo();
}

void GyrexApp::OnCanUndoRedo(UndoRedoOpType, YesNoAnswer& answer) const {
  if (IsDragging()) answer.No();
  else answer.Yes();
}

void GyrexApp::OnCanCameraProcessInput(YesNoAnswer& answer) const {
  if (IsDragging()) answer.No();
  else answer.Yes();
}

void GyrexApp::OnCanCameraUseScrollWheel(YesNoAnswer& answer) const {
  GxInputDevice* device = GxInputDevice::Get();
  // The wheel is refused by the pointer's place over the UI, not by a drag; without an input
  // device the answer is yes.
  if (device && device->IsPointerOverUI()) answer.No();
  else answer.Yes();
}

void GyrexApp::OnViewportsCameraAdded(Camera& camera) const {
  if (GxGizmosEngine* engine = GxGizmosEngine::Get()) engine->AddRenderCamera(camera);
}

void GyrexApp::OnViewportCameraRemoved(Camera& camera) const {
  if (GxGizmosEngine* engine = GxGizmosEngine::Get()) engine->RemoveRenderCamera(camera);
}

void GyrexApp::Start() {
  DetectRenderPipeline();
  // The handlers capture this reference and test it before each call, because OnDestroy removes
  // only the two viewport subscriptions.
  Ref<GyrexApp> self = this;
  if (KitUndoRedo* undo = KitUndoRedo::Get())
    undo->CanUndoRedo.Subscribe([self](UndoRedoOpType op, YesNoAnswer& a) {
      if (self) self->OnCanUndoRedo(op, a);
    });
  KitFocusCamera* focus = KitFocusCamera::Get();
  if (focus) {
    focus->CanProcessInput.Subscribe([self](YesNoAnswer& a) {
      if (self) self->OnCanCameraProcessInput(a);
    });
    focus->CanUseScrollWheel.Subscribe([self](YesNoAnswer& a) {
      if (self) self->OnCanCameraUseScrollWheel(a);
    });
  }
  GxCameraViewports& viewports = GxCameraViewports::Get();
  // The tokens are kept because OnDestroy needs them to unsubscribe from a list that outlives the
  // scene.
  _viewportTokens[0] = viewports.CameraAdded.Subscribe([self](Camera& c) {
    if (self) self->OnViewportsCameraAdded(c);
  });
  _viewportTokens[1] = viewports.CameraRemoved.Subscribe([self](Camera& c) {
    if (self) self->OnViewportCameraRemoved(c);
  });
  GxGizmosEngine* engine = GxGizmosEngine::Get();
  KitSceneIndex* scene = KitSceneIndex::Get();
  if (scene && engine) scene->RegisterHoverableSceneEntityContainer(engine);
  if (KitSceneGrid* grid = KitSceneGrid::Get()) grid->Initialize_SystemCall();
  if (engine) {
    engine->CanDoHoverUpdate.Subscribe([self](YesNoAnswer& a) {
      if (self) self->OnCanDoGizmoHoverUpdate(a);
    });
    // The focus camera's target is registered here directly; cameras added to the viewport list
    // later arrive through OnViewportsCameraAdded.
    if (Camera* target = focus ? focus->TargetCamera() : nullptr) {
      if (_renderPipelineId == tv::RenderPipelineId::Standard) engine->CreateSceneGizmo(*target);
      engine->AddRenderCamera(*target);
    }
  }
  if (scene) GxMeshCompiler::CompileEntireScene(*scene);
  // Raised last, so listeners find the subscriptions, the grid and the compiled meshes in place.
  Initialized.Raise();
}

void GyrexApp::OnDestroy() {
  GxCameraViewports& viewports = GxCameraViewports::Get();
  viewports.CameraAdded.Unsubscribe(_viewportTokens[0]);
  viewports.CameraRemoved.Unsubscribe(_viewportTokens[1]);
}

void GyrexApp::Update() {
  // The order decides what IsDragging reports: a veto asked during the focus camera's step sees
  // the drag state from before this frame's engine step, one asked during the undo step sees the
  // state after it.
  if (GxInputDevice* device = GxInputDevice::Get()) device->Update_SystemCall();
  if (KitFocusCamera* focus = KitFocusCamera::Get()) focus->Update_SystemCall();
  if (KitSceneIndex* scene = KitSceneIndex::Get()) scene->Update_SystemCall();
  if (KitSceneGrid* grid = KitSceneGrid::Get()) grid->Update_SystemCall();
  if (GxGizmosEngine* engine = GxGizmosEngine::Get()) engine->Update_SystemCall();
  if (KitUndoRedo* undo = KitUndoRedo::Get()) undo->Update_SystemCall();
}

void GyrexApp::OnAfterCamera(Camera& camera) {
  // Set before the drawing, so code called below can read the current camera from RenderCamera.
  _renderCamera = &camera;
  GxGizmosEngine* engine = GxGizmosEngine::Get();
  // Without an engine no camera counts as a scene-gizmo camera, so each gets the background and
  // grid.
  if (!engine || !engine->IsSceneGizmoCamera(camera)) {
    if (KitCameraBackground* background = KitCameraBackground::Get()) background->Render_SystemCall(camera);
    if (KitSceneGrid* grid = KitSceneGrid::Get()) grid->Render_SystemCall(camera);
  }
  if (engine) engine->Render_SystemCall(camera);
}

}  // namespace tv
