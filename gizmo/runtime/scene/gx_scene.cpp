/*
 * Answers ray, overlap, hover and bounds queries about the scene, and keeps a spatial tree of its
 * objects up to date. The main object ray casts and box overlaps go to that tree when IsIndexed()
 * holds and to the physics colliders otherwise. Update_SystemCall feeds the tree with new objects
 * and moved transforms, so indexed answers depend on it running after scene changes. The destroy
 * subscription made on joining a scene takes objects out again. Object ray casts share one path
 * that collects, sorts and then filters hits, while the grid is cast separately.
 */
#include "gizmo/runtime/scene/gx_scene.h"

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/geometry/helpers/plane_ex.h"
#include "gizmo/geometry/index/gx_mesh_db.h"
#include "gizmo/runtime/app/input_device.h"
#include "platform/render/camera.h"
#include "gizmo/runtime/camera/camera_view_volume.h"
#include "gizmo/runtime/camera/gx_focus_camera.h"
#include "gizmo/runtime/objects/object_snap.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace tv {

// The handler holds a Ref and tests it on each call, so an event arriving after this object is
// gone does nothing. The token is kept because OnLeaveScene needs it to unsubscribe.
void GxScene::OnJoinScene(Scene& scene) {
  _joinedScene = &scene;
  Ref<GxScene> self = this;
  _destroyToken = scene.ObjectDestroying.Subscribe([self](SceneObject* object) {
    if (self) self->OnSceneObjectWillBeDestroyed(object);
  });
}

void GxScene::OnLeaveScene(Scene& scene) {
  // The token belongs to the scene that issued it, so it is handed back only to that scene.
  if (_joinedScene == &scene) scene.ObjectDestroying.Unsubscribe(_destroyToken);
  _joinedScene = nullptr;
}

void GxScene::Start() {
  _settings.Lock();
  _childrenAndSelfBuffer.reserve(100);
}

// ---------------------------------------------------------------- index

void GxScene::Update_SystemCall() {
  Scene* scene = GetScene();
  if (!IsIndexed() || !scene) return;
  _rootSceneObjectsBuffer = scene->RootObjects();
  for (SceneObject* root : _rootSceneObjectsBuffer) {
    // Skipping a root skips its whole hierarchy and leaves the changed flags of its transforms
    // untouched, so this loop can still see a move made meanwhile once the root is no longer
    // ignored.
    if (IsRootObjectIgnored(*root)) continue;
    SceneObjectEx::GetAllChildrenAndSelf(*root, _childrenAndSelfBuffer);
    for (SceneObject* object : _childrenAndSelfBuffer) {
      Transform* t = object->GetTransform();
      if (_sceneTree.IsObjectRegistered(*object)) {
        // The flag is cleared only after the tree has been told, so one move is passed on once.
        // Clearing it first, or elsewhere before this runs, would leave the tree with the old
        // placement.
        if (t->HasChanged()) {
          _sceneTree.OnObjectTransformChanged(*t);
          t->SetHasChanged(false);
        }
      } else {
        _sceneTree.RegisterObject(object);
      }
    }
  }
}

void GxScene::SetRootObjectIgnored(SceneObject* root, bool ignored) {
  if (!root || !IsIndexed()) return;
  if (ignored) _ignoredRootObjects.insert(root->InstanceId());
  else _ignoredRootObjects.erase(root->InstanceId());
}

// The scene announces every object of a destroyed hierarchy, so each drops
// its own entry.
void GxScene::OnSceneObjectWillBeDestroyed(SceneObject* object) {
  if (!object) return;
  // Snap data exists with or without an index, so it is dropped before the IsIndexed() test.
  Object2ObjectSnapDataDb::Get().OnObjectWillBeDestroyed(*object);
  if (!IsIndexed()) return;
  if (_ignoredRootObjects.erase(object->InstanceId())) return;
  _sceneTree.UnregisterObject(*object);
}

// Flattens the hierarchies root by root, ignored roots included; empty when there is no scene.
std::vector<SceneObject*> GxScene::GetSceneObjects() {
  std::vector<SceneObject*> out;
  Scene* scene = GetScene();
  if (!scene) return out;
  for (SceneObject* root : scene->RootObjects()) {
    std::vector<SceneObject*> hierarchy = SceneObjectEx::GetAllChildrenAndSelf(*root);
    out.insert(out.end(), hierarchy.begin(), hierarchy.end());
  }
  return out;
}

void GxMeshCompiler::CompileEntireScene() {
  if (GxScene* scene = GxScene::Get()) CompileEntireScene(*scene);
}

// ---------------------------------------------------------------- hover

std::vector<UIElement*> GxScene::GetHoveredUIElements() const {
  GxInputDevice* holder = GxInputDevice::Get();
  if (!holder || !holder->Device().HasPointer()) return {};
  const Vector3 p = holder->Device().GetPositionYAxisUp();
  return UI::RaycastAll(Vector2(p.x, p.y));
}

// Null and repeated registrations are ignored. Containers are called through their pointers on
// later hover queries, so a registered one must stay alive.
void GxScene::RegisterHoverableSceneEntityContainer(IHoverableSceneEntityContainer* container) {
  if (!container) return;
  if (std::find(_hoverableSceneEntityContainers.begin(), _hoverableSceneEntityContainers.end(), container) ==
      _hoverableSceneEntityContainers.end())
    _hoverableSceneEntityContainers.push_back(container);
}

bool GxScene::IsAnySceneEntityHovered() const {
  for (const IHoverableSceneEntityContainer* c : _hoverableSceneEntityContainers)
    if (c->HasHoveredSceneEntity()) return true;
  // The UI is asked only when no container reports a hover.
  return IsAnyUIElementHovered();
}

// ---------------------------------------------------------------- ray casts

bool GxScene::RaycastAllObjects(const Ray& ray, SceneRaycastPrecision precision,
                                std::vector<SceneObjectRayHit>& hits) {
  if (IsIndexed()) return _sceneTree.RaycastAll(ray, precision, hits);
  // The physics path makes no use of precision: colliders alone decide what is hit, 3D and 2D ones
  // merged into one list.
  const std::vector<RaycastHit> hits3D = Physics::RaycastAll(ray);
  const std::vector<RaycastHit2D> hits2D = Physics2D::GetRayIntersectionAll(ray);
  SceneObjectRayHit::Store(ray, &hits2D, &hits3D, hits);
  std::erase_if(hits, [](const SceneObjectRayHit& h) { return !h.HitObject; });
  return !hits.empty();
}

bool GxScene::RaycastAllObjectsSorted(const Ray& ray, SceneRaycastPrecision precision,
                                      const SceneRaycastFilter* filter, std::vector<SceneObjectRayHit>& hits) {
  hits.clear();
  // A null filter lets everything through, whereas a filter with no allowed types rejects
  // everything, so the cast is skipped.
  if (filter && filter->AllowedObjectTypes.empty()) return false;
  RaycastAllObjects(ray, precision, hits);
  SceneObjectRayHit::SortByHitDistance(hits);
  if (filter) filter->FilterHits(hits);
  // Judged after filtering, since a cast that hit something can still end up with an empty list.
  return !hits.empty();
}

SceneRaycastHit GxScene::Raycast(const Ray& ray, SceneRaycastPrecision precision, const SceneRaycastFilter* filter) {
  SceneRaycastHit result;
  // The list is sorted by distance, so the front is the nearest hit the filter left. The grid hit
  // is found independently and ignores the filter; both may be set, and the caller has to choose
  // between them.
  if (RaycastAllObjectsSorted(ray, precision, filter, _objectHitBuffer)) result.ObjectHit = _objectHitBuffer.front();
  result.GridHit = RaycastSceneGridIfVisible(ray);
  return result;
}

std::optional<XZGridRayHit> GxScene::RaycastSceneGridIfVisible(const Ray& ray) const {
  const GxSceneGrid* grid = GxSceneGrid::Get();
  float t = 0.0f;
  if (!grid || !grid->Settings().IsVisible() || !grid->Raycast(ray, t)) return std::nullopt;
  return XZGridRayHit(ray, grid->CellFromWorldPoint(ray.GetPoint(t)), t);
}

std::optional<SceneObjectRayHit> GxScene::RaycastMeshObject(const Ray& ray, SceneObject& meshObject) const {
  if (IsIndexed()) return _sceneTree.RaycastMeshObject(ray, meshObject);
  // A mesh collider is preferred when the object carries several colliders; any other kind is the
  // fallback.
  const Collider* collider = meshObject.GetComponent<MeshCollider>();
  if (!collider) collider = meshObject.GetComponent<Collider>();
  RaycastHit hit;
  if (!collider || !collider->Raycast(ray, hit, Physics::kInfinity)) return std::nullopt;
  return SceneObjectRayHit(hit);
}

// Casts forward, then from the same origin the opposite way, which finds a surface the origin has
// already passed. A forward hit wins even if the surface behind is closer.
std::optional<SceneObjectRayHit> GxScene::RaycastMeshObjectReverseIfFail(const Ray& ray,
                                                                        SceneObject& meshObject) const {
  if (auto hit = RaycastMeshObject(ray, meshObject)) return hit;
  return RaycastMeshObject(Ray(ray.origin, -ray.direction), meshObject);
}

std::optional<SceneObjectRayHit> GxScene::RaycastSpriteObject(const Ray& ray, SceneObject& spriteObject) const {
  return _sceneTree.RaycastSpriteObject(ray, spriteObject);
}

// ---------------------------------------------------------------- overlaps and bounds

bool GxScene::OverlapBox(const OBB& obb, std::vector<SceneObject*>& objects) {
  if (IsIndexed()) return _sceneTree.OverlapBox(obb, objects);
  objects.clear();
  // Colliders are listed, not distinct objects, so an owner with several overlapping colliders can
  // appear more than once.
  for (Collider* c : Physics::OverlapBox(obb.Center(), obb.Extents(), obb.Rotation()))
    if (c && c->Owner()) objects.push_back(c->Owner());
  // 2D colliders are tested against the box flattened onto z = 0, so depth plays no part. A box
  // centred at (0, 0, 5) with extents of 1 and no rotation gives the area (-1, -1) to (1, 1).
  // Turned 45 degrees about z it gives about -1.41 to 1.41 on both axes, more than the box itself
  // covers.
  const std::vector<Vector3> projected =
      PlaneEx::ProjectAllPoints(Plane(Vector3(0, 0, 1), 0.0f), obb.GetCornerPoints());
  const AABB area(projected);
  const Vector3 lo = area.Min(), hi = area.Max();
  for (Collider2D* c : Physics2D::OverlapArea(Vector2(lo.x, lo.y), Vector2(hi.x, hi.y)))
    if (c && c->Owner()) objects.push_back(c->Owner());
  return !objects.empty();
}

bool GxScene::OverlapBox(const OBB& obb, const SceneOverlapFilter& filter, std::vector<SceneObject*>& objects) {
  // The returned flag is dropped because the filter may still empty the list.
  OverlapBox(obb, objects);
  filter.FilterObjects(objects);
  return !objects.empty();
}

AABB GxScene::CalculateBounds() const {
  AABB result;
  Scene* scene = GetScene();
  if (!scene) return result;
  ObjectBounds::QueryConfig config;
  config.ObjectTypes = static_cast<uint32_t>(SceneObjectType::Mesh) | static_cast<uint32_t>(SceneObjectType::Sprite);
  for (SceneObject* root : scene->RootObjects())
    for (SceneObject* object : SceneObjectEx::GetAllChildrenAndSelf(*root)) {
      const AABB box = ObjectBounds::CalcWorldAABB(*object, config);
      if (!box.IsValid()) continue;
      // The first valid box is taken whole and later ones enlarge it, so the result isn't
      // stretched to include a default box.
      if (result.IsValid()) result.Encapsulate(box);
      else result = box;
    }
  return result;
}

// ---------------------------------------------------------------- vertex snapping

void GxScene::GetObjectsUnderScreenPoint(const Camera& camera, const Vector2& screenPoint,
                                         std::vector<SceneObject*>& objects) {
  objects.clear();
  // The focus camera's cached view; without one, the camera's view now.
  if (GxFocusCamera* focus = GxFocusCamera::Get(); focus && focus->TargetCamera() == &camera)
    focus->GetVisibleObjects(objects);
  else
    CameraEx::GetVisibleObjects(camera, CameraViewVolume(camera), objects);
  ObjectBounds::QueryConfig config;
  config.NoVolumeSize = Vector3(1e-5f);
  std::erase_if(objects, [&](SceneObject* o) {
    // Edges count as inside: with x from 10 to 20, a point at 20 is kept. Only the screen
    // rectangle is tested, so an object can pass although the point misses its actual shape.
    const Rect r = ObjectBounds::CalcScreenRect(*o, camera, config);
    return !(screenPoint.x >= r.xMin() && screenPoint.x <= r.xMax() && screenPoint.y >= r.yMin() &&
             screenPoint.y <= r.yMax());
  });
}

// On a miss or a hidden grid both outputs keep their previous values, so callers must check the
// return value.
bool GxScene::RaycastSceneGridCell(const Ray& ray, Vector3& hitPoint, std::array<Vector3, 5>& cellPoints) {
  std::optional<XZGridRayHit> hit = RaycastSceneGridIfVisible(ray);
  if (!hit) return false;
  hitPoint = hit->HitPoint;
  const std::vector<Vector3> points = hit->HitCell.GetCenterAndCorners();
  // cellPoints has room for exactly five points, the centre and four corners; the copy does no
  // bounds check of its own.
  std::copy(points.begin(), points.end(), cellPoints.begin());
  return true;
}

}  // namespace tv
