#pragma once
// The records of the scene index's queries: physics mode and ray-cast
// precision, kind helpers, ray-cast and overlap filters and the hit records.
#include <algorithm>
#include <optional>
#include <vector>

#include "gizmo/geometry/base/settings.h"
#include "gizmo/geometry/helpers/scene_object_ex.h"
#include "gizmo/geometry/index/mesh_tree.h"
#include "gizmo/runtime/grid/gx_scene_grid.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace tv {

// Where the queries go: the engine's 3D and 2D colliders, or the kit's
// object tree.
enum class ScenePhysicsMode { EngineColliders = 1, Gyrex = 2 };

// BestFit tests each object by its kind; Box tests every object as its
// world oriented box.
enum class SceneRaycastPrecision { BestFit = 0, Box = 1 };

class SceneSettings : public tv::Settings {
public:
  ScenePhysicsMode PhysicsMode() const { return _physicsMode; }
  // Ignored once the scene index has started.
  void SetPhysicsMode(ScenePhysicsMode mode) {
    if (!_locked) _physicsMode = mode;
  }
  void Lock() { _locked = true; }

private:
  ScenePhysicsMode _physicsMode = ScenePhysicsMode::Gyrex;
  bool _locked = false;
};

namespace SceneObjectTypeHelper {

inline constexpr uint32_t AllCombined = kAllSceneObjectTypes;
inline constexpr int NumTypes = 7;
inline std::vector<SceneObjectType> AllObjectTypes() {
  return {SceneObjectType::Mesh,  SceneObjectType::Terrain,        SceneObjectType::Sprite, SceneObjectType::Camera,
          SceneObjectType::Light, SceneObjectType::ParticleSystem, SceneObjectType::Empty};
}
constexpr bool Is3DObjectType(SceneObjectType t) { return t != SceneObjectType::Sprite; }
constexpr bool Is2DObjectType(SceneObjectType t) { return t == SceneObjectType::Sprite; }
constexpr bool HasVolume(SceneObjectType t) {
  return t == SceneObjectType::Terrain || t == SceneObjectType::Sprite || t == SceneObjectType::Mesh;
}
constexpr bool IsTypeBitSet(uint32_t mask, SceneObjectType bit) { return (mask & static_cast<uint32_t>(bit)) != 0; }
constexpr uint32_t SetTypeBit(uint32_t mask, SceneObjectType bit) { return mask | static_cast<uint32_t>(bit); }
constexpr uint32_t ClearTypeBit(uint32_t mask, SceneObjectType bit) { return mask & ~static_cast<uint32_t>(bit); }

}  // namespace SceneObjectTypeHelper

// Drops items whose object's kind is not allowed, that are ignored, or
// whose layer bit is clear; the rest keep their order.
struct SceneObjectFilter {
  std::vector<SceneObjectType> AllowedObjectTypes;
  std::vector<SceneObject*> IgnoreObjects;
  int LayerMask = -1;

  bool Allows(const SceneObject& object) const;
};
struct SceneRaycastFilter : SceneObjectFilter {
  template <typename Hit>
  void FilterHits(std::vector<Hit>& hits) const {
    std::erase_if(hits, [this](const Hit& h) { return !h.HitObject || !Allows(*h.HitObject); });
  }
};
struct SceneOverlapFilter : SceneObjectFilter {
  void FilterObjects(std::vector<SceneObject*>& objects) const {
    std::erase_if(objects, [this](const SceneObject* o) { return !o || !Allows(*o); });
  }
};

// One object hit by a ray.
struct SceneObjectRayHit {
  SceneObjectRayHit() = default;
  explicit SceneObjectRayHit(const RaycastHit& hit3D);
  explicit SceneObjectRayHit(const RaycastHit2D& hit2D);
  SceneObjectRayHit(const Ray& ray, SceneObject* object, const Vector3& normal, float enter);
  SceneObjectRayHit(const Ray& ray, SceneObject* object, const tv::MeshRayHit& meshHit);

  Ref<SceneObject> HitObject;
  Vector3 HitPoint{0.0f};
  float HitEnter = 0.0f;
  Vector3 HitNormal{0.0f};
  Plane HitPlane;
  // For hits found on a kit mesh.
  std::optional<tv::MeshRayHit> MeshRayHit;

  static void SortByHitDistance(std::vector<SceneObjectRayHit>& hits);
  // Clears the list, then one record per 2D hit, then one per 3D hit.
  static void Store(const Ray& ray, const std::vector<RaycastHit2D>* hits2D, const std::vector<RaycastHit>* hits3D,
                    std::vector<SceneObjectRayHit>& hits);
};

// The nearest object hit and the grid hit of one ray (not compared).
struct SceneRaycastHit {
  std::optional<SceneObjectRayHit> ObjectHit;
  std::optional<XZGridRayHit> GridHit;
  bool WasAnObjectHit() const { return ObjectHit.has_value(); }
  bool WasGridHit() const { return GridHit.has_value(); }
  bool WasAnythingHit() const { return WasAnObjectHit() || WasGridHit(); }
};

}  // namespace tv
