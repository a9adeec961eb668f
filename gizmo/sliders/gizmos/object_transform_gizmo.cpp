/*
 * Carries the drag steps of a gizmo over to scene objects and keeps the gizmo placed on them. Drag
 * begin takes the undo snapshots and fixes the list of objects to change. Updates apply one step
 * at a time to that list, and drag end records the undo action and drops the drag state. Between
 * drags, the setters and transform undo or redo place the gizmo again through the refresh methods,
 * which do nothing during a drag. The per-object maps are keyed by instance id and also hold a
 * weak reference, so an entry whose object is gone counts as absent.
 */
#include "gizmo/sliders/gizmos/object_transform_gizmo.h"

#include <cmath>

#include "gizmo/geometry/helpers/layer_ex.h"
#include "gizmo/geometry/helpers/scene_object_ex.h"
#include "gizmo/geometry/helpers/transform_ex.h"
#include "gizmo/runtime/objects/object_bounds.h"
#include "gizmo/runtime/undo/gx_undo_redo.h"
#include "gizmo/runtime/undo/undo_redo_actions.h"

namespace tv {

namespace {

// Every kind counts; an object without volume is a tiny box at its position.
ObjectBounds::QueryConfig BoundsQuery() {
  ObjectBounds::QueryConfig c;
  c.NoVolumeSize = Vector3(1e-6f);
  return c;
}

// The first component that implements the interface wins; further listeners on the same object are
// not asked or told.
IGxTransformGizmoListener* ListenerOf(const SceneObject& object) {
  for (const auto& c : object.Components())
    if (auto* l = dynamic_cast<IGxTransformGizmoListener*>(c.get())) return l;
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- settings

bool ObjectTransformGizmoSettings::IsLayerTransformable(int layer) const {
  // The initial mask of -1 has all bits set, so all layers pass until one is cleared.
  return LayerEx::IsLayerBitSet(static_cast<uint32_t>(_transformableLayers), layer);
}

// The bit work is done on the unsigned form of the mask. Clearing layer 3 from the initial -1
// leaves -9, which is all bits but the one worth 8.
void ObjectTransformGizmoSettings::SetLayerTransformable(int layer, bool transformable) {
  const uint32_t bits = static_cast<uint32_t>(_transformableLayers);
  _transformableLayers =
      static_cast<int>(transformable ? LayerEx::SetLayerBit(bits, layer) : LayerEx::ClearLayerBit(bits, layer));
}

// The map lists exclusions, so an unknown object is transformable. An entry with a dead reference
// does not exclude either, should its id turn up again.
bool ObjectTransformGizmoSettings::IsObjectTransformable(const SceneObject* object) const {
  if (!object) return false;
  auto it = _nonTransformableObjects.find(object->InstanceId());
  return it == _nonTransformableObjects.end() || !it->second;
}

void ObjectTransformGizmoSettings::SetObjectTransformable(SceneObject* object, bool transformable) {
  if (!object) return;
  // Entries of destroyed objects are swept on each change, which keeps the map from growing with
  // objects that no longer exist.
  std::erase_if(_nonTransformableObjects, [](const auto& e) { return !e.second; });
  if (transformable) _nonTransformableObjects.erase(object->InstanceId());
  else _nonTransformableObjects[object->InstanceId()] = object;
}

void ObjectTransformGizmoSettings::SetObjectCollectionTransformable(const std::vector<SceneObject*>& objects,
                                                                   bool transformable) {
  for (SceneObject* o : objects) SetObjectTransformable(o, transformable);
}

// ---------------------------------------------------------------- restrictions

void ObjectTransformGizmo::ObjectRestrictions::SetCanMoveAlongAxis(int axis, bool can) {
  if (InRange(axis)) _moveAxesMask[axis] = can;
}

void ObjectTransformGizmo::ObjectRestrictions::SetCanScaleAlongAxis(int axis, bool can) {
  if (InRange(axis)) _scaleAxesMask[axis] = can;
}

// The set holds the handles that are shut out, so an empty set lets all handles act on the object.
void ObjectTransformGizmo::ObjectRestrictions::SetIsAffectedByHandle(int handleId, bool affected) {
  if (affected) _handleMask.erase(handleId);
  else _handleMask.insert(handleId);
}

// Zero is the neutral value for an offset that gets added: with X forbidden, (2, 3, 4) becomes (0,
// 3, 4).
Vector3 ObjectTransformGizmo::ObjectRestrictions::AdjustMoveVector(Vector3 v) const {
  for (int i = 0; i < 3; ++i)
    if (!_moveAxesMask[i]) v[i] = 0.0f;
  return v;
}

// One is the neutral value for a factor that gets multiplied: with Y forbidden, (2, 3, 4) becomes
// (2, 1, 4).
Vector3 ObjectTransformGizmo::ObjectRestrictions::AdjustScaleVector(Vector3 v) const {
  for (int i = 0; i < 3; ++i)
    if (!_scaleAxesMask[i]) v[i] = 1.0f;
  return v;
}

// ---------------------------------------------------------------- targets and pivot

ObjectTransformGizmo::~ObjectTransformGizmo() { UnsubscribeUndoRedo(); }

// Returns raw pointers for immediate use. Code that keeps them across frames has to store them as
// Ref again, as the drag list does.
std::vector<SceneObject*> ObjectTransformGizmo::TargetObjects() const {
  std::vector<SceneObject*> out;
  if (!_targetObjects) return out;
  for (const Ref<SceneObject>& r : *_targetObjects)
    if (SceneObject* o = r.Get()) out.push_back(o);
  return out;
}

void ObjectTransformGizmo::SetTargetObject(SceneObject* object) {
  if (Dragged()) return;
  _targetObjectMode = TargetObjectMode::Single;
  // No object gives an empty collection, not a null one. The refresh therefore still runs and
  // moves the gizmo to the world origin, or to the custom world pivot in that mode.
  auto single = std::make_shared<TargetCollection>();
  if (object) single->emplace_back(object);
  _targetObjects = std::move(single);
  _targetPivotObject = object;
  RefreshPositionAndRotation();
}

// The collection is shared, but nothing here watches it: after changing its contents the caller
// has to refresh the gizmo. A null collection means no targets and leaves the gizmo where it
// stands.
void ObjectTransformGizmo::SetTargetObjects(std::shared_ptr<const TargetCollection> targets) {
  if (Dragged()) return;
  _targetObjectMode = TargetObjectMode::Multiple;
  _targetObjects = std::move(targets);
  RefreshPositionAndRotation();
}

// In Single mode the pivot object is tied to the one target, so a change is refused there.
void ObjectTransformGizmo::SetTargetPivotObject(SceneObject* object) {
  if (Dragged() || _targetObjectMode == TargetObjectMode::Single) return;
  _targetPivotObject = object;
  RefreshPositionAndRotation();
}

void ObjectTransformGizmo::SetTransformPivot(GizmoObjectTransformPivot pivot) {
  if (Dragged() || _isTransformPivotPermanent) return;
  _transformPivot = pivot;
  RefreshPosition();
}

void ObjectTransformGizmo::SetCustomWorldPivot(const Vector3& pivot) {
  if (Dragged()) return;
  _customWorldPivot = pivot;
  RefreshPosition();
}

void ObjectTransformGizmo::SetObjectCustomLocalPivot(SceneObject* object, const Vector3& localPivot) {
  if (!object || Dragged()) return;
  std::erase_if(_objectToCustomLocalPivot, [](const auto& e) { return !e.second.first; });
  _objectToCustomLocalPivot[object->InstanceId()] = {object, localPivot};
  RefreshPosition();
}

Vector3 ObjectTransformGizmo::GetObjectCustomLocalPivot(const SceneObject* object) const {
  if (!object) return Vector3(0.0f);
  auto it = _objectToCustomLocalPivot.find(object->InstanceId());
  // The reference is tested as well as the id, so a pivot left behind by a destroyed object is not
  // applied.
  return it != _objectToCustomLocalPivot.end() && it->second.first ? it->second.second : Vector3(0.0f);
}

AABB ObjectTransformGizmo::GetTargetObjectGroupWorldAABB() const {
  AABB group;
  for (SceneObject* o : TargetObjects()) {
    const AABB box = ObjectBounds::CalcWorldAABB(*o, BoundsQuery());
    if (!box.IsValid()) continue;
    // The first valid box replaces the empty group. Encapsulating from the start would grow a box
    // that is not valid yet.
    if (group.IsValid()) group.Encapsulate(box);
    else group = box;
  }
  return group;
}

// Chooses the place by pivot mode, with the modes that need no pivot object handled first. Targets
// must have been set, even for the custom world pivot.
void ObjectTransformGizmo::RefreshPosition() {
  if (!_targetObjects || !Gizmo() || Dragged()) return;
  GizmoTransform& t = Gizmo()->Transform();
  const SceneObject* pivot = _targetPivotObject.Get();
  if (_transformPivot == GizmoObjectTransformPivot::CustomWorldPivot) {
    t.SetPosition3D(_customWorldPivot);
    return;
  }
  // Without a live pivot object the remaining modes also fall back to the group centre, so a
  // destroyed pivot object is not dereferenced below.
  if (!pivot || _transformPivot == GizmoObjectTransformPivot::ObjectGroupCenter) {
    const AABB group = GetTargetObjectGroupWorldAABB();
    t.SetPosition3D(group.IsValid() ? group.Center() : Vector3(0.0f));
    return;
  }
  switch (_transformPivot) {
    case GizmoObjectTransformPivot::ObjectMeshPivot: t.SetPosition3D(pivot->GetTransform()->Position()); break;
    case GizmoObjectTransformPivot::ObjectCenterPivot: {
      const AABB box = ObjectBounds::CalcWorldAABB(*pivot, BoundsQuery());
      // Without a valid box the gizmo keeps its last position.
      if (box.IsValid()) t.SetPosition3D(box.Center());
      break;
    }
    default: t.SetPosition3D(pivot->GetTransform()->TransformPoint(GetObjectCustomLocalPivot(pivot))); break;
  }
}

void ObjectTransformGizmo::RefreshRotation() {
  if (!_targetObjects || !Gizmo() || Dragged()) return;
  const SceneObject* pivot = _targetPivotObject.Get();
  // Global space and a missing pivot object both give the world axes.
  Gizmo()->Transform().SetRotation3D(_transformSpace == GizmoSpace::Local && pivot ? pivot->GetTransform()->Rotation()
                                                                                  : Quat::Identity());
}

// ---------------------------------------------------------------- space and channels

void ObjectTransformGizmo::SetTransformSpace(GizmoSpace space) {
  if (Dragged() || _isTransformSpacePermanent) return;
  _transformSpace = space;
  RefreshRotation();
}

void ObjectTransformGizmo::SetTransformChannelFlags(int flags) {
  if (Dragged()) return;
  // Bits outside the three channels are dropped: 13 becomes 5, which is Position and Scale.
  _transformChannelFlags = flags & All;
}

void ObjectTransformGizmo::SetChannel(int flag, bool on) {
  if (Dragged()) return;
  _transformChannelFlags = on ? (_transformChannelFlags | flag) : (_transformChannelFlags & ~flag);
}

// ---------------------------------------------------------------- restrictions

void ObjectTransformGizmo::RegisterObjectRestrictions(SceneObject* object,
                                                      std::shared_ptr<ObjectRestrictions> restrictions) {
  // The first registration stays in force; to replace it, unregister the object first. An entry
  // whose object is gone does not block a new one.
  if (!object || !restrictions || ContainsRestrictionsForObject(object)) return;
  std::erase_if(_objectToRestrictions, [](const auto& e) { return !e.second.first; });
  _objectToRestrictions[object->InstanceId()] = {object, std::move(restrictions)};
}

void ObjectTransformGizmo::RegisterObjectRestrictions(const std::vector<SceneObject*>& objects,
                                                      const std::shared_ptr<ObjectRestrictions>& restrictions) {
  for (SceneObject* o : objects) RegisterObjectRestrictions(o, restrictions);
}

void ObjectTransformGizmo::UnregisterObjectRestrictions(const SceneObject* object) {
  if (object) _objectToRestrictions.erase(object->InstanceId());
}

ObjectTransformGizmo::ObjectRestrictions* ObjectTransformGizmo::GetObjectRestrictions(const SceneObject* object) const {
  if (!object) return nullptr;
  auto it = _objectToRestrictions.find(object->InstanceId());
  return it != _objectToRestrictions.end() && it->second.first ? it->second.second.get() : nullptr;
}

// ---------------------------------------------------------------- undo and redo

void ObjectTransformGizmo::OnAttached() {
  GxUndoRedo* undo = GxUndoRedo::Get();
  if (!undo) return;
  _undoRedo = undo;
  // The callback captures this object, so both subscriptions must end before it is destroyed.
  // Detaching and the destructor both see to that.
  auto refresh = [this](IUndoRedoAction& action) { OnUndoRedoEnd(action); };
  _undoEndToken = undo->UndoEnd.Subscribe(refresh);
  _redoEndToken = undo->RedoEnd.Subscribe(refresh);
}

void ObjectTransformGizmo::OnDetached() { UnsubscribeUndoRedo(); }

void ObjectTransformGizmo::UnsubscribeUndoRedo() {
  if (GxUndoRedo* undo = _undoRedo.Get()) {
    undo->UndoEnd.Unsubscribe(_undoEndToken);
    undo->RedoEnd.Unsubscribe(_redoEndToken);
  }
  // Clearing the reference makes a second call do nothing, as when the destructor runs after a
  // detach.
  _undoRedo.Reset();
}

// Undone or redone transforms move the targets without a drag, so the gizmo has to follow. Other
// actions are ignored.
void ObjectTransformGizmo::OnUndoRedoEnd(IUndoRedoAction& action) {
  if (dynamic_cast<PostObjectTransformsChangedAction*>(&action)) RefreshPositionAndRotation();
}

// ---------------------------------------------------------------- drags

std::vector<SceneObject*> ObjectTransformGizmo::GetTransformableParents() const {
  // A child follows its parent's transform, so stepping both would move it twice: an offset of 1
  // would shift it by 2. This reduction comes before the filters, so a parent refused below does
  // not let its child targets in instead.
  std::vector<SceneObject*> parents = SceneObjectEx::FilterParentsOnly(TargetObjects());
  const ObjectTransformGizmoSettings& settings = Settings();
  std::erase_if(parents, [&](SceneObject* o) {
    // A listener can veto its object. The layer and exclusion tests are then skipped, since the
    // object is out already.
    if (IGxTransformGizmoListener* l = ListenerOf(*o); l && !l->OnCanBeTransformed(Gizmo())) return true;
    return !settings.IsLayerTransformable(o->Layer()) || !settings.IsObjectTransformable(o);
  });
  return parents;
}

// The snapshots cover all live targets, not just the parents, and must be taken before the first
// step changes them. Settings and listener vetoes are consulted here and not again in the updates,
// so changing them mid-drag has no effect on the running drag.
void ObjectTransformGizmo::OnGizmoDragBegin(int) {
  _preTransformSnapshots = LocalTransformSnapshot::GetSnapshotCollection(TargetObjects());
  const std::vector<SceneObject*> parents = GetTransformableParents();
  _transformableParents.assign(parents.begin(), parents.end());
  _targetGroupAABBOnDragBegin = GetTargetObjectGroupWorldAABB();
}

std::optional<Vector3> ObjectTransformGizmo::StepPivot(const SceneObject& object) const {
  const Transform& t = *object.GetTransform();
  switch (_transformPivot) {
    // The centre is frozen at drag begin. Boxes change as the objects turn, so a centre measured
    // again at each step could wander and the group would drift.
    case GizmoObjectTransformPivot::ObjectGroupCenter: return _targetGroupAABBOnDragBegin.Center();
    case GizmoObjectTransformPivot::ObjectMeshPivot: return t.Position();
    case GizmoObjectTransformPivot::ObjectCenterPivot: {
      // This box is measured at each step, so the pivot follows the object's current shape and
      // place.
      const AABB box = ObjectBounds::CalcWorldAABB(object, BoundsQuery());
      if (!box.IsValid()) return std::nullopt;
      return box.Center();
    }
    case GizmoObjectTransformPivot::CustomWorldPivot: return _customWorldPivot;
    case GizmoObjectTransformPivot::CustomObjectLocalPivot: return t.TransformPoint(GetObjectCustomLocalPivot(&object));
  }
  return std::nullopt;
}

bool ObjectTransformGizmo::HandleAffects(const SceneObject& object, int handleId) const {
  const ObjectRestrictions* r = GetObjectRestrictions(&object);
  return !r || r->IsAffectedByHandle(handleId);
}

void ObjectTransformGizmo::Transformed(SceneObject& object) {
  if (IGxTransformGizmoListener* l = ListenerOf(object)) l->OnTransformed(Gizmo());
}

// Applies one step to the stored objects. The gizmo has one active channel, so at most one of the
// three flags is true, and it also needs its channel flag set on this behaviour.
void ObjectTransformGizmo::OnGizmoDragUpdate(int handleId) {
  const tv::Gizmo* gizmo = Gizmo();
  if (!gizmo) return;
  const GizmoDragChannel channel = gizmo->ActiveDragChannel();
  const bool move = CanAffectPosition() && channel == GizmoDragChannel::Offset;
  const bool rotate = CanAffectRotation() && channel == GizmoDragChannel::Rotation;
  const bool scale = CanAffectScale() && channel == GizmoDragChannel::Scale;
  if (!move && !rotate && !scale) return;

  // A factor of 0 or one that is not finite would collapse or corrupt the
  // object for good: that component keeps its scale.
  Vector3 factor = gizmo->RelativeDragScale();
  // A factor of (0, 2, infinity) becomes (1, 2, 1). This runs before the restrictions and the
  // constraint, which then only see usable numbers.
  for (int i = 0; i < 3; ++i)
    if (factor[i] == 0.0f || !std::isfinite(factor[i])) factor[i] = 1.0f;
  // The test uses the total scale of the drag, not this step's factor, so an axis dragged past
  // zero stays put until its total is no longer negative.
  if (scale && _scaleConstraintEnabled)
    for (int i = 0; i < 3; ++i)
      if (gizmo->TotalDragScale()[i] < 0.0f) factor[i] = 1.0f;

  for (const Ref<SceneObject>& r : _transformableParents) {
    SceneObject* object = r.Get();
    // The object may have been destroyed since the drag began. Handle limits are read at each
    // step, so unlike the settings they can change during a drag.
    if (!object || !HandleAffects(*object, handleId)) continue;
    Transform& t = *object->GetTransform();
    const ObjectRestrictions* restrictions = GetObjectRestrictions(object);
    if (move) {
      // The offset covers this step alone and is added to the current position, so the steps add
      // up over the drag.
      const Vector3 v = gizmo->RelativeDragOffset();
      t.SetPosition(t.Position() + (restrictions ? restrictions->AdjustMoveVector(v) : v));
    } else {
      const std::optional<Vector3> pivot = StepPivot(*object);
      // Leaves the object out of this step, and its listener is not told of a change.
      if (!pivot) continue;
      if (rotate) {
        // The axis masks of the restrictions do not apply to rotation; only the handle limit can
        // hold it back.
        TransformEx::RotateAroundPivot(t, gizmo->RelativeDragRotation(), *pivot);
      } else {
        TransformEx::ScaleFromPivot(t, restrictions ? restrictions->AdjustScaleVector(factor) : factor, *pivot);
        // The limit works per component on the local scale after the step. With the default
        // minimum, (0.5, -2, 0) becomes (0.5, 0.00001, 0.00001).
        if (_scaleConstraintEnabled) t.SetLocalScale(glm::max(t.LocalScale(), _minPositiveScale));
      }
    }
    Transformed(*object);
  }
}

void ObjectTransformGizmo::OnGizmoDragEnd(int) {
  // With nothing to transform at drag begin there is no undo entry. Otherwise the second snapshot
  // must be taken before the state is cleared.
  if (!_transformableParents.empty()) {
    std::vector<LocalTransformSnapshot> post = LocalTransformSnapshot::GetSnapshotCollection(TargetObjects());
    std::make_shared<PostObjectTransformsChangedAction>(std::move(_preTransformSnapshots), std::move(post))->Execute();
  }
  _preTransformSnapshots.clear();
  _transformableParents.clear();
  RefreshPositionAndRotation();
}

// ---------------------------------------------------------------- the engine's maker

namespace {

// The kind's numeric value is the index, so a new kind needs a larger array here.
struct EngineRecords {
  std::array<ObjectTransformGizmoSettings, 4> kinds;
};

}  // namespace

ObjectTransformGizmoSettings& EngineObjectGizmoSettings(GxGizmosEngine& engine, ObjectGizmoKind kind) {
  // Engines without a scene share this one record for all kinds, so a change made through one of
  // them shows in the others.
  static ObjectTransformGizmoSettings orphan;
  Scene* scene = engine.GetScene();
  if (!scene) return orphan;
  return scene->Service<EngineRecords>().kinds[static_cast<size_t>(kind)];
}

// Sets the channels before linking the settings. The behaviour stores only the record's address,
// so the record has to outlive its use there.
ObjectTransformGizmo* AddObjectTransformGizmo(GxGizmosEngine& engine, Gizmo& gizmo, ObjectGizmoKind kind) {
  ObjectTransformGizmo* object = gizmo.AddBehaviour<ObjectTransformGizmo>();
  if (!object) return nullptr;
  switch (kind) {
    case ObjectGizmoKind::Move: object->SetTransformChannelFlags(ObjectTransformGizmo::Position); break;
    case ObjectGizmoKind::Rotation: object->SetTransformChannelFlags(ObjectTransformGizmo::Rotation); break;
    case ObjectGizmoKind::Scale:
      object->SetTransformChannelFlags(ObjectTransformGizmo::Scale);
      // The space must be set before it is made permanent, because SetTransformSpace ignores calls
      // from then on.
      object->SetTransformSpace(GizmoSpace::Local);
      object->MakeTransformSpacePermanent();
      break;
    case ObjectGizmoKind::Universal: object->SetTransformChannelFlags(ObjectTransformGizmo::All); break;
  }
  object->SetSharedSettings(&EngineObjectGizmoSettings(engine, kind));
  return object;
}

}  // namespace tv
