#include "gizmo/geometry/shapes/circle_shape_3d.h"

#include "gizmo/geometry/maths/circle_math.h"
#include "gizmo/geometry/render/mesh_pool.h"
#include "gizmo/geometry/helpers/quaternion_ex.h"

namespace tv {

bool CircleShape3D::RaycastWire(const Ray& ray, float& t) {
  return CircleMath::RaycastWire(ray, t, _center, _radius, Normal(), _epsilon);
}

bool CircleShape3D::Raycast(const Ray& ray, float& t) {
  if (_raycastMode == Shape3DRaycastMode::Wire) return CircleMath::RaycastWire(ray, t, _center, _radius, Normal(), _epsilon);
  return CircleMath::Raycast(ray, t, _center, _radius, Normal(), _epsilon);
}

AABB CircleShape3D::GetAABB() { return AABB(GetExtentPoints()); }

void CircleShape3D::RenderSolid() {
  Shape3DUtil::DrawUnitMesh(MeshPool::Get().UnitCircleXY(), _center, _rotation, Vector3(_radius));
}

void CircleShape3D::RenderWire() {
  Shape3DUtil::DrawUnitMesh(MeshPool::Get().UnitWireCircleXY(), _center, _rotation, Vector3(_radius));
}

std::vector<Vector3> CircleShape3D::GetExtentPoints() const {
  return CircleMath::Calc3DExtentPoints(_center, _radius, _rotation);
}

bool CircleShape3D::ContainsPoint(const Vector3& point, bool checkOnPlane) const {
  return CircleMath::Contains3DPoint(point, checkOnPlane, _center, _radius, Normal(), _epsilon);
}

}  // namespace tv
