/*
 * Decides which objects a query may return, and turns engine 3D hits, engine 2D hits and the kit's
 * own box and mesh hits into one record shape, so that later steps can sort and filter them alike.
 * Each constructor fills the same object, point, distance, normal and plane fields.
 */
#include "gizmo/runtime/scene/scene_queries.h"

#include "gizmo/geometry/helpers/layer_ex.h"

namespace tv {

// An empty AllowedObjectTypes rejects every object, whereas the default LayerMask of -1 has all 32
// bits set and so excludes no layer.
bool SceneObjectFilter::Allows(const SceneObject& object) const {
  const SceneObjectType type = SceneObjectEx::GetSceneObjectType(object);
  if (std::find(AllowedObjectTypes.begin(), AllowedObjectTypes.end(), type) == AllowedObjectTypes.end()) return false;
  if (std::find(IgnoreObjects.begin(), IgnoreObjects.end(), &object) != IgnoreObjects.end()) return false;
  return LayerEx::IsLayerBitSet(static_cast<uint32_t>(LayerMask), object.Layer());
}

SceneObjectRayHit::SceneObjectRayHit(const RaycastHit& hit3D)
    : HitObject(hit3D.gameObject()),
      HitPoint(hit3D.point),
      HitEnter(hit3D.distance),
      HitNormal(hit3D.normal),
      HitPlane(hit3D.normal, hit3D.point) {}

// The missing z of the point and normal becomes 0. HitPlane is built from HitNormal and HitPoint,
// so both must stay declared before it.
SceneObjectRayHit::SceneObjectRayHit(const RaycastHit2D& hit2D)
    : HitObject(hit2D.transform() ? hit2D.transform()->Owner() : nullptr),
      HitPoint(hit2D.point.x, hit2D.point.y, 0.0f),
      HitEnter(hit2D.distance),
      HitNormal(hit2D.normal.x, hit2D.normal.y, 0.0f),
      HitPlane(HitNormal, HitPoint) {}

SceneObjectRayHit::SceneObjectRayHit(const Ray& ray, SceneObject* object, const Vector3& normal, float enter)
    : HitObject(object), HitPoint(ray.GetPoint(enter)), HitEnter(enter), HitNormal(normal), HitPlane(normal, HitPoint) {}

SceneObjectRayHit::SceneObjectRayHit(const Ray&, SceneObject* object, const tv::MeshRayHit& meshHit)
    : HitObject(object),
      HitPoint(meshHit.HitPoint),
      HitEnter(meshHit.HitEnter),
      HitNormal(meshHit.HitNormal),
      HitPlane(meshHit.HitNormal, meshHit.HitPoint),
      MeshRayHit(meshHit) {}

// Being stable, the sort leaves hits at equal distance in their incoming order: after Store, a 2D
// hit precedes a 3D hit at the same HitEnter.
void SceneObjectRayHit::SortByHitDistance(std::vector<SceneObjectRayHit>& hits) {
  std::stable_sort(hits.begin(), hits.end(),
                   [](const SceneObjectRayHit& a, const SceneObjectRayHit& b) { return a.HitEnter < b.HitEnter; });
}

void SceneObjectRayHit::Store(const Ray&, const std::vector<RaycastHit2D>* hits2D,
                              const std::vector<RaycastHit>* hits3D, std::vector<SceneObjectRayHit>& hits) {
  hits.clear();
  if (hits2D)
    for (const RaycastHit2D& h : *hits2D) hits.emplace_back(h);
  if (hits3D)
    for (const RaycastHit& h : *hits3D) hits.emplace_back(h);
}

}  // namespace tv
