#pragma once
// The kit's scene singletons that its loop drives beside the input device
// and the gizmo engine: the focus camera (camera/), the scene index
// (scene/), the XZ grid (grid/), undo/redo (undo/) and the camera
// background. Each is a scene component found by its type here; the
// subsystem that builds one derives it from its class below. The loop skips
// a system the scene does not have.
#include "gizmo/geometry/base/mono_singleton.h"
#include "gizmo/geometry/base/yes_no_answer.h"
#include "gizmo/geometry/index/gx_mesh_db.h"
#include "gizmo/geometry/maths/obb.h"
#include "platform/events.h"

namespace tv {

class Camera;

// The camera in which the kit hovers, drags and draws gizmos.
class KitFocusCamera : public MonoSingleton<KitFocusCamera> {
public:
  virtual Camera* TargetCamera() const = 0;
  // The pointer lies in the target camera's viewport, edges included.
  virtual bool IsViewportHoveredByDevice() const = 0;
  virtual void Update_SystemCall() = 0;

  // Veto queries: the camera runs its own input, or zooms with the scroll
  // wheel, only when somebody said Yes and nobody said No.
  Event<YesNoAnswer&> CanProcessInput;
  Event<YesNoAnswer&> CanUseScrollWheel;
};

// What the scene index asks of a container of hoverable entities (the
// gizmo engine is one).
class IHoverableSceneEntityContainer {
public:
  virtual ~IHoverableSceneEntityContainer() = default;
  virtual bool HasHoveredSceneEntity() const = 0;
};

// The index of the scene's objects; its objects are what the kit compiles
// into its mesh database at start.
class KitSceneIndex : public MonoSingleton<KitSceneIndex>, public IGxSceneObjectSource {
public:
  virtual void RegisterHoverableSceneEntityContainer(IHoverableSceneEntityContainer* container) = 0;
  virtual void Update_SystemCall() = 0;
  // The indexed objects whose world OBB overlaps the box, into the list
  // (cleared first); whether there are any.
  virtual bool OverlapBox(const OBB& obb, std::vector<SceneObject*>& objects) = 0;
};

class KitSceneGrid : public MonoSingleton<KitSceneGrid> {
public:
  virtual void Initialize_SystemCall() = 0;
  virtual void Update_SystemCall() = 0;
  virtual void Render_SystemCall(Camera& camera) = 0;
};

enum class UndoRedoOpType { Undo = 0, Redo = 1 };

class KitUndoRedo : public MonoSingleton<KitUndoRedo> {
public:
  // Its shortcuts.
  virtual void Update_SystemCall() = 0;
  // Asked before an undo or redo; any No stops it.
  Event<UndoRedoOpType, YesNoAnswer&> CanUndoRedo;
};

class KitCameraBackground : public MonoSingleton<KitCameraBackground> {
public:
  virtual void Render_SystemCall(Camera& camera) = 0;
};

}  // namespace tv
