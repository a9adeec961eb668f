#include "gizmo/runtime/core/gx_gizmos_engine.h"

namespace tv {

// No gizmo kind has handles yet: nothing could be hovered or dragged.
ObjectTransformGizmo* GxGizmosEngine::CreateObjectMoveGizmo() { return nullptr; }
ObjectTransformGizmo* GxGizmosEngine::CreateObjectRotationGizmo() { return nullptr; }
ObjectTransformGizmo* GxGizmosEngine::CreateObjectUniversalGizmo() { return nullptr; }

}  // namespace tv
