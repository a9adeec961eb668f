// Fuzzes the picture decoders (PNG, JPEG, WebP), at full size and scaled
// down while decoding. Refusals (FormatError) are expected; any other
// exception, crash, sanitizer report or large allocation is a finding.
// Build and run as scripts/fuzz.sh does; seeds in tests/fuzz/seeds/image.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/errors.h"
#include "platform/image.h"

using namespace tv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  ImageLimits limits{2048, 1ull << 22};
  for (int fit : {0, 64}) {
    limits.fit_side = fit;
    try {
      Image img = DecodeImage(bytes, limits);
      if (fit && (img.Width() > fit || img.Height() > fit)) __builtin_trap();
    } catch (const PlatformError&) {
    }
  }
  return 0;
}
