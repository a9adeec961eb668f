/*
 * Moves hierarchies so that they meet other objects or rest on a surface. Between objects, each
 * box face gets a snap area from the vertices near it, cached per object; points of the source's
 * areas are compared with those of nearby objects, and the best pair becomes the pivot and
 * destination of a plain translation. On surfaces, the hierarchy's box is set on a plane from a
 * ray cast or from the caller's hit, and on terrain it is then lowered until its bottom vertices
 * reach the ground. The Calculate functions move nothing, and SnapHierarchy puts the root back
 * when it fails.
 */
#include "gizmo/runtime/objects/object_snap.h"

#include <algorithm>
#include <cmath>

#include "gizmo/geometry/helpers/layer_ex.h"
#include "gizmo/geometry/helpers/plane_ex.h"
#include "gizmo/geometry/helpers/scene_object_ex.h"
#include "gizmo/geometry/helpers/sprite_ex.h"
#include "gizmo/geometry/helpers/vector_ex.h"
#include "gizmo/geometry/index/gx_mesh_db.h"
#include "gizmo/geometry/maths/box_math.h"
#include "gizmo/runtime/objects/object_bounds.h"
#include "gizmo/runtime/scene/gx_scene.h"
#include "gizmo/runtime/undo/transform_snapshot.h"
#include "platform/render/renderer.h"

namespace tv {

namespace {

constexpr size_t kNumFaces = 6;

// Cameras, lights and empties are masked out, so they neither widen a hierarchy's box nor act as
// snap sources.
ObjectBounds::QueryConfig MeshesAndSprites() {
  ObjectBounds::QueryConfig c;
  c.ObjectTypes = static_cast<uint32_t>(SceneObjectType::Mesh) | static_cast<uint32_t>(SceneObjectType::Sprite);
  return c;
}

// Points on the box's faces count despite rounding.
bool Contains(const AABB& box, const Vector3& p) {
  BoxEpsilon onFaces;
  onFaces.SetSizeEps(Vector3(2e-5f));
  return BoxMath::ContainsPoint(p, box.Center(), box.Size(), Quat::Identity(), onFaces);
}

}  // namespace

// ---------------------------------------------------------------- plain snap

void ObjectSnap::Snap(SceneObject& root, const Vector3& pivot, const Vector3& dest) {
  // The pivot need not be the root's position: with pivot x = 2 and dest x = 5, a root at x = 1
  // goes to 4.
  Transform& t = *root.GetTransform();
  t.SetPosition(t.Position() + (dest - pivot));
}

void ObjectSnap::Snap(const std::vector<SceneObject*>& roots, const Vector3& pivot, const Vector3& dest) {
  // All roots get the same offset, so their layout is kept. The list must not hold a root and its
  // own descendant, which would be moved twice.
  for (SceneObject* root : roots)
    if (root) Snap(*root, pivot, dest);
}

// ---------------------------------------------------------------- snap data

std::array<AABB, 6> Object2ObjectSnapData::BuildVertOverlapAABBs(const AABB& modelBox) {
  std::array<AABB, 6> slabs{};
  // The small excess keeps vertices on the box's edges inside the slab instead of on its rim.
  const Vector3 size = modelBox.Size() + Vector3(0.001f);
  for (BoxFace face : BoxMath::AllBoxFaces()) {
    const int axis = BoxMath::GetFaceAxisIndex(face);
    const Vector3 n = BoxMath::CalcBoxFaceNormal(modelBox.Center(), modelBox.Size(), Quat::Identity(), face);
    const Vector3 faceCenter = BoxMath::CalcBoxFaceCenter(modelBox.Center(), modelBox.Size(), Quat::Identity(), face);
    Vector3 slabSize = size;
    // The slab is 0.2 deep in model units and its centre lies 0.1 inside the face: for a top face
    // at y = 1 it spans y from 0.8 to 1. A box thinner than 0.2 is covered whole, so opposite
    // faces then collect the same vertices.
    slabSize[axis] = 0.2f;
    slabs[static_cast<size_t>(face)] = AABB(faceCenter - n * 0.1f, slabSize);
  }
  return slabs;
}

bool Object2ObjectSnapData::Initialize(SceneObject* object) {
  // An instance binds to one object and refuses another while that one lives. The object is stored
  // only at the very end, so after a failed call the getters still give invalid results.
  if (!object || _sceneObject.Get() || !object->IsAlive()) return false;
  Mesh* mesh = SceneObjectEx::GetMesh(*object);
  const SpriteRenderer* spriteRenderer = object->GetComponent<SpriteRenderer>();
  const Sprite* sprite = SceneObjectEx::GetSprite(*object);
  if (!mesh && !sprite) return false;

  const Renderer* meshRenderer = SceneObjectEx::GetMeshRenderer(*object);
  // A mesh counts only with an enabled renderer; without one the object can still qualify by its
  // sprite.
  GxMesh* gxMesh = mesh && meshRenderer && meshRenderer->Enabled() ? GxMeshDb::Get().GetGxMesh(mesh) : nullptr;
  if (!gxMesh && !(sprite && spriteRenderer)) return false;

  const AABB modelBox = gxMesh ? gxMesh->AABB() : ObjectBounds::CalcSpriteModelAABB(*object);
  if (!modelBox.IsValid()) return false;
  const std::array<AABB, 6> slabs = BuildVertOverlapAABBs(modelBox);
  for (BoxFace face : BoxMath::AllBoxFaces()) {
    const size_t i = static_cast<size_t>(face);
    // Reset first, so that a face with no vertices near it stays invalid and is skipped when
    // snapping.
    _snapAreaBounds[i] = AABB();
    _snapAreaDesc[i] = BoxFaceAreaDesc::GetInvalid();
    if (gxMesh) {
      gxMesh->OverlapModelVerts(slabs[i], _vertsBuffer);
    } else {
      // A sprite gets areas on its four side faces only; front and back keep the invalid values
      // set above.
      if (face == BoxFace::Front || face == BoxFace::Back) continue;
      _vertsBuffer = ObjectVertexCollect::CollectModelSpriteVerts(*sprite, slabs[i]);
    }
    if (_vertsBuffer.empty()) continue;
    // The vertices are flattened onto the face's plane, so the area shows how far the geometry
    // near the face reaches, not the size of the box face: a tall cone gets a far smaller area at
    // its tip than at its base.
    const Plane facePlane = BoxMath::CalcBoxFacePlane(modelBox.Center(), modelBox.Size(), Quat::Identity(), face);
    const AABB area(PlaneEx::ProjectAllPoints(facePlane, _vertsBuffer));
    _snapAreaBounds[i] = area;
    _snapAreaDesc[i] = BoxMath::GetBoxFaceAreaDesc(area.Size(), face);
  }
  _vertsBuffer.clear();
  _sceneObject = object;
  return true;
}

OBB Object2ObjectSnapData::GetWorldSnapAreaBounds(BoxFace face) const {
  const SceneObject* object = _sceneObject.Get();
  const AABB& area = _snapAreaBounds[static_cast<size_t>(face)];
  if (!object || !area.IsValid()) return OBB::GetInvalid();
  // Areas are stored in model space and placed at each call, so moving the object needs no
  // rebuild.
  return OBB(area, *object->GetTransform());
}

std::vector<OBB> Object2ObjectSnapData::GetAllWorldSnapAreaBounds() const {
  std::vector<OBB> out;
  if (!_sceneObject.Get()) return out;
  // A face without an area adds an invalid OBB instead of being left out, so callers must test
  // each entry.
  for (BoxFace face : BoxMath::AllBoxFaces()) out.push_back(GetWorldSnapAreaBounds(face));
  return out;
}

BoxFaceAreaDesc Object2ObjectSnapData::GetWorldSnapAreaDesc(BoxFace face) const {
  const SceneObject* object = _sceneObject.Get();
  const size_t i = static_cast<size_t>(face);
  if (!object || _snapAreaDesc[i].AreaType == BoxFaceAreaType::Invalid) return BoxFaceAreaDesc::GetInvalid();
  // The absolute scale makes a mirrored object (scale -2) match one of scale 2; a 1 by 3 area is
  // then described as 2 by 6.
  return BoxMath::GetBoxFaceAreaDesc(_snapAreaBounds[i].Size() * glm::abs(object->GetTransform()->LossyScale()), face);
}

Object2ObjectSnapData* Object2ObjectSnapDataDb::GetObject2ObjectSnapData(SceneObject* object) {
  if (!object || !object->IsAlive()) return nullptr;
  auto it = _data.find(object->InstanceId());
  // The entry is returned as first built, so it does not follow a later change of the object's
  // mesh or sprite.
  if (it != _data.end()) return it->second.get();
  auto data = std::make_unique<Object2ObjectSnapData>();
  // Failures are not stored, so the object is tried again at the next request.
  if (!data->Initialize(object)) return nullptr;
  // Entries of destroyed objects are swept out on inserts alone. The map owns its data through
  // unique_ptr, so a pointer handed out for a live object stays good while others are added;
  // CalculateSnapResult relies on this when it holds source data and asks for destinations.
  std::erase_if(_data, [](const auto& e) { return !e.second->Object(); });
  return _data.emplace(object->InstanceId(), std::move(data)).first->second.get();
}

// ---------------------------------------------------------------- object to object

Object2ObjectSnap::SnapResult Object2ObjectSnap::CalculateSnapResult(SceneObject& root, const Config& config) {
  const std::vector<SceneObject*> hierarchy = SceneObjectEx::GetAllChildrenAndSelf(root);
  // The search below pairs up objects, faces and points in nested loops, so the hierarchy's size
  // is capped before any of it starts.
  if (static_cast<int>(hierarchy.size()) > MaxSourceObjects) return SnapResult(SnapFailReson::MaxObjectsExceeded);
  if (!SceneObjectEx::HierarchyHasMesh(root) && !SceneObjectEx::HierarchyHasSprite(root))
    return SnapResult(SnapFailReson::InvalidSourceObjects);

  KitSceneIndex* index = KitSceneIndex::Get();
  Object2ObjectSnapDataDb& db = Object2ObjectSnapDataDb::Get();
  const bool matchArea = (config.Prefs & TryMatchArea) != 0;
  std::vector<SnapSortData> candidates;
  std::vector<SceneObject*> nearby;
  const Transform* rootTransform = root.GetTransform();

  for (SceneObject* src : hierarchy) {
    OBB box = ObjectBounds::CalcWorldOBB(*src, MeshesAndSprites());
    // Without a scene index no neighbour can be found, and the call ends in NoDestinationFound.
    if (!box.IsValid() || !index) continue;
    // The box is widened so that neighbours within the snap radius are found before they touch.
    box.Inflate(2.0f * config.SnapRadius);
    index->OverlapBox(box, nearby);
    std::erase_if(nearby, [&](SceneObject* o) {
      // Objects under the root move with it, so snapping to them could not close the distance.
      if (!o || o->GetTransform()->IsChildOf(rootTransform)) return true;
      const auto& ignore = config.IgnoreDestObjects;
      if (std::find(ignore.begin(), ignore.end(), o) != ignore.end()) return true;
      return !LayerEx::IsLayerBitSet(static_cast<uint32_t>(config.DestinationLayers), o->Layer());
    });
    if (nearby.empty()) continue;
    const Object2ObjectSnapData* srcData = db.GetObject2ObjectSnapData(src);
    if (!srcData) continue;

    for (BoxFace f : BoxMath::AllBoxFaces()) {
      const OBB srcArea = srcData->GetWorldSnapAreaBounds(f);
      if (!srcArea.IsValid()) continue;
      const BoxFaceAreaDesc srcDesc = srcData->GetWorldSnapAreaDesc(f);
      const std::vector<Vector3> srcPoints = srcArea.GetCenterAndCornerPoints();
      for (SceneObject* dest : nearby) {
        const Object2ObjectSnapData* destData = db.GetObject2ObjectSnapData(dest);
        if (!destData) continue;
        for (BoxFace g : BoxMath::AllBoxFaces()) {
          const OBB destArea = destData->GetWorldSnapAreaBounds(g);
          if (!destArea.IsValid()) continue;
          const BoxFaceAreaDesc destDesc = destData->GetWorldSnapAreaDesc(g);
          const float diff = std::fabs(srcDesc.Area - destDesc.Area);
          // Pairs that do not match are still collected, as they are the fallback when no pair
          // matches.
          const bool match = matchArea && srcDesc.AreaType == destDesc.AreaType && diff <= config.AreaMatchEps();
          for (const Vector3& p : destArea.GetCenterAndCornerPoints())
            for (const Vector3& q : srcPoints) {
              const float d = glm::length(p - q);
              // The source point q becomes the pivot and the destination point p the target. The
              // comparison is strict, so a radius of 0 finds nothing.
              if (d < config.SnapRadius) candidates.push_back({src, dest, f, g, match, diff, q, p, d});
            }
        }
      }
    }
  }
  if (candidates.empty()) return SnapResult(SnapFailReson::NoDestinationFound);

  // Under area matching only matching pairs stay, the closest areas first
  // (then the nearest points); otherwise the nearest pair wins.
  if (matchArea && std::any_of(candidates.begin(), candidates.end(), [](auto& c) { return c.FaceAreasMatch; })) {
    std::erase_if(candidates, [](const SnapSortData& c) { return !c.FaceAreasMatch; });
    // Area goes before distance: pairs with area differences 0, 0 and 0.01 and distances 0.4, 0.2
    // and 0.1 give the second. The stable sort leaves ties in the order they were found.
    std::stable_sort(candidates.begin(), candidates.end(), [](const SnapSortData& a, const SnapSortData& b) {
      return a.FaceAreaDiff != b.FaceAreaDiff ? a.FaceAreaDiff < b.FaceAreaDiff : a.SnapDistance < b.SnapDistance;
    });
  } else {
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const SnapSortData& a, const SnapSortData& b) { return a.SnapDistance < b.SnapDistance; });
  }
  const SnapSortData& best = candidates.front();
  return SnapResult(best.SnapPivot, best.SnapDest, best.SnapDistance);
}

Object2ObjectSnap::SnapResult Object2ObjectSnap::Snap(SceneObject& root, const Config& config) {
  SnapResult result = CalculateSnapResult(root, config);
  if (result.Success()) ObjectSnap::Snap(root, result.SnapPivot(), result.SnapDestination());
  return result;
}

Object2ObjectSnap::SnapResult Object2ObjectSnap::Snap(const std::vector<SceneObject*>& roots, const Config& config) {
  std::optional<SnapResult> winner;
  for (SceneObject* root : roots) {
    if (!root) continue;
    SnapResult r = CalculateSnapResult(*root, config);
    // One root over the object limit ends the call for the whole group before anything has moved;
    // roots that fail for other reasons are passed over.
    if (r.FailReason() == SnapFailReson::MaxObjectsExceeded) return r;
    if (r.Success() && (!winner || r.SnapDistance() < winner->SnapDistance())) winner = r;
  }
  if (!winner) return SnapResult(SnapFailReson::NoDestinationFound);
  // The nearest result of a single root moves the whole group, which keeps its shape.
  ObjectSnap::Snap(roots, winner->SnapPivot(), winner->SnapDestination());
  return *winner;
}

// ---------------------------------------------------------------- surfaces

std::optional<SceneObjectRayHit> ObjectSurfaceSnap::MeshSurfaceRaycaster::Raycast(const Ray& ray) const {
  SceneObject* surface = _surfaceObject.Get();
  GxScene* scene = GxScene::Get();
  if (!surface || !scene) return std::nullopt;
  return scene->RaycastMeshObject(ray, *surface);
}

std::optional<SceneObjectRayHit> ObjectSurfaceSnap::TerrainSurfaceRaycaster::Raycast(const Ray&) const {
  // With no terrains in the engine this cannot hit, so an EngineTerrain snap fails wherever it
  // needs a hit.
  return std::nullopt;
}

std::unique_ptr<ObjectSurfaceSnap::SurfaceRaycaster> ObjectSurfaceSnap::CreateSurfaceRaycaster(
    Type type, SceneObject* surfaceObject, bool raycastReverse) {
  switch (type) {
    case Type::EngineTerrain: return std::make_unique<TerrainSurfaceRaycaster>(surfaceObject, raycastReverse);
    case Type::Mesh:
    case Type::TerrainMesh:
    case Type::SphericalMesh: return std::make_unique<MeshSurfaceRaycaster>(surfaceObject, raycastReverse);
    // Type::SceneGrid ends here, so callers must check for null.
    default: return nullptr;
  }
}

namespace {

Vector3 SitOffset(const std::vector<Vector3>& corners, const Plane& plane, float offset) {
  // The corner deepest behind the plane is lifted onto it; if none is behind, the closest one in
  // front is brought down to it. For the plane y = 0, a box from y = -0.5 to 1.5 and an offset of
  // 0.1, the shift is 0.5 + 0.1 = 0.6 and the bottom ends at 0.1.
  int i = PlaneEx::GetFurthestPtBehind(plane, corners);
  if (i < 0) i = PlaneEx::GetClosestPtInFrontOrOnPlane(plane, corners);
  if (i < 0) return Vector3(0.0f);
  const Vector3& corner = corners[static_cast<size_t>(i)];
  return PlaneEx::ProjectPoint(plane, corner) - corner + plane.normal * offset;
}

}  // namespace

Vector3 ObjectSurfaceSnap::CalculateSitOnSurfaceOffset(const OBB& box, const Plane& plane, float offset) {
  return SitOffset(box.GetCornerPoints(), plane, offset);
}

Vector3 ObjectSurfaceSnap::CalculateSitOnSurfaceOffset(const AABB& box, const Plane& plane, float offset) {
  return SitOffset(box.GetCornerPoints(), plane, offset);
}

Vector3 ObjectSurfaceSnap::CalculateEmbedVector(const std::vector<Vector3>& points, SceneObject* surface,
                                                const Vector3& direction, Type type) {
  std::unique_ptr<SurfaceRaycaster> caster = CreateSurfaceRaycaster(type, surface, false);
  if (!caster) return Vector3(0.0f);
  float longest = -1.0f;
  for (const Vector3& p : points) {
    // A hit against the direction means the point is already past the surface, so it does not
    // count. Among the rest the longest way wins: going down from heights 0.1 and 0.4 over flat
    // ground gives 0.4, which leaves no counted point above it. The direction must have unit
    // length, since it is multiplied by that distance.
    if (caster->Raycast(Ray(p, -direction))) continue;
    if (std::optional<SceneObjectRayHit> hit = caster->Raycast(Ray(p, direction)))
      longest = std::max(longest, glm::length(p - hit->HitPoint));
  }
  return longest < 0.0f ? Vector3(0.0f) : direction * longest;
}

namespace {

using namespace ObjectSurfaceSnap;

OBB HierarchyBox(const SceneObject& root) { return ObjectBounds::CalcHierarchyWorldOBB(root, MeshesAndSprites()); }

std::vector<Vector3> BottomPoints(const SceneObject& root, const Vector3& v) {
  const OBB box = HierarchyBox(root);
  if (!box.IsValid()) return {};
  // Picks the face that looks most directly against v, so with v pointing up it is the underside
  // however the box is turned.
  const BoxFace f = BoxMath::GetMostAlignedFace(box.Center(), box.Size(), box.Rotation(), -v);
  return ObjectVertexCollect::CollectHierarchyVerts(root, f, 0.001f, 0.01f);
}

void Move(Transform& t, const Vector3& d) { t.SetPosition(t.Position() + d); }

SnapResult Success(const Plane& plane, const Vector3& point) { return {true, plane, point}; }

// The cases of SnapHierarchy; a failure may leave the root moved.
SnapResult SnapHierarchyCases(SceneObject& root, const SnapConfig& c) {
  Transform& t = *root.GetTransform();
  const Vector3 up(0, 1, 0);
  // Returns the turn it applied, which the terrain case uses to carry points along. A box read
  // before this call no longer fits afterwards and must be read again.
  auto align = [&](const Vector3& dir) { return TransformEx::Align(t, Vector3Ex::Normalize(dir), c.AlignmentAxis); };

  // There is no box to rest here, so the pivot itself is put on the caller's plane, whatever the
  // surface type.
  if (!SceneObjectEx::HierarchyHasMesh(root) && !SceneObjectEx::HierarchyHasSprite(root)) {
    t.SetPosition(PlaneEx::ProjectPoint(c.SurfaceHitPlane, t.Position()) + c.SurfaceHitNormal * c.OffsetFromSurface);
    return Success(c.SurfaceHitPlane, t.Position());
  }
  std::unique_ptr<SurfaceRaycaster> caster = CreateSurfaceRaycaster(c.SurfaceType, c.SurfaceObject, true);
  const bool terrain = c.SurfaceType == Type::EngineTerrain || c.SurfaceType == Type::TerrainMesh;

  if (c.SurfaceType == Type::SceneGrid) {
    OBB box = HierarchyBox(root);
    if (!box.IsValid()) return {};
    if (c.AlignAxis) {
      align(c.SurfaceHitNormal);
      box = HierarchyBox(root);
    }
    Move(t, CalculateSitOnSurfaceOffset(box, c.SurfaceHitPlane, c.OffsetFromSurface));
    // The box was read before the move, but the move runs along the plane's normal, so its
    // projected centre is the same.
    return Success(c.SurfaceHitPlane, PlaneEx::ProjectPoint(c.SurfaceHitPlane, box.Center()));
  }

  if (c.SurfaceType == Type::SphericalMesh) {
    const SceneObject* surface = c.SurfaceObject;
    if (!surface || !surface->IsAlive()) return {};
    const Vector3 s = surface->GetTransform()->Position();
    const Vector3 toRoot = t.Position() - s;
    // A root at the sphere's centre has no direction, and normalizing a zero vector would give
    // NaN.
    const Vector3 d = glm::length(toRoot) < 1e-5f ? Vector3(0.0f) : glm::normalize(toRoot);
    const Vector3 scale = glm::abs(surface->GetTransform()->LossyScale());
    // The sphere comes from the transform, not from a ray cast: r is its diameter for a mesh of
    // diameter 1. Scale (2, 2, 4) gives r = 4 and a sitting point 2 from the centre.
    const float r = std::max({scale.x, scale.y, scale.z});
    if (c.AlignAxis) align(d);
    const OBB box = HierarchyBox(root);
    if (!box.IsValid()) return {};
    const Vector3 sittingPoint = s + d * r * 0.5f;
    const Plane plane(d, sittingPoint);
    Move(t, CalculateSitOnSurfaceOffset(box, plane, 0.0f) + d * c.OffsetFromSurface);
    return Success(plane, sittingPoint);
  }

  if (c.AlignAxis && terrain) {
    // The root is set upright first, so that its underside can be found and a ray cast down from
    // it; only then is the slope known and the root turned to it.
    align(up);
    if (!HierarchyBox(root).IsValid()) return {};
    std::vector<Vector3> points = BottomPoints(root, up);
    if (points.empty() || !caster) return {};
    // Starting 0.001 above the points' centre lets a hierarchy that already rests on the ground
    // still hit it.
    const auto hit = caster->Raycast(Ray(Vector3Ex::GetPointCloudCenter(points) + up * 0.001f, -up));
    if (!hit) return {};
    const Vector3 n = hit->HitNormal;
    const Quaternion turn = align(n);
    const Vector3 pivot = t.Position();
    // The points were collected before the turn, so they are turned about the pivot by hand, and
    // later shifted by sit, to stay on their vertices.
    for (Vector3& p : points) p = pivot + turn * (p - pivot);
    // The plane is level although the root is tilted, and the 0.1 lift leaves the lowest corner
    // above the hit's height, so the embedding step below has a way down to measure.
    const Vector3 sit = CalculateSitOnSurfaceOffset(HierarchyBox(root), Plane(up, hit->HitPoint), 0.1f);
    Move(t, sit);
    for (Vector3& p : points) p += sit;
    // Embedding goes straight down, while the offset follows the slope's normal.
    Move(t, CalculateEmbedVector(points, c.SurfaceObject, -up, c.SurfaceType) + n * c.OffsetFromSurface);
    return Success(Plane(n, hit->HitPoint), hit->HitPoint);
  }

  if (c.AlignAxis && c.SurfaceType == Type::Mesh) {
    const Vector3 normal = c.SurfaceHitNormal;
    align(normal);
    if (!HierarchyBox(root).IsValid()) return {};
    const std::vector<Vector3> points = BottomPoints(root, normal);
    if (points.empty()) return {};
    // The ray's start is moved back by the reach of the surface's world box, so that it can begin
    // above the surface even when the hierarchy has sunk into it. Without a live surface the reach
    // is 0 and the cast finds nothing.
    const float reach = c.SurfaceObject && c.SurfaceObject->IsAlive()
                            ? glm::length(ObjectBounds::CalcMeshWorldAABB(*c.SurfaceObject).Extents())
                            : 0.0f;
    const Vector3 center = Vector3Ex::GetPointCloudCenter(points);
    const auto hit = caster ? caster->Raycast(Ray(center + normal * reach, -normal)) : std::nullopt;
    if (hit) {
      // The surface under the points may slope otherwise than at the caller's hit, so the root is
      // aligned again and its box read afresh.
      align(hit->HitNormal);
      Move(t, CalculateSitOnSurfaceOffset(HierarchyBox(root), hit->HitPlane, 0.0f) +
                  hit->HitNormal * c.OffsetFromSurface);
      return Success(Plane(hit->HitNormal, hit->HitPoint), hit->HitPoint);
    }
    // A miss, as when the points hang over the mesh's edge, falls back on the caller's plane.
    align(normal);
    Move(t, CalculateSitOnSurfaceOffset(HierarchyBox(root), c.SurfaceHitPlane, 0.0f) + normal * c.OffsetFromSurface);
    return Success(c.SurfaceHitPlane, PlaneEx::ProjectPoint(c.SurfaceHitPlane, center));
  }

  // Without alignment.
  const OBB box = HierarchyBox(root);
  if (!box.IsValid()) return {};
  // Terrain is probed straight down whatever its slope; other surfaces are probed against the
  // caller's normal.
  const Vector3 v = terrain ? up : c.SurfaceHitNormal;
  const auto hit = caster ? caster->Raycast(Ray(box.Center(), -v)) : std::nullopt;
  if (hit) {
    Move(t, CalculateSitOnSurfaceOffset(box, hit->HitPlane, 0.0f));
    // The root must already sit on the hit plane here, because BottomPoints reads the hierarchy
    // where it now stands.
    if (terrain) Move(t, CalculateEmbedVector(BottomPoints(root, hit->HitNormal), c.SurfaceObject, -up, c.SurfaceType));
    Move(t, hit->HitNormal * c.OffsetFromSurface);
    return Success(hit->HitPlane, hit->HitPoint);
  }
  // A miss over terrain is a failure, whereas other surfaces go on with the caller's plane.
  if (terrain) return {};
  Move(t, CalculateSitOnSurfaceOffset(box, c.SurfaceHitPlane, 0.0f) + c.SurfaceHitNormal * c.OffsetFromSurface);
  return Success(c.SurfaceHitPlane, PlaneEx::ProjectPoint(c.SurfaceHitPlane, box.Center()));
}

}  // namespace

ObjectSurfaceSnap::SnapResult ObjectSurfaceSnap::SnapHierarchy(SceneObject& root, const SnapConfig& config) {
  LocalTransformSnapshot before;
  // Taken before the cases run, since they turn and move the root step by step and may give up
  // halfway.
  before.Snapshot(root.GetTransform());
  SnapResult result = SnapHierarchyCases(root, config);
  if (!result.Success) before.Apply();
  return result;
}

// ---------------------------------------------------------------- vertex collection

std::vector<Vector3> ObjectVertexCollect::CollectModelSpriteVerts(const Sprite& sprite, const AABB& box) {
  std::vector<Vector3> out;
  for (const Vector3& v : SpriteEx::GetModelVerts(sprite))
    if (Contains(box, v)) out.push_back(v);
  return out;
}

std::vector<Vector3> ObjectVertexCollect::CollectWorldSpriteVerts(const Sprite& sprite, const Transform& transform,
                                                                  const OBB& obb) {
  std::vector<Vector3> out;
  for (const Vector3& v : SpriteEx::GetWorldVerts(sprite, transform))
    if (BoxMath::ContainsPoint(v, obb.Center(), obb.Size(), obb.Rotation())) out.push_back(v);
  return out;
}

std::vector<Vector3> ObjectVertexCollect::CollectHierarchyVerts(const SceneObject& root, BoxFace face,
                                                                float collectBoxScale, float collectEps) {
  std::vector<Vector3> out;
  if (!SceneObjectEx::HierarchyHasMesh(root) && !SceneObjectEx::HierarchyHasSprite(root)) return out;
  const OBB box = HierarchyBox(root);
  if (!box.IsValid()) return out;
  const int axis = BoxMath::GetFaceAxisIndex(face);
  if (axis < 0) return out;
  Vector3 size = box.Size() + Vector3(2.0f * collectEps);
  const float depth = box.Size()[axis] * collectBoxScale;
  // With a box height of 2, a scale of 0.001 and an eps of 0.01, the depth is 0.002 and the slab
  // 0.022 thick, reaching from 0.01 outside the face to 0.012 inside it.
  size[axis] = depth + 2.0f * collectEps;
  const Vector3 n = BoxMath::CalcBoxFaceNormal(box.Center(), box.Size(), box.Rotation(), face);
  const Vector3 faceCenter = BoxMath::CalcBoxFaceCenter(box.Center(), box.Size(), box.Rotation(), face);
  const OBB slab(faceCenter - n * (depth * 0.5f), size, box.Rotation());

  std::vector<Vector3> verts;
  for (SceneObject* o : SceneObjectEx::GetMeshObjectsInHierarchy(root)) {
    GxMesh* gxMesh = GxMeshDb::Get().GetGxMesh(SceneObjectEx::GetMesh(*o));
    if (gxMesh && gxMesh->OverlapVerts(slab, *o->GetTransform(), verts)) out.insert(out.end(), verts.begin(), verts.end());
  }
  for (SceneObject* o : SceneObjectEx::GetSpriteObjectsInHierarchy(root)) {
    std::vector<Vector3> s = CollectWorldSpriteVerts(*SceneObjectEx::GetSprite(*o), *o->GetTransform(), slab);
    out.insert(out.end(), s.begin(), s.end());
  }
  // This can be empty even for a valid box: boxes refitted around turned children may stand off
  // from the vertices, so callers must allow for no points.
  return out;
}

}  // namespace tv
