/*
 * Keeps a sphere-tree leaf and an id-to-node map entry in step for each registered object, and
 * answers ray casts and box overlaps in two passes. The sphere tree first gives candidate leaves,
 * then a test on the object itself (its box, mesh or sprite) decides. Leaves hold the spheres from
 * registration or the last refit, so a moved object must be reported through
 * OnObjectTransformChanged before the tree can find it at its new place. Both queries reuse member
 * buffers for their candidates, so one tree can't run two queries of the same kind at once.
 */
#include "gizmo/runtime/scene/scene_tree.h"

#include <limits>

#include "gizmo/geometry/index/gx_mesh_db.h"
#include "gizmo/geometry/maths/box_math.h"
#include "platform/render/camera.h"
#include "gizmo/runtime/camera/gx_focus_camera.h"
#include "platform/physics.h"
#include "platform/render/renderer.h"
#include "platform/ui.h"

namespace tv {

namespace {

// Checked at query time because registration accepts inactive objects: they keep their leaf while
// inactive and are skipped until they are active again.
bool IsLive(const SceneObject* object) { return object && object->IsAlive() && object->ActiveInHierarchy(); }

// An object whose renderer no camera drew is not hit by rays.
bool IsDrawn(const SceneObject& object) {
  const Renderer* renderer = object.GetComponent<Renderer>();
  return !renderer || renderer->IsVisible();
}

}  // namespace

// Shared by the leaf spheres, BoxTest and OverlapBox, so that the coarse and the exact pass
// measure an object the same way. If they differed, a leaf could be too small and hide an object
// that the exact test would hit.
ObjectBounds::QueryConfig SceneTree::TreeQueryConfig() {
  ObjectBounds::QueryConfig config;
  config.ObjectTypes = SceneObjectTypeHelper::AllCombined;
  config.NoVolumeSize = Vector3(1e-4f);
  return config;
}

Sphere SceneTree::LeafSphere(const SceneObject& object) {
  return Sphere(ObjectBounds::CalcWorldAABB(object, TreeQueryConfig()));
}

// Called after a registration, a removal or a refit, since each can change what the focus camera
// sees; does nothing without a focus camera.
void SceneTree::MarkVisibilityDirty() {
  if (GxFocusCamera* focus = GxFocusCamera::Get()) focus->SetObjectVisibilityDirty();
}

bool SceneTree::IsObjectRegistered(const SceneObject& object) const {
  return _objectToNode.contains(object.InstanceId());
}

bool SceneTree::CanRegisterObject(const SceneObject* object) const {
  if (!object || !object->IsAlive() || object->IsDestroyPending() || IsObjectRegistered(*object)) return false;
  if (SceneObjectEx::IsGyrexAppObject(*object)) return false;
  return object->GetComponent<UIElement>() == nullptr;
}

bool SceneTree::RegisterObject(SceneObject* object) {
  // The check also refuses an object that already has an entry. Without it, emplace would keep the
  // old node and the new leaf would stay in the tree with no map entry to remove it by.
  if (!CanRegisterObject(object)) return false;
  Node* node = _objectTree.AddNode(Ref<SceneObject>(object), LeafSphere(*object));
  _objectToNode.emplace(object->InstanceId(), node);
  MarkVisibilityDirty();
  return true;
}

void SceneTree::UnregisterObject(const SceneObject& object) {
  auto it = _objectToNode.find(object.InstanceId());
  if (it == _objectToNode.end()) return;
  // The leaf goes first, while the map entry still holds the pointer to it.
  _objectTree.RemoveNode(it->second);
  _objectToNode.erase(it);
  MarkVisibilityDirty();
}

void SceneTree::OnObjectTransformChanged(const Transform& transform) {
  auto it = _objectToNode.find(transform.Owner()->InstanceId());
  if (it == _objectToNode.end()) return;
  // The new sphere must be set before the tree is told, as the tree places the node by it.
  it->second->SetSphere(LeafSphere(*transform.Owner()));
  _objectTree.OnNodeSphereUpdated(it->second);
  MarkVisibilityDirty();
}

void SceneTree::RemoveNodesWithNullObjects() {
  std::erase_if(_objectToNode, [this](const auto& entry) {
    // The weak reference is empty once the object is destroyed. The entry is still reachable
    // because the map is keyed by id, not by the object.
    if (entry.second->Data()) return false;
    _objectTree.RemoveNode(entry.second);
    return true;
  });
}

std::optional<SceneObjectRayHit> SceneTree::BoxTest(const Ray& ray, SceneObject& object,
                                                     const Vector3& viewDir) const {
  const OBB obb = ObjectBounds::CalcWorldOBB(object, TreeQueryConfig());
  if (!obb.IsValid()) return std::nullopt;
  float t = 0.0f;
  if (!BoxMath::Raycast(ray, t, obb.Center(), obb.Size(), obb.Rotation())) return std::nullopt;
  const Vector3 point = ray.GetPoint(t);
  const BoxFaceDesc face = BoxMath::GetFaceClosestToPoint(point, obb.Center(), obb.Size(), obb.Rotation(), viewDir);
  return SceneObjectRayHit(ray, &object, face.Plane.normal, t);
}

bool SceneTree::RaycastAll(const Ray& ray, SceneRaycastPrecision precision, std::vector<SceneObjectRayHit>& hits) {
  hits.clear();
  // Meeting a leaf's sphere doesn't mean hitting the object. A box of 10 x 0.1 x 0.1 has a sphere
  // of radius about 5, so a ray passing 3 units beside its middle gets this far and is then
  // dropped by the box test.
  if (!_objectTree.RaycastAll(ray, _nodeHitBuffer)) return false;
  // The box test's normal faces the camera; without one, the ray's origin.
  GxFocusCamera* focus = GxFocusCamera::Get();
  const Vector3 viewDir = focus && focus->TargetCamera() ? focus->Look() : ray.direction;
  for (const auto& nodeHit : _nodeHitBuffer) {
    SceneObject* object = nodeHit.HitNode->Data().Get();
    if (!IsLive(object) || !IsDrawn(*object)) continue;
    std::optional<SceneObjectRayHit> hit;
    if (precision == SceneRaycastPrecision::Box) {
      hit = BoxTest(ray, *object, viewDir);
    } else if (precision == SceneRaycastPrecision::BestFit) {
      switch (SceneObjectEx::GetSceneObjectType(*object)) {
        case SceneObjectType::Mesh: hit = RaycastMeshObject(ray, *object); break;
        case SceneObjectType::Sprite: hit = RaycastSpriteObject(ray, *object); break;
        // The engine has no terrains: a terrain object is never hit.
        case SceneObjectType::Terrain: break;
        default: hit = BoxTest(ray, *object, viewDir); break;
      }
    }
    if (hit) hits.push_back(std::move(*hit));
  }
  return !hits.empty();
}

std::optional<SceneObjectRayHit> SceneTree::RaycastMeshObject(const Ray& ray, SceneObject& meshObject) const {
  // When a kit mesh exists its answer is final: a miss returns none and the collider isn't tried.
  // The collider serves just the objects that have no kit mesh.
  if (GxMesh* gxMesh = GxMeshDb::Get().GetGxMesh(SceneObjectEx::GetMesh(meshObject))) {
    std::optional<MeshRayHit> hit = gxMesh->Raycast(ray, meshObject.GetTransform()->LocalToWorldMatrix());
    if (!hit) return std::nullopt;
    return SceneObjectRayHit(ray, &meshObject, *hit);
  }
  const MeshCollider* collider = meshObject.GetComponent<MeshCollider>();
  RaycastHit hit;
  if (!collider || !collider->Raycast(ray, hit, std::numeric_limits<float>::max())) return std::nullopt;
  return SceneObjectRayHit(hit);
}

std::optional<SceneObjectRayHit> SceneTree::RaycastSpriteObject(const Ray& ray, SceneObject& spriteObject) const {
  const OBB obb = ObjectBounds::CalcSpriteWorldOBB(spriteObject);
  if (!obb.IsValid()) return std::nullopt;
  float t = 0.0f;
  if (!BoxMath::Raycast(ray, t, obb.Center(), obb.Size(), obb.Rotation())) return std::nullopt;
  return SceneObjectRayHit(ray, &spriteObject, obb.GetPointFaceNormal(ray.GetPoint(t)), t);
}

bool SceneTree::OverlapBox(const OBB& obb, std::vector<SceneObject*>& objects) {
  objects.clear();
  if (!_objectTree.OverlapBox(obb, _nodeBuffer)) return false;
  for (Node* node : _nodeBuffer) {
    SceneObject* object = node->Data().Get();
    if (!IsLive(object)) continue;
    // The leaf sphere reaches beyond the object's box, so the oriented boxes are compared here.
    // Unlike RaycastAll, this doesn't ask whether a camera drew the object, so off-screen objects
    // are returned too.
    if (ObjectBounds::CalcWorldOBB(*object, TreeQueryConfig()).IntersectsOBB(obb)) objects.push_back(object);
  }
  return !objects.empty();
}

}  // namespace tv
