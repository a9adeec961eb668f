#pragma once
// Placing whole hierarchies against other geometry: object-to-object
// snapping (a point of one of the hierarchy's face snap areas onto the
// nearest snap-area point of a nearby object), surface snapping (sitting a
// hierarchy on a mesh, a spherical mesh or the scene grid, optionally
// turning one of its axes to the surface), plain pivot-to-destination moves
// and the vertex collectors these use.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "gizmo/geometry/base/box_face.h"
#include "gizmo/geometry/base/singleton.h"
#include "gizmo/geometry/helpers/transform_ex.h"
#include "gizmo/geometry/maths/aabb.h"
#include "gizmo/geometry/maths/obb.h"
#include "gizmo/runtime/scene/scene_queries.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace tv {

class Sprite;

namespace ObjectSnap {
// Moves the root (each root) by dest - pivot.
void Snap(SceneObject& root, const Vector3& pivot, const Vector3& dest);
void Snap(const std::vector<SceneObject*>& roots, const Vector3& pivot, const Vector3& dest);
}  // namespace ObjectSnap

// The six face snap areas of one mesh or sprite object, in its model space.
class Object2ObjectSnapData {
public:
  // False for no object, data already made, and an object with neither a
  // readable mesh nor a sprite.
  bool Initialize(SceneObject* object);
  SceneObject* Object() const { return _sceneObject.Get(); }
  // Invalid once the object is gone.
  OBB GetWorldSnapAreaBounds(BoxFace face) const;
  // Face order; empty once the object is gone.
  std::vector<OBB> GetAllWorldSnapAreaBounds() const;
  BoxFaceAreaDesc GetWorldSnapAreaDesc(BoxFace face) const;
  const AABB& ModelSnapAreaBounds(BoxFace face) const { return _snapAreaBounds[static_cast<size_t>(face)]; }

  // Per face, a model-space slab 0.2 thick reaching inward from the face
  // and 0.001 wider than the box on the other two axes.
  static std::array<AABB, 6> BuildVertOverlapAABBs(const AABB& modelBox);

private:
  Ref<SceneObject> _sceneObject;
  std::array<AABB, 6> _snapAreaBounds{};
  std::array<BoxFaceAreaDesc, 6> _snapAreaDesc{};
  std::vector<Vector3> _vertsBuffer;
};

// Snap data per object, made on first request. Keyed by the object's stable
// id; entries of destroyed objects are dropped.
class Object2ObjectSnapDataDb : public Singleton<Object2ObjectSnapDataDb> {
public:
  // None when the object cannot have snap data (tried again next time).
  Object2ObjectSnapData* GetObject2ObjectSnapData(SceneObject* object);
  void OnObjectWillBeDestroyed(const SceneObject& object) { _data.erase(object.InstanceId()); }
  size_t Count() const { return _data.size(); }
  void Clear() { _data.clear(); }

private:
  friend class Singleton<Object2ObjectSnapDataDb>;
  Object2ObjectSnapDataDb() = default;
  std::unordered_map<uint64_t, std::unique_ptr<Object2ObjectSnapData>> _data;
};

namespace Object2ObjectSnap {

inline constexpr int MaxSourceObjects = 100;
enum Prefs : int { None = 0, TryMatchArea = 1, All = 1 };
enum class SnapFailReson { None = 0, MaxObjectsExceeded = 1, InvalidSourceObjects = 2, NoDestinationFound = 3 };

struct Config {
  float AreaMatchEps() const { return _areaMatchEps; }
  void SetAreaMatchEps(float eps) { _areaMatchEps = std::fabs(eps); }
  // Never used as destinations.
  std::vector<SceneObject*> IgnoreDestObjects;
  int DestinationLayers = 0;
  float SnapRadius = 0.0f;
  int Prefs = None;

private:
  float _areaMatchEps = 1e-5f;
};
// Layer mask 0 and radius 0: nothing snaps until a caller sets both.
inline const Config DefaultConfig{};

struct SnapResult {
  SnapResult() = default;
  explicit SnapResult(SnapFailReson reason) : _failReason(reason) {}
  SnapResult(const Vector3& pivot, const Vector3& destination, float distance)
      : _success(true), _snapPivot(pivot), _snapDestination(destination), _snapDistance(distance) {}
  bool Success() const { return _success; }
  const Vector3& SnapPivot() const { return _snapPivot; }
  const Vector3& SnapDestination() const { return _snapDestination; }
  float SnapDistance() const { return _snapDistance; }
  SnapFailReson FailReason() const { return _failReason; }

private:
  bool _success = false;
  Vector3 _snapPivot{0.0f};
  Vector3 _snapDestination{0.0f};
  float _snapDistance = 0.0f;
  SnapFailReson _failReason = SnapFailReson::None;
};

struct SnapSortData {
  SceneObject* SrcObject = nullptr;
  SceneObject* DestObject = nullptr;
  BoxFace SrcSnapFace = BoxFace::Front;
  BoxFace DestSnapFace = BoxFace::Front;
  bool FaceAreasMatch = false;
  float FaceAreaDiff = 0.0f;
  Vector3 SnapPivot{0.0f};
  Vector3 SnapDest{0.0f};
  float SnapDistance = 0.0f;
};

// Where the root's hierarchy would snap; moves nothing.
SnapResult CalculateSnapResult(SceneObject& root, const Config& config);
// Moves the root on success.
SnapResult Snap(SceneObject& root, const Config& config);
// Every root moves by the nearest successful root's vector; nothing moves
// when a root has too many objects.
SnapResult Snap(const std::vector<SceneObject*>& roots, const Config& config);

}  // namespace Object2ObjectSnap

namespace ObjectSurfaceSnap {

enum class Type { EngineTerrain = 0, Mesh = 1, TerrainMesh = 2, SphericalMesh = 3, SceneGrid = 4 };

struct SnapConfig {
  bool AlignAxis = false;
  TransformAxis AlignmentAxis = TransformAxis::PositiveY;
  Type SurfaceType = Type::Mesh;
  float OffsetFromSurface = 0.0f;
  // Filled by the caller from its own ray cast at the pointer.
  Vector3 SurfaceHitPoint{0.0f};
  Vector3 SurfaceHitNormal{0.0f, 1.0f, 0.0f};
  Plane SurfaceHitPlane;
  SceneObject* SurfaceObject = nullptr;
  bool IsSurfaceMesh() const {
    return SurfaceType == Type::Mesh || SurfaceType == Type::TerrainMesh || SurfaceType == Type::SphericalMesh;
  }
};

struct SnapResult {
  bool Success = false;
  Plane SittingPlane;
  Vector3 SittingPoint{0.0f};
};

class SurfaceRaycaster {
public:
  SurfaceRaycaster(SceneObject* surfaceObject, bool raycastReverse)
      : _surfaceObject(surfaceObject), _raycastReverse(raycastReverse) {}
  virtual ~SurfaceRaycaster() = default;
  virtual std::optional<SceneObjectRayHit> Raycast(const Ray& ray) const = 0;

protected:
  Ref<SceneObject> _surfaceObject;
  bool _raycastReverse = false;
};

// Against the surface object's mesh, along the ray only.
class MeshSurfaceRaycaster final : public SurfaceRaycaster {
public:
  using SurfaceRaycaster::SurfaceRaycaster;
  std::optional<SceneObjectRayHit> Raycast(const Ray& ray) const override;
};

// The engine has no terrains: this caster never hits.
class TerrainSurfaceRaycaster final : public SurfaceRaycaster {
public:
  using SurfaceRaycaster::SurfaceRaycaster;
  std::optional<SceneObjectRayHit> Raycast(const Ray& ray) const override;
};

// None for the scene grid.
std::unique_ptr<SurfaceRaycaster> CreateSurfaceRaycaster(Type type, SceneObject* surfaceObject, bool raycastReverse);

// Sits the root's hierarchy on the surface. On failure the root's pose is
// put back as it was.
SnapResult SnapHierarchy(SceneObject& root, const SnapConfig& config);
// The move that sets the box on the plane with its corner furthest behind
// it (else the one closest in front), floating `offset` above.
Vector3 CalculateSitOnSurfaceOffset(const OBB& box, const Plane& plane, float offset);
Vector3 CalculateSitOnSurfaceOffset(const AABB& box, const Plane& plane, float offset);
// The direction times the longest distance from a point (not already
// beyond the surface) forward to the surface; zero without any.
Vector3 CalculateEmbedVector(const std::vector<Vector3>& points, SceneObject* surface, const Vector3& direction,
                             Type type);

}  // namespace ObjectSurfaceSnap

namespace ObjectVertexCollect {
std::vector<Vector3> CollectModelSpriteVerts(const Sprite& sprite, const AABB& box);
std::vector<Vector3> CollectWorldSpriteVerts(const Sprite& sprite, const Transform& transform, const OBB& obb);
// World vertices of the hierarchy's meshes and sprites inside the slab of
// the hierarchy box's face: `collectBoxScale` of the box deep, reaching
// `collectEps` beyond the face.
std::vector<Vector3> CollectHierarchyVerts(const SceneObject& root, BoxFace face, float collectBoxScale,
                                           float collectEps);
}  // namespace ObjectVertexCollect

}  // namespace tv
