/*
 * Builds solid and wire triangular prisms from the six corners that PrismMath returns. Corners 0
 * to 2 form the base and 3 to 5 the top, with 0 below 3, 1 below 5 and 2 below 4. The solid copies
 * corners for each face to keep its normal flat, while the wire shares them.
 */
#include "gizmo/geometry/meshes/prism_mesh.h"

#include <algorithm>
#include <cmath>

#include "gizmo/geometry/meshes/mesh_builder_util.h"
#include "gizmo/geometry/maths/prism_math.h"
#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv::PrismMesh {

namespace {

// Negative sizes are mirrored to positive ones, not rejected: -2 becomes 2 and 0 becomes 1e-4.
float Fix(float v) { return std::max(std::fabs(v), MeshBuilderUtil::kMinSize); }

std::vector<Vector3> Corners(const Vector3& baseCenter, float baseWidth, float baseDepth, float topWidth,
                             float topDepth, float height) {
  return PrismMath::CalcTriangPrismCornerPoints(baseCenter, Fix(baseWidth), Fix(baseDepth), Fix(topWidth),
                                                Fix(topDepth), Fix(height), Quat::Identity());
}

}  // namespace

std::shared_ptr<Mesh> CreateTriangularPrism(const Vector3& baseCenter, float baseWidth, float baseDepth, float topWidth,
                                            float topDepth, float height, const Color& color) {
  auto c = Corners(baseCenter, baseWidth, baseDepth, topWidth, topDepth, height);
  MeshBuilderUtil::MeshData d;
  auto addFace = [&](std::initializer_list<int> ids) {
    std::vector<Vector3> p;
    for (int i : ids) p.push_back(c[static_cast<size_t>(i)]);
    // Using the first, second and last corner works for triangles and quads alike; the order of
    // the ids decides which way the normal points.
    Vector3 n = Vector3Ex::Normalize(glm::cross(p[1] - p[0], p.back() - p[0]));
    for (const Vector3& v : p) {
      d.positions.push_back(v);
      d.normals.push_back(n);
    }
  };
  addFace({3, 4, 5});
  addFace({0, 1, 2});
  addFace({0, 3, 5, 1});
  addFace({0, 2, 4, 3});
  addFace({1, 5, 4, 2});
  // Relies on the two triangles being added before the quads: they fill vertices 0 to 5, and the
  // quads start at 6, 10 and 14.
  d.indices = {0, 1, 2, 3, 4, 5};
  for (uint32_t v = 6; v < 18; v += 4) d.indices.insert(d.indices.end(), {v, v + 1, v + 2, v + 2, v + 3, v});
  return MeshBuilderUtil::Finish("TriangularPrism", std::move(d), MeshTopology::Triangles, color);
}

std::shared_ptr<Mesh> CreateWireTriangularPrism(const Vector3& baseCenter, float baseWidth, float baseDepth,
                                                float topWidth, float topDepth, float height, const Color& color) {
  auto c = Corners(baseCenter, baseWidth, baseDepth, topWidth, topDepth, height);
  MeshBuilderUtil::MeshData d;
  // Corners 1 and 2 are swapped here so that vertex i of the base sits below vertex i + 3. The
  // indices refer to this new order, not to c.
  d.positions = {c[0], c[2], c[1], c[3], c[4], c[5]};
  d.indices = {0, 1, 1, 2, 2, 0, 3, 4, 4, 5, 5, 3, 0, 3, 1, 4, 2, 5};
  return MeshBuilderUtil::Finish("WireTriangularPrism", std::move(d), MeshTopology::Lines, color);
}

}  // namespace tv::PrismMesh
