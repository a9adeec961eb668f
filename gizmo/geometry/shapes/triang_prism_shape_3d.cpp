/*
 * Aligns, measures, hit-tests and draws a straight triangular prism that stands on its base
 * centre. Corners, point test and ray test go to PrismMath with the same stored sizes, and drawing
 * scales a unit mesh by them, so a size change reaches them all without a refresh step.
 */
#include "gizmo/geometry/shapes/triang_prism_shape_3d.h"

#include <cmath>

#include "gizmo/geometry/render/mesh_pool.h"
#include "gizmo/geometry/maths/prism_math.h"
#include "gizmo/geometry/helpers/quaternion_ex.h"

namespace tv {

void TriangPrismShape3D::AlignWidth(const Vector3& axis) {
  // Up is the turning axis if the new direction is opposite to Right. The base centre stays put,
  // so the prism swings about its base, not its middle.
  TurnAxisOnto(Right(), axis, Up());
}
void TriangPrismShape3D::AlignHeight(const Vector3& axis) {
  TurnAxisOnto(Up(), axis, Right());
}
void TriangPrismShape3D::AlignDepth(const Vector3& axis) {
  TurnAxisOnto(Look(), axis, Right());
}

void TriangPrismShape3D::MakeEquilateral(float sideLength) {
  SetWidth(sideLength);
  // The altitude follows from Pythagoras with half the side: side 2 gives sqrt(4 - 1), about 1.73.
  // The height is left alone.
  SetDepth(std::sqrt(sideLength * sideLength - sideLength * sideLength * 0.25f));
}

std::vector<Vector3> TriangPrismShape3D::GetCornerPoints() const {
  return PrismMath::CalcTriangPrismCornerPoints(_baseCenter, _width, _depth, _width, _depth, _height, _rotation);
}

bool TriangPrismShape3D::ContainsPoint(const Vector3& point) const {
  return PrismMath::ContainsPoint(point, _baseCenter, _width, _depth, _width, _depth, _height, _rotation, _epsilon);
}

bool TriangPrismShape3D::Raycast(const Ray& ray, float& t) {
  // Unlike ContainsPoint, this test passes no tolerance.
  return PrismMath::RaycastTriangular(ray, t, _baseCenter, _width, _depth, _width, _depth, _height, _rotation);
}

AABB TriangPrismShape3D::GetAABB() { return AABB(GetCornerPoints()); }

void TriangPrismShape3D::RenderSolid() {
  // Width, height and depth scale x, y and z, the local Right, Up and Look.
  Shape3DUtil::DrawUnitMesh(MeshPool::Get().UnitTriangularPrism(), _baseCenter, _rotation,
                            Vector3(_width, _height, _depth));
}

void TriangPrismShape3D::RenderWire() {
  Shape3DUtil::DrawUnitMesh(MeshPool::Get().UnitWireTriangularPrism(), _baseCenter, _rotation,
                            Vector3(_width, _height, _depth));
}

}  // namespace tv
