/*
 * Turns rotated shapes and draws pooled unit meshes at once, with place, orientation and size
 * supplied by one matrix.
 */
#include "gizmo/geometry/shapes/shape_3d.h"

#include "gizmo/geometry/render/mesh_pool.h"
#include "gizmo/geometry/helpers/quaternion_ex.h"
#include "platform/render/gl.h"

namespace tv {

void RotatedShape3D::TurnAxisOnto(const Vector3& from, const Vector3& to, const Vector3& perp) {
  // The turn is built from world directions, so it multiplies on the left and applies after the
  // current rotation.
  SetRotation(QuaternionEx::FromToRotation3D(from, to, perp) * _rotation);
}

}  // namespace tv

namespace tv::Shape3DUtil {

void DrawUnitMesh(const std::shared_ptr<Mesh>& mesh, const Vector3& position, const Quaternion& rotation,
                  const Vector3& scale) {
  if (mesh) Graphics::DrawMeshNow(*mesh, Mat4::TRS(position, rotation, scale));
}

void DrawWireCircle(const Vector3& position, const Quaternion& rotation, float radius) {
  // The circle lies in its local XY plane, so z keeps scale 1.
  DrawUnitMesh(MeshPool::Get().UnitWireCircleXY(), position, rotation, Vector3(radius, radius, 1.0f));
}

AABB BoxAround(const std::vector<Vector3>& points) { return AABB(points); }

}  // namespace tv::Shape3DUtil
