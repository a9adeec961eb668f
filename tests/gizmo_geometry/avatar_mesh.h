#pragma once
// The body mesh of a real avatar for the mesh-index tests and benchmark: the
// skinned mesh with the most triangles (all its triangle primitives in one
// engine mesh, in bind pose) of the first built-in character, else of the
// first shared test avatar. None when neither folder has a readable file.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/vrm/gltf_reader.h"

namespace tv::test {

struct AvatarMesh {
  std::shared_ptr<Mesh> mesh;
  std::string source;  // file name
};

inline std::shared_ptr<Mesh> BodyMeshOf(const GltfAsset& asset) {
  const GltfMesh* best = nullptr;
  size_t bestCount = 0;
  for (const GltfMesh& m : asset.meshes) {
    size_t count = 0;
    bool skinned = false;
    for (const GltfPrimitive& p : m.primitives) {
      if (p.topology != GltfTopology::Triangles) continue;
      count += p.indices.size() / 3;
      skinned = skinned || !p.joints.empty();
    }
    if (skinned && count > bestCount) best = &m, bestCount = count;
  }
  if (!best) return nullptr;
  std::vector<Vector3> vertices;
  std::vector<uint32_t> indices;
  for (const GltfPrimitive& p : best->primitives) {
    if (p.topology != GltfTopology::Triangles) continue;
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), p.positions.begin(), p.positions.end());
    for (uint32_t i : p.indices) indices.push_back(base + i);
  }
  auto mesh = std::make_shared<Mesh>(best->name);
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(indices));
  return mesh;
}

inline std::vector<std::filesystem::path> AvatarFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ".vrm") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// assetsDir: the app's assets folder; sharedDir: the shared test assets.
inline AvatarMesh LoadAvatarBodyMesh(const std::filesystem::path& assetsDir, const std::filesystem::path& sharedDir) {
  for (const auto& dir : {assetsDir / "characters", sharedDir}) {
    for (const auto& file : AvatarFiles(dir)) {
      try {
        GltfReadOptions options;
        options.decode_images = false;
        if (auto mesh = BodyMeshOf(ReadGltfFile(file, options).asset)) return {mesh, file.filename().string()};
      } catch (const std::exception&) {
        // Not readable here: try the next file.
      }
    }
  }
  return {};
}

}  // namespace tv::test
