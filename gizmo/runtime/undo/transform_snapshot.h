#pragma once
// A transform's pose captured to tell later whether it changed: positions
// and scales within 1e-5, rotations with a dot product above 0.999999 (a
// quaternion and its negation count as different).
#include "platform/math.h"

namespace tv {

class Transform;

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

}  // namespace tv
