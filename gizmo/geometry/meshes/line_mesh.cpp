/*
 * Builds line-pair meshes without normals, either three axes sharing the origin vertex or a single
 * segment.
 */
#include "gizmo/geometry/meshes/line_mesh.h"

#include "gizmo/geometry/meshes/mesh_builder_util.h"

namespace tv::LineMesh {

std::shared_ptr<Mesh> CreateCoordSystemAxesLines(float axisLength, const Color& color) {
  if (axisLength < MeshBuilderUtil::kMinSize) return nullptr;
  MeshBuilderUtil::MeshData d;
  d.positions = {{0, 0, 0}, {axisLength, 0, 0}, {0, axisLength, 0}, {0, 0, axisLength}};
  d.indices = {0, 1, 0, 2, 0, 3};
  return MeshBuilderUtil::Finish("CoordSystemAxes", std::move(d), MeshTopology::Lines, color);
}

// Unlike the axes, a segment has no minimum length, so equal end points still yield a mesh with
// two coincident vertices.
std::shared_ptr<Mesh> CreateLine(const Vector3& startPoint, const Vector3& endPoint, const Color& color) {
  MeshBuilderUtil::MeshData d;
  d.positions = {startPoint, endPoint};
  d.indices = {0, 1};
  return MeshBuilderUtil::Finish("Line", std::move(d), MeshTopology::Lines, color);
}

}  // namespace tv::LineMesh
