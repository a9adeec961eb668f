#pragma once
// Base64 with the standard alphabet and padding, no line breaks.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

std::string Base64Encode(std::span<const uint8_t> bytes);
std::string Base64Encode(std::string_view bytes);

// Strict: the length must be a multiple of 4, padding only at the end, only
// the standard alphabet, no whitespace, and the unused bits of the last group
// must be zero. Anything else -> FormatError naming the offending position.
std::vector<uint8_t> Base64Decode(std::string_view text);

}  // namespace tv
