/*
 * Changes and reads scene transforms in world terms. ScaleFromPivot builds on SetWorldScale, and
 * GetLocalPlane on GetLocalAxis. The functions that move or turn a transform read its old position
 * or axes before they write, and that order must stay. GetSceneObjectTransformCollection prepares
 * input that FilterParentsOnly accepts, null entries included.
 */
#include "gizmo/geometry/helpers/transform_ex.h"

#include <cmath>

#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv::TransformEx {

namespace {
// A parent scale this small counts as zero.
constexpr float kZeroScale = 1e-8f;

// True when `t` lies strictly below `ancestor`.
bool IsBelow(const Transform* t, const Transform* ancestor) {
  for (const Transform* p = t->Parent(); p; p = p->Parent())
    if (p == ancestor) return true;
  return false;
}
}  // namespace

void SetWorldScale(Transform& transform, const Vector3& worldScale) {
  // With a local scale of 1 the lossy scale is what the parents contribute. Under a parent scale
  // of 2, a wanted 3 becomes the local scale 1.5.
  transform.SetLocalScale(Vector3(1.0f));
  Vector3 s = transform.LossyScale();
  Vector3 local;
  for (int i = 0; i < 3; ++i) local[i] = std::fabs(s[i]) > kZeroScale ? worldScale[i] / s[i] : worldScale[i];
  transform.SetLocalScale(local);
}

void ScaleFromPivot(Transform& transform, const Vector3& scaleFactor, const Vector3& pivot) {
  SetWorldScale(transform, transform.LossyScale() * scaleFactor);
  Vector3 r = transform.Right(), u = transform.Up(), f = transform.Forward();
  Vector3 o = transform.Position() - pivot;
  // Splits the offset into parts along the transform's own axes, scales each part and adds them up
  // again. An offset of 2 along right with scaleFactor.x 3 ends 6 along right from the pivot.
  transform.SetPosition(pivot + r * (scaleFactor.x * glm::dot(r, o)) + u * (scaleFactor.y * glm::dot(u, o)) +
                        f * (scaleFactor.z * glm::dot(f, o)));
}

void RotateAroundPivot(Transform& transform, const Quaternion& rotation, const Vector3& pivot) {
  Vector3 offset = transform.Position() - pivot;
  // Multiplying on the left applies the rotation in world space, the same space in which the
  // offset is turned.
  transform.SetRotation(rotation * transform.Rotation());
  transform.SetPosition(pivot + rotation * offset);
}

// The half-turn axis is another local axis, so it is perpendicular to the one being aligned.
Quaternion Align(Transform& transform, const Vector3& normAlignVector, TransformAxis alignmentAxis) {
  Vector3 right = transform.Right(), up = transform.Up(), fwd = transform.Forward();
  Vector3 a, halfTurnAxis;
  switch (alignmentAxis) {
    case TransformAxis::PositiveX: a = right; halfTurnAxis = up; break;
    case TransformAxis::NegativeX: a = -right; halfTurnAxis = -up; break;
    case TransformAxis::PositiveY: a = up; halfTurnAxis = right; break;
    case TransformAxis::NegativeY: a = -up; halfTurnAxis = -right; break;
    case TransformAxis::PositiveZ: a = fwd; halfTurnAxis = up; break;
    default: a = -fwd; halfTurnAxis = -up; break;
  }
  float d = glm::dot(a, normAlignVector);
  if (Vector3Ex::IsSameDir(d)) return Quat::Identity();
  Vector3 axis;
  float angle;
  // Opposite vectors have a cross product near zero and so define no turning axis; the prepared
  // perpendicular one is used.
  if (Vector3Ex::IsOppositeDir(d)) {
    axis = halfTurnAxis;
    angle = 180.0f;
  } else {
    axis = Vector3Ex::Normalize(glm::cross(a, normAlignVector));
    // The axis comes from the same cross product order, so the angle is positive and the turn goes
    // the short way.
    angle = Vector3Ex::SignedAngle(a, normAlignVector, axis);
  }
  Quaternion turn = Quat::AngleAxis(angle, axis);
  transform.SetRotation(turn * transform.Rotation());
  return turn;
}

Vector3 GetLocalAxis(const Transform& transform, const AxisDescriptor& axisDesc) {
  Vector3 a;
  switch (axisDesc.Index()) {
    case 0: a = transform.Right(); break;
    case 1: a = transform.Up(); break;
    default: a = transform.Forward(); break;
  }
  return axisDesc.IsNegative() ? -a : a;
}

Plane GetLocalPlane(const Transform& transform, const PlaneDescriptor& planeDesc) {
  Vector3 first = GetLocalAxis(transform, planeDesc.FirstAxisDescriptor());
  Vector3 second = GetLocalAxis(transform, planeDesc.SecondAxisDescriptor());
  Plane p;
  p.normal = Vector3Ex::Normalize(glm::cross(first, second));
  // Points x on the plane satisfy dot(normal, x) + distance = 0. With an upward normal and a
  // position at height 5, the distance is -5.
  p.distance = -glm::dot(p.normal, transform.Position());
  return p;
}

void TransformPoints(const Transform& transform, std::vector<Vector3>& points) {
  for (auto& p : points) p = transform.TransformPoint(p);
}

std::vector<Transform*> GetSceneObjectTransformCollection(const std::vector<SceneObject*>& objects) {
  std::vector<Transform*> out;
  out.reserve(std::max<size_t>(10, objects.size()));
  // A null object gives a null entry, so that indices match those of the input.
  for (auto* o : objects) out.push_back(o ? o->GetTransform() : nullptr);
  return out;
}

// Null entries are dropped. A transform listed twice stays twice, as it is not below itself.
std::vector<Transform*> FilterParentsOnly(const std::vector<Transform*>& transforms) {
  std::vector<Transform*> out;
  out.reserve(10);
  for (auto* x : transforms) {
    if (!x) continue;
    bool below = false;
    for (auto* y : transforms)
      if (y && y != x && IsBelow(x, y)) {
        below = true;
        break;
      }
    if (!below) out.push_back(x);
  }
  return out;
}

}  // namespace tv::TransformEx
