#pragma once
// The behaviour that binds a gizmo to scene objects: target, transform space
// and the channels a drag may change. Applying drags to the targets joins
// with the drag sessions and sliders.
#include <vector>

#include "gizmo/runtime/core/gizmo.h"
#include "platform/scene.h"

namespace tv {

enum class GizmoSpace { Global = 0, Local = 1 };

struct ObjectTransformGizmoSettings {
  int TransformableLayers = -1;
  std::vector<Ref<SceneObject>> NonTransformableObjects;
};

class ObjectTransformGizmo final : public GizmoBehaviour {
public:
  enum class TargetObjectMode { Multiple = 0, Single = 1 };
  enum Channels : int { None = 0, Position = 1, Rotation = 2, Scale = 4, All = 7 };

  // Makes `object` the single target and pivot and moves the gizmo to it;
  // ignored while dragged.
  void SetTargetObject(SceneObject* object);
  SceneObject* TargetObject() const { return _targetPivotObject.Get(); }
  void SetTransformSpace(GizmoSpace space);
  GizmoSpace TransformSpace() const { return _transformSpace; }
  void MakeTransformSpacePermanent() { _isTransformSpacePermanent = true; }
  void SetTransformChannelFlags(int flags);
  int TransformChannelFlags() const { return _transformChannelFlags; }
  void SetCanAffectPosition(bool flag) { SetChannel(Position, flag); }
  void SetCanAffectRotation(bool flag) { SetChannel(Rotation, flag); }
  void SetCanAffectScale(bool flag) { SetChannel(Scale, flag); }
  void SetSharedSettings(ObjectTransformGizmoSettings* s) { _sharedSettings = s; }
  const ObjectTransformGizmoSettings& Settings() const { return _sharedSettings ? *_sharedSettings : _settings; }

private:
  bool Dragged() const { return Gizmo() && Gizmo()->IsDragged(); }
  void SetChannel(int flag, bool on);
  TargetObjectMode _targetObjectMode = TargetObjectMode::Multiple;
  int _transformChannelFlags = None;
  std::vector<Ref<SceneObject>> _targetObjects;
  Ref<SceneObject> _targetPivotObject;
  GizmoSpace _transformSpace = GizmoSpace::Global;
  bool _isTransformSpacePermanent = false;
  ObjectTransformGizmoSettings _settings;
  ObjectTransformGizmoSettings* _sharedSettings = nullptr;
};

}  // namespace tv
