/*
 * Builds solid and wire boxes from one shared table of face corners. Both builders reject small
 * sizes, take the 24 vertices from BoxData and differ in the indices they add before
 * MeshBuilderUtil::Finish makes the mesh. Their index loops rely on BoxData emitting four
 * consecutive vertices per face, in perimeter order.
 */
#include "gizmo/geometry/meshes/box_mesh.h"

#include "gizmo/geometry/meshes/mesh_builder_util.h"

namespace tv::BoxMesh {

namespace {

using MeshBuilderUtil::kMinSize;

// Scales the corner signs by the half sizes: width 2, height 4 and depth 6 put the first front
// corner at (-1, -2, -3). Corners are repeated per face because each needs that face's normal.
MeshBuilderUtil::MeshData BoxData(float width, float height, float depth) {
  float hw = width * 0.5f, hh = height * 0.5f, hd = depth * 0.5f;
  // Signs of the four corners of each face and its normal.
  struct Face {
    int s[4][3];
    Vector3 n;
  };
  // Each row is wound so that (p1 - p0) x (p2 - p0) points along its normal; reordering corners
  // would turn the triangles round.
  static const Face faces[6] = {
      {{{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}, {0, 0, -1}},  // front
      {{{1, -1, 1}, {1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}}, {0, 0, 1}},      // back
      {{{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}}, {0, 1, 0}},      // top
      {{{1, -1, -1}, {1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}}, {0, -1, 0}}, // bottom
      {{{-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}}, {-1, 0, 0}}, // left
      {{{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}, {1, 0, 0}},      // right
  };
  MeshBuilderUtil::MeshData d;
  for (const Face& f : faces) {
    for (const auto& s : f.s) {
      d.positions.emplace_back(s[0] * hw, s[1] * hh, s[2] * hd);
      d.normals.push_back(f.n);
    }
  }
  return d;
}

bool TooSmall(float width, float height, float depth) {
  return width < kMinSize || height < kMinSize || depth < kMinSize;
}

}  // namespace

std::shared_ptr<Mesh> CreateBox(float width, float height, float depth, const Color& color) {
  if (TooSmall(width, height, depth)) return nullptr;
  auto d = BoxData(width, height, depth);
  // The top face starts at 8 and gives 8, 9, 10 and 10, 11, 8.
  for (uint32_t f = 0; f < 24; f += 4) d.indices.insert(d.indices.end(), {f, f + 1, f + 2, f + 2, f + 3, f});
  return MeshBuilderUtil::Finish("Box", std::move(d), MeshTopology::Triangles, color);
}

std::shared_ptr<Mesh> CreateWireBox(float width, float height, float depth, const Color& color) {
  if (TooSmall(width, height, depth)) return nullptr;
  auto d = BoxData(width, height, depth);
  for (uint32_t f = 0; f < 24; f += 4)
    d.indices.insert(d.indices.end(), {f, f + 1, f + 1, f + 2, f + 2, f + 3, f + 3, f});
  return MeshBuilderUtil::Finish("WireBox", std::move(d), MeshTopology::Lines, color);
}

}  // namespace tv::BoxMesh
