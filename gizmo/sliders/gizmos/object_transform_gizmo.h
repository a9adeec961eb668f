#pragma once
// The behaviour that binds a gizmo to scene objects: it places the gizmo at
// its targets' pivot, turns it to the pivot object in local space, applies
// each drag step (move, rotate, scale) of its gizmo to the targets, and
// records one undo action per drag with the targets' local poses before and
// after.
//
// Every object it keeps (targets, pivot object, the per-object maps, the
// snapshots of its undo actions) is held weakly: a destroyed character or
// prop is skipped, never touched.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "gizmo/geometry/base/settings.h"
#include "gizmo/geometry/maths/aabb.h"
#include "gizmo/runtime/core/gizmo.h"
#include "gizmo/runtime/core/gx_gizmos_engine.h"
#include "gizmo/runtime/undo/transform_snapshot.h"
#include "platform/events.h"
#include "platform/scene.h"

namespace tv {

class GxUndoRedo;
class IUndoRedoAction;

enum class GizmoSpace { Global = 0, Local = 1 };

enum class GizmoObjectTransformPivot {
  ObjectGroupCenter = 0,
  ObjectMeshPivot = 1,
  ObjectCenterPivot = 2,
  CustomWorldPivot = 3,
  CustomObjectLocalPivot = 4,
};

// Which objects a drag may change: layers and a set of excluded objects.
class ObjectTransformGizmoSettings : public tv::Settings {
public:
  int TransformableLayers() const { return _transformableLayers; }
  void SetTransformableLayers(int layers) { _transformableLayers = layers; }
  bool IsLayerTransformable(int layer) const;
  void SetLayerTransformable(int layer, bool transformable);
  // False for no object.
  bool IsObjectTransformable(const SceneObject* object) const;
  void SetObjectTransformable(SceneObject* object, bool transformable);
  void SetObjectCollectionTransformable(const std::vector<SceneObject*>& objects, bool transformable);

private:
  int _transformableLayers = -1;
  std::unordered_map<uint64_t, Ref<SceneObject>> _nonTransformableObjects;
};

// Optional interface of a component on a target object.
class IGxTransformGizmoListener {
public:
  virtual ~IGxTransformGizmoListener() = default;
  virtual bool OnCanBeTransformed(Gizmo* gizmo) = 0;
  virtual void OnTransformed(Gizmo* gizmo) = 0;
};

class ObjectTransformGizmo final : public GizmoBehaviour {
public:
  enum class TargetObjectMode { Multiple = 0, Single = 1 };
  enum Channels : int { None = 0, Position = 1, Rotation = 2, Scale = 4, All = 7 };
  // A caller's live collection of targets (its later changes are seen).
  using TargetCollection = std::vector<Ref<SceneObject>>;

  // Per-object limits on what the drags may do.
  class ObjectRestrictions {
  public:
    // Axis 0, 1 or 2 (others read false and are not stored).
    bool CanMoveAlongAxis(int axis) const { return InRange(axis) && _moveAxesMask[axis]; }
    void SetCanMoveAlongAxis(int axis, bool can);
    bool CanScaleAlongAxis(int axis) const { return InRange(axis) && _scaleAxesMask[axis]; }
    void SetCanScaleAlongAxis(int axis, bool can);
    bool CanMoveAlongAllAxes() const { return _moveAxesMask[0] && _moveAxesMask[1] && _moveAxesMask[2]; }
    bool CanScaleAlongAllAxes() const { return _scaleAxesMask[0] && _scaleAxesMask[1] && _scaleAxesMask[2]; }
    bool IsAffectedByHandle(int handleId) const { return !_handleMask.contains(handleId); }
    void SetIsAffectedByHandle(int handleId, bool affected);
    // Forbidden move components become 0, forbidden scale components 1.
    Vector3 AdjustMoveVector(Vector3 v) const;
    Vector3 AdjustScaleVector(Vector3 v) const;

  private:
    static bool InRange(int axis) { return axis >= 0 && axis < 3; }
    std::array<bool, 3> _moveAxesMask{true, true, true};
    std::array<bool, 3> _scaleAxesMask{true, true, true};
    std::set<int> _handleMask;
  };

  ObjectTransformGizmo() = default;
  ObjectTransformGizmo(const ObjectTransformGizmo&) = delete;
  ~ObjectTransformGizmo() override;

  // Targets and pivot; every setter here is ignored while the gizmo is dragged.
  // Single mode: the object is the one target and the pivot object.
  void SetTargetObject(SceneObject* object);
  // Multiple mode with the caller's collection; the pivot object stays.
  void SetTargetObjects(std::shared_ptr<const TargetCollection> targets);
  // The pivot object (the single target in Single mode).
  SceneObject* TargetObject() const { return _targetPivotObject.Get(); }
  TargetObjectMode TargetMode() const { return _targetObjectMode; }
  // The live targets in collection order.
  std::vector<SceneObject*> TargetObjects() const;
  // Ignored in Single mode.
  void SetTargetPivotObject(SceneObject* object);
  void SetTransformPivot(GizmoObjectTransformPivot pivot);
  GizmoObjectTransformPivot TransformPivot() const { return _transformPivot; }
  void MakeTransformPivotPermanent() { _isTransformPivotPermanent = true; }
  bool IsTransformPivotPermanent() const { return _isTransformPivotPermanent; }
  void SetCustomWorldPivot(const Vector3& pivot);
  const Vector3& CustomWorldPivot() const { return _customWorldPivot; }
  // A pivot in the object's local space.
  void SetObjectCustomLocalPivot(SceneObject* object, const Vector3& localPivot);
  // The object's own origin when none was set; zero for no object.
  Vector3 GetObjectCustomLocalPivot(const SceneObject* object) const;

  void RefreshPosition();
  void RefreshRotation();
  void RefreshPositionAndRotation() {
    RefreshPosition();
    RefreshRotation();
  }
  // The union of the live targets' world boxes; invalid without any.
  AABB GetTargetObjectGroupWorldAABB() const;
  // The targets a drag would change now.
  int GetNumTransformableParentObjects() const { return static_cast<int>(GetTransformableParents().size()); }

  // Space and channels.
  void SetTransformSpace(GizmoSpace space);
  GizmoSpace TransformSpace() const { return _transformSpace; }
  void MakeTransformSpacePermanent() { _isTransformSpacePermanent = true; }
  bool IsTransformSpacePermanent() const { return _isTransformSpacePermanent; }
  void SetTransformChannelFlags(int flags);
  int TransformChannelFlags() const { return _transformChannelFlags; }
  void SetCanAffectPosition(bool flag) { SetChannel(Position, flag); }
  void SetCanAffectRotation(bool flag) { SetChannel(Rotation, flag); }
  void SetCanAffectScale(bool flag) { SetChannel(Scale, flag); }
  bool CanAffectPosition() const { return (_transformChannelFlags & Position) != 0; }
  bool CanAffectRotation() const { return (_transformChannelFlags & Rotation) != 0; }
  bool CanAffectScale() const { return (_transformChannelFlags & Scale) != 0; }

  // With the constraint, an axis whose total drag scale turned negative
  // keeps its scale, and local scales stay at least MinPositiveScale.
  bool ScaleConstraintEnabled() const { return _scaleConstraintEnabled; }
  void SetScaleConstraintEnabled(bool enabled) { _scaleConstraintEnabled = enabled; }
  const Vector3& MinPositiveScale() const { return _minPositiveScale; }
  void SetMinPositiveScale(const Vector3& scale) { _minPositiveScale = glm::max(scale, Vector3(1e-5f)); }

  // Restrictions are shared with the caller, not copied. Ignored for no
  // object or an object that already has some.
  void RegisterObjectRestrictions(SceneObject* object, std::shared_ptr<ObjectRestrictions> restrictions);
  void RegisterObjectRestrictions(const std::vector<SceneObject*>& objects,
                                  const std::shared_ptr<ObjectRestrictions>& restrictions);
  void UnregisterObjectRestrictions(const SceneObject* object);
  ObjectRestrictions* GetObjectRestrictions(const SceneObject* object) const;
  bool ContainsRestrictionsForObject(const SceneObject* object) const { return GetObjectRestrictions(object); }

  // The engine's record of the kind, used instead of the own one.
  void SetSharedSettings(ObjectTransformGizmoSettings* settings) { _sharedSettings = settings; }
  ObjectTransformGizmoSettings& Settings() { return _sharedSettings ? *_sharedSettings : _settings; }
  const ObjectTransformGizmoSettings& Settings() const { return _sharedSettings ? *_sharedSettings : _settings; }

  void OnAttached() override;
  void OnDetached() override;
  void OnGizmoDragBegin(int handleId) override;
  void OnGizmoDragUpdate(int handleId) override;
  void OnGizmoDragEnd(int handleId) override;

private:
  bool Dragged() const { return Gizmo() && Gizmo()->IsDragged(); }
  void SetChannel(int flag, bool on);
  std::vector<SceneObject*> GetTransformableParents() const;
  // Where a rotation or scale step turns or scales the object about; none
  // for an object without a box under ObjectCenterPivot.
  std::optional<Vector3> StepPivot(const SceneObject& object) const;
  bool HandleAffects(const SceneObject& object, int handleId) const;
  void Transformed(SceneObject& object);
  void OnUndoRedoEnd(IUndoRedoAction& action);
  void UnsubscribeUndoRedo();

  TargetObjectMode _targetObjectMode = TargetObjectMode::Multiple;
  int _transformChannelFlags = None;
  std::shared_ptr<const TargetCollection> _targetObjects;
  Ref<SceneObject> _targetPivotObject;
  std::vector<LocalTransformSnapshot> _preTransformSnapshots;
  std::vector<Ref<SceneObject>> _transformableParents;
  AABB _targetGroupAABBOnDragBegin;
  GizmoSpace _transformSpace = GizmoSpace::Global;
  bool _isTransformSpacePermanent = false;
  GizmoObjectTransformPivot _transformPivot = GizmoObjectTransformPivot::ObjectGroupCenter;
  bool _isTransformPivotPermanent = false;
  bool _scaleConstraintEnabled = false;
  Vector3 _minPositiveScale{1e-5f};
  Vector3 _customWorldPivot{0.0f};
  std::unordered_map<uint64_t, std::pair<Ref<SceneObject>, Vector3>> _objectToCustomLocalPivot;
  std::unordered_map<uint64_t, std::pair<Ref<SceneObject>, std::shared_ptr<ObjectRestrictions>>> _objectToRestrictions;
  ObjectTransformGizmoSettings _settings;
  ObjectTransformGizmoSettings* _sharedSettings = nullptr;
  Ref<GxUndoRedo> _undoRedo;
  EventToken _undoEndToken = 0;
  EventToken _redoEndToken = 0;
};

// The gizmo engine's object-gizmo maker: adds the behaviour with the kind's
// channels (the scale gizmo in permanent local space) and the engine-wide
// settings record of the kind. None for a gizmo that refuses it.
ObjectTransformGizmo* AddObjectTransformGizmo(GxGizmosEngine& engine, Gizmo& gizmo, ObjectGizmoKind kind);
// The engine-wide records, one per kind (kept by the engine's scene).
ObjectTransformGizmoSettings& EngineObjectGizmoSettings(GxGizmosEngine& engine, ObjectGizmoKind kind);

}  // namespace tv
