/*
 * Clones hierarchies, hands out reusable copies of a template and finds names not yet taken.
 * Cloning and the pool both copy through the scene's Instantiate; the cloner then sets pose,
 * scale, layer and parent itself. The pool keeps Ref handles to its copies and tells free ones
 * from used ones by the active flag alone, so deactivating a copy by whatever means returns it to
 * the pool.
 */
#include "gizmo/runtime/objects/object_cloning.h"

#include <algorithm>
#include <climits>

namespace tv {

SceneObject* ObjectCloning::CloneHierarchy(SceneObject* root, const Config& config) {
  if (!root || !root->IsAlive() || !root->GetScene()) return nullptr;
  const Transform& source = *root->GetTransform();
  SceneObject* clone = root->GetScene()->Instantiate(root);
  Transform& t = *clone->GetTransform();
  t.SetPositionAndRotation(config.TransformFlags & Position ? source.Position() : Vector3(0.0f),
                           config.TransformFlags & Rotation ? source.Rotation() : Quat::Identity());
  clone->SetName(root->Name());
  clone->SetLayer(config.Layer);
  t.SetLocalScale(config.TransformFlags & Scale ? source.LossyScale() : Vector3(1.0f));
  // Parenting comes last, since the pose set above is a world pose, which the true argument keeps.
  if (config.Parent) t.SetParent(config.Parent, true);
  return clone;
}

std::vector<SceneObject*> ObjectCloning::CloneHierarchies(const std::vector<SceneObject*>& roots,
                                                          const Config& config) {
  std::vector<SceneObject*> clones;
  clones.reserve(roots.size());
  for (SceneObject* root : roots)
    if (SceneObject* clone = CloneHierarchy(root, config)) clones.push_back(clone);
  return clones;
}

// ---------------------------------------------------------------- pool

ObjectPool::ObjectPool(SceneObject* sourceObject, int, GrowMode growMode)
    : _sourceObject(sourceObject), _growMode(growMode) {
  _pooledObjects.reserve(100);
}

SceneObject* ObjectPool::CreatePooledObject() {
  SceneObject* source = _sourceObject.Get();
  Scene* scene = source ? source->GetScene() : nullptr;
  if (!scene) return nullptr;
  SceneObject* copy = scene->Instantiate(source);
  _pooledObjects.emplace_back(copy);
  if (Transform* parent = _pooledParent.Get()) copy->GetTransform()->SetParent(parent, false);
  copy->SetActive(false);
  return copy;
}

SceneObject* ObjectPool::Grow() {
  if (_growMode == GrowMode::None) return nullptr;
  // With ByAmount and the default amount of 50, one request on an exhausted pool makes 50 copies:
  // the first is handed out and 49 stay inactive.
  const int count = _growMode == GrowMode::Increment ? 1 : _growAmount;
  SceneObject* first = nullptr;
  for (int i = 0; i < count; ++i) {
    SceneObject* copy = CreatePooledObject();
    if (!first) first = copy;
  }
  return first;
}

SceneObject* ObjectPool::GetPooledObject() {
  SceneObject* found = nullptr;
  // The scan runs in creation order. The entry of a destroyed copy is passed over but not removed,
  // so NumPooled still counts it.
  for (const Ref<SceneObject>& r : _pooledObjects)
    if (SceneObject* o = r.Get(); o && !o->ActiveSelf()) {
      found = o;
      break;
    }
  if (!found) found = Grow();
  if (!found) return nullptr;
  found->SetActive(true);
  // Set again on each hand-out, because the copy may have been put elsewhere while in use, and
  // SetPooledObjectsParent leaves active copies where they are.
  if (Transform* parent = _pooledParent.Get()) found->GetTransform()->SetParent(parent, false);
  return found;
}

void ObjectPool::MarkAsUnused(SceneObject* object) {
  if (object && object->IsAlive()) object->SetActive(false);
}

void ObjectPool::MarkAllAsUnused() {
  for (const Ref<SceneObject>& r : _pooledObjects)
    if (SceneObject* o = r.Get()) o->SetActive(false);
}

void ObjectPool::SetPooledObjectsParent(Transform* parent) {
  _pooledParent = parent;
  for (const Ref<SceneObject>& r : _pooledObjects)
    if (SceneObject* o = r.Get(); o && !o->ActiveSelf()) o->GetTransform()->SetParent(parent, false);
}

// ---------------------------------------------------------------- names

std::string UniqueNameGen::Generate(const std::string& desiredName, const std::vector<std::string>& existingNames) {
  std::string candidate = desiredName;
  int n = 0;
  // The number is added to the desired name, not to the last candidate: with "Cube" and "Cube0"
  // taken, "Cube" becomes "Cube1". The INT_MAX bound keeps n from overflowing.
  while (n < INT_MAX && std::find(existingNames.begin(), existingNames.end(), candidate) != existingNames.end()) {
    candidate = desiredName + std::to_string(n);
    ++n;
  }
  return candidate;
}

}  // namespace tv
