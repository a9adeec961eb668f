#include "gizmo/runtime/undo/transform_snapshot.h"

#include "platform/scene.h"

namespace tv {

namespace {
// 1e-5 squared in single precision.
constexpr float kSqrTolerance = 9.9999994e-11f;
}  // namespace

void WorldTransformSnapshot::Snaphot(const Transform* transform) {
  if (!transform) return;
  _worldPosition = transform->Position();
  _worldRotation = transform->Rotation();
  _worldScale = transform->LossyScale();
}

bool WorldTransformSnapshot::SameAs(const Transform& transform) const {
  return glm::length2(transform.Position() - _worldPosition) < kSqrTolerance &&
         Quat::Dot(transform.Rotation(), _worldRotation) > 0.999999f &&
         glm::length2(transform.LossyScale() - _worldScale) < kSqrTolerance;
}

}  // namespace tv
