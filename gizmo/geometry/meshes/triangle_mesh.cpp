/*
 * Builds equilateral and right-angled triangles in the XY plane, each in a filled and an outlined
 * form. Both forms of a shape take their three points from the same source, so fill and outline
 * coincide, and they differ in indices and topology. The points come in the order left or corner,
 * top, right, which the filled forms use directly as their winding.
 */
#include "gizmo/geometry/meshes/triangle_mesh.h"

#include "gizmo/geometry/meshes/mesh_builder_util.h"
#include "gizmo/geometry/maths/triangle_math.h"

namespace tv::TriangleMesh {

namespace {

// Sets positions only, leaving the indices to the caller. A corner of (1,1,0) with lengths 2 and 3
// gives (1,1,0), (1,4,0) and (3,1,0).
MeshBuilderUtil::MeshData RAData(const Vector3& c, float xLength, float yLength) {
  MeshBuilderUtil::MeshData d;
  d.positions = {c, c + Vector3(0, yLength, 0), c + Vector3(xLength, 0, 0)};
  return d;
}

// Negative lengths count as too small as well, so the right angle stays at the lower left and the
// winding cannot flip.
bool TooSmall(float xLength, float yLength) {
  return xLength < MeshBuilderUtil::kMinSize || yLength < MeshBuilderUtil::kMinSize;
}

}  // namespace

std::shared_ptr<Mesh> CreateEqXY(const Vector3& centroid, float sideLength, const Color& color) {
  MeshBuilderUtil::MeshData d;
  d.positions = TriangleMath::CalcEqTriangle3DPoints(centroid, sideLength, Quat::Identity());
  // One normal per vertex, so the count must match the three points above.
  d.normals.assign(3, Vector3(0, 0, -1));
  d.indices = {0, 1, 2};
  return MeshBuilderUtil::Finish("EqTriangleXY", std::move(d), MeshTopology::Triangles, color);
}

std::shared_ptr<Mesh> CreateWireEqXY(const Vector3& centroid, float sideLength, const Color& color) {
  MeshBuilderUtil::MeshData d;
  d.positions = TriangleMath::CalcEqTriangle3DPoints(centroid, sideLength, Quat::Identity());
  // A line strip does not close itself; the repeated 0 adds the third side.
  d.indices = {0, 1, 2, 0};
  return MeshBuilderUtil::Finish("WireEqTriangleXY", std::move(d), MeshTopology::LineStrip, color);
}

std::shared_ptr<Mesh> CreateRightAngledTriangleXY(const Vector3& cornerPosition, float xLength, float yLength,
                                                  const Color& color) {
  if (TooSmall(xLength, yLength)) return nullptr;
  auto d = RAData(cornerPosition, xLength, yLength);
  d.indices = {0, 1, 2};
  return MeshBuilderUtil::Finish("RightAngledTriangleXY", std::move(d), MeshTopology::Triangles, color);
}

std::shared_ptr<Mesh> CreateWireRightAngledTriangleXY(const Vector3& cornerPosition, float xLength, float yLength,
                                                      const Color& color) {
  if (TooSmall(xLength, yLength)) return nullptr;
  auto d = RAData(cornerPosition, xLength, yLength);
  d.indices = {0, 1, 2, 0};
  return MeshBuilderUtil::Finish("WireRightAngledTriangleXY", std::move(d), MeshTopology::LineStrip, color);
}

}  // namespace tv::TriangleMesh
