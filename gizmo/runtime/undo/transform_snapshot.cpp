/*
 * Captures a transform's pose, in world or in local terms, and compares a transform with it later;
 * the local kind can also write the pose back. Lengths are compared squared, which avoids a square
 * root.
 */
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

// A shift of 5e-6 gives 2.5e-11 and counts as the same, one of 2e-5 gives 4e-10 and doesn't. For
// unit quaternions the dot is the cosine of half the angle between them, so 0.999999 allows a turn
// of about 0.16 degrees.
bool WorldTransformSnapshot::SameAs(const Transform& transform) const {
  return glm::length2(transform.Position() - _worldPosition) < kSqrTolerance &&
         Quat::Dot(transform.Rotation(), _worldRotation) > 0.999999f &&
         glm::length2(transform.LossyScale() - _worldScale) < kSqrTolerance;
}

void LocalTransformSnapshot::Snapshot(tv::Transform* transform) {
  if (!transform) return;
  _transform = transform;
  _parentTransform = transform->Parent();
  // Kept apart from the weak reference, which is empty both for a root and for a parent destroyed
  // since.
  _hadParent = transform->Parent() != nullptr;
  _localPosition = transform->LocalPosition();
  _localRotation = transform->LocalRotation();
  _localScale = transform->LocalScale();
}

bool LocalTransformSnapshot::SameAs(const tv::Transform& transform) const {
  return transform.Parent() == _parentTransform.Get() &&
         glm::length2(transform.LocalPosition() - _localPosition) < kSqrTolerance &&
         Quat::Dot(transform.LocalRotation(), _localRotation) > 0.999999f &&
         glm::length2(transform.LocalScale() - _localScale) < kSqrTolerance;
}

void LocalTransformSnapshot::Apply() const {
  tv::Transform* t = _transform.Get();
  if (!t) return;
  // The captured state picks the setters, not the transform's present parent. For a root, local
  // and world pose are the same.
  if (_hadParent) t->SetLocalPositionAndRotation(_localPosition, _localRotation);
  else t->SetPositionAndRotation(_localPosition, _localRotation);
  t->SetLocalScale(_localScale);
}

std::vector<LocalTransformSnapshot> LocalTransformSnapshot::GetSnapshotCollection(
    const std::vector<SceneObject*>& objects) {
  std::vector<LocalTransformSnapshot> out;
  out.reserve(20);
  for (SceneObject* o : objects) {
    if (!o || !o->IsAlive()) continue;
    out.emplace_back().Snapshot(o->GetTransform());
  }
  return out;
}

}  // namespace tv
