/*
 * Builds solid and wire pyramids from the five points that Make computes. The solid copies them
 * into four side triangles and a base quad with flat normals, 16 vertices in all, while the wire
 * uses each point once.
 */
#include "gizmo/geometry/meshes/pyramid_mesh.h"

#include <algorithm>
#include <cmath>

#include "gizmo/geometry/meshes/mesh_builder_util.h"
#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv::PyramidMesh {

namespace {

// Make fills this by position, so the order of the fields must match its return list.
struct Points {
  Vector3 tip, fl, fr, br, bl;
};

// Base width 2, depth 4 and height 3 at the origin give tip (0, 3, 0) and fl (-1, 0, -2); the
// other corners follow round the base through fr, br and bl. Negative sizes lose their sign.
Points Make(const Vector3& b, float baseWidth, float baseDepth, float height) {
  auto fix = [](float v) { return std::max(std::fabs(v), MeshBuilderUtil::kMinSize); };
  float hw = fix(baseWidth) * 0.5f, hd = fix(baseDepth) * 0.5f;
  return {b + Vector3(0, fix(height), 0), b + Vector3(-hw, 0, -hd), b + Vector3(hw, 0, -hd), b + Vector3(hw, 0, hd),
          b + Vector3(-hw, 0, hd)};
}

}  // namespace

std::shared_ptr<Mesh> CreatePyramid(const Vector3& baseCenter, float baseWidth, float baseDepth, float height,
                                    const Color& color) {
  Points p = Make(baseCenter, baseWidth, baseDepth, height);
  MeshBuilderUtil::MeshData d;
  // Going from the tip to the later base corner and back to the earlier one makes each cross
  // product point outwards.
  const Vector3 sides[4][3] = {{p.tip, p.fr, p.fl}, {p.tip, p.br, p.fr}, {p.tip, p.bl, p.br}, {p.tip, p.fl, p.bl}};
  for (const auto& tri : sides) {
    Vector3 n = Vector3Ex::Normalize(glm::cross(tri[1] - tri[0], tri[2] - tri[0]));
    for (const Vector3& v : tri) {
      d.positions.push_back(v);
      d.normals.push_back(n);
    }
  }
  for (const Vector3& v : {p.fl, p.fr, p.br, p.bl}) {
    d.positions.push_back(v);
    d.normals.emplace_back(0, -1, 0);
  }
  // Side vertices are already in triangle order; the base quad follows at 12 to 15, wound to face
  // down.
  for (uint32_t i = 0; i < 12; ++i) d.indices.push_back(i);
  d.indices.insert(d.indices.end(), {12, 13, 14, 12, 14, 15});
  return MeshBuilderUtil::Finish("Pyramid", std::move(d), MeshTopology::Triangles, color);
}

std::shared_ptr<Mesh> CreateWirePyramid(const Vector3& baseCenter, float baseWidth, float baseDepth, float height,
                                        const Color& color) {
  Points p = Make(baseCenter, baseWidth, baseDepth, height);
  MeshBuilderUtil::MeshData d;
  d.positions = {p.fl, p.fr, p.br, p.bl, p.tip};
  d.indices = {0, 1, 1, 2, 2, 3, 3, 0, 0, 4, 1, 4, 2, 4, 3, 4};
  return MeshBuilderUtil::Finish("WirePyramid", std::move(d), MeshTopology::Lines, color);
}

}  // namespace tv::PyramidMesh
