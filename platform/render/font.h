#pragma once
// The built-in bitmap font (Dear ImGui's default font) as a texture atlas.
#include <memory>
#include <string_view>

#include "platform/image.h"
#include "platform/render/texture.h"

namespace tv {

struct Glyph {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen, pixels, y down from the line top
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates (v from the bottom)
  float advance = 0;
};

class Font {
public:
  // The built-in font, made on first use.
  static Font& Default();

  // Line height of the atlas's glyphs in pixels.
  float LineHeight() const { return line_height_; }
  // The glyph for a code point ('?' when the font lacks it).
  const Glyph& GetGlyph(uint32_t code_point) const;
  // Width and height in pixels of `text` at `pixel_height` (lines split at '\n').
  Vector2 MeasureText(std::string_view text, float pixel_height) const;
  // White glyphs, coverage in alpha; rows from the bottom.
  const std::shared_ptr<Texture2D>& Atlas() const { return atlas_; }
  // The text drawn into a new image (rows from the top), transparent around
  // the glyphs, `padding` pixels on each side.
  Image RenderText(std::string_view text, const Color& color, float pixel_height, int padding = 1) const;

  // Code points of a UTF-8 string (invalid bytes become U+FFFD).
  static std::vector<uint32_t> DecodeUtf8(std::string_view s);

private:
  Font();
  float line_height_ = 13.0f;
  std::shared_ptr<Texture2D> atlas_;
  std::vector<Glyph> glyphs_;         // indexed by code point below 256
  std::vector<std::pair<uint32_t, Glyph>> extra_;  // other code points, sorted
  Glyph fallback_;
};

}  // namespace tv
