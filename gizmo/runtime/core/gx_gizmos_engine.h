#pragma once
// The kit's gizmo registry and factory (one scene object of this type).
// The gizmo kinds (move, rotation, scale, universal) join with the sliders;
// until they stand, the object gizmo factories make no gizmo and return none,
// and callers keep their handles hidden.
#include <memory>
#include <vector>

#include "gizmo/geometry/base/mono_singleton.h"
#include "gizmo/runtime/core/gizmo.h"
#include "platform/scene.h"

namespace tv {

class ObjectTransformGizmo;

class GxGizmosEngine final : public MonoSingleton<GxGizmosEngine> {
public:
  GxGizmosEngine() = default;
  GxGizmosEngine(const GxGizmosEngine& o) : MonoSingleton(o) {}

  ObjectTransformGizmo* CreateObjectMoveGizmo();
  ObjectTransformGizmo* CreateObjectRotationGizmo();
  ObjectTransformGizmo* CreateObjectUniversalGizmo();

  int NumGizmos() const { return static_cast<int>(_gizmos.size()); }
  Gizmo* DraggedGizmo() const { return _draggedGizmo; }

private:
  std::vector<std::unique_ptr<Gizmo>> _gizmos;
  Gizmo* _draggedGizmo = nullptr;
};

}  // namespace tv
