#pragma once
// Reading VRM files (VRM 1.0 and VRM 0.x, GLB containers) into a glTF asset
// and its VRM records. Damaged or incomplete files raise FormatError with a
// message that says what is wrong ("VRM: missing humanoid bones: hips").
#include <filesystem>
#include <span>

#include "platform/json.h"
#include "platform/vrm/gltf_reader.h"
#include "platform/vrm/vrm_model.h"

namespace tv {

struct VrmDocument {
  GltfAsset asset;
  VrmModel vrm;
};

struct VrmReadOptions {
  GltfReadOptions gltf;
  bool accept_vrm0 = true;  // VRM 0.x files migrated to the 1.0 records
};

VrmDocument ReadVrm(std::span<const uint8_t> bytes, const VrmReadOptions& options = {});
VrmDocument ReadVrmFile(const std::filesystem::path& path, const VrmReadOptions& options = {});

// The VRM records of an already read glTF document; FormatError when it holds
// no VRM extension or the records are damaged.
VrmModel ReadVrmExtensions(const Json& gltf_json, GltfAsset& asset, const VrmReadOptions& options = {});

}  // namespace tv
