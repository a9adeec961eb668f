/*
 * Small inline colour builders that share no state and leave their inputs untouched.
 */
#pragma once
// Colour helpers.
#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace tv::ColorEx {

inline Color FromByteValues(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  // Dividing by 255 rather than 256 makes byte 255 exactly 1.0; byte 51 gives 0.2.
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}
// A negative length gives an empty array.
inline std::vector<Color> GetFilledColorArray(int arrayLength, const Color& fillValue) {
  return std::vector<Color>(arrayLength > 0 ? static_cast<size_t>(arrayLength) : 0, fillValue);
}
inline Color KeepAllButAlpha(const Color& color, float newAlpha) { return {color.r, color.g, color.b, newAlpha}; }

}  // namespace tv::ColorEx
