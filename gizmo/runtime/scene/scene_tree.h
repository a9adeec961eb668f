#pragma once
// The scene index's object tree: one sphere-tree leaf per registered scene
// object, its sphere around the object's world box. Entries are keyed by
// the object's stable id, never its address, and hold weak references, so
// a destroyed object is never returned and a new object at a reused
// address never inherits a stale entry.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "gizmo/geometry/index/sphere_tree.h"
#include "gizmo/runtime/objects/object_bounds.h"
#include "gizmo/runtime/scene/scene_queries.h"

namespace tv {

class SceneTree {
public:
  using Node = SphereTreeNode<Ref<SceneObject>>;

  // The box of every object the tree uses: all kinds, 1e-4 for objects
  // without volume.
  static ObjectBounds::QueryConfig TreeQueryConfig();

  bool IsObjectRegistered(const SceneObject& object) const;
  // Refused for a destroyed or registered object, the kit's own objects and
  // UI elements.
  bool CanRegisterObject(const SceneObject* object) const;
  bool RegisterObject(SceneObject* object);
  void UnregisterObject(const SceneObject& object);
  // Refits a registered object's leaf.
  void OnObjectTransformChanged(const Transform& transform);
  // Drops the entries of destroyed objects.
  void RemoveNodesWithNullObjects();
  size_t NumObjects() const { return _objectToNode.size(); }
  const SphereTree<Ref<SceneObject>>& ObjectTree() const { return _objectTree; }

  // Unsorted hits of the live, active, visible objects along the ray.
  bool RaycastAll(const Ray& ray, SceneRaycastPrecision precision, std::vector<SceneObjectRayHit>& hits);
  // Through the object's kit mesh, else its mesh collider.
  std::optional<SceneObjectRayHit> RaycastMeshObject(const Ray& ray, SceneObject& meshObject) const;
  // Against the sprite's world box.
  std::optional<SceneObjectRayHit> RaycastSpriteObject(const Ray& ray, SceneObject& spriteObject) const;
  // The live, active objects whose world box intersects the box (list
  // cleared first).
  bool OverlapBox(const OBB& obb, std::vector<SceneObject*>& objects);
  void DebugDraw(const std::function<void(const Sphere&)>& draw) const { _objectTree.DebugDraw(draw); }

private:
  static Sphere LeafSphere(const SceneObject& object);
  static void MarkVisibilityDirty();
  std::optional<SceneObjectRayHit> BoxTest(const Ray& ray, SceneObject& object, const Vector3& viewDir) const;

  SphereTree<Ref<SceneObject>> _objectTree;
  std::vector<SphereTree<Ref<SceneObject>>::RayHit> _nodeHitBuffer;
  std::vector<Node*> _nodeBuffer;
  std::unordered_map<uint64_t, Node*> _objectToNode;
};

}  // namespace tv
