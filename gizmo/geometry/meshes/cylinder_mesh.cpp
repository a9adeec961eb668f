/*
 * Builds a cylinder or cone as a grid of side vertices, then appends optional caps as grids of
 * shrinking rings. The side must come first, since its indices count from 0, whereas AddCap
 * offsets its own by the vertices already present. Caps have separate rim vertices because their
 * normals point along the axis, not outwards.
 */
#include "gizmo/geometry/meshes/cylinder_mesh.h"

#include <algorithm>
#include <cmath>

#include "gizmo/geometry/meshes/mesh_builder_util.h"

namespace tv::CylinderMesh {

namespace {

// numRings + 1 rings at height y from radius r down to 0.
void AddCap(MeshBuilderUtil::MeshData& d, float r, float y, int slices, int numRings, const Vector3& normal,
            bool facesDown) {
  uint32_t base = static_cast<uint32_t>(d.positions.size());
  float step = glm::radians(360.0f / static_cast<float>(slices));
  for (int k = 0; k <= numRings; ++k) {
    // Two rings on radius 1 give radii 1, 0.5 and 0, so the last row lies wholly at the centre.
    // numRings must be above 0 for this division, which the caller checks.
    float rr = r * (1.0f - static_cast<float>(k) / static_cast<float>(numRings));
    for (int j = 0; j <= slices; ++j) {
      float a = step * static_cast<float>(j);
      d.positions.emplace_back(rr * std::cos(a), y, rr * std::sin(a));
      d.normals.push_back(normal);
    }
  }
  uint32_t row = static_cast<uint32_t>(slices + 1);
  for (uint32_t k = 0; k < static_cast<uint32_t>(numRings); ++k) {
    for (uint32_t j = 0; j < static_cast<uint32_t>(slices); ++j) {
      uint32_t a = base + k * row + j, b = base + (k + 1) * row + j;
      // The two orders wind the triangles oppositely, so that their front matches the cap's
      // normal, down or up.
      if (facesDown) d.indices.insert(d.indices.end(), {a, a + 1, b, b, a + 1, b + 1});
      else d.indices.insert(d.indices.end(), {a, b, a + 1, b, b + 1, a + 1});
    }
  }
}

}  // namespace

std::shared_ptr<Mesh> CreateCylinder(float bottomRadius, float topRadius, float height, int numSlices, int numStacks,
                                     int numBottomCapRings, int numTopCapRings, const Color& color) {
  using MeshBuilderUtil::kMinSize;
  bottomRadius = std::max(bottomRadius, kMinSize);
  topRadius = std::max(topRadius, kMinSize);
  // A height above 0 also keeps y / height defined below.
  height = std::max(height, kMinSize);
  int s = std::max(3, numSlices), t = std::max(1, numStacks);
  float step = glm::radians(360.0f / static_cast<float>(s));

  MeshBuilderUtil::MeshData d;
  for (int i = 0; i <= t; ++i) {
    float y = height * static_cast<float>(i) / static_cast<float>(t);
    float r = bottomRadius + (topRadius - bottomRadius) * Mathf::Clamp01(y / height);
    // One column more than there are slices: the last repeats the first position, so the quads
    // need no wrap-around.
    for (int j = 0; j <= s; ++j) {
      float a = step * static_cast<float>(j);
      d.positions.emplace_back(r * std::cos(a), y, r * std::sin(a));
      d.normals.emplace_back(std::cos(a), 0.0f, std::sin(a));
    }
  }
  uint32_t row = static_cast<uint32_t>(s + 1);
  for (uint32_t i = 0; i < static_cast<uint32_t>(t); ++i) {
    for (uint32_t j = 0; j < static_cast<uint32_t>(s); ++j) {
      // With 4 slices a row has 5 vertices, so stack 1, slice 2 joins a = 7 to b = 12 in the row
      // above.
      uint32_t a = i * row + j, b = (i + 1) * row + j;
      d.indices.insert(d.indices.end(), {a, b, a + 1, b, b + 1, a + 1});
    }
  }
  // Passing s, the clamped slice count, lines the cap's rim up with the side's end row.
  if (numBottomCapRings > 0) AddCap(d, bottomRadius, 0.0f, s, numBottomCapRings, {0, -1, 0}, true);
  if (numTopCapRings > 0) AddCap(d, topRadius, height, s, numTopCapRings, {0, 1, 0}, false);
  return MeshBuilderUtil::Finish("Cylinder", std::move(d), MeshTopology::Triangles, color);
}

}  // namespace tv::CylinderMesh
