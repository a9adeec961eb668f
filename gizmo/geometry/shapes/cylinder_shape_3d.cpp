#include "gizmo/geometry/shapes/cylinder_shape_3d.h"

#include "gizmo/geometry/maths/cylinder_math.h"
#include "gizmo/geometry/render/gl_renderer.h"
#include "gizmo/geometry/render/mesh_pool.h"
#include "gizmo/geometry/helpers/quaternion_ex.h"

namespace tv {

void CylinderShape3D::AlignCentralAxis(const Vector3& axis) {
  TurnAxisOnto(CentralAxis(), axis, Look());
}

std::vector<Vector3> CylinderShape3D::GetBottomCapExtentPoints() const {
  return CylinderMath::CalcExtentPoints(_baseCenter, _radius, _rotation);
}

std::vector<Vector3> CylinderShape3D::GetTopCapExtentPoints() const {
  return CylinderMath::CalcExtentPoints(TopCenter(), _radius, _rotation);
}

AABB CylinderShape3D::GetModelAABB() const {
  return AABB(Vector3(0.0f, _height * 0.5f, 0.0f), Vector3(2.0f * _radius, _height, 2.0f * _radius));
}

bool CylinderShape3D::ContainsPoint(const Vector3& point) const {
  return CylinderMath::ContainsPoint(point, _baseCenter, TopCenter(), _radius, _height, _epsilon);
}

bool CylinderShape3D::Raycast(const Ray& ray, float& t) {
  return CylinderMath::Raycast(ray, t, _baseCenter, TopCenter(), _radius, _height, _epsilon);
}

AABB CylinderShape3D::GetAABB() {
  AABB box = GetModelAABB();
  box.Transform(Mat4::TRS(_baseCenter, _rotation, Vector3(1.0f)));
  return box;
}

void CylinderShape3D::RenderSolid() {
  Shape3DUtil::DrawUnitMesh(MeshPool::Get().UnitCylinder(), _baseCenter, _rotation, Vector3(_radius, _height, _radius));
}

void CylinderShape3D::RenderWire() {
  Quaternion flat = Shape3DUtil::FlatInXZ(_rotation);
  Shape3DUtil::DrawWireCircle(_baseCenter, flat, _radius);
  Shape3DUtil::DrawWireCircle(TopCenter(), flat, _radius);
  auto bottom = GetBottomCapExtentPoints(), top = GetTopCapExtentPoints();
  std::vector<Vector3> pairs;
  for (size_t i = 0; i < 4 && i < bottom.size() && i < top.size(); ++i) {
    pairs.push_back(bottom[i]);
    pairs.push_back(top[i]);
  }
  GLRenderer::DrawLinePairs3D(pairs);
}

}  // namespace tv
