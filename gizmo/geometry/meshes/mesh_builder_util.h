#pragma once
// Shared steps of the procedural mesh builders.
#include <memory>
#include <string>
#include <vector>

#include "gizmo/geometry/helpers/color_ex.h"
#include "platform/render/mesh.h"

namespace tv::MeshBuilderUtil {

// Smallest size a builder accepts or raises a size to.
inline constexpr float kMinSize = 1e-4f;

struct MeshData {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Vector2> uv2;
  std::vector<uint32_t> indices;
};

// A new mesh from the data, one colour on every vertex, uploaded with its
// CPU copy kept readable.
inline std::shared_ptr<Mesh> Finish(std::string name, MeshData&& d, MeshTopology topology, const Color& color) {
  auto mesh = std::make_shared<Mesh>(std::move(name));
  int count = static_cast<int>(d.positions.size());
  mesh->SetVertices(std::move(d.positions));
  if (!d.normals.empty()) mesh->SetNormals(std::move(d.normals));
  if (!d.uv.empty()) mesh->SetUV(std::move(d.uv));
  if (!d.uv2.empty()) mesh->SetUV2(std::move(d.uv2));
  mesh->SetColors(ColorEx::GetFilledColorArray(count, color));
  mesh->SetIndices(std::move(d.indices), topology);
  mesh->UploadMeshData(false);
  return mesh;
}

}  // namespace tv::MeshBuilderUtil
