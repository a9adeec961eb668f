/*
 * Turns bytes into Base64 text and back, with one 64-character alphabet as the single source for
 * both directions. The encoder indexes the alphabet directly, while the decoder uses a reverse
 * table built from it at compile time. The decoder takes only what the encoder could have produced
 * and throws FormatError for the rest, so a byte sequence has exactly one accepted text.
 */
#include "platform/base64.h"

#include <array>

#include "platform/errors.h"

namespace tv {
namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// -1 marks a byte outside the alphabet. The second loop stops at 64 so that the terminating NUL of
// kAlphabet stays -1 as well.
constexpr std::array<int8_t, 256> MakeTable() {
  std::array<int8_t, 256> t{};
  for (auto& v : t) v = -1;
  for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return t;
}
constexpr auto kTable = MakeTable();

std::string Encode(const uint8_t* p, size_t n) {
  std::string out;
  out.reserve((n + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= n; i += 3) {
    // "Man" gives 0x4D616E, which splits into 19, 22, 5, 46 and reads "TWFu".
    const uint32_t v = (uint32_t{p[i]} << 16) | (uint32_t{p[i + 1]} << 8) | p[i + 2];
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  if (n - i == 1) {
    const uint32_t v = uint32_t{p[i]} << 16;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (n - i == 2) {
    const uint32_t v = (uint32_t{p[i]} << 16) | (uint32_t{p[i + 1]} << 8);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

[[noreturn]] void Bad(const std::string& what, size_t pos) {
  throw FormatError("invalid Base64: " + what + " at position " + std::to_string(pos));
}
}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) { return Encode(bytes.data(), bytes.size()); }

std::string Base64Encode(std::string_view bytes) {
  return Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::vector<uint8_t> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0)
    throw FormatError("invalid Base64: length " + std::to_string(text.size()) + " is not a multiple of 4");
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (size_t g = 0; g < text.size(); g += 4) {
    const bool last = g + 4 == text.size();
    int pad = 0;
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[g + k];
      if (c == '=') {
        // Padding only in the last two places of the last group.
        if (!last || k < 2) Bad("misplaced padding", g + k);
        ++pad;
        // Padding shifts too, so the bytes sit at the same places in v as in a full group.
        v <<= 6;
        continue;
      }
      if (pad > 0) Bad("data after padding", g + k);
      const int d = kTable[static_cast<uint8_t>(c)];
      if (d < 0) Bad("character outside the alphabet", g + k);
      v = (v << 6) | static_cast<uint32_t>(d);
    }
    out.push_back(static_cast<uint8_t>(v >> 16));
    if (pad < 2) out.push_back(static_cast<uint8_t>(v >> 8));
    if (pad < 1) out.push_back(static_cast<uint8_t>(v));
    // "TR==" gives v = 0x4D1000: the byte is 0x4D, but the 0x1000 left over is refused, at
    // position 1 (the R).
    if ((pad == 1 && (v & 0xff) != 0) || (pad == 2 && (v & 0xffff) != 0)) Bad("non-zero unused bits", g + 3 - pad);
  }
  return out;
}

}  // namespace tv
