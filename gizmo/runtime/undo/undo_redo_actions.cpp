/*
 * Implements undoable changes whose effect is a set of objects switched on or off. Undoing such a
 * change can thus hide objects instead of destroying them, which lets a redo bring the same
 * objects back; they are destroyed when the action leaves the stack while they are hidden.
 */
#include "gizmo/runtime/undo/undo_redo_actions.h"

#include "gizmo/geometry/helpers/scene_object_ex.h"
#include "gizmo/runtime/objects/object_cloning.h"

namespace tv {

void RecordedUndoRedoAction::Record() {
  // shared_from_this needs the action to be owned by a shared_ptr already; on a plain local or raw
  // object it throws.
  if (GxUndoRedo* stack = GxUndoRedo::Get()) stack->RecordAction(shared_from_this());
}

void ActivationUndoRedoAction::SetObjectsActive(bool active) {
  for (const Ref<SceneObject>& r : _objects)
    if (SceneObject* o = r.Get()) o->SetActive(active);
  // After a deactivation, leaving the stack means nothing here can show the objects again, so they
  // may be destroyed. After an activation they belong to the scene and stay.
  _cleanupOnRemovedFromStack = !active;
}

void ActivationUndoRedoAction::OnRemovedFromUndoRedoStack() {
  if (!_cleanupOnRemovedFromStack || _objects.empty()) return;
  for (const Ref<SceneObject>& r : _objects)
    if (SceneObject* o = r.Get(); o && o->GetScene()) o->GetScene()->Destroy(o);
  _objects.clear();
}

PostObjectSpawnAction::PostObjectSpawnAction(const std::vector<SceneObject*>& spawnedParents) {
  _objects.assign(spawnedParents.begin(), spawnedParents.end());
}

DuplicateObjectsAction::DuplicateObjectsAction(const std::vector<SceneObject*>& rootsToDuplicate) {
  // Cloning a parent's hierarchy already copies its children, so a child selected along with its
  // parent must not be cloned again.
  std::vector<SceneObject*> parents = SceneObjectEx::FilterParentsOnly(rootsToDuplicate);
  _rootsToDuplicate.assign(parents.begin(), parents.end());
}

void DuplicateObjectsAction::Execute() {
  bool any = false;
  for (const Ref<SceneObject>& r : _rootsToDuplicate) {
    SceneObject* root = r.Get();
    if (!root) continue;
    ObjectCloning::Config config;
    config.Parent = root->GetTransform()->Parent();
    config.Layer = root->Layer();
    if (SceneObject* clone = ObjectCloning::CloneHierarchy(root, config)) _objects.emplace_back(clone);
    any = true;
  }
  if (any) Record();
}

std::vector<SceneObject*> DuplicateObjectsAction::DuplicateResult() const {
  std::vector<SceneObject*> out;
  for (const Ref<SceneObject>& r : _objects)
    if (SceneObject* o = r.Get()) out.push_back(o);
  return out;
}

}  // namespace tv
