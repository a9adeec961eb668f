#include "gizmo/geometry/maths/obb.h"

#include <limits>

#include "gizmo/geometry/maths/box_math.h"
#include "gizmo/geometry/maths/sphere.h"
#include "gizmo/geometry/helpers/vector_ex.h"
#include "platform/scene.h"

namespace tv {

OBB::OBB(const AABB& modelBox, const Matrix4x4& localToWorld, const Quaternion& worldRotation,
         const Vector3& worldScale)
    : _size(modelBox.Size() * glm::abs(worldScale)),
      _center(Mat4::MultiplyPoint3x4(localToWorld, modelBox.Center())),
      _rotation(worldRotation),
      _isValid(true) {}

OBB::OBB(const AABB& modelBox, const Transform& worldTransform)
    : OBB(modelBox, worldTransform.LocalToWorldMatrix(), worldTransform.Rotation(), worldTransform.LossyScale()) {}

std::vector<Vector3> OBB::GetCornerPoints() const { return BoxMath::CalcBoxCornerPoints(_center, _size, _rotation); }

std::vector<Vector3> OBB::GetCenterAndCornerPoints() const {
  auto pts = GetCornerPoints();
  pts.push_back(_center);
  return pts;
}

Matrix4x4 OBB::GetUnitBoxTransform() const {
  if (!_isValid) return Mat4::Identity();
  return Mat4::TRS(_center, _rotation, _size);
}

void OBB::Encapsulate(const OBB& other) {
  // The all-zero rotation of the invalid box reads as the identity here.
  if (glm::dot(_rotation, _rotation) == 0.0f) _rotation = Quat::Identity();
  Quaternion invRot = glm::inverse(_rotation);
  AABB local(Vector3(0.0f), _size);
  for (const auto& p : other.GetCornerPoints()) local.Encapsulate(invRot * (p - _center));
  _center += _rotation * local.Center();
  _size = local.Size();
}

Vector3 OBB::GetPointFaceNormal(const Vector3& pointOnFace) const {
  Matrix4x4 rm = RotationMatrix();
  Vector3 best(0.0f);
  float bestU = std::numeric_limits<float>::max();
  bool found = false;
  for (int i = 0; i < 3; ++i) {
    Vector3 axis = Vector3Ex::Normalize(Vector3(rm[i]));
    float t = glm::dot(pointOnFace - _center, axis);
    float u = std::fabs(std::fabs(t) - _size[i] * 0.5f);
    if (!found || u < bestU) {
      found = true;
      bestU = u;
      best = axis * (t >= 0.0f ? 1.0f : -1.0f);
    }
  }
  return Vector3Ex::Normalize(best);
}

bool OBB::IntersectsOBB(const OBB& other) const {
  return BoxMath::BoxIntersectsBox(_center, _size, _rotation, other._center, other._size, other._rotation);
}

Vector3 OBB::GetClosestPoint(const Vector3& point) const {
  return BoxMath::CalcBoxPtClosestToPt(point, _center, _size, _rotation);
}

bool OBB::IntersectsSphere(const Sphere& sphere) const { return sphere.ContainsPoint(GetClosestPoint(sphere.Center())); }

}  // namespace tv
