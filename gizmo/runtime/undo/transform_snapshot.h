#pragma once
// A transform's pose captured to tell later whether it changed: positions
// and scales within 1e-5, rotations with a dot product above 0.999999 (a
// quaternion and its negation count as different).
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace tv {

class WorldTransformSnapshot {
public:
  // Nothing for a missing transform.
  void Snaphot(const Transform* transform);
  // The world position, rotation and lossy scale are those captured.
  bool SameAs(const Transform& transform) const;

  const Vector3& WorldPosition() const { return _worldPosition; }
  const Quaternion& WorldRotation() const { return _worldRotation; }
  const Vector3& WorldScale() const { return _worldScale; }

private:
  Vector3 _worldPosition{0.0f};
  Quaternion _worldRotation = Quat::Identity();
  Vector3 _worldScale{1.0f};
};

// A transform's local pose and parent, put back by Apply. The transform is
// held weakly: a snapshot of a destroyed object applies nothing.
class LocalTransformSnapshot {
public:
  // Nothing for a missing transform.
  void Snapshot(Transform* transform);
  // Same parent (none counts as equal), local pose as captured.
  bool SameAs(const Transform& transform) const;
  // Local position and rotation under the captured parent, world values
  // for a root; then the local scale.
  void Apply() const;
  tv::Transform* Transform() const { return _transform.Get(); }

  // One snapshot per object that is not none (and alive), in order.
  static std::vector<LocalTransformSnapshot> GetSnapshotCollection(const std::vector<SceneObject*>& objects);

private:
  Ref<tv::Transform> _transform;
  Ref<tv::Transform> _parentTransform;
  bool _hadParent = false;
  Vector3 _localPosition{0.0f};
  Quaternion _localRotation = Quat::Identity();
  Vector3 _localScale{1.0f};
};

}  // namespace tv
