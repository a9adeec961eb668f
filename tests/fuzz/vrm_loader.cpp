// Fuzzes the model readers: VRM (1.0 and 0.x) read and built into a scene,
// plain glTF/GLB props and VRM animations. Refusals (PlatformError) are
// expected; any other exception, crash or sanitizer report is a finding.
//
// Built and run by scripts/fuzz.sh (clang only): a fixed number of runs on
// the seeds in tests/fuzz/seeds/model and the built-in characters.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/errors.h"
#include "platform/log.h"
#include "platform/vrm/vrm_animation.h"
#include "platform/vrm/vrm_loader.h"

using namespace tv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (Log::SetQuiet(true), true);
  (void)quiet;
  Log::Clear();
  std::span<const uint8_t> bytes(data, size);
  VrmLoadOptions options;
  options.gltf.image_limits = ImageLimits{1024, 1024ull * 1024ull};
  options.gltf.max_total_pixels = 4ull << 20;
  options.gltf.max_accessor_count = 1u << 18;
  options.gltf.max_decoded_bytes = 64ull << 20;
  {
    Scene scene;
    try {
      VrmInstance* vrm = VrmLoader::LoadBytes(scene, bytes, "fuzz", options);
      vrm->SetWeight(ExpressionPreset::Blink, 1);
      vrm->SetLookAtYawPitch(30, 10);
      vrm->Process(1 / 30.0f, true);
    } catch (const PlatformError&) {
    }
  }
  {
    Scene scene;
    GltfLoadOptions go;
    go.gltf = options.gltf;
    try {
      GltfModelLoader::LoadBytes(scene, bytes, "fuzz", go);
    } catch (const PlatformError&) {
    }
  }
  try {
    ReadVrmAnimation(bytes);
  } catch (const PlatformError&) {
  }
  return 0;
}
