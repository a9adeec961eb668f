#include "gizmo/geometry/shapes/eq_triangle_3d.h"

#include "gizmo/geometry/render/mesh_pool.h"
#include "gizmo/geometry/helpers/quaternion_ex.h"
#include "gizmo/geometry/maths/triangle_math.h"

namespace tv {

std::vector<Vector3> EqTriangle3D::CalcPoints() const {
  return TriangleMath::CalcEqTriangle3DPoints(_centroid, _sideLength, _rotation);
}

bool EqTriangle3D::RaycastWire(const Ray& ray, float& t) {
  RefreshPoints();
  return TriangleMath::RaycastWire(ray, t, _points[0], _points[1], _points[2], _epsilon);
}

bool EqTriangle3D::Raycast(const Ray& ray, float& t) {
  RefreshPoints();
  return TriangleMath::Raycast(ray, t, _points[0], _points[1], _points[2], _epsilon);
}

AABB EqTriangle3D::GetAABB() {
  RefreshPoints();
  return AABB(std::vector<Vector3>(_points.begin(), _points.end()));
}

void EqTriangle3D::RenderSolid() {
  Shape3DUtil::DrawUnitMesh(MeshPool::Get().UnitEqTriangleXY(), _centroid, _rotation,
                            Vector3(_sideLength, _sideLength, 1.0f));
}

void EqTriangle3D::RenderWire() {
  Shape3DUtil::DrawUnitMesh(MeshPool::Get().UnitWireEqTriangleXY(), _centroid, _rotation,
                            Vector3(_sideLength, _sideLength, 1.0f));
}

}  // namespace tv
