/*
 * Converts the effect state to and from JSON, and colour channels to bytes. Writing first zeroes
 * non-finite floats in a copy, so the caller's record stays unchanged.
 */
#include "stage/effects/post_effects_data.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace tv {

namespace {

// Replaces every non-finite float of a record by 0; returns how many.
template <typename T>
int ZeroNonFinite(T& record) {
  int n = 0;
  TvJsonVisit(record, [&](const char*, auto& field) {
    using F = std::decay_t<decltype(field)>;
    if constexpr (std::is_same_v<F, float>) {
      if (!std::isfinite(field)) {
        field = 0;
        ++n;
      }
    }
  });
  return n;
}

}  // namespace

std::string PostEffectsDataToJson(const PostEffectsData& data) {
  PostEffectsData copy = data;
  int fixed = 0;
  TvJsonVisit(copy, [&](const char*, auto& field) {
    using F = std::decay_t<decltype(field)>;
    // Skips the top-level ToneMappingACES, which has no fields to visit; each effect record is
    // visited one level down.
    if constexpr (!std::is_same_v<F, bool>) fixed += ZeroNonFinite(field);
  });
  if (fixed > 0) Log::Error("Post effects: " + std::to_string(fixed) + " non-finite value(s) written as 0");
  return ToJson(copy);
}

PostEffectsData PostEffectsDataFromJson(std::string_view text) { return FromJson<PostEffectsData>(text); }

uint8_t ColorChannelToByte(float c) {
  // Clamping would let NaN through, and converting NaN to an integer is undefined.
  if (std::isnan(c)) return 0;
  // Example: 0.5 gives 127.5, which rounds to 128; 1.7 clamps to 1 and gives 255.
  const float v = std::clamp(c, 0.0f, 1.0f) * 255.0f;
  return static_cast<uint8_t>(std::nearbyint(v));  // default rounding: halves to even
}

Color32 ColorToBytes(const Color& c) {
  return {ColorChannelToByte(c.r), ColorChannelToByte(c.g), ColorChannelToByte(c.b), ColorChannelToByte(c.a)};
}

}  // namespace tv
