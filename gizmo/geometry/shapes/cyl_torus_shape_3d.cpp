#include "gizmo/geometry/shapes/cyl_torus_shape_3d.h"

#include "gizmo/geometry/render/mesh_pool.h"
#include "gizmo/geometry/maths/torus_math.h"

namespace tv {

bool CylTorusShape3D::Raycast(const Ray& ray, float& t) {
  return TorusMath::RaycastCylindrical(ray, t, _center, _coreRadius, _hrzRadius, _vertRadius, _rotation, _epsilon);
}

AABB CylTorusShape3D::GetAABB() {
  return TorusMath::CalcCylAABB(_center, _coreRadius, _hrzRadius, _vertRadius, _rotation);
}

std::vector<Vector3> CylTorusShape3D::GetHrzExtents() const {
  return TorusMath::Calc3DHrzExtentPoints(_center, _coreRadius, _hrzRadius, _rotation);
}

void CylTorusShape3D::RenderSolid() {
  Shape3DUtil::DrawUnitMesh(MeshPool::Get().UnitCylindricalTorus(), _center, _rotation, Vector3(1.0f));
}

void CylTorusShape3D::RenderWire() {
  Quaternion flat = Shape3DUtil::FlatInXZ(_rotation);
  Shape3DUtil::DrawWireCircle(Bottom(), flat, _coreRadius + _hrzRadius);
  Shape3DUtil::DrawWireCircle(Top(), flat, _coreRadius + _hrzRadius);
  Shape3DUtil::DrawWireCircle(Bottom(), flat, _coreRadius - _hrzRadius);
  Shape3DUtil::DrawWireCircle(Top(), flat, _coreRadius - _hrzRadius);
}

}  // namespace tv
