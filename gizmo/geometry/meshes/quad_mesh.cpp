/*
 * Builds quad meshes from two half-extent vectors, r across and u up or along the depth. The
 * filled quads share one helper that takes these vectors and a normal, while the wire quad lays
 * out the same corner order itself around a given centre. Both routes end in
 * MeshBuilderUtil::Finish, which gets the vertex data, the topology and the colour.
 */
#include "gizmo/geometry/meshes/quad_mesh.h"

#include "gizmo/geometry/meshes/mesh_builder_util.h"

namespace tv::QuadMesh {

namespace {

// The normal must point along cross(u, r) to agree with the winding 0, 1, 2: for the XY quad,
// (0,1,0) x (1,0,0) = (0,0,-1).
std::shared_ptr<Mesh> Solid(const char* name, const Vector3& r, const Vector3& u, const Vector3& normal,
                            const Color& color) {
  MeshBuilderUtil::MeshData d;
  d.positions = {-r - u, -r + u, r + u, r - u};
  d.normals.assign(4, normal);
  d.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  d.indices = {0, 1, 2, 2, 3, 0};
  return MeshBuilderUtil::Finish(name, std::move(d), MeshTopology::Triangles, color);
}

}  // namespace

std::shared_ptr<Mesh> CreateQuadXY(float width, float height, const Color& color) {
  // Negative sizes fail this test too, so r and u cannot flip and turn the winding round.
  if (width < MeshBuilderUtil::kMinSize || height < MeshBuilderUtil::kMinSize) return nullptr;
  return Solid("QuadXY", {width * 0.5f, 0, 0}, {0, height * 0.5f, 0}, {0, 0, -1}, color);
}

std::shared_ptr<Mesh> CreateQuadXZ(float width, float depth, const Color& color) {
  if (width < MeshBuilderUtil::kMinSize || depth < MeshBuilderUtil::kMinSize) return nullptr;
  return Solid("QuadXZ", {width * 0.5f, 0, 0}, {0, 0, depth * 0.5f}, {0, 1, 0}, color);
}

std::shared_ptr<Mesh> CreateWireQuadXY(const Vector3& center, const Vector2& size, const Color& color) {
  Vector3 r(size.x * 0.5f, 0, 0), u(0, size.y * 0.5f, 0);
  MeshBuilderUtil::MeshData d;
  d.positions = {center - r - u, center - r + u, center + r + u, center + r - u};
  d.indices = {0, 1, 1, 2, 2, 3, 3, 0};
  return MeshBuilderUtil::Finish("WireQuadXY", std::move(d), MeshTopology::Lines, color);
}

}  // namespace tv::QuadMesh
