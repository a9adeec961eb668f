#include "gizmo/sliders/gizmos/object_transform_gizmo.h"

namespace tv {

void ObjectTransformGizmo::SetTargetObject(SceneObject* object) {
  if (Dragged()) return;
  _targetObjectMode = TargetObjectMode::Single;
  _targetObjects.clear();
  if (object) _targetObjects.push_back(object);
  _targetPivotObject = object;
}

void ObjectTransformGizmo::SetTransformSpace(GizmoSpace space) {
  if (Dragged() || _isTransformSpacePermanent) return;
  _transformSpace = space;
}

void ObjectTransformGizmo::SetTransformChannelFlags(int flags) {
  if (Dragged()) return;
  _transformChannelFlags = flags & All;
}

void ObjectTransformGizmo::SetChannel(int flag, bool on) {
  if (Dragged()) return;
  _transformChannelFlags = on ? (_transformChannelFlags | flag) : (_transformChannelFlags & ~flag);
}

}  // namespace tv
