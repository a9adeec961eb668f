/*
 * Builds a filled or outlined circle from the same rim points. AddRim appends them to whatever the
 * mesh data holds, so the filled circle adds its centre first and finds the rim from index 1,
 * while the outline finds it from 0.
 */
#include "gizmo/geometry/meshes/circle_mesh.h"

#include <cmath>

#include "gizmo/geometry/meshes/mesh_builder_util.h"

namespace tv::CircleMesh {

namespace {

void AddRim(MeshBuilderUtil::MeshData& d, float r, int n) {
  // Dividing by n - 1 makes the last point close the circle: 5 points fall at 0, 90, 180, 270 and
  // 360 degrees.
  float step = glm::radians(360.0f / static_cast<float>(n - 1));
  for (int k = 0; k < n; ++k) {
    float a = step * static_cast<float>(k);
    d.positions.emplace_back(std::sin(a) * r, std::cos(a) * r, 0.0f);
  }
}

}  // namespace

std::shared_ptr<Mesh> CreateCircleXY(float circleRadius, int numBorderPoints, const Color& color) {
  if (circleRadius < MeshBuilderUtil::kMinSize || numBorderPoints < 4) return nullptr;
  MeshBuilderUtil::MeshData d;
  d.positions.emplace_back(0.0f, 0.0f, 0.0f);
  AddRim(d, circleRadius, numBorderPoints);
  d.normals.assign(d.positions.size(), Vector3(0, 0, 1));
  // Stops at k = n - 1 because k + 1 must stay within the rim; 5 points give four triangles, the
  // last being 0, 4, 5.
  for (uint32_t k = 1; k < static_cast<uint32_t>(numBorderPoints); ++k) d.indices.insert(d.indices.end(), {0u, k, k + 1});
  return MeshBuilderUtil::Finish("CircleXY", std::move(d), MeshTopology::Triangles, color);
}

std::shared_ptr<Mesh> CreateWireCircleXY(float circleRadius, int numBorderPoints, const Color& color) {
  if (circleRadius < MeshBuilderUtil::kMinSize || numBorderPoints < 4) return nullptr;
  MeshBuilderUtil::MeshData d;
  AddRim(d, circleRadius, numBorderPoints);
  for (uint32_t k = 0; k < static_cast<uint32_t>(numBorderPoints); ++k) d.indices.push_back(k);
  return MeshBuilderUtil::Finish("WireCircleXY", std::move(d), MeshTopology::LineStrip, color);
}

}  // namespace tv::CircleMesh
