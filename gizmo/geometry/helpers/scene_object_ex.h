#pragma once
// Helpers over scene objects: hierarchy walks, roots, parents-only
// filtering and hierarchy scaling.
//
// "The object and its active descendants" is the object itself first, then
// its active descendants depth first; an inactive object yields nothing.
#include <cstdint>
#include <vector>

#include "platform/scene.h"

namespace tv {

class Mesh;
class Renderer;
class Sprite;

// Marker of the kit's application object; the root of the kit's own
// hierarchy carries it.
class IPelmoApplication {
public:
  virtual ~IPelmoApplication() = default;
};

// The kit's kinds of scene objects; an object has exactly one.
enum class SceneObjectType : uint32_t {
  Mesh = 1,
  Terrain = 2,
  Sprite = 4,
  Camera = 8,
  Light = 16,
  ParticleSystem = 32,
  Empty = 64,
};
constexpr uint32_t kAllSceneObjectTypes = 127;

namespace SceneObjectEx {

// The first kind that applies: a mesh, a sprite, a camera, a light, else
// Empty (the engine has no terrains or particle systems).
SceneObjectType GetSceneObjectType(const SceneObject& object);
// The shared mesh of the mesh filter, else of the skinned mesh renderer.
Mesh* GetMesh(const SceneObject& object);
// The mesh renderer, else the skinned mesh renderer.
Renderer* GetMeshRenderer(const SceneObject& object);
// The sprite of the object's sprite renderer.
Sprite* GetSprite(const SceneObject& object);
// The root or an active descendant has a mesh (is of a kind in the mask).
bool HierarchyHasMesh(const SceneObject& root);
bool HierarchyHasSprite(const SceneObject& root);
bool HierarchyHasObjectsOfType(const SceneObject& root, uint32_t typeFlags);
// The objects of the hierarchy (root and active descendants) with a mesh.
std::vector<SceneObject*> GetMeshObjectsInHierarchy(const SceneObject& root);
// The same with a sprite.
std::vector<SceneObject*> GetSpriteObjectsInHierarchy(const SceneObject& root);

std::vector<SceneObject*> GetAllChildrenAndSelf(const SceneObject& object);
// The same into the caller's list (cleared first).
void GetAllChildrenAndSelf(const SceneObject& object, std::vector<SceneObject*>& childrenAndSelf);
std::vector<SceneObject*> GetAllChildren(const SceneObject& object);
// Distinct hierarchy roots of the objects, each once, in the order first met.
std::vector<SceneObject*> GetRoots(const std::vector<SceneObject*>& objects);
// The objects that are not below another object of the collection, in input order.
std::vector<SceneObject*> FilterParentsOnly(const std::vector<SceneObject*>& objects);
// The root of the object's hierarchy carries IPelmoApplication.
bool IsGyrexAppObject(const SceneObject& object);
// Sets the root's world scale (zero components become 1e-4) and moves it so
// that the pivot stays in place.
void SetHierarchyWorldScaleByPivot(SceneObject& root, const Vector3& worldScale, const Vector3& pivotPoint);

}  // namespace SceneObjectEx
}  // namespace tv
