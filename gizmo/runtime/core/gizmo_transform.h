#pragma once
// The kit's own transform node for gizmo parts: no scale, not a scene
// object. Each node holds a 3D pose in the world and a 2D pose on the screen
// (pixels, rotation in degrees about the screen's +Z), both in world and in
// parent-relative form. Changing either form moves the whole subtree and
// raises Changed, the deepest descendant first and the changed node last.
//
// Sets that change less than the thresholds (squared distance 1e-10, Euler
// angles 1e-10 apart, equal degrees) are dropped, and while a node raises
// Changed for one dimension its own setters of that dimension are ignored.
#include <array>
#include <vector>

#include "gizmo/geometry/base/axis.h"
#include "gizmo/geometry/base/plane_id.h"
#include "platform/events.h"
#include "platform/math.h"

namespace tv {

class Camera;
class Gizmo;

enum class GizmoDimension { None = 0, Dim2D = 1, Dim3D = 2 };

class GizmoTransform {
public:
  enum class ChangeReason { TRSChange = 0, ParentChange = 1 };
  struct ChangeData {
    GizmoTransform::ChangeReason ChangeReason = GizmoTransform::ChangeReason::TRSChange;
    GizmoDimension TRSDimension = GizmoDimension::None;
  };

  GizmoTransform() = default;
  // Leaves the parent; the children keep their world poses, unparented.
  ~GizmoTransform();
  GizmoTransform(const GizmoTransform&) = delete;
  GizmoTransform& operator=(const GizmoTransform&) = delete;

  Event<GizmoTransform*, ChangeData> Changed;

  // World and local 3D pose.
  Vector3 Position3D() const { return _position3D; }
  void SetPosition3D(const Vector3& position);
  Quaternion Rotation3D() const { return _rotation3D; }
  void SetRotation3D(const Quaternion& rotation);
  Vector3 LocalPosition3D() const { return _localPosition3D; }
  void SetLocalPosition3D(const Vector3& position);
  Quaternion LocalRotation3D() const { return _localRotation3D; }
  void SetLocalRotation3D(const Quaternion& rotation);

  // World and local 2D pose. The world degrees are kept as the remainder of
  // the value divided by 360 (sign kept); the local degrees as given.
  Vector2 Position2D() const { return _position2D; }
  void SetPosition2D(const Vector2& position);
  float Rotation2DDegrees() const { return _rotation2DDegrees; }
  void SetRotation2DDegrees(float degrees);
  Quaternion Rotation2D() const { return _rotation2D; }
  Vector2 LocalPosition2D() const { return _localPosition2D; }
  void SetLocalPosition2D(const Vector2& position);
  float LocalRotation2DDegrees() const { return _localRotation2DDegrees; }
  void SetLocalRotation2DDegrees(float degrees);
  Quaternion LocalRotation2D() const { return _localRotation2D; }

  // Cached world axes: 3D right, up, look; 2D right, up.
  Vector3 Right3D() const { return _axes3D[0]; }
  Vector3 Up3D() const { return _axes3D[1]; }
  Vector3 Look3D() const { return _axes3D[2]; }
  Vector2 Right2D() const { return _axes2D[0]; }
  Vector2 Up2D() const { return _axes2D[1]; }
  // Index 0 to 2 (0 to 1 in 2D); std::out_of_range otherwise.
  Vector3 GetAxis3D(int axisIndex, AxisSign axisSign) const;
  Vector3 GetAxis3D(const AxisDescriptor& axisDesc) const { return GetAxis3D(axisDesc.Index(), axisDesc.Sign()); }
  Vector2 GetAxis2D(int axisIndex, AxisSign axisSign) const;
  Vector2 GetAxis2D(const AxisDescriptor& axisDesc) const { return GetAxis2D(axisDesc.Index(), axisDesc.Sign()); }
  std::array<Vector3, 3> GetAxes3D() const { return _axes3D; }
  std::array<Vector2, 2> GetAxes2D() const { return _axes2D; }

  // Rotation3D = rotation x Rotation3D, through the setter.
  void Rotate3D(const Quaternion& rotation);
  // Adds the angle to the world 2D degrees (the quaternion's angle about +Z).
  void Rotate2D(float degrees);
  void Rotate2D(const Quaternion& rotation);
  // Turns the node so that its signed axis points along the direction.
  void AlignAxis3D(int axisIndex, AxisSign axisSign, const Vector3& axis);
  void AlignAxis2D(int axisIndex, AxisSign axisSign, const Vector2& axis);

  // The plane through Position3D whose normal is the normalised cross
  // product of the quadrant's two signed axes.
  Plane GetPlane3D(PlaneId planeId, PlaneQuadrantId planeQuadrant) const;
  Plane GetPlane3D(const PlaneDescriptor& planeDesc) const;
  // Each plane axis counts positive when it faces the camera.
  PlaneQuadrantId Get3DQuadrantFacingCamera(PlaneId planeId, const Camera& camera) const;

  Vector3 TransformPoint3D(const Vector3& point) const { return _rotation3D * point + _position3D; }
  Vector3 InverseTransformPoint3D(const Vector3& point) const {
    return glm::inverse(_rotation3D) * (point - _position3D);
  }
  Vector3 TransformVector3D(const Vector3& vector) const { return _rotation3D * vector; }
  Vector3 TransformNormal3D(const Vector3& normal) const { return Vec3::Normalize(_rotation3D * normal); }
  Vector3 InverseTransformNormal3D(const Vector3& normal) const {
    return Vec3::Normalize(glm::inverse(_rotation3D) * normal);
  }
  Vector2 TransformPoint2D(const Vector2& point) const;
  Vector2 InverseTransformPoint2D(const Vector2& point) const;
  Vector2 TransformVector2D(const Vector2& vector) const;
  Vector2 TransformNormal2D(const Vector2& normal) const { return Vec2::Normalize(TransformVector2D(normal)); }
  Vector2 InverseTransformNormal2D(const Vector2& normal) const;

  GizmoTransform* Parent() const { return _parent; }
  int NumChildren() const { return static_cast<int>(_children.size()); }
  std::vector<GizmoTransform*> Children() const { return _children; }
  // Keeps the world poses. Ignored while the 3D guard is on, for the current
  // parent, and for the node itself or one of its descendants (a cycle).
  // None detaches the node.
  void SetParent(GizmoTransform* parent);
  // The node is the parent, grandparent or any further ancestor.
  bool IsChildOf(const GizmoTransform* transform) const;
  // The nodes, in order, that have no ancestor in the same collection.
  static std::vector<GizmoTransform*> FilterParentsOnly(const std::vector<GizmoTransform*>& transforms);

  bool CanChange3D() const { return !_firingChanged3DEvent; }
  bool CanChange2D() const { return !_firingChanged2DEvent; }

private:
  void SetWorldRotation2D(float degrees);
  void UpdateAxes3D();
  void UpdateAxes2D();
  void UpdateChildren3D();
  void UpdateChildren2D();
  void ComputeLocalsFromWorld();
  void OnChanged(ChangeData data);

  bool _firingChanged3DEvent = false;
  bool _firingChanged2DEvent = false;
  Vector3 _position3D{0.0f}, _localPosition3D{0.0f};
  Quaternion _rotation3D = Quat::Identity(), _localRotation3D = Quat::Identity();
  Vector2 _position2D{0.0f}, _localPosition2D{0.0f};
  float _rotation2DDegrees = 0.0f;
  Quaternion _rotation2D = Quat::Identity();
  float _localRotation2DDegrees = 0.0f;
  Quaternion _localRotation2D = Quat::Identity();
  std::array<Vector3, 3> _axes3D{Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
  std::array<Vector2, 2> _axes2D{Vector2(1, 0), Vector2(0, 1)};
  GizmoTransform* _parent = nullptr;
  std::vector<GizmoTransform*> _children;
};

// A direction that is either free or bound to a signed axis of a node
// (axis indices 0 to MaxIndex).
template <typename V, int MaxIndex>
class GizmoTransformAxisMap {
public:
  GizmoTransform* Transform() const { return _transform; }
  bool IsMapped() const { return _transform != nullptr; }
  const AxisDescriptor& MappedAxisDesc() const { return _mappedAxisDesc; }
  int MappedAxisIndex() const { return _mappedAxisDesc.Index(); }
  AxisSign MappedAxisSign() const { return _mappedAxisDesc.Sign(); }
  // Ignored for none or an index outside 0 to MaxIndex.
  void Map(GizmoTransform* transform, int axisIndex, AxisSign axisSign) {
    if (!transform || axisIndex < 0 || axisIndex > MaxIndex) return;
    _transform = transform;
    _mappedAxisDesc = AxisDescriptor(axisIndex, axisSign);
  }
  // Drops the node, keeps the descriptor.
  void Unmap() { _transform = nullptr; }

protected:
  V _freeAxis{};
  AxisDescriptor _mappedAxisDesc{0, AxisSign::Positive};
  GizmoTransform* _transform = nullptr;
};

class GizmoTransformAxisMap3D : public GizmoTransformAxisMap<Vector3, 2> {
public:
  GizmoTransformAxisMap3D() { _freeAxis = Vector3(1, 0, 0); }
  Vector3 Axis() const { return _transform ? _transform->GetAxis3D(_mappedAxisDesc) : _freeAxis; }
  // Mapped: turns the node so that the mapped axis points along the
  // direction. Free: stores the normalised direction.
  void SetAxis(const Vector3& axis);
};

class GizmoTransformAxisMap2D : public GizmoTransformAxisMap<Vector2, 1> {
public:
  GizmoTransformAxisMap2D() { _freeAxis = Vector2(1, 0); }
  Vector2 Axis() const { return _transform ? _transform->GetAxis2D(_mappedAxisDesc) : _freeAxis; }
  void SetAxis(const Vector2& axis);
};

// Saves a node's local pose and restores it: as local values when the node
// had a parent at capture, else as world values. The node is not re-parented.
class LocalGizmoTransformSnapshot {
public:
  void Snapshot(GizmoTransform* transform);
  void Apply();
  GizmoTransform* Transform() const { return _transform; }
  // One snapshot of each gizmo's own transform.
  static std::vector<LocalGizmoTransformSnapshot> GetSnapshotCollection(const std::vector<Gizmo*>& gizmos);

private:
  GizmoTransform* _transform = nullptr;
  GizmoTransform* _parentTransform = nullptr;
  Vector3 _localPosition3D{0.0f};
  Quaternion _localRotation3D = Quat::Identity();
  Vector2 _localPosition2D{0.0f};
  float _localRotation2D_Degrees = 0.0f;
};

}  // namespace tv
