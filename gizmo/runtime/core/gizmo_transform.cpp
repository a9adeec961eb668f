/*
 * Stores node poses as a world form and a parent-relative form and derives one from the other
 * through the parent's world pose. A setter runs in a fixed order: drop the call if guarded or
 * unchanged, write both forms, refresh the cached axes after a turn, push world poses down the
 * subtree, then raise Changed. In the children the local form is the source and the world form the
 * result. The axis maps and snapshots below work through the public setters, so the same guards
 * and notifications apply to them.
 */
#include "gizmo/runtime/core/gizmo_transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/geometry/helpers/quaternion_ex.h"
#include "gizmo/runtime/core/gizmo.h"

namespace tv {

namespace {

// Compared with squared lengths, so it stands for a difference of 1e-5. The comparison is against
// the stored value, so small steps towards a new target are not lost: once the total difference
// reaches 1e-5 the set goes through.
constexpr float kPosEps = 1e-10f;

// Works on the z = 0 plane and drops z afterwards, which loses nothing as long as the rotation is
// about Z.
Vector2 Turn2D(const Quaternion& rotation, const Vector2& v) { return Vector2(rotation * Vector3(v, 0.0f)); }

// Positive degrees turn X towards Y: 90 takes (1, 0) to (0, 1).
Quaternion AboutZ(float degrees) { return Quat::Normalize(Quat::AngleAxis(degrees, Vector3(0, 0, 1))); }

// Two rotations count as the same when their Euler angles are within the
// threshold (q and -q read the same).
bool SameEuler(const Quaternion& a, const Quaternion& b) {
  return glm::length2(Quat::EulerAngles(a) - Quat::EulerAngles(b)) < kPosEps;
}

// Restores a guard flag on every way out, a throwing handler included.
struct GuardScope {
  bool& flag;
  // The earlier value is restored, not plain false, because raises can nest. If a handler of a
  // node's 3D change moves the node's parent, the parent's update raises Changed on the node
  // again; the inner scope then ends with the flag still true, as the outer raise is still
  // running.
  bool saved;
  explicit GuardScope(bool& f) : flag(f), saved(f) { flag = true; }
  ~GuardScope() { flag = saved; }
};

}  // namespace

GizmoTransform::~GizmoTransform() {
  // Both directions of the link have to go, or the parent would keep a pointer to a destroyed
  // node.
  if (_parent) std::erase(_parent->_children, this);
  for (GizmoTransform* child : _children) {
    // The parent is cleared first because ComputeLocalsFromWorld picks its branch by it: with no
    // parent the world pose is copied into the local one. Changed is not raised for the children,
    // since their world poses stay as they were.
    child->_parent = nullptr;
    child->ComputeLocalsFromWorld();
  }
}

// ---------------------------------------------------------------- 3D

void GizmoTransform::SetPosition3D(const Vector3& position) {
  if (_firingChanged3DEvent || glm::length2(position - _position3D) < kPosEps) return;
  _position3D = position;
  // Undoes the parent's pose in reverse order, offset first and turn second. With a parent at (10,
  // 0, 0) turned 90 degrees about Z, the world position (10, 2, 0) gives the offset (0, 2, 0) and
  // the local position (2, 0, 0).
  _localPosition3D = _parent ? glm::inverse(_parent->_rotation3D) * (position - _parent->_position3D) : position;
  // Runs before the node's own event, so that its handlers find the whole subtree already moved.
  UpdateChildren3D();
  OnChanged({ChangeReason::TRSChange, GizmoDimension::Dim3D});
}

void GizmoTransform::SetRotation3D(const Quaternion& rotation) {
  if (_firingChanged3DEvent || SameEuler(rotation, _rotation3D)) return;
  _rotation3D = Quat::Normalize(rotation);
  // The parent's inverse stands on the left because world = parent * local. Products are
  // normalised again so that rounding does not build up over many turns.
  _localRotation3D = _parent ? Quat::Normalize(glm::inverse(_parent->_rotation3D) * _rotation3D) : _rotation3D;
  // The axes are a cache of the rotation, so they must be refreshed before any handler can read
  // them through GetAxis3D.
  UpdateAxes3D();
  UpdateChildren3D();
  OnChanged({ChangeReason::TRSChange, GizmoDimension::Dim3D});
}

void GizmoTransform::SetLocalPosition3D(const Vector3& position) {
  if (_firingChanged3DEvent || glm::length2(position - _localPosition3D) < kPosEps) return;
  _localPosition3D = position;
  // The inverse of the step in SetPosition3D: turn by the parent first, then add its position.
  _position3D = _parent ? _parent->_rotation3D * position + _parent->_position3D : position;
  UpdateChildren3D();
  OnChanged({ChangeReason::TRSChange, GizmoDimension::Dim3D});
}

void GizmoTransform::SetLocalRotation3D(const Quaternion& rotation) {
  if (_firingChanged3DEvent || SameEuler(rotation, _localRotation3D)) return;
  _localRotation3D = Quat::Normalize(rotation);
  _rotation3D = _parent ? Quat::Normalize(_parent->_rotation3D * _localRotation3D) : _localRotation3D;
  UpdateAxes3D();
  UpdateChildren3D();
  OnChanged({ChangeReason::TRSChange, GizmoDimension::Dim3D});
}

// ---------------------------------------------------------------- 2D

void GizmoTransform::SetPosition2D(const Vector2& position) {
  if (_firingChanged2DEvent || glm::length2(position - _position2D) < kPosEps) return;
  _position2D = position;
  _localPosition2D =
      _parent ? Turn2D(glm::inverse(_parent->_rotation2D), position - _parent->_position2D) : position;
  UpdateChildren2D();
  OnChanged({ChangeReason::TRSChange, GizmoDimension::Dim2D});
}

void GizmoTransform::SetLocalPosition2D(const Vector2& position) {
  if (_firingChanged2DEvent || glm::length2(position - _localPosition2D) < kPosEps) return;
  _localPosition2D = position;
  _position2D = _parent ? Turn2D(_parent->_rotation2D, position) + _parent->_position2D : position;
  UpdateChildren2D();
  OnChanged({ChangeReason::TRSChange, GizmoDimension::Dim2D});
}

void GizmoTransform::SetRotation2DDegrees(float degrees) {
  // Compares the value as given with the stored remainder. With 10 stored, a call with 370 is not
  // dropped: it ends at 10 again, but the subtree is updated and Changed is raised.
  if (_firingChanged2DEvent || degrees == _rotation2DDegrees) return;
  SetWorldRotation2D(degrees);
}

void GizmoTransform::SetWorldRotation2D(float degrees) {
  // Has no guard or equality check of its own; SetRotation2DDegrees and Rotate2D do both before
  // calling. The remainder keeps its sign: 450 becomes 90 and -450 becomes -90.
  _rotation2DDegrees = std::fmod(degrees, 360.0f);
  _rotation2D = AboutZ(_rotation2DDegrees);
  _localRotation2D = _parent ? Quat::Normalize(glm::inverse(_parent->_rotation2D) * _rotation2D) : _rotation2D;
  // The local angle is read back from the quaternion, so any extra full turns it held before are
  // gone.
  _localRotation2DDegrees = QuaternionEx::ConvertTo2DRotation(_localRotation2D);
  UpdateAxes2D();
  UpdateChildren2D();
  OnChanged({ChangeReason::TRSChange, GizmoDimension::Dim2D});
}

void GizmoTransform::SetLocalRotation2DDegrees(float degrees) {
  if (_firingChanged2DEvent || degrees == _localRotation2DDegrees) return;
  _localRotation2DDegrees = degrees;
  _localRotation2D = AboutZ(degrees);
  _rotation2D = _parent ? Quat::Normalize(_parent->_rotation2D * _localRotation2D) : _localRotation2D;
  // The world angle comes from the combined quaternion, not from adding degrees. A parent at 30
  // and a local angle of 400 give the same turn as 70 degrees, while the local field still holds
  // 400.
  _rotation2DDegrees = QuaternionEx::ConvertTo2DRotation(_rotation2D);
  UpdateAxes2D();
  UpdateChildren2D();
  OnChanged({ChangeReason::TRSChange, GizmoDimension::Dim2D});
}

// ---------------------------------------------------------------- axes and helpers

Vector3 GizmoTransform::GetAxis3D(int axisIndex, AxisSign axisSign) const {
  // Checked before the cast to size_t, where a negative index would turn into a huge one.
  if (axisIndex < 0 || axisIndex > 2) throw std::out_of_range("GizmoTransform::GetAxis3D: axis index");
  Vector3 a = _axes3D[static_cast<size_t>(axisIndex)];
  return axisSign == AxisSign::Negative ? -a : a;
}

Vector2 GizmoTransform::GetAxis2D(int axisIndex, AxisSign axisSign) const {
  if (axisIndex < 0 || axisIndex > 1) throw std::out_of_range("GizmoTransform::GetAxis2D: axis index");
  Vector2 a = _axes2D[static_cast<size_t>(axisIndex)];
  return axisSign == AxisSign::Negative ? -a : a;
}

// The new turn is multiplied on the left, so it acts about the world's axes and not about the
// node's own.
void GizmoTransform::Rotate3D(const Quaternion& rotation) { SetRotation3D(rotation * _rotation3D); }

void GizmoTransform::Rotate2D(float degrees) {
  // The sum is tested before it is wrapped. From 350, adding 20 gives 370 and stores 10; from 0,
  // adding 360 stores 0 again but still raises Changed. Zero, or an angle too small to alter the
  // float, is dropped.
  float sum = _rotation2DDegrees + degrees;
  if (_firingChanged2DEvent || sum == _rotation2DDegrees) return;
  SetWorldRotation2D(sum);
}

void GizmoTransform::Rotate2D(const Quaternion& rotation) { Rotate2D(QuaternionEx::ConvertTo2DRotation(rotation)); }

void GizmoTransform::AlignAxis3D(int axisIndex, AxisSign axisSign, const Vector3& axis) {
  if (_firingChanged3DEvent) return;
  // The third argument is the next axis in cyclic order, which is perpendicular to the one being
  // aligned: for index 2, (2 + 1) % 3 gives axis 0.
  Quaternion turn =
      QuaternionEx::FromToRotation3D(GetAxis3D(axisIndex, axisSign), axis, GetAxis3D((axisIndex + 1) % 3, axisSign));
  SetRotation3D(turn * _rotation3D);
}

void GizmoTransform::AlignAxis2D(int axisIndex, AxisSign axisSign, const Vector2& axis) {
  if (_firingChanged2DEvent) return;
  Rotate2D(QuaternionEx::FromToRotation2D(GetAxis2D(axisIndex, axisSign), axis));
}

Plane GizmoTransform::GetPlane3D(PlaneId planeId, PlaneQuadrantId planeQuadrant) const {
  return GetPlane3D(PlaneDescriptor(planeId, planeQuadrant));
}

Plane GizmoTransform::GetPlane3D(const PlaneDescriptor& planeDesc) const {
  // The order of the axes and their signs decide which way the normal points. With an unrotated
  // node, right x up gives (0, 0, 1); negating one of the two gives (0, 0, -1), and negating both
  // gives (0, 0, 1) again.
  Vector3 normal = Vec3::Normalize(
      glm::cross(GetAxis3D(planeDesc.FirstAxisDescriptor()), GetAxis3D(planeDesc.SecondAxisDescriptor())));
  return Plane(normal, _position3D);
}

PlaneQuadrantId GizmoTransform::Get3DQuadrantFacingCamera(PlaneId planeId, const Camera& camera) const {
  // Only the positive direction is tested, from the node's position; whatever does not face the
  // camera counts as negative.
  auto sign = [&](int axisIndex) {
    return CameraEx::IsPointFacingCamera(camera, _position3D, GetAxis3D(axisIndex, AxisSign::Positive))
               ? AxisSign::Positive
               : AxisSign::Negative;
  };
  return PlaneIdHelper::GetQuadrantFromAxesSigns(planeId, sign(PlaneIdHelper::PlaneIdToFirstAxisIndex(planeId)),
                                                 sign(PlaneIdHelper::PlaneIdToSecondAxisIndex(planeId)));
}

Vector2 GizmoTransform::TransformPoint2D(const Vector2& point) const {
  return Turn2D(_rotation2D, point) + _position2D;
}
Vector2 GizmoTransform::InverseTransformPoint2D(const Vector2& point) const {
  // Reverses TransformPoint2D step by step. For a node at (5, 5) turned 90 degrees, local (1, 0)
  // maps to (5, 6); going back, the offset (0, 1) turns into (1, 0).
  return Turn2D(glm::inverse(_rotation2D), point - _position2D);
}
Vector2 GizmoTransform::TransformVector2D(const Vector2& vector) const { return Turn2D(_rotation2D, vector); }
Vector2 GizmoTransform::InverseTransformNormal2D(const Vector2& normal) const {
  return Vec2::Normalize(Turn2D(glm::inverse(_rotation2D), normal));
}

// ---------------------------------------------------------------- hierarchy

void GizmoTransform::SetParent(GizmoTransform* parent) {
  if (_firingChanged3DEvent || parent == _parent) return;
  // A cycle would make the recursion in UpdateChildren3D and the walk in IsChildOf endless.
  if (parent == this || (parent && parent->IsChildOf(this))) return;
  if (_parent) std::erase(_parent->_children, this);
  _parent = parent;
  if (parent) parent->_children.push_back(this);
  // Needs the new _parent in place. The world pose stays and the local one is rebuilt, so the two
  // updates below leave the descendants where they are, apart from rounding, but raise TRSChange
  // on them before this node raises ParentChange.
  ComputeLocalsFromWorld();
  UpdateChildren3D();
  UpdateChildren2D();
  OnChanged({ChangeReason::ParentChange, GizmoDimension::None});
}

bool GizmoTransform::IsChildOf(const GizmoTransform* transform) const {
  if (!transform) return false;
  for (const GizmoTransform* p = _parent; p; p = p->_parent)
    if (p == transform) return true;
  return false;
}

std::vector<GizmoTransform*> GizmoTransform::FilterParentsOnly(const std::vector<GizmoTransform*>& transforms) {
  std::vector<GizmoTransform*> out;
  out.reserve(10);
  for (GizmoTransform* t : transforms) {
    if (!t) continue;
    // Tests the full ancestor chain, so a node is dropped even when only its grandparent is
    // listed. A node is not its own ancestor, so one listed twice is returned twice. The cost
    // grows with the square of the list length.
    bool hasAncestor = std::any_of(transforms.begin(), transforms.end(),
                                   [t](const GizmoTransform* other) { return other && t->IsChildOf(other); });
    if (!hasAncestor) out.push_back(t);
  }
  return out;
}

// ---------------------------------------------------------------- internals

void GizmoTransform::UpdateAxes3D() {
  _axes3D = {Vec3::Normalize(_rotation3D * Vector3(1, 0, 0)), Vec3::Normalize(_rotation3D * Vector3(0, 1, 0)),
             Vec3::Normalize(_rotation3D * Vector3(0, 0, 1))};
}

void GizmoTransform::UpdateAxes2D() {
  _axes2D = {Vec2::Normalize(Turn2D(_rotation2D, Vector2(1, 0))), Vec2::Normalize(Turn2D(_rotation2D, Vector2(0, 1)))};
}

void GizmoTransform::UpdateChildren3D() {
  // By index: a Changed handler may reparent nodes while this runs.
  for (size_t i = 0; i < _children.size(); ++i) {
    GizmoTransform* child = _children[i];
    // Position and rotation come from this node's finished world pose and the child's unchanged
    // local pose. The child's own subtree follows before the child raises Changed, which gives the
    // deepest-first order.
    child->_position3D = _rotation3D * child->_localPosition3D + _position3D;
    child->_rotation3D = Quat::Normalize(_rotation3D * child->_localRotation3D);
    child->UpdateAxes3D();
    child->UpdateChildren3D();
    child->OnChanged({ChangeReason::TRSChange, GizmoDimension::Dim3D});
  }
}

void GizmoTransform::UpdateChildren2D() {
  // By index: a Changed handler may reparent nodes while this runs.
  for (size_t i = 0; i < _children.size(); ++i) {
    GizmoTransform* child = _children[i];
    child->_position2D = Turn2D(_rotation2D, child->_localPosition2D) + _position2D;
    child->_rotation2D = Quat::Normalize(_rotation2D * child->_localRotation2D);
    child->_rotation2DDegrees = QuaternionEx::ConvertTo2DRotation(child->_rotation2D);
    child->UpdateAxes2D();
    child->UpdateChildren2D();
    child->OnChanged({ChangeReason::TRSChange, GizmoDimension::Dim2D});
  }
}

void GizmoTransform::ComputeLocalsFromWorld() {
  if (_parent) {
    Quaternion inv3 = glm::inverse(_parent->_rotation3D), inv2 = glm::inverse(_parent->_rotation2D);
    _localPosition3D = inv3 * (_position3D - _parent->_position3D);
    _localRotation3D = Quat::Normalize(inv3 * _rotation3D);
    _localPosition2D = Turn2D(inv2, _position2D - _parent->_position2D);
    _localRotation2D = Quat::Normalize(inv2 * _rotation2D);
    _localRotation2DDegrees = QuaternionEx::ConvertTo2DRotation(_localRotation2D);
  } else {
    _localPosition3D = _position3D;
    _localRotation3D = _rotation3D;
    _localPosition2D = _position2D;
    _localRotation2D = _rotation2D;
    // Copied directly, not converted from the quaternion, so both angles are exactly equal for a
    // node without a parent.
    _localRotation2DDegrees = _rotation2DDegrees;
  }
}

void GizmoTransform::OnChanged(ChangeData data) {
  if (Changed.Empty()) return;
  // Whatever is not Dim3D takes the 2D flag, including the None of a parent change. The guard
  // writes to the node after the handlers return, so the node has to outlive its own Changed
  // event.
  GuardScope guard(data.TRSDimension == GizmoDimension::Dim3D ? _firingChanged3DEvent : _firingChanged2DEvent);
  Changed.Raise(this, data);
}

// ---------------------------------------------------------------- axis maps

void GizmoTransformAxisMap3D::SetAxis(const Vector3& axis) {
  if (!_transform) {
    _freeAxis = Vec3::Normalize(axis);
    return;
  }
  // Picks a world axis of the node other than the mapped one, so it is perpendicular to it: up
  // when right is mapped, right for the other two.
  Vector3 perp = MappedAxisIndex() == 0 ? _transform->Up3D() : _transform->Right3D();
  _transform->Rotate3D(QuaternionEx::FromToRotation3D(Axis(), axis, perp));
}

void GizmoTransformAxisMap2D::SetAxis(const Vector2& axis) {
  if (!_transform) {
    _freeAxis = Vec2::Normalize(axis);
    return;
  }
  // The turn is reduced to an angle and added to the world degrees, so it passes the 2D guard in
  // Rotate2D.
  _transform->Rotate2D(QuaternionEx::FromToRotation2D(Axis(), axis));
}

// ---------------------------------------------------------------- snapshots

void LocalGizmoTransformSnapshot::Snapshot(GizmoTransform* transform) {
  // None leaves an earlier capture untouched.
  if (!transform) return;
  _transform = transform;
  _parentTransform = transform->Parent();
  _localPosition3D = transform->LocalPosition3D();
  _localRotation3D = transform->LocalRotation3D();
  _localPosition2D = transform->LocalPosition2D();
  _localRotation2D_Degrees = transform->LocalRotation2DDegrees();
}

void LocalGizmoTransformSnapshot::Apply() {
  if (!_transform) return;
  GizmoTransform& t = *_transform;
  // The parent at capture decides which setters are used, not the present one. Local values are
  // therefore applied relative to whatever parent the node has now. Nothing is cleared, so the
  // same snapshot can be applied repeatedly while the node exists.
  if (_parentTransform) {
    t.SetLocalPosition3D(_localPosition3D);
    t.SetLocalRotation3D(_localRotation3D);
    t.SetLocalPosition2D(_localPosition2D);
    if (t.CanChange2D() && t.LocalRotation2DDegrees() != _localRotation2D_Degrees)
      t.SetLocalRotation2DDegrees(_localRotation2D_Degrees);
  } else {
    t.SetPosition3D(_localPosition3D);
    t.SetRotation3D(_localRotation3D);
    t.SetPosition2D(_localPosition2D);
    if (t.CanChange2D() && t.Rotation2DDegrees() != _localRotation2D_Degrees)
      t.SetRotation2DDegrees(_localRotation2D_Degrees);
  }
}

std::vector<LocalGizmoTransformSnapshot> LocalGizmoTransformSnapshot::GetSnapshotCollection(
    const std::vector<Gizmo*>& gizmos) {
  std::vector<LocalGizmoTransformSnapshot> out;
  out.reserve(20);
  for (Gizmo* g : gizmos) {
    // Empty entries are skipped, so positions in the result need not match those in the input.
    if (!g) continue;
    out.emplace_back().Snapshot(&g->Transform());
  }
  return out;
}

}  // namespace tv
