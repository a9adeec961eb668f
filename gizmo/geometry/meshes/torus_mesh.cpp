/*
 * Builds tori by sweeping a tube cross-section around the Y direction through the centre. Each
 * builder first pushes its vertices ring by ring, then joins every ring to the next one by index
 * arithmetic, so the number and order of vertices per ring must match the index loops. Circles are
 * closed by a last ring or point that coincides with the first, not by wrapping indices.
 */
#include "gizmo/geometry/meshes/torus_mesh.h"

#include <cmath>

#include "gizmo/geometry/meshes/mesh_builder_util.h"

namespace tv::TorusMesh {

using MeshBuilderUtil::kMinSize;

std::shared_ptr<Mesh> CreateTorus(const Vector3& center, float coreRadius, float tubeRadius, int numTubeSlices,
                                  int numSlices, const Color& color) {
  // The minimum counts also keep the divisors n - 1 and m - 1 below from reaching zero.
  if (coreRadius < kMinSize || tubeRadius < kMinSize || numTubeSlices < 3 || numSlices < 3) return nullptr;
  int n = numTubeSlices, m = numSlices;
  MeshBuilderUtil::MeshData d;
  for (int i = 0; i < n; ++i) {
    // Dividing by n - 1 puts the last ring on top of the first: n = 5 gives 0, 90, 180, 270 and
    // 360 degrees, so 5 slices make 4 segments.
    float a = glm::radians(360.0f * static_cast<float>(i) / static_cast<float>(n - 1));
    for (int j = 0; j < m; ++j) {
      float b = glm::radians(360.0f * static_cast<float>(j) / static_cast<float>(m - 1));
      // Distance of the point from the axis. With a core radius of 5 and a tube radius of 1 it is
      // 6 at b = 90 degrees (outer side) and 4 at 270 (inner side).
      float ring = coreRadius + std::sin(b) * tubeRadius;
      d.positions.push_back(center + Vector3(std::sin(a) * ring, std::cos(b) * tubeRadius, std::cos(a) * ring));
      // The tube's own normal: out from the tube's centre line.
      d.normals.emplace_back(std::sin(a) * std::sin(b), std::cos(b), std::cos(a) * std::sin(b));
    }
  }
  uint32_t um = static_cast<uint32_t>(m);
  // Stops one ring and one point early, because each quad reaches to i + 1 and j + 1.
  for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(n); ++i) {
    for (uint32_t j = 0; j + 1 < um; ++j) {
      uint32_t b = i * um + j;
      d.indices.insert(d.indices.end(), {b, b + 1, b + um, b + 1, b + um + 1, b + um});
    }
  }
  return MeshBuilderUtil::Finish("Torus", std::move(d), MeshTopology::Triangles, color);
}

std::shared_ptr<Mesh> CreateCylindricalTorus(const Vector3& center, float coreRadius, float tubeHrzRadius,
                                             float tubeVertRadius, int numTubeSlices, const Color& color) {
  if (coreRadius < kMinSize || tubeHrzRadius < kMinSize || numTubeSlices < 3) return nullptr;
  int n = numTubeSlices;
  MeshBuilderUtil::MeshData d;
  for (int i = 0; i < n; ++i) {
    float a = glm::radians(360.0f * static_cast<float>(i) / static_cast<float>(n - 1));
    Vector3 dir(std::sin(a), 0.0f, std::cos(a));
    Vector3 c = center + dir * coreRadius, h = dir * tubeHrzRadius, v(0.0f, tubeVertRadius, 0.0f);
    // The pairs are the top, outer, bottom and inner face in turn. Each corner appears twice so
    // that the two faces meeting there can keep their own flat normals.
    const Vector3 pos[8] = {c + v - h, c + v + h, c + v + h, c - v + h, c - v + h, c - v - h, c - v - h, c + v - h};
    const Vector3 nrm[8] = {{0, 1, 0}, {0, 1, 0}, dir, dir, {0, -1, 0}, {0, -1, 0}, -dir, -dir};
    for (int k = 0; k < 8; ++k) {
      d.positions.push_back(pos[k]);
      d.normals.push_back(nrm[k]);
      d.uv2.emplace_back(std::sin(a), std::cos(a));
    }
  }
  for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(n); ++i) {
    uint32_t b = 8 * i;
    // f picks a face by its first vertex, and + 8 reaches the same vertex on the next ring. For i
    // = 1, f = 2 the outer face gives (10, 11, 19) and (10, 19, 18).
    for (uint32_t f = 0; f < 8; f += 2)
      d.indices.insert(d.indices.end(), {b + f, b + f + 1, b + f + 9, b + f, b + f + 9, b + f + 8});
  }
  return MeshBuilderUtil::Finish("CylindricalTorus", std::move(d), MeshTopology::Triangles, color);
}

}  // namespace tv::TorusMesh
