/*
 * Draws, raycasts and measures a world rectangle, deriving its corners from centre, size and
 * rotation on each call. The raycast mode picks between the face and its edges, while the wire
 * descriptor affects drawing alone: a hidden edge can still be hit.
 */
#include "gizmo/geometry/shapes/quad_shape_3d.h"

#include "gizmo/geometry/render/gl_renderer.h"
#include "gizmo/geometry/render/mesh_pool.h"
#include "gizmo/geometry/helpers/quaternion_ex.h"

namespace tv {

bool QuadShape3D::RaycastWire(const Ray& ray, float& t) {
  return QuadMath::RaycastWire(ray, t, _center, _size.x, _size.y, Right(), Up(), _epsilon);
}

bool QuadShape3D::Raycast(const Ray& ray, float& t) {
  if (_raycastMode == Shape3DRaycastMode::Wire) return RaycastWire(ray, t);
  return QuadMath::Raycast(ray, t, _center, _size.x, _size.y, Right(), Up(), _epsilon);
}

AABB QuadShape3D::GetAABB() { return AABB(GetCornerPoints()); }

void QuadShape3D::RenderSolid() {
  Shape3DUtil::DrawUnitMesh(MeshPool::Get().UnitQuadXY(), _center, _rotation, Vector3(_size, 1.0f));
}

void QuadShape3D::RenderWire() {
  int flags = static_cast<int>(_wireRenderDesc->GetWireEdgeFlags());
  // With all edges on, one mesh draw replaces four separate lines.
  if (flags == static_cast<int>(WireEdgeFlags::All)) {
    Shape3DUtil::DrawUnitMesh(MeshPool::Get().UnitWireQuadXY(), _center, _rotation, Vector3(_size, 1.0f));
    return;
  }
  if (flags == 0) return;
  auto c = GetCornerPoints();
  // Corners run clockwise from the top left, so each edge joins neighbours and Left closes the
  // ring. Flags 9 (Top and Left) draw c[0] to c[1] and c[3] to c[0].
  if (flags & static_cast<int>(WireEdgeFlags::Top)) GLRenderer::DrawLine3D(c[0], c[1]);
  if (flags & static_cast<int>(WireEdgeFlags::Right)) GLRenderer::DrawLine3D(c[1], c[2]);
  if (flags & static_cast<int>(WireEdgeFlags::Bottom)) GLRenderer::DrawLine3D(c[2], c[3]);
  if (flags & static_cast<int>(WireEdgeFlags::Left)) GLRenderer::DrawLine3D(c[3], c[0]);
}

std::vector<Vector3> QuadShape3D::GetCornerPoints() const {
  return QuadMath::Calc3DQuadCornerPoints(_center, _size, _rotation);
}

Vector3 QuadShape3D::GetCornerPosition(QuadCorner corner) const {
  return QuadMath::Calc3DQuadCorner(_center, _size, _rotation, corner);
}

void QuadShape3D::SetCornerPointPosition(QuadCorner corner, const Vector3& position) {
  // Shifts the centre by the corner's offset, keeping size and rotation. A 2 by 2 unrotated quad
  // at the origin has its top right at (1,1,0); moving that to (3,1,0) puts the centre at (2,0,0).
  _center += position - GetCornerPosition(corner);
}

bool QuadShape3D::ContainsPoint(const Vector3& point, bool checkOnPlane) const {
  return QuadMath::Contains3DPoint(point, checkOnPlane, _center, _size.x, _size.y, Right(), Up(), _epsilon);
}

}  // namespace tv
