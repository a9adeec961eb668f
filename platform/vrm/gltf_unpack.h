#pragma once
// Compressed glTF, as exporters write it, turned into plain glTF before it
// is read: buffer views compressed with EXT_meshopt_compression (or
// KHR_meshopt_compression) are decoded with meshoptimizer, primitives
// compressed with KHR_draco_mesh_compression with Draco, and textures whose
// picture is in EXT_texture_webp take it as their source (the image reader
// decodes WebP). The result is one GLB whose binary chunk holds every buffer
// of the input and the decoded data; the extensions it undid are gone from
// its JSON. KHR_mesh_quantization needs nothing here: the accessor reader
// takes its integer and normalised components.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/json.h"

namespace tv {

// True when `root` uses one of the extensions UnpackGltf undoes.
bool NeedsUnpacking(const Json& root);

// `root` is the input's JSON, `glb_bin` its GLB binary chunk (empty for glTF
// text). Decoded data beyond `max_decoded_bytes` is refused. FormatError
// (Refusal::Damaged) naming the part that cannot be decoded.
std::vector<uint8_t> UnpackGltf(const Json& root, std::span<const uint8_t> glb_bin, uint64_t max_decoded_bytes);

}  // namespace tv
