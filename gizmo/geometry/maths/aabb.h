#pragma once
// Axis-aligned box passed by value. The all-zero value is the invalid box.
// Encapsulating marks a box valid first, so an invalid box grows from the
// origin: callers copy the first valid part's box and encapsulate the rest.
#include <vector>

#include "platform/math.h"

namespace tv {

class Camera;

class AABB {
public:
  AABB() = default;
  AABB(const Vector3& center, const Vector3& size) : _size(size), _center(center), _isValid(true) {}
  explicit AABB(const Bounds& bounds) : AABB(bounds.center, bounds.size()) {}
  // The box of the points; the invalid box for no points.
  explicit AABB(const std::vector<Vector3>& points);
  // The box of 2D points with centre z and size z 0; invalid for no points.
  explicit AABB(const std::vector<Vector2>& points);

  static AABB GetInvalid() { return AABB(); }

  bool IsValid() const { return _isValid; }
  const Vector3& Center() const { return _center; }
  void SetCenter(const Vector3& c) { _center = c; }
  const Vector3& Size() const { return _size; }
  void SetSize(const Vector3& s) { _size = s; }
  Vector3 Extents() const { return _size * 0.5f; }
  Vector3 Min() const { return _center - _size * 0.5f; }
  Vector3 Max() const { return _center + _size * 0.5f; }
  // Ignored on an invalid box; the new corner is clamped against the other.
  void SetMin(const Vector3& min);
  void SetMax(const Vector3& max);

  void Inflate(float amount) { _size += Vector3(amount); }
  void Inflate(const Vector3& amount) { _size += amount; }
  void Encapsulate(const Vector3& point);
  void Encapsulate(const std::vector<Vector3>& points);
  // The other box's validity is not read.
  void Encapsulate(const AABB& other);
  // The axis-aligned box of this box transformed by the matrix.
  void Transform(const Matrix4x4& matrix);
  bool ContainsPoint(const Vector3& point) const;

  // 8 corners (front face 0 to 3, back face 4 to 7) and the centre as ninth.
  std::vector<Vector3> GetCornerPoints() const;
  std::vector<Vector3> GetCenterAndCornerPoints() const;
  // Screen x, y of the 8 corners (or the 9 points), same order.
  std::vector<Vector2> GetScreenCornerPoints(const Camera& camera) const;
  std::vector<Vector2> GetScreenCenterAndCornerPoints(const Camera& camera) const;
  // The smallest screen rectangle around the 8 projected corners.
  Rect GetScreenRectangle(const Camera& camera) const;

  // Maps the unit cube centred at the origin onto the box.
  Matrix4x4 GetUnitBoxTransform() const { return Mat4::TRS(_center, Quat::Identity(), _size); }
  Bounds ToBounds() const { return Bounds(_center, _size); }

private:
  void SetMinMax(const Vector3& mn, const Vector3& mx) {
    _center = (mn + mx) * 0.5f;
    _size = mx - mn;
  }
  Vector3 _size{0.0f};
  Vector3 _center{0.0f};
  bool _isValid = false;
};

}  // namespace tv
