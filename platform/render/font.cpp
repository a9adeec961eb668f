/*
 * Turns ImGui's default font into a glyph table and a white RGBA atlas, and lays out text with
 * them. The constructor does the ImGui work once; after that, text is decoded to code points, and
 * each is looked up as a glyph whose quad is relative to a moving pen. Glyph metrics stay in atlas
 * pixels, so measuring and drawing both scale them by pixel height over line height. RenderText
 * samples the atlas on the CPU, so it needs no graphics context.
 */
#include "platform/render/font.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace tv {

Font& Font::Default() {
  static Font f;
  return f;
}

Font::Font() {
  // This atlas is a local, so its pixels and glyphs have to be copied out before the constructor
  // returns.
  ImFontAtlas atlas;
  ImFontConfig cfg;
  cfg.OversampleH = 1;
  cfg.OversampleV = 1;
  cfg.PixelSnapH = true;
  ImFont* font = atlas.AddFontDefault(&cfg);
  unsigned char* px = nullptr;
  int w = 0, h = 0;
  atlas.GetTexDataAsAlpha8(&px, &w, &h);
  line_height_ = font->FontSize > 0 ? font->FontSize : 13.0f;
  // White glyphs with coverage in alpha, rows from the bottom.
  atlas_ = std::make_shared<Texture2D>(std::max(1, w), std::max(1, h), TextureFormat::RGBA32, false, true);
  std::vector<Color32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  // Source row 0 is the top and lands in row h - 1. With h = 64, row 10 goes to row 53.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          Color32(255, 255, 255, px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]);
  atlas_->SetPixels32(std::move(pixels));
  atlas_->SetFilterMode(FilterMode::Bilinear);
  atlas_->SetWrapMode(TextureWrapMode::Clamp);
  atlas_->SetName("font atlas");
  auto convert = [&](const ImFontGlyph& g) {
    Glyph o;
    o.x0 = g.X0;
    o.y0 = g.Y0;
    o.x1 = g.X1;
    o.y1 = g.Y1;
    o.u0 = g.U0;
    o.u1 = g.U1;
    // ImGui's V runs down from the top; subtracting from 1 matches the flipped rows, so V0 = 0.25
    // becomes 0.75.
    o.v0 = 1.0f - g.V0;  // top edge
    o.v1 = 1.0f - g.V1;  // bottom edge
    o.advance = g.AdvanceX;
    return o;
  };
  glyphs_.assign(256, Glyph());
  std::vector<bool> have(256, false);
  for (const ImFontGlyph& g : font->Glyphs) {
    uint32_t cp = g.Codepoint;
    if (cp < 256) {
      glyphs_[cp] = convert(g);
      have[cp] = true;
    } else {
      extra_.emplace_back(cp, convert(g));
    }
  }
  // GetGlyph binary-searches this list by code point, so it must stay sorted.
  std::sort(extra_.begin(), extra_.end(), [](auto& a, auto& b) { return a.first < b.first; });
  // Taken before the loop below, which fills the gaps in the first 256 entries with it.
  fallback_ = have['?'] ? glyphs_['?'] : Glyph();
  for (size_t i = 0; i < 256; ++i)
    if (!have[i]) glyphs_[i] = fallback_;
  // Spaces keep their advance even when the font gives them no quad.
  if (!have[' ']) glyphs_[' '] = Glyph{0, 0, 0, 0, 0, 0, 0, 0, line_height_ * 0.5f};
}

const Glyph& Font::GetGlyph(uint32_t cp) const {
  if (cp < glyphs_.size()) return glyphs_[cp];
  auto it = std::lower_bound(extra_.begin(), extra_.end(), cp, [](const auto& e, uint32_t c) { return e.first < c; });
  if (it != extra_.end() && it->first == cp) return it->second;
  return fallback_;
}

std::vector<uint32_t> Font::DecodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp = 0;
    int extra = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6) {
      // Example: bytes C3 A9 give 3 here, then (3 << 6) | 0x29 = 0xE9 in the loop below.
      cp = c & 0x1f;
      extra = 1;
    } else if ((c >> 4) == 0xe) {
      cp = c & 0x0f;
      extra = 2;
    } else if ((c >> 3) == 0x1e) {
      cp = c & 0x07;
      extra = 3;
    } else {
      // A stray continuation byte or an impossible lead byte costs one replacement and one byte.
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    if (i + static_cast<size_t>(extra) >= s.size()) {  // cut short
      out.push_back(0xfffd);
      break;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc >> 6) != 0x2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3f);
    }
    if (!ok) {
      out.push_back(0xfffd);
      // Stepping a single byte lets a valid character right after the broken lead byte still be
      // decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

Vector2 Font::MeasureText(std::string_view text, float pixel_height) const {
  float scale = pixel_height / line_height_;
  float width = 0, line = 0;
  // Starts at one, so empty text still measures one line high; "a\nb" at 20 pixels is 40 high.
  int lines = 1;
  for (uint32_t cp : DecodeUtf8(text)) {
    if (cp == '\n') {
      width = std::max(width, line);
      line = 0;
      ++lines;
      continue;
    }
    line += GetGlyph(cp).advance;
  }
  width = std::max(width, line);
  return {width * scale, static_cast<float>(lines) * pixel_height};
}

Image Font::RenderText(std::string_view text, const Color& color, float pixel_height, int padding) const {
  padding = std::max(0, padding);
  Vector2 size = MeasureText(text, pixel_height);
  int w = static_cast<int>(std::ceil(size.x)) + 2 * padding, h = static_cast<int>(std::ceil(size.y)) + 2 * padding;
  // At least 1 x 1, even for empty text without padding.
  Image img(std::max(1, w), std::max(1, h), Rgba8{0, 0, 0, 0});
  float scale = pixel_height / line_height_;
  int aw = atlas_->Width(), ah = atlas_->Height();
  const auto& px = atlas_->PixelData();
  auto q = [](float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
  float pen_x = static_cast<float>(padding), top = static_cast<float>(padding);
  for (uint32_t cp : DecodeUtf8(text)) {
    if (cp == '\n') {
      pen_x = static_cast<float>(padding);
      top += pixel_height;
      continue;
    }
    const Glyph& g = GetGlyph(cp);
    int x0 = static_cast<int>(std::floor(pen_x + g.x0 * scale)), x1 = static_cast<int>(std::ceil(pen_x + g.x1 * scale));
    int y0 = static_cast<int>(std::floor(top + g.y0 * scale)), y1 = static_cast<int>(std::ceil(top + g.y1 * scale));
    for (int y = std::max(0, y0); y < std::min(img.Height(), y1); ++y)
      for (int x = std::max(0, x0); x < std::min(img.Width(), x1); ++x) {
        // Samples at the pixel's centre, as a fraction of the unrounded quad. The lower bound on
        // the divisor avoids dividing by zero for a glyph without width.
        float fx = (x + 0.5f - (pen_x + g.x0 * scale)) / std::max(1e-3f, (g.x1 - g.x0) * scale);
        float fy = (y + 0.5f - (top + g.y0 * scale)) / std::max(1e-3f, (g.y1 - g.y0) * scale);
        float u = g.u0 + (g.u1 - g.u0) * fx, v = g.v0 + (g.v1 - g.v0) * fy;
        int ax = std::clamp(static_cast<int>(u * aw), 0, aw - 1), ay = std::clamp(static_cast<int>(v * ah), 0, ah - 1);
        float cov = px[static_cast<size_t>(ay) * static_cast<size_t>(aw) + static_cast<size_t>(ax)].a / 255.0f;
        if (cov <= 0) continue;
        Rgba8 cur = img.At(x, y);
        float a = cov * color.a;
        // Coverage accumulates where glyphs overlap: 0.5 over 0.5 gives 0.75.
        float out_a = a + cur.a / 255.0f * (1 - a);
        img.Set(x, y, Rgba8{q(color.r), q(color.g), q(color.b), q(out_a)});
      }
    pen_x += g.advance * scale;
  }
  return img;
}

}  // namespace tv
