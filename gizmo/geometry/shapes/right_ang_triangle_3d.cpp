/*
 * Tests and bounds use corner points computed from the signed lengths, while drawing scales a unit
 * mesh by those same lengths, so both follow a flipped side.
 */
#include "gizmo/geometry/shapes/right_ang_triangle_3d.h"

#include "gizmo/geometry/render/mesh_pool.h"
#include "gizmo/geometry/helpers/quaternion_ex.h"
#include "gizmo/geometry/maths/triangle_math.h"

namespace tv {

std::vector<Vector3> RightAngTriangle3D::GetPoints() const {
  return TriangleMath::CalcRATriangle3DPoints(_rightAngleCorner, RealXLength(), RealYLength(), _rotation);
}

bool RightAngTriangle3D::RaycastWire(const Ray& ray, float& t) {
  auto p = GetPoints();
  return TriangleMath::RaycastWire(ray, t, p[0], p[1], p[2], _epsilon);
}

bool RightAngTriangle3D::Raycast(const Ray& ray, float& t) {
  auto p = GetPoints();
  // Makes the same call as the RaycastWire method, so a change to the wire test there must be
  // repeated here.
  if (_raycastMode == Shape3DRaycastMode::Wire) return TriangleMath::RaycastWire(ray, t, p[0], p[1], p[2], _epsilon);
  return TriangleMath::Raycast(ray, t, p[0], p[1], p[2], _epsilon);
}

bool RightAngTriangle3D::ContainsPoint(const Vector3& point, bool checkOnPlane) const {
  auto p = GetPoints();
  return TriangleMath::Contains3DPoint(point, checkOnPlane, p[0], p[1], p[2], _epsilon);
}

AABB RightAngTriangle3D::GetAABB() { return AABB(GetPoints()); }

void RightAngTriangle3D::RenderSolid() {
  // The mesh is placed at the right-angle corner, not at the triangle's middle. A negative length
  // becomes a negative scale, which mirrors the mesh along that axis; Z stays 1 because the
  // triangle is flat.
  Shape3DUtil::DrawUnitMesh(MeshPool::Get().UnitRightAngledTriangleXY(), _rightAngleCorner, _rotation,
                            Vector3(RealXLength(), RealYLength(), 1.0f));
}

void RightAngTriangle3D::RenderWire() {
  Shape3DUtil::DrawUnitMesh(MeshPool::Get().UnitWireRightAngledTriangleXY(), _rightAngleCorner, _rotation,
                            Vector3(RealXLength(), RealYLength(), 1.0f));
}

}  // namespace tv
