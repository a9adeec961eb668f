/*
 * Passes the pyramid's base centre, sizes and rotation to shared maths and mesh helpers; nothing
 * derived is stored, so a changed size or rotation shows in the next call.
 */
#include "gizmo/geometry/shapes/pyramid_shape_3d.h"

#include "gizmo/geometry/render/mesh_pool.h"
#include "gizmo/geometry/maths/pyramid_math.h"
#include "gizmo/geometry/helpers/quaternion_ex.h"

namespace tv {

void PyramidShape3D::PointTipAlongAxis(const Vector3& axis) {
  TurnAxisOnto(CentralAxis(), axis, Right());
}

std::vector<Vector3> PyramidShape3D::GetBaseCornerPoints() const {
  return PyramidMath::CalcBaseCornerPoints(_baseCenter, _baseWidth, _baseDepth, _rotation);
}

bool PyramidShape3D::ContainsPoint(const Vector3& point) const {
  return PyramidMath::ContainsPoint(point, _baseCenter, _baseWidth, _baseDepth, _height, _rotation, _epsilon);
}

// No tolerance is passed, so the containment epsilon does not widen ray hits.
bool PyramidShape3D::Raycast(const Ray& ray, float& t) {
  return PyramidMath::Raycast(ray, t, _baseCenter, _baseWidth, _baseDepth, _height, _rotation);
}

// The four base corners and the tip are the extreme points of a pyramid, so they are enough for
// the box.
AABB PyramidShape3D::GetAABB() {
  AABB box(GetBaseCornerPoints());
  box.Encapsulate(Tip());
  return box;
}

void PyramidShape3D::RenderSolid() {
  // Height goes second because it runs along local Y: width 2, depth 3 and height 5 scale the mesh
  // by (2, 5, 3).
  Shape3DUtil::DrawUnitMesh(MeshPool::Get().UnitPyramid(), _baseCenter, _rotation,
                            Vector3(_baseWidth, _height, _baseDepth));
}

void PyramidShape3D::RenderWire() {
  Shape3DUtil::DrawUnitMesh(MeshPool::Get().UnitWirePyramid(), _baseCenter, _rotation,
                            Vector3(_baseWidth, _height, _baseDepth));
}

}  // namespace tv
