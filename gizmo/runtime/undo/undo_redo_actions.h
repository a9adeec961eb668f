#pragma once
// The actions that come with the kit: a change of object transforms, a
// change of gizmo transforms, a spawn and a duplication of objects. Objects
// are held weakly: an action whose objects were destroyed skips them.
#include <memory>
#include <vector>

#include "gizmo/runtime/core/gizmo_transform.h"
#include "gizmo/runtime/undo/gx_undo_redo.h"
#include "gizmo/runtime/undo/transform_snapshot.h"

namespace tv {

// Base that records itself on the scene's stack.
class RecordedUndoRedoAction : public IUndoRedoAction, public std::enable_shared_from_this<RecordedUndoRedoAction> {
protected:
  void Record();
};

// Undo applies the snapshots taken before the change, redo those after;
// Execute only records (the change is done).
template <typename Snapshot>
class PostTransformsChangedAction final : public RecordedUndoRedoAction {
public:
  PostTransformsChangedAction(std::vector<Snapshot> pre, std::vector<Snapshot> post)
      : _preChangeTransformSnapshots(std::move(pre)), _postChangeTransformSnapshots(std::move(post)) {}
  void Execute() override { Record(); }
  void Undo() override {
    for (Snapshot& s : _preChangeTransformSnapshots) s.Apply();
  }
  void Redo() override {
    for (Snapshot& s : _postChangeTransformSnapshots) s.Apply();
  }
  void OnRemovedFromUndoRedoStack() override {}

private:
  std::vector<Snapshot> _preChangeTransformSnapshots;
  std::vector<Snapshot> _postChangeTransformSnapshots;
};
using PostObjectTransformsChangedAction = PostTransformsChangedAction<LocalTransformSnapshot>;
using PostGizmoTransformsChangedAction = PostTransformsChangedAction<LocalGizmoTransformSnapshot>;

// Objects that exist: undo hides them, redo shows them again; hidden ones
// are destroyed when the action leaves the stack.
class ActivationUndoRedoAction : public RecordedUndoRedoAction {
public:
  void Undo() override { SetObjectsActive(false); }
  void Redo() override { SetObjectsActive(true); }
  void OnRemovedFromUndoRedoStack() override;

protected:
  void SetObjectsActive(bool active);
  std::vector<Ref<SceneObject>> _objects;
  bool _cleanupOnRemovedFromStack = false;
};

class PostObjectSpawnAction final : public ActivationUndoRedoAction {
public:
  explicit PostObjectSpawnAction(const std::vector<SceneObject*>& spawnedParents);
  void Execute() override { Record(); }
};

// Clones the parent-most of the given objects in place (same parent,
// layer and pose) and records itself; nothing happens without objects.
class DuplicateObjectsAction final : public ActivationUndoRedoAction {
public:
  explicit DuplicateObjectsAction(const std::vector<SceneObject*>& rootsToDuplicate);
  void Execute() override;
  std::vector<SceneObject*> DuplicateResult() const;

private:
  std::vector<Ref<SceneObject>> _rootsToDuplicate;
};

}  // namespace tv
