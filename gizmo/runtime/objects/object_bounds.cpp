/*
 * Every query here starts from one model-space box: the object's kind picks a sprite box, a mesh
 * box or a box of fixed size, and the object's transform turns it into a world AABB, a world OBB
 * or a screen rectangle. Hierarchy queries first gather the children's boxes in the root's model
 * space and take the merged box to the world in one step, so the OBB turns with the root. An
 * invalid box means that nothing counted and is handed on as it is, so callers test IsValid.
 * Nothing is cached: a call reads the transforms as they stand.
 */
#include "gizmo/runtime/objects/object_bounds.h"

#include "gizmo/geometry/helpers/matrix_ex.h"
#include "gizmo/geometry/helpers/sprite_ex.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/scene.h"

namespace tv::ObjectBounds {

namespace {

// The box is taken by value, so the caller's model box is not changed.
AABB ToWorld(AABB box, const SceneObject& object) {
  if (box.IsValid()) box.Transform(object.GetTransform()->LocalToWorldMatrix());
  return box;
}

OBB ToWorldOBB(const AABB& box, const SceneObject& object) {
  return box.IsValid() ? OBB(box, *object.GetTransform()) : OBB::GetInvalid();
}

// The first valid box, grown by the later valid ones.
void Merge(AABB& result, const AABB& box) {
  if (!box.IsValid()) return;
  // Assigning the first valid box keeps the invalid start value out of the union.
  if (!result.IsValid()) result = box;
  else result.Encapsulate(box);
}

}  // namespace

AABB CalcModelAABB(const SceneObject& object, const QueryConfig& config, SceneObjectType objectType) {
  // The mask is tested before any component is read, so a kind left out gives no box even if the
  // object has a mesh or sprite.
  if (!(config.ObjectTypes & static_cast<uint32_t>(objectType))) return AABB::GetInvalid();
  switch (objectType) {
    case SceneObjectType::Sprite: return CalcSpriteModelAABB(object);
    // The engine has no terrains, so no object carries terrain data.
    case SceneObjectType::Terrain: return AABB::GetInvalid();
    case SceneObjectType::Mesh: return CalcMeshModelAABB(object);
    // The box is centred on the object's own origin. With a size of zero it is a single point that
    // still stretches a union.
    default: return AABB(Vector3(0.0f), config.NoVolumeSize);
  }
}

AABB CalcWorldAABB(const SceneObject& object, const QueryConfig& config) {
  return ToWorld(CalcModelAABB(object, config, SceneObjectEx::GetSceneObjectType(object)), object);
}

OBB CalcWorldOBB(const SceneObject& object, const QueryConfig& config) {
  return ToWorldOBB(CalcModelAABB(object, config, SceneObjectEx::GetSceneObjectType(object)), object);
}

Rect CalcScreenRect(const SceneObject& object, const Camera& camera, const QueryConfig& config) {
  AABB box = CalcWorldAABB(object, config);
  return box.IsValid() ? box.GetScreenRectangle(camera) : Rect(0, 0, 0, 0);
}

AABB CalcSpriteModelAABB(const SceneObject& spriteObject) {
  const SpriteRenderer* r = spriteObject.GetComponent<SpriteRenderer>();
  return r ? SpriteRendererEx::GetModelSpaceAABB(*r) : AABB::GetInvalid();
}

AABB CalcSpriteWorldAABB(const SceneObject& spriteObject) { return ToWorld(CalcSpriteModelAABB(spriteObject), spriteObject); }
OBB CalcSpriteWorldOBB(const SceneObject& spriteObject) {
  return ToWorldOBB(CalcSpriteModelAABB(spriteObject), spriteObject);
}

AABB CalcMeshModelAABB(const SceneObject& meshObject) {
  const Mesh* mesh = SceneObjectEx::GetMesh(meshObject);
  return mesh ? AABB(mesh->GetBounds()) : AABB::GetInvalid();
}

AABB CalcMeshWorldAABB(const SceneObject& meshObject) { return ToWorld(CalcMeshModelAABB(meshObject), meshObject); }
OBB GetMeshWorldOBB(const SceneObject& meshObject) { return ToWorldOBB(CalcMeshModelAABB(meshObject), meshObject); }

AABB CalcHierarchyModelAABB(const SceneObject& root, const QueryConfig& config) {
  AABB result = CalcModelAABB(root, config, SceneObjectEx::GetSceneObjectType(root));
  const Matrix4x4& rootMatrix = root.GetTransform()->LocalToWorldMatrix();
  for (SceneObject* child : SceneObjectEx::GetAllChildren(root)) {
    AABB box = CalcModelAABB(*child, config, SceneObjectEx::GetSceneObjectType(*child));
    if (!box.IsValid()) continue;
    // A root scaled to zero has no model space to take the child into.
    std::optional<Matrix4x4> relative =
        Matrix4x4Ex::GetRelativeTransform(child->GetTransform()->LocalToWorldMatrix(), rootMatrix);
    if (!relative) continue;
    // A child turned against the root is refitted to the root's axes here, so the merged box may
    // be looser than the child itself.
    box.Transform(*relative);
    Merge(result, box);
  }
  return result;
}

AABB CalcHierarchyWorldAABB(const SceneObject& root, const QueryConfig& config) {
  // The turned root box is enclosed as a whole: a unit cube turned 45 degrees about y gives a box
  // about 1.41 wide in x and z.
  return ToWorld(CalcHierarchyModelAABB(root, config), root);
}

OBB CalcHierarchyWorldOBB(const SceneObject& root, const QueryConfig& config) {
  return ToWorldOBB(CalcHierarchyModelAABB(root, config), root);
}

AABB CalcObjectCollectionWorldAABB(const std::vector<SceneObject*>& objects, const QueryConfig& config) {
  AABB result;
  for (const SceneObject* o : objects)
    if (o) Merge(result, CalcWorldAABB(*o, config));
  return result;
}

AABB CalcHierarchyCollectionWorldAABB(const std::vector<SceneObject*>& roots, const QueryConfig& config) {
  AABB result;
  for (const SceneObject* o : roots)
    if (o) Merge(result, CalcHierarchyWorldAABB(*o, config));
  return result;
}

}  // namespace tv::ObjectBounds
