#pragma once
// Reading glTF 2.0 files (GLB or JSON text) into a validated GltfAsset.
//
// The container, the JSON and every accessor, buffer view, index, sparse
// range, node link and image are checked; anything out of bounds is refused
// with a FormatError that names the part. References to files outside the
// asset are refused (a model must be self-contained). Triangles come out with
// the engine's winding (clockwise seen from the front, left-handed frame).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "platform/json.h"
#include "platform/vrm/gltf_asset.h"

namespace tv {

struct GltfReadOptions {
  // Per picture; textures past this are refused before decoding.
  ImageLimits image_limits{8192, 8192ull * 8192ull};
  // All pictures of one asset together.
  uint64_t max_total_pixels = 160ull * 1000 * 1000;
  // Elements of one accessor and bytes of all decoded vertex data; the
  // decoded data is held to a budget that grows with the file size too.
  uint64_t max_accessor_count = 1ull << 24;
  uint64_t max_decoded_bytes = 1ull << 30;
  bool decode_images = true;
  // Mirror axis; by default Z for VRM 0.x models (they face -Z in the file)
  // and X for everything else (glTF models face +Z).
  std::optional<MirrorAxis> mirror;
};

// The largest file ReadGltfFile accepts.
constexpr uint64_t kMaxGltfFileBytes = 1ull << 30;

struct GltfDocument {
  Json json;  // the whole glTF JSON, for extension readers
  GltfAsset asset;
  bool binary = false;  // read from a GLB container
};

// True when the bytes start with the GLB magic "glTF".
bool IsGlb(std::span<const uint8_t> bytes);
// The JSON chunk of a GLB container, checked (magic, version, lengths).
std::string_view GlbJsonChunk(std::span<const uint8_t> bytes);
// The deepest JSON nesting a glTF document may have, and the deepest node
// hierarchy; real models stay far below both.
constexpr int kMaxGltfJsonDepth = 64;
constexpr int kMaxNodeDepth = 256;

GltfDocument ReadGltf(std::span<const uint8_t> bytes, const GltfReadOptions& options = {});
// FileError when unreadable or larger than kMaxGltfFileBytes.
GltfDocument ReadGltfFile(const std::filesystem::path& path, const GltfReadOptions& options = {});

}  // namespace tv
