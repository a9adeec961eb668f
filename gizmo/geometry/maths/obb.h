#pragma once
// Oriented box passed by value: size along its own right, up and look axes.
#include <vector>

#include "gizmo/geometry/maths/aabb.h"
#include "platform/math.h"

namespace tv {

class Sphere;
class Transform;

class OBB {
public:
  // All zero (the rotation too) and invalid.
  OBB() = default;
  OBB(const Vector3& center, const Vector3& size)
      : _size(size), _center(center), _rotation(Quat::Identity()), _isValid(true) {}
  OBB(const Vector3& center, const Vector3& size, const Quaternion& rotation)
      : _size(size), _center(center), _rotation(rotation), _isValid(true) {}
  OBB(const Vector3& center, const Quaternion& rotation) : _center(center), _rotation(rotation), _isValid(true) {}
  explicit OBB(const Quaternion& rotation) : _rotation(rotation), _isValid(true) {}
  OBB(const Bounds& bounds, const Quaternion& rotation)
      : _size(bounds.size()), _center(bounds.center), _rotation(rotation), _isValid(true) {}
  // Valid whatever the box's own flag.
  explicit OBB(const AABB& box)
      : _size(box.Size()), _center(box.Center()), _rotation(Quat::Identity()), _isValid(true) {}
  OBB(const AABB& box, const Quaternion& rotation)
      : _size(box.Size()), _center(box.Center()), _rotation(rotation), _isValid(true) {}
  // A model-space box placed by a world pose: centre through the matrix,
  // size times the absolute world scale (a mirrored object never gives a
  // negative size), the world rotation.
  OBB(const AABB& modelBox, const Matrix4x4& localToWorld, const Quaternion& worldRotation,
      const Vector3& worldScale);
  // The same with the pose of a scene transform.
  OBB(const AABB& modelBox, const Transform& worldTransform);

  static OBB GetInvalid() { return OBB(); }

  bool IsValid() const { return _isValid; }
  void SetIsValid(bool v) { _isValid = v; }
  const Vector3& Center() const { return _center; }
  void SetCenter(const Vector3& c) { _center = c; }
  const Vector3& Size() const { return _size; }
  void SetSize(const Vector3& s) { _size = s; }
  const Quaternion& Rotation() const { return _rotation; }
  void SetRotation(const Quaternion& r) { _rotation = r; }
  Vector3 Extents() const { return _size * 0.5f; }
  Vector3 Right() const { return _rotation * Vector3(1, 0, 0); }
  Vector3 Up() const { return _rotation * Vector3(0, 1, 0); }
  Vector3 Look() const { return _rotation * Vector3(0, 0, 1); }
  Matrix4x4 RotationMatrix() const { return Mat4::Rotate(_rotation); }

  void Inflate(float amount) { _size += Vector3(amount); }
  std::vector<Vector3> GetCornerPoints() const;
  std::vector<Vector3> GetCenterAndCornerPoints() const;
  // TRS of (centre, rotation, size); the identity for an invalid box.
  Matrix4x4 GetUnitBoxTransform() const;
  // Grows this box, keeping its rotation, until it holds the other.
  void Encapsulate(const OBB& other);
  // Outward unit normal of the face the point lies on.
  Vector3 GetPointFaceNormal(const Vector3& pointOnFace) const;
  bool IntersectsOBB(const OBB& other) const;
  Vector3 GetClosestPoint(const Vector3& point) const;
  bool IntersectsSphere(const Sphere& sphere) const;

private:
  Vector3 _size{0.0f};
  Vector3 _center{0.0f};
  Quaternion _rotation{0, 0, 0, 0};
  bool _isValid = false;
};

}  // namespace tv
