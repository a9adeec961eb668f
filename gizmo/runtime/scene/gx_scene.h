#pragma once
// The kit's index of the scene's objects: every active object outside the
// kit's own hierarchy and the UI is kept in a sphere tree that answers ray
// casts (by kind, or as oriented boxes) and box overlaps without the
// engine's physics; a scene setting sends the queries to the engine's
// colliders instead. The index follows the scene: each frame it registers
// new objects and refits moved ones, and it drops an object as the scene
// destroys it. It also tells whether the pointer is over the UI, and
// answers the vertex snap drag's questions.
#include <optional>
#include <unordered_set>
#include <vector>

#include "gizmo/runtime/app/kit_systems.h"
#include "gizmo/runtime/drags/gizmo_object_vertex_snap_drag.h"
#include "gizmo/runtime/scene/scene_queries.h"
#include "gizmo/runtime/scene/scene_tree.h"

namespace tv {

class UIElement;

class GxScene final : public KitSceneIndex, public IGizmoVertexSnapSource {
public:
  // The scene's index, or none.
  static GxScene* Get() { return dynamic_cast<GxScene*>(KitSceneIndex::Get()); }

  SceneSettings& Settings() { return _settings; }
  const SceneTree& Tree() const { return _sceneTree; }

  void Start() override;
  void Update_SystemCall() override;

  bool IsAnyUIElementHovered() const { return !GetHoveredUIElements().empty(); }
  // The shown UI elements under the kit's pointer, topmost first; empty
  // without a pointer.
  std::vector<UIElement*> GetHoveredUIElements() const;
  void RegisterHoverableSceneEntityContainer(IHoverableSceneEntityContainer* container) override;
  bool IsAnySceneEntityHovered() const;

  // The nearest object hit that passes the filter (none: no filter) and the
  // visible grid's hit.
  SceneRaycastHit Raycast(const Ray& ray, SceneRaycastPrecision precision, const SceneRaycastFilter* filter);
  // Sorted nearest first, then filtered; a filter that allows no kind
  // gives no hits.
  bool RaycastAllObjectsSorted(const Ray& ray, SceneRaycastPrecision precision, const SceneRaycastFilter* filter,
                               std::vector<SceneObjectRayHit>& hits);
  bool RaycastAllObjectsSorted(const Ray& ray, SceneRaycastPrecision precision, std::vector<SceneObjectRayHit>& hits) {
    return RaycastAllObjectsSorted(ray, precision, nullptr, hits);
  }
  bool RaycastAllObjects(const Ray& ray, SceneRaycastPrecision precision, std::vector<SceneObjectRayHit>& hits);
  // None when the scene has no grid, it is hidden or missed.
  std::optional<XZGridRayHit> RaycastSceneGridIfVisible(const Ray& ray) const;
  std::optional<SceneObjectRayHit> RaycastMeshObject(const Ray& ray, SceneObject& meshObject) const;
  // Casts back along the ray when the forward cast misses.
  std::optional<SceneObjectRayHit> RaycastMeshObjectReverseIfFail(const Ray& ray, SceneObject& meshObject) const;
  std::optional<SceneObjectRayHit> RaycastSpriteObject(const Ray& ray, SceneObject& spriteObject) const;
  // The engine has no terrains, so these never hit.
  std::optional<SceneObjectRayHit> RaycastTerrainObject(const Ray&, SceneObject&) const { return std::nullopt; }
  std::optional<SceneObjectRayHit> RaycastTerrainObjectReverseIfFail(const Ray&, SceneObject&) const {
    return std::nullopt;
  }

  bool OverlapBox(const OBB& obb, std::vector<SceneObject*>& objects) override;
  bool OverlapBox(const OBB& obb, const SceneOverlapFilter& filter, std::vector<SceneObject*>& objects);
  // World box of the scene's meshes and sprites; invalid when there are none.
  AABB CalculateBounds() const;
  std::vector<SceneObject*> GetSceneObjects() override;

  // Roots whose hierarchies are not indexed (index mode only).
  void SetRootObjectIgnored(SceneObject* root, bool ignored);
  bool IsRootObjectIgnored(const SceneObject& root) const { return _ignoredRootObjects.contains(root.InstanceId()); }
  void OnSceneObjectWillBeDestroyed(SceneObject* object);

  // IGizmoVertexSnapSource.
  void GetObjectsUnderScreenPoint(const Camera& camera, const Vector2& screenPoint,
                                  std::vector<SceneObject*>& objects) override;
  bool RaycastSceneGridCell(const Ray& ray, Vector3& hitPoint, std::array<Vector3, 5>& cellPoints) override;

protected:
  void OnJoinScene(Scene& scene) override;
  void OnLeaveScene(Scene& scene) override;

private:
  bool IsIndexed() const { return _settings.PhysicsMode() == ScenePhysicsMode::Gyrex; }

  SceneSettings _settings;
  std::vector<IHoverableSceneEntityContainer*> _hoverableSceneEntityContainers;
  SceneTree _sceneTree;
  std::unordered_set<uint64_t> _ignoredRootObjects;
  std::vector<SceneObject*> _childrenAndSelfBuffer;
  std::vector<SceneObject*> _rootSceneObjectsBuffer;
  std::vector<SceneObjectRayHit> _objectHitBuffer;
  Scene* _joinedScene = nullptr;
  EventToken _destroyToken = 0;
};

}  // namespace tv
