#pragma once
// How large a scene object is, by what it shows: a mesh's bounds, a
// sprite's box; objects of the kinds without volume (camera, light,
// particle system, empty) get a box of the size the query gives. Boxes in
// model space, in world space as AABB or OBB, for one object, a hierarchy
// (the root and its active descendants) or a collection, and on the screen.
#include <vector>

#include "gizmo/geometry/helpers/scene_object_ex.h"
#include "gizmo/geometry/maths/aabb.h"
#include "gizmo/geometry/maths/obb.h"
#include "platform/math.h"

namespace tv {

class Camera;
class SceneObject;

namespace ObjectBounds {

struct QueryConfig {
  // SceneObjectType bits of the kinds that count.
  uint32_t ObjectTypes = kAllSceneObjectTypes;
  // Model-space size given to objects without volume (a zero size is valid).
  Vector3 NoVolumeSize{0.0f};
};

// All kinds, no-volume size zero.
inline const QueryConfig DefaultQConfig{};

// The model box of the object taken as the given kind: invalid when the
// kind does not count or the object lacks what the kind needs.
AABB CalcModelAABB(const SceneObject& object, const QueryConfig& config, SceneObjectType objectType);
AABB CalcWorldAABB(const SceneObject& object, const QueryConfig& config);
OBB CalcWorldOBB(const SceneObject& object, const QueryConfig& config);
// The world box's screen rectangle; (0, 0, 0, 0) for an invalid box.
Rect CalcScreenRect(const SceneObject& object, const Camera& camera, const QueryConfig& config);

AABB CalcSpriteModelAABB(const SceneObject& spriteObject);
AABB CalcSpriteWorldAABB(const SceneObject& spriteObject);
OBB CalcSpriteWorldOBB(const SceneObject& spriteObject);
AABB CalcMeshModelAABB(const SceneObject& meshObject);
AABB CalcMeshWorldAABB(const SceneObject& meshObject);
inline AABB GetMeshWorldAABB(const SceneObject& meshObject) { return CalcMeshWorldAABB(meshObject); }
OBB GetMeshWorldOBB(const SceneObject& meshObject);

// In the root's model space; invalid when nothing counted.
AABB CalcHierarchyModelAABB(const SceneObject& root, const QueryConfig& config);
AABB CalcHierarchyWorldAABB(const SceneObject& root, const QueryConfig& config);
OBB CalcHierarchyWorldOBB(const SceneObject& root, const QueryConfig& config);
// Unions of the valid world boxes; invalid when none is. Null entries are
// skipped.
AABB CalcObjectCollectionWorldAABB(const std::vector<SceneObject*>& objects, const QueryConfig& config);
AABB CalcHierarchyCollectionWorldAABB(const std::vector<SceneObject*>& roots, const QueryConfig& config);

}  // namespace ObjectBounds
}  // namespace tv
