/*
 * Works out where a root must stand so that the box around its whole hierarchy, not its pivot,
 * lands at the wanted place. The boxes come from ObjectBounds, and the offset between pivot and
 * box centre is carried into each new position. Spawning also makes the copy, casts a ray through
 * the scene and rests the copy on a mesh it hits with ObjectSurfaceSnap.
 */
#include "gizmo/runtime/objects/object_placement.h"

#include "gizmo/geometry/helpers/plane_ex.h"
#include "gizmo/geometry/helpers/scene_object_ex.h"
#include "gizmo/geometry/helpers/vector_ex.h"
#include "gizmo/geometry/maths/sphere.h"
#include "gizmo/runtime/objects/object_bounds.h"
#include "gizmo/runtime/objects/object_snap.h"
#include "gizmo/runtime/scene/gx_scene.h"
#include "platform/render/camera.h"

namespace tv {

namespace {

ObjectBounds::QueryConfig Config(float noVolumeSize) {
  ObjectBounds::QueryConfig c;
  c.NoVolumeSize = Vector3(noVolumeSize);
  return c;
}

}  // namespace

SceneObject* ObjectSpawnUtil::SpawnInFrontOfCamera(SceneObject* sourceObject, const Camera& camera, float objectSize) {
  if (!sourceObject || !sourceObject->IsAlive() || !sourceObject->GetScene()) return nullptr;
  // Objects without volume count as unit boxes here, so a hierarchy of lights or empties still has
  // a sphere to place.
  const ObjectBounds::QueryConfig query = Config(1.0f);
  const AABB box = ObjectBounds::CalcHierarchyWorldAABB(*sourceObject, query);
  if (!box.IsValid()) return nullptr;
  const Sphere sphere(box);
  const float r = sphere.Radius();
  const float nearDistance = camera.NearClipPlane() + r;
  // With r = 1 and objectSize = 0.5 the distance is 1 / 0.25 = 4; a near plane at 0.3 asks for at
  // least 1.3, so 4 wins.
  const float d = objectSize > 0.0f ? std::max(nearDistance, r / (objectSize * 0.5f)) : nearDistance;

  const Transform& eye = *camera.GetTransform();
  const Transform& source = *sourceObject->GetTransform();
  SceneObject* copy = sourceObject->GetScene()->Instantiate(sourceObject);
  Transform& t = *copy->GetTransform();
  // Source position minus sphere centre is the pivot's offset; adding it puts the centre, not the
  // pivot, on the view axis at d.
  t.SetPositionAndRotation(source.Position() - sphere.Center() + eye.Position() + eye.Forward() * d, source.Rotation());

  GxScene* scene = GxScene::Get();
  if (!scene) return copy;
  const Vector3 center = ObjectBounds::CalcHierarchyWorldOBB(*copy, query).Center();
  SceneRaycastFilter meshesOnly;
  meshesOnly.AllowedObjectTypes.push_back(SceneObjectType::Mesh);
  const SceneRaycastHit hit = scene->Raycast(Ray(eye.Position(), Vector3Ex::Normalize(center - eye.Position())),
                                             SceneRaycastPrecision::BestFit, &meshesOnly);
  if (!hit.WasAnObjectHit()) return copy;
  const Vector3 h = hit.ObjectHit->HitPoint;
  OBB moved = ObjectBounds::CalcHierarchyWorldOBB(*copy, query);
  const Vector3 toHit = h - moved.Center();
  // The box is moved to the hit point first and the sitting offset is measured from there; the
  // root then gets both shifts at once.
  moved.SetCenter(h);
  t.SetPosition(t.Position() + toHit +
                ObjectSurfaceSnap::CalculateSitOnSurfaceOffset(moved, hit.ObjectHit->HitPlane, 0.0f));
  return copy;
}

ObjectAlign::Result ObjectAlign::AlignToWorldPlane(const std::vector<SceneObject*>& objects, const Plane& plane) {
  // A listed child of another listed object is left out, as it moves with its parent and would be
  // shifted twice.
  std::vector<SceneObject*> roots = SceneObjectEx::FilterParentsOnly(objects);
  std::erase(roots, nullptr);
  if (roots.empty()) return Result::Err_NoObjects;
  for (SceneObject* root : roots) {
    const OBB box = ObjectBounds::CalcHierarchyWorldOBB(*root, Config(0.0f));
    if (!box.IsValid()) continue;
    Transform& t = *root->GetTransform();
    t.SetPosition(t.Position() + PlaneEx::ProjectPoint(plane, box.Center()) - box.Center());
  }
  return Result::Success;
}

ObjectAlign::Result ObjectAlign::AlignToWorldAxis(const std::vector<SceneObject*>& objects, Axis axis,
                                                  const Vector3& planeOrigin) {
  return AlignToWorldPlane(objects, Plane(AxisHelper::GetWorldAxis(axis), planeOrigin));
}

Vector3 ObjectPositionCalculator::CalculateRootPosition(const SceneObject& root, const Vector3& desiredOBBCenter,
                                                        const Vector3& desiredWorldScale,
                                                        const Quaternion& desiredWorldRotation) {
  const Transform& t = *root.GetTransform();
  const Vector3 c = ObjectBounds::CalcHierarchyWorldOBB(root, Config(0.0f)).Center();
  // Undoes the current scale and rotation, then applies the desired ones, to the vector from box
  // centre to pivot. With no rotation, scale going from 1 to 2, the pivot 1 below the centre and a
  // desired centre of (0, 5, 0), the root goes to (0, 3, 0).
  const Matrix4x4 m = Mat4::TRS(Vector3(0.0f), desiredWorldRotation, desiredWorldScale) *
                      Mat4::Inverse(Mat4::TRS(Vector3(0.0f), t.Rotation(), t.LossyScale()));
  return desiredOBBCenter + Mat4::MultiplyVector(m, t.Position() - c);
}

}  // namespace tv
