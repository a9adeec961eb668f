#include "gizmo/geometry/shapes/box_shape_3d.h"

#include "gizmo/geometry/maths/box_math.h"
#include "gizmo/geometry/render/graphics_ex.h"
#include "gizmo/geometry/render/mesh_pool.h"
#include "gizmo/geometry/helpers/quaternion_ex.h"

namespace tv {

void BoxShape3D::SetRotation(const Quaternion& r) { _rotation = QuaternionEx::Normalize(r); }

void BoxShape3D::SetMin(const Vector3& v) {
  Vector3 mx = Max();
  _size = mx - v;
  _center = (v + mx) * 0.5f;
}

void BoxShape3D::SetMax(const Vector3& v) {
  Vector3 mn = Min();
  _size = v - mn;
  _center = (v + mn) * 0.5f;
}

void BoxShape3D::FromOBB(const OBB& obb) {
  _center = obb.Center();
  _size = glm::abs(obb.Size());
  _rotation = QuaternionEx::Normalize(obb.Rotation());
}

OBB BoxShape3D::GetOBB() const { return OBB(AABB(_center, _size), _rotation); }

float BoxShape3D::GetSizeAlongDirection(const Vector3& direction) const {
  return std::fabs(glm::dot(direction, _rotation * _size));
}

void BoxShape3D::AlignWidth(const Vector3& axis) {
  TurnAxisOnto(Right(), axis, Up());
}
void BoxShape3D::AlignHeight(const Vector3& axis) {
  TurnAxisOnto(Up(), axis, Right());
}
void BoxShape3D::AlignDepth(const Vector3& axis) {
  TurnAxisOnto(Look(), axis, Right());
}

Vector3 BoxShape3D::GetFaceCenter(BoxFace face) const {
  return BoxMath::CalcBoxFaceCenter(_center, _size, _rotation, face);
}

void BoxShape3D::SetFaceCenter(BoxFace face, const Vector3& newCenter) { _center += newCenter - GetFaceCenter(face); }

bool BoxShape3D::ContainsPoint(const Vector3& point) const {
  return BoxMath::ContainsPoint(point, _center, _size, _rotation, _epsilon);
}

bool BoxShape3D::Raycast(const Ray& ray, float& t) {
  return BoxMath::Raycast(ray, t, _center, _size, _rotation, _epsilon);
}

AABB BoxShape3D::GetAABB() { return AABB(GetOBB().GetCornerPoints()); }

void BoxShape3D::RenderSolid() { Shape3DUtil::DrawUnitMesh(MeshPool::Get().UnitBox(), _center, _rotation, _size); }

void BoxShape3D::RenderWire() {
  if (_wireRenderDesc->WireMode() == WireRenderMode::WireCorners)
    GraphicsEx::DrawWireCornerBox(GetOBB(), _wireRenderDesc->CornerLinePercentage());
  else
    GraphicsEx::DrawWireBox(GetOBB());
}

}  // namespace tv
