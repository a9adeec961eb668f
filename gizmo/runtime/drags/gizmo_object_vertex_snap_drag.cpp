/*
 * Moves a pivot point from one snap destination to the next and publishes each jump as the drag's
 * offset. SelectSnapPivotPoint has to run before the drag begins, because beginning does not
 * choose a pivot. In each update DoUpdateSession gathers the objects under the pointer, then
 * CalculateDragValues picks a point on them or on the grid cell, and the base class applies the
 * difference to its target transforms. The target objects held here supply pivot candidates and
 * are barred as destinations; this code does not move them itself.
 */
#include "gizmo/runtime/drags/gizmo_object_vertex_snap_drag.h"

#include <algorithm>
#include <limits>

#include "gizmo/geometry/helpers/layer_ex.h"
#include "gizmo/geometry/helpers/scene_object_ex.h"
#include "gizmo/geometry/helpers/sprite_ex.h"
#include "gizmo/geometry/index/mesh_vertex_chunk.h"
#include "gizmo/geometry/maths/obb.h"
#include "gizmo/runtime/app/input_device.h"
#include "gizmo/runtime/app/kit_systems.h"
#include "gizmo/runtime/core/gizmo.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace tv {

// ---------------------------------------------------------------- settings

bool GizmoObjectVertexSnapSettings::IsLayerSnapDestination(int layer) const {
  return LayerEx::IsLayerBitSet(static_cast<uint32_t>(_snapDestinationLayers), layer);
}

void GizmoObjectVertexSnapSettings::SetLayerSnapDestination(int layer, bool isDestination) {
  // The mask is edited as unsigned because bit 31 is the sign bit of the int. Clearing layer 3 of
  // the default -1 gives 0xFFFFFFF7, stored as -9.
  uint32_t bits = static_cast<uint32_t>(_snapDestinationLayers);
  bits = isDestination ? LayerEx::SetLayerBit(bits, layer) : LayerEx::ClearLayerBit(bits, layer);
  _snapDestinationLayers = static_cast<int>(bits);
}

void GizmoObjectVertexSnapSettings::Transfer(GizmoObjectVertexSnapSettings& destination) const {
  destination._snapDestinationLayers = _snapDestinationLayers;
  destination._canSnapToGrid = _canSnapToGrid;
  destination._canSnapToObjectVerts = _canSnapToObjectVerts;
}

// ---------------------------------------------------------------- session

namespace {

float ScreenDistance2(const Camera& camera, const Vector3& world, const Vector2& screenPoint) {
  Vector3 s = camera.WorldToScreenPoint(world);
  // Squared pixels order the points just as distances would, without a root: 3 across and 4 up
  // gives 25. Depth is dropped, so points on the same pixel tie however far away they are.
  return glm::length2(Vector2(s.x, s.y) - screenPoint);
}

}  // namespace

void GizmoObjectVertexSnapDrag3D::SetSettings(GizmoObjectVertexSnapSettings* settings) {
  // The record is held by raw pointer, so it must outlive its use here, and a change to it takes
  // effect even in a running drag.
  if (settings) _settings = settings;
}

void GizmoObjectVertexSnapDrag3D::SetTargetObjects(const std::vector<SceneObject*>& objects) {
  if (_isActive) return;
  _targetObjects.assign(objects.begin(), objects.end());
}

std::vector<SceneObject*> GizmoObjectVertexSnapDrag3D::AliveTargets() const {
  std::vector<SceneObject*> out;
  out.reserve(_targetObjects.size());
  for (const Ref<SceneObject>& r : _targetObjects)
    if (SceneObject* o = r.Get()) out.push_back(o);
  return out;
}

IGizmoVertexSnapSource* GizmoObjectVertexSnapDrag3D::Source() const {
  if (_snapSource) return _snapSource;
  // The cast gives null both when there is no scene index and when the index is no snap source, so
  // callers have to test the result.
  return dynamic_cast<IGizmoVertexSnapSource*>(KitSceneIndex::Get());
}

bool GizmoObjectVertexSnapDrag3D::SelectSnapPivotPoint(const Gizmo& gizmo) {
  std::vector<SceneObject*> targets = AliveTargets();
  // These early exits leave the earlier pivot alone, whereas a missing camera or a search without
  // a hit sets it to the origin.
  if (targets.empty() || _isActive) return false;
  Camera* camera = gizmo.FocusCamera();
  if (!camera) {
    _snapPivot = Vector3(0.0f);
    return false;
  }
  return GetWorldPointClosestToInputDevice(*camera, targets, _snapPivot);
}

bool GizmoObjectVertexSnapDrag3D::CanUseObjectAsSnapDestination(const SceneObject& object) const {
  return SnapSettings().IsLayerSnapDestination(object.Layer());
}

bool GizmoObjectVertexSnapDrag3D::GetWorldPointClosestToInputDevice(const Camera& camera,
                                                                    const std::vector<SceneObject*>& objects,
                                                                    Vector3& point) {
  point = Vector3(0.0f);
  IInputDevice* device = InputDevice();
  if (!device || !device->HasPointer()) return false;
  Vector3 pointer = device->GetPositionYAxisUp();
  const Vector2 h(pointer.x, pointer.y);
  float best = std::numeric_limits<float>::max();
  bool found = false;
  auto offer = [&](const Vector3& candidate) {
    float d = ScreenDistance2(camera, candidate, h);
    // The best distance is shared by all objects of the search, so a later object wins only by
    // being strictly nearer.
    if (d < best) {
      best = d;
      point = candidate;
      found = true;
    }
  };

  for (SceneObject* object : objects) {
    if (!object) continue;
    if (Mesh* mesh = SceneObjectEx::GetMesh(*object)) {
      // A mesh that cannot be read gives no points, and is no sprite either.
      const MeshVertexChunkCollection* chunks = MeshVertexChunkCollectionDb::Get().Item(mesh);
      if (!chunks) continue;
      const Matrix4x4& toWorld = object->GetTransform()->LocalToWorldMatrix();
      std::vector<const MeshVertexChunk*> candidates = chunks->GetWorldChunksHoveredByPoint(h, toWorld, camera);
      // With the pointer beside the mesh no chunk is hovered; the nearest chunk then stands in,
      // unless it has no vertices to offer.
      if (candidates.empty()) {
        const MeshVertexChunk* nearest = chunks->GetWorldVertChunkClosestToScreenPt(h, toWorld, camera);
        if (nearest && nearest->VertexCount() > 0) candidates.push_back(nearest);
      }
      for (const MeshVertexChunk* chunk : candidates) offer(chunk->GetWorldVertClosestToScreenPt(toWorld, camera, h));
      continue;
    }
    auto* sprite = object->GetComponent<SpriteRenderer>();
    if (!sprite) continue;
    OBB box(SpriteRendererEx::GetModelSpaceAABB(*sprite), *object->GetTransform());
    if (!box.IsValid()) continue;
    // The nearest of the box's points (first of equals) competes.
    std::vector<Vector3> pts = box.GetCenterAndCornerPoints();
    size_t nearest = 0;
    for (size_t i = 1; i < pts.size(); ++i)
      if (ScreenDistance2(camera, pts[i], h) < ScreenDistance2(camera, pts[nearest], h)) nearest = i;
    offer(pts[nearest]);
  }
  return found;
}

bool GizmoObjectVertexSnapDrag3D::DoBeginSession() {
  // Targets may have been destroyed since they were set, so the living ones are counted, not the
  // stored references.
  if (AliveTargets().empty()) return false;
  _isActive = true;
  return true;
}

bool GizmoObjectVertexSnapDrag3D::DoUpdateSession() {
  // Cleared before any exit, so that raw object pointers from the update before are not read
  // again.
  _destinationObjects.clear();
  IInputDevice* device = InputDevice();
  Camera* camera = TargetCamera();
  IGizmoVertexSnapSource* source = Source();
  // Returning true with an empty list still lets CalculateDragValues run and reset the relative
  // offset; false would end the update with the last jump still showing there.
  if (!device || !device->HasPointer() || !camera || !source) return true;
  Vector3 pointer = device->GetPositionYAxisUp();
  _visibleObjectBuffer.clear();
  source->GetObjectsUnderScreenPoint(*camera, Vector2(pointer.x, pointer.y), _visibleObjectBuffer);
  std::vector<SceneObject*> targets = AliveTargets();
  for (SceneObject* object : _visibleObjectBuffer) {
    if (!object) continue;
    // A target, or anything below one, never receives the pivot.
    bool ownPart = std::any_of(targets.begin(), targets.end(), [object](SceneObject* t) {
      return object->GetTransform()->IsChildOf(t->GetTransform());
    });
    // A target's own parts travel with the pivot, so a destination on them would shift with every
    // move made towards it.
    if (ownPart || !CanUseObjectAsSnapDestination(*object)) continue;
    SceneObjectType type = SceneObjectEx::GetSceneObjectType(*object);
    if (type == SceneObjectType::Mesh || type == SceneObjectType::Sprite) _destinationObjects.push_back(object);
  }
  return true;
}

void GizmoObjectVertexSnapDrag3D::DoEndSession() {
  _isActive = false;
  _destinationObjects.clear();
}

bool GizmoObjectVertexSnapDrag3D::CalculateDragValues() {
  // Zeroed first, so an update without a destination adds nothing to the targets instead of
  // repeating the last jump.
  _relativeDragOffset = Vector3(0.0f);
  Camera* camera = TargetCamera();
  if (!camera) return true;
  const GizmoObjectVertexSnapSettings& settings = SnapSettings();
  // With vertex snapping switched off, objects under the pointer do not block the grid: the second
  // branch runs even though the list is filled.
  if (!_destinationObjects.empty() && settings.CanSnapToObjectVerts()) {
    // Over an object without a point, nothing moves: the grid is not tried.
    Vector3 destination(0.0f);
    if (GetWorldPointClosestToInputDevice(*camera, _destinationObjects, destination))
      _relativeDragOffset = destination - _snapPivot;
  } else if (settings.CanSnapToGrid()) {
    IInputDevice* device = InputDevice();
    IGizmoVertexSnapSource* source = Source();
    Vector3 hit(0.0f);
    std::array<Vector3, 5> cellPoints{};
    if (device && source && source->RaycastSceneGridCell(device->GetRay(*camera), hit, cellPoints)) {
      const Vector3* nearest = &cellPoints[0];
      // Nearness is measured here in world space from the ray's hit point, not in pixels as for
      // object points.
      for (const Vector3& p : cellPoints)
        if (glm::length2(p - hit) < glm::length2(*nearest - hit)) nearest = &p;
      _relativeDragOffset = *nearest - _snapPivot;
    }
  }
  // The pivot follows its own jump. From (1,0,0) to a destination at (4,0,2) the offset is (3,0,2)
  // and the pivot becomes (4,0,2), so the next update with the same destination yields zero and
  // the targets rest.
  _snapPivot += _relativeDragOffset;
  _totalDragOffset += _relativeDragOffset;
  return true;
}

}  // namespace tv
