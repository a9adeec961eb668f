/*
 * Builds a UV sphere as a grid of latitude rows and longitude columns, then joins neighbouring
 * grid points into triangles. Positions and normals are pushed row by row, and the index loop
 * relies on exactly that order.
 */
#include "gizmo/geometry/meshes/sphere_mesh.h"

#include <cmath>

#include "gizmo/geometry/meshes/mesh_builder_util.h"
#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv::SphereMesh {

std::shared_ptr<Mesh> CreateSphere(float radius, int numSlices, int numStacks, const Color& color) {
  if (radius < MeshBuilderUtil::kMinSize || numSlices < 3 || numStacks < 2) return nullptr;
  int s = numSlices, t = numStacks;
  MeshBuilderUtil::MeshData d;
  for (int i = 0; i <= t; ++i) {
    float theta = glm::radians(180.0f * static_cast<float>(i) / static_cast<float>(t));
    // The inclusive bound repeats column 0 at 360 degrees, so the last quad of a row needs no
    // wrap-around index.
    for (int j = 0; j <= s; ++j) {
      float phi = glm::radians(360.0f * static_cast<float>(j) / static_cast<float>(s));
      Vector3 p = radius * Vector3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      d.positions.push_back(p);
      d.normals.push_back(Vector3Ex::Normalize(p));
    }
  }
  // A row holds s + 1 vertices, not s. With 4 slices and 2 stacks row is 5, and the quad at i = 1,
  // j = 2 starts at b = 7 and gives (7, 8, 13) and (13, 12, 7).
  uint32_t row = static_cast<uint32_t>(s + 1);
  for (uint32_t i = 0; i < static_cast<uint32_t>(t); ++i) {
    for (uint32_t j = 0; j < static_cast<uint32_t>(s); ++j) {
      uint32_t b = i * row + j;
      // Clockwise seen from outside, so the outer side is the front face.
      d.indices.insert(d.indices.end(), {b, b + 1, b + row + 1, b + row + 1, b + row, b});
    }
  }
  return MeshBuilderUtil::Finish("Sphere", std::move(d), MeshTopology::Triangles, color);
}

}  // namespace tv::SphereMesh
