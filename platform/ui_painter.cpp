/*
 * Draws the UI tree into the current framebuffer with ImGui used purely as a 2D batcher: shapes
 * and text go into its background draw list, and no ImGui widget is created. UI rectangles have y
 * growing upwards, so corners pass through one flip before they reach ImGui. In a frame, Draw
 * fixes the height, scale and hovered control, walks the draw items in order, and then renders the
 * list to the framebuffer that was bound on entry. Scroll bars are queued along the way and
 * flushed before the next root panel or dropdown list. Drawn lines of text are also recorded in
 * one process-wide list, and GL copies of shown textures are cached across frames.
 */
#include "platform/ui_painter.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "platform/errors.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/texture.h"
#include "platform/rich_text.h"
#include "platform/ui.h"

namespace tv {

namespace {

// Glyphs are rasterised at these sizes and scaled for each text: text
// smaller than kSmallTextPixels takes the small ones.
constexpr float kAtlasPixels = 32.0f;
constexpr float kSmallAtlasPixels = 16.0f;
// Compared with the final pixel size, after the UI scale: a 13-unit caption is 13 px at scale 1
// and takes the small face, but 26 px at scale 2 and takes the large one.
constexpr float kSmallTextPixels = 21.0f;

// `alpha` multiplies the colour's own alpha before clamping. Channels are rounded, not truncated,
// so 0.5 becomes 128.
ImU32 ToIm(const Color& c, float alpha = 1.0f) {
  auto u = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(u(c.r), u(c.g), u(c.b), u(c.a * alpha));
}

// Widget colours.
const Color kFrame{0.24f, 0.26f, 0.31f, 1.0f};
const Color kFrameHover{0.31f, 0.34f, 0.41f, 1.0f};
const Color kFramePressed{0.20f, 0.42f, 0.72f, 1.0f};
const Color kField{0.08f, 0.09f, 0.11f, 1.0f};
const Color kAccent{0.26f, 0.55f, 0.95f, 1.0f};
const Color kTextColor{0.93f, 0.94f, 0.96f, 1.0f};
const Color kMuted{0.58f, 0.60f, 0.65f, 1.0f};
const Color kTitleColor{0.80f, 0.84f, 0.92f, 1.0f};

// Fully saturated colour for a hue in turns; floor wraps values outside 0..1, so 1.0 gives the
// same red as 0.0 and -0.25 equals 0.75. For h = 1/3, h * 6 is 2, giving r = 0, g = 2 clamped to
// 1, and b = 0: green.
Color HueColor(float h) {
  h = h - std::floor(h);
  float r = std::fabs(h * 6.0f - 3.0f) - 1.0f;
  float g = 2.0f - std::fabs(h * 6.0f - 2.0f);
  float b = 2.0f - std::fabs(h * 6.0f - 4.0f);
  return Color(std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f), 1.0f);
}

// A slider's value as shown: whole numbers, or as many decimals as its
// range needs.
std::string ShownValue(const Slider& s) {
  if (s.WholeNumbers()) return std::to_string(static_cast<long long>(std::lround(s.Value())));
  float span = std::fabs(s.MaxValue() - s.MinValue());
  // A 0..1 slider gets two decimals, a 0..0.5 slider three, and a 0..100 slider none.
  int decimals = span >= 100.0f ? 0 : span >= 10.0f ? 1 : span >= 1.0f ? 2 : 3;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(s.Value()));
  std::string out = buf;
  // Zeros are trimmed only after a decimal point; without this test "100" would shrink to "1".
  // "0.50" becomes "0.5" and "3.00" becomes "3".
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  // A tiny negative such as -0.001 prints as "-0.00" and is trimmed to "-0".
  if (out == "-0") out = "0";
  return out;
}

// The height of a slider's caption line.
float SliderCaptionHeight(const Rect& r, float scale) { return std::min(r.height * 0.45f, 20.0f * scale); }

// One list shared by all painters: Draw clears it, Record appends to it and LastDrawnTexts hands
// out a reference to it.
std::vector<DrawnText>& Drawn() {
  static std::vector<DrawnText> drawn;
  return drawn;
}

// The error_code overload makes a path that cannot be examined count as absent instead of
// throwing. An empty path means none was found.
std::filesystem::path FirstExisting(std::initializer_list<const char*> paths) {
  std::error_code ec;
  for (const char* p : paths)
    if (std::filesystem::is_regular_file(p, ec)) return p;
  return {};
}

}  // namespace

// All drawing state. The fields from `height` to `scrollbars` are valid only for the frame Draw is
// producing, while the fonts and the texture cache live as long as the painter.
struct UIPainter::Impl {
  // Null tells the destructor that there is nothing to release, which is the case when the
  // constructor throws after a failed backend start.
  ImGuiContext* ctx = nullptr;
  bool backend = false;
  struct Faces {
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
  };
  // The fonts belong to the context's font atlas and go away with it. After construction, `bold`
  // is the regular face when no bold file was loaded.
  Faces large, small;
  ImFont* Font(float px, bool use_bold = false) const {
    const Faces& f = px < kSmallTextPixels ? small : large;
    return use_bold ? f.bold : f.regular;
  }
  int height = 0;  // framebuffer height, for flipping y
  // Set only between NewFrame and Render inside Draw; the drawing helpers must not be called
  // outside that span.
  ImDrawList* dl = nullptr;
  float scale = 1.0f;
  Selectable* hovered = nullptr;
  // The item being drawn, for the record of drawn texts.
  UIElement* item_element = nullptr;
  // Either the control that the element decorates or the element itself when it is a control;
  // Record stores it with each line of text.
  Selectable* item_control = nullptr;

  // Scrolling areas seen this frame; their bars are drawn over everything
  // inside them.
  struct Scrollbar {
    Rect rect;
    Rect clip;
    // Both are in pixels along the scrolling direction; `max` is how far the content extends
    // beyond the view.
    float offset = 0, max = 0;
    bool horizontal = false;
  };
  std::vector<Scrollbar> scrollbars;

  // The bar takes the same share of the track as the view takes of the content. A 200 px view with
  // max 200 has 400 px of content, so the bar is 200 * 200 / 400 = 100 px; at offset 100 it starts
  // 50 px along. Vertical bars run down from the top edge, horizontal ones from the left.
  void DrawScrollbar(const Scrollbar& b) {
    // Also keeps the division by `max` below away from zero.
    if (b.max <= 0.5f) return;
    float thick = 4.0f * scale, inset = 2.0f * scale;
    float length = b.horizontal ? b.rect.width : b.rect.height;
    float content = length + b.max;
    float bar = std::max(20.0f * scale, length * length / content);
    float t = std::clamp(b.offset / b.max, 0.0f, 1.0f);
    Rect r = b.horizontal ? Rect(b.rect.x + (length - bar) * t, b.rect.y + inset, bar, thick)
                          : Rect(b.rect.xMax() - thick - inset, b.rect.yMax() - bar - (length - bar) * t, thick, bar);
    dl->PushClipRect(Min(b.clip), Max(b.clip), true);
    Fill(r, Color(1, 1, 1, 0.35f), thick * 0.5f);
    dl->PopClipRect();
  }

  struct GpuTexture {
    GLuint name = 0;
    uint64_t version = 0;
    // Lets CollectTextures notice that the texture has died without touching a Texture pointer
    // that may no longer be valid.
    std::shared_ptr<detail::Life> life;
    // The value of `frame` when the texture was last drawn.
    uint64_t used = 0;
    bool top_down = false;  // rows stored from the top (a read-back)
  };
  // Keyed by the texture's instance id. A `name` of 0 marks an entry that has no GL texture yet.
  std::unordered_map<uint64_t, GpuTexture> textures;
  uint64_t frame = 0;

  // Needs the GL context to be current. The backend is shut down while its ImGui context is still
  // alive and current, because its state is kept in that context.
  ~Impl() {
    if (!ctx) return;
    ImGui::SetCurrentContext(ctx);
    for (auto& [id, t] : textures)
      if (t.name) glDeleteTextures(1, &t.name);
    if (backend) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(ctx);
  }

  // ---------------------------------------------------------------- geometry

  ImVec2 P(float x, float y) const { return ImVec2(x, static_cast<float>(height) - y); }
  // Top-left and bottom-right corners of a screen rectangle.
  ImVec2 Min(const Rect& r) const { return P(r.x, r.yMax()); }
  ImVec2 Max(const Rect& r) const { return P(r.xMax(), r.y); }

  // Skipping empty rectangles here lets callers pass sizes clamped to zero, such as the filled
  // part of a slider at its minimum.
  void Fill(const Rect& r, const Color& c, float rounding = 0.0f, float alpha = 1.0f) {
    if (c.a <= 0.0f || r.width <= 0 || r.height <= 0) return;
    dl->AddRectFilled(Min(r), Max(r), ToIm(c, alpha), rounding);
  }
  void Outline(const Rect& r, const Color& c, float rounding, float thickness) {
    dl->AddRect(Min(r), Max(r), ToIm(c), rounding, 0, thickness);
  }

  // ---------------------------------------------------------------- text

  using Lines = std::vector<std::pair<const char*, const char*>>;

  // Breaks text into lines: hard breaks, then word wrap at `width` pixels.
  // A word in plain Latin letters never breaks (one wider than the line
  // overflows it); words of other scripts break between characters.
  static Lines WrapLines(ImFont* font, float px, const char* begin, const char* end, float width, bool wrap) {
    // Lines are pointer pairs into the caller's text, so that text must outlive the result.
    Lines lines;
    auto measure = [&](const char* a, const char* b) { return font->CalcTextSizeA(px, FLT_MAX, 0.0f, a, b).x; };
    // Steps over UTF-8 continuation bytes (10xxxxxx), so a line break never lands inside a
    // character.
    auto next_char = [](const char* p, const char* e) {
      ++p;
      while (p < e && (static_cast<unsigned char>(*p) & 0xC0) == 0x80) ++p;
      return p;
    };
    const char* s = begin;
    while (s < end) {
      const char* nl = static_cast<const char*>(std::memchr(s, '\n', static_cast<size_t>(end - s)));
      const char* para_end = nl ? nl : end;
      // An empty paragraph still yields an empty line, which keeps the gap of a blank line. A
      // newline at the very end adds no line: "a\n" gives one, "a\n\nb" gives three.
      if (!wrap || s == para_end) {
        lines.emplace_back(s, para_end);
      } else {
        const char* line = s;      // start of the current line
        const char* line_end = s;  // end of its last whole word
        const char* p = s;
        while (p < para_end) {
          const char* w = p;
          while (p < para_end && *p != ' ') ++p;  // the word [w, p)
          // Measures from the line's start to the end of this word. If seven letters fit, "aaa bbb
          // ccc" overflows at "ccc", so "aaa bbb" is stored and "ccc" opens the next line. The
          // `line_end > line` test keeps an oversized first word from storing an empty line before
          // it.
          if (line_end > line && measure(line, p) > width) {
            lines.emplace_back(line, line_end);
            // Starting at the word drops the spaces at the break, so they neither indent the new
            // line nor count in its width.
            line = w;
          }
          // Reached only by a word that opens its line and is still too wide on its own.
          if (measure(line, p) > width && line == w) {
            bool latin = true;
            // One byte of 0x80 or above is enough for the word to be broken between characters.
            for (const char* c = w; c < p; ++c) latin = latin && static_cast<unsigned char>(*c) < 0x80;
            if (!latin) {
              // Characters while they fit; the rest goes on.
              const char* c = w;
              while (c < p) {
                const char* n = next_char(c, p);
                // `c > line` keeps at least one character on each line, so the loop advances even
                // when a single character is wider than the box.
                if (c > line && measure(line, n) > width) {
                  lines.emplace_back(line, c);
                  line = c;
                }
                c = n;
              }
            }
          }
          // Set before the spaces are skipped, so trailing spaces are never part of a stored line.
          line_end = p;
          while (p < para_end && *p == ' ') ++p;
        }
        // Stores what is left of the paragraph. The `line == s` case keeps a paragraph made only
        // of spaces as one empty line.
        if (line_end > line || lines.empty() || line == s) lines.emplace_back(line, line_end);
      }
      s = nl ? nl + 1 : end;
    }
    return lines;
  }

  // The width of the widest word written in plain Latin letters (words in
  // other scripts may break anywhere).
  static float WidestLatinWord(ImFont* font, float px, const char* begin, const char* end) {
    float widest = 0.0f;
    const char* w = begin;
    bool latin = true;
    // Runs one step past the last byte so that the final word is measured too; `p == end` is
    // tested first, so the byte at `end` is never read.
    for (const char* p = begin; p <= end; ++p) {
      if (p == end || *p == ' ' || *p == '\n') {
        if (latin && p > w) widest = std::max(widest, font->CalcTextSizeA(px, FLT_MAX, 0.0f, w, p).x);
        w = p + 1;
        latin = true;
      } else if (static_cast<unsigned char>(*p) >= 0x80) {
        latin = false;
      }
    }
    return widest;
  }

  // Draws text inside `r` at `px` pixels per line, wrapped to its width.
  // Text that does not fit (a word wider than the box, or more lines than
  // its height) is drawn smaller, down to half its size.
  // A styled stretch of a text, up to byte `end` (markup already removed).
  struct Span {
    // Offsets are cumulative: a span starts where the one before it ends, so the spans must stay
    // in text order.
    size_t end;
    bool bold;
    std::optional<Color> color;
  };

  // Marked-up text (platform/rich_text.h): its runs drawn in their own
  // weight and colour, wrapped as one text.
  void DrawRichText(const Rect& r, std::string_view markup, const Color& c, float px, TextAnchor anchor,
                    bool use_bold, float alpha) {
    // Runs are joined into one string so that wrapping sees the whole text and a word can change
    // style midway. Runs "ab" and "cd" give spans ending at 2 and 4. A run is bold if either its
    // markup or the element asks for it.
    std::string plain;
    std::vector<Span> spans;
    for (const RichTextRun& run : ParseRichText(markup)) {
      plain += run.text;
      spans.push_back({plain.size(), run.bold || use_bold, run.color});
    }
    DrawText(r, plain, c, px, anchor, use_bold, true, alpha, &spans);
  }

  // Settles the size first, for width and then for height, and then places lines from the top
  // down. Lines are measured a second time as styled pieces, because a bold piece has other widths
  // than the regular face. Without `wrap`, only newlines break lines and the width never changes
  // the size.
  void DrawText(const Rect& r, std::string_view text, const Color& c, float px, TextAnchor anchor, bool use_bold,
                bool wrap = true, float alpha = 1.0f, const std::vector<Span>* spans = nullptr) {
    if (text.empty() || r.width <= 0 || r.height <= 0) return;
    ImFont* font = Font(px, use_bold);
    const char* begin = text.data();
    const char* end = begin + text.size();
    const float smallest = px * 0.5f;
    if (wrap) {
      float widest = WidestLatinWord(font, px, begin, end);
      // A 20 px text whose widest word is 125 px in a 100 px box drops to 16 px; a word 300 px
      // wide stops at the floor of 10 px and overflows.
      if (widest > r.width) px = std::max(smallest, px * r.width / widest);
    }
    Lines lines = WrapLines(font, px, begin, end, r.width, wrap);
    // Only text of several lines is shrunk for height; a single line keeps its size even in a box
    // that is too low.
    if (lines.size() > 1 && px * 1.2f * static_cast<float>(lines.size()) > r.height && px > smallest) {
      // Lines are broken afresh at each size because smaller text fits more words per line and may
      // need fewer lines. Four steps of 0.88 come to about 0.6 of the size on entry.
      for (int i = 0; i < 4 && px > smallest; ++i) {
        px = std::max(smallest, px * 0.88f);
        lines = WrapLines(font, px, begin, end, r.width, wrap);
        if (px * 1.2f * static_cast<float>(lines.size()) <= r.height) break;
      }
    }
    float line_h = px * 1.2f;
    float total = line_h * static_cast<float>(lines.size());
    // Relies on the TextAnchor values running row by row, three to a row: value 4 gives column 1
    // and row 1, the centre of the box.
    int col = static_cast<int>(anchor) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(anchor) / 3;  // 0 upper, 1 middle, 2 lower
    // The upper edge of the first line, with y upwards. In a box from 0 to 100 with 40 px of lines
    // it is 100, 70 or 40 for upper, middle and lower.
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + total * 0.5f : r.y + total;
    ImU32 colour = ToIm(c, alpha);
    // The pieces of a line, each in one font and colour.
    struct Piece {
      const char* a;
      const char* b;
      ImFont* font;
      ImU32 colour;
    };
    std::vector<Piece> pieces;
    for (auto& [a, b] : lines) {
      pieces.clear();
      if (spans) {
        size_t from = static_cast<size_t>(a - begin), to = static_cast<size_t>(b - begin), start = 0;
        for (const Span& s : *spans) {
          // The overlap of this line with the span, in bytes. For a line covering 0 to 5 and spans
          // ending at 2 and 9, the pieces are [0, 2) and [2, 5).
          size_t lo = std::max(from, start), hi = std::min(to, s.end);
          if (lo < hi)
            pieces.push_back({begin + lo, begin + hi, Font(px, s.bold), s.color ? ToIm(*s.color, alpha) : colour});
          start = s.end;
        }
      } else {
        pieces.push_back({a, b, Font(px, use_bold), colour});
      }
      // The whole line's width is needed before its first piece can be placed, since centred and
      // right-aligned lines start from it.
      float w = 0.0f;
      for (const Piece& p : pieces) w += p.font->CalcTextSizeA(px, FLT_MAX, 0.0f, p.a, p.b).x;
      float x = col == 0 ? r.x : col == 1 ? r.center().x - w * 0.5f : r.xMax() - w;
      // Centres the glyph box in the taller line: at 20 px the line is 24 px high, so the text
      // starts 2 px below its top.
      float baseline_top = top - (line_h - px) * 0.5f;
      for (const Piece& p : pieces) {
        dl->AddText(p.font, px, P(x, baseline_top), p.colour, p.a, p.b);
        x += p.font->CalcTextSizeA(px, FLT_MAX, 0.0f, p.a, p.b).x;
      }
      // `x` has moved past all the pieces by now, so `x - w` is the left edge of the line again.
      Record(std::string_view(a, static_cast<size_t>(b - a)), Rect(x - w, top - line_h, w, line_h));
      top -= line_h;
    }
  }

  // Copies the text, because `text` often points into a string that lives only for the current
  // call. Blank lines leave no record.
  void Record(std::string_view text, const Rect& r) {
    if (text.empty()) return;
    Drawn().push_back({Ref<UIElement>(item_element), Ref<Selectable>(item_control), std::string(text), r});
  }

  // One line of text inside `r`, drawn smaller (down to 60%) when it is too
  // wide and clipped to `r` beyond that.
  void DrawLine(const Rect& r, std::string_view text, const Color& c, float px, TextAnchor anchor, float alpha = 1.0f) {
    if (text.empty() || r.width <= 0 || r.height <= 0) return;
    float w = Font(px)->CalcTextSizeA(px, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
    // A 125 px text in a 100 px box is drawn at 0.8 of its size; a 200 px one stops at 0.6 and the
    // clip cuts the rest.
    if (w > r.width) px = std::max(px * 0.6f, px * r.width / w);
    dl->PushClipRect(Min(r), Max(r), true);
    DrawText(r, text, c, px, anchor, false, false, alpha);
    dl->PopClipRect();
  }

  // Measures with the regular face, the one DrawLine uses, so widths reserved with it match what
  // is drawn.
  float LineWidth(std::string_view text, float px) const {
    return Font(px)->CalcTextSizeA(px, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
  }

  // ---------------------------------------------------------------- textures

  // A GL texture holding `tex`'s pixels, uploaded when they changed; render
  // textures are read back every frame they are shown.
  GpuTexture* TextureFor(Texture* tex) {
    // A null result makes DrawTexture fill the rectangle with the tint instead.
    if (!tex || !tex->IsAlive() || tex->Width() <= 0 || tex->Height() <= 0) return nullptr;
    // Creates the entry on first sight. The returned pointer stays good for the current drawing
    // call, since entries are erased only in CollectTextures at the end of Draw.
    GpuTexture& g = textures[tex->InstanceId()];
    g.used = frame;
    g.life = tex->LifeToken();
    bool render = tex->IsRenderTexture();
    // An ordinary texture is uploaded again only when its version moves; a render texture never
    // takes this exit.
    if (g.name && !render && g.version == tex->Version()) return &g;
    if (!g.name) glGenTextures(1, &g.name);
    glBindTexture(GL_TEXTURE_2D, g.name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Pixel-store settings are global GL state that other code may have changed; the pixels here
    // are tightly packed rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (render) {
      Image img;
      try {
        img = static_cast<RenderTexture*>(tex)->ReadBack(true);
      } catch (const std::exception& e) {
        Log::Error(std::string("UI: cannot show a render texture: ") + e.what());
        return nullptr;
      }
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.Width(), img.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, img.Data());
      g.top_down = true;
    } else {
      const auto& px = static_cast<Texture2D*>(tex)->PixelData();
      // glTexImage2D reads width * height pixels whatever the buffer holds, so a buffer of another
      // size must not reach it.
      if (px.size() != static_cast<size_t>(tex->Width()) * static_cast<size_t>(tex->Height())) return nullptr;
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->Width(), tex->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
      g.top_down = false;
    }
    g.version = tex->Version();
    glBindTexture(GL_TEXTURE_2D, 0);
    return &g;
  }

  // Drops the GL copies of textures not shown for a while or gone.
  void CollectTextures() {
    // Must run after the frame is rendered, because the draw list refers to these textures by GL
    // name. A texture dropped after 120 unused frames is simply uploaded again if it is shown
    // later.
    for (auto it = textures.begin(); it != textures.end();) {
      bool dead = !it->second.life || !it->second.life->alive;
      if (dead || frame - it->second.used > 120) {
        if (it->second.name) glDeleteTextures(1, &it->second.name);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  // `uv` over the texture with v from the bottom.
  void DrawTexture(const Rect& r, Texture* tex, Rect uv, const Color& tint, float alpha = 1.0f) {
    GpuTexture* g = TextureFor(tex);
    if (!g) {
      Fill(r, tint, 0.0f, alpha);
      return;
    }
    // Texture2D rows start at the bottom, so v grows upwards and the top of the screen rectangle
    // takes the larger v. Rows read back from the top need both values mirrored: a range of 0 to
    // 0.25 becomes top 0.75 and bottom 1.
    float v_top = uv.yMax(), v_bottom = uv.y;
    if (g->top_down) {
      v_top = 1.0f - v_top;
      v_bottom = 1.0f - v_bottom;
    }
    dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(g->name)), Min(r), Max(r),
                 ImVec2(uv.x, v_top), ImVec2(uv.xMax(), v_bottom), ToIm(tint, alpha));
  }

  // The largest rectangle of the given width-to-height ratio centred in `r`. In a 200 x 100 box,
  // aspect 1 gives 100 x 100 moved 50 right, and aspect 4 gives 200 x 50 moved 25 up. A
  // non-positive aspect or an empty box returns `r` unchanged, which avoids dividing by zero.
  static Rect Fit(const Rect& r, float aspect) {
    if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      return Rect(r.center().x - w * 0.5f, r.y, w, r.height);
    }
    float h = r.width / aspect;
    return Rect(r.x, r.center().y - h * 0.5f, r.width, h);
  }

  void DrawSprite(const Rect& r, const UIImage& img, float alpha) {
    Texture2D* tex = img.sprite ? img.sprite->GetTexture().get() : nullptr;
    if (!tex || tex->Width() <= 0 || tex->Height() <= 0) {
      Fill(r, img.color, 0.0f, alpha);
      return;
    }
    Rect sr = img.sprite->GetRect();
    float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
    // The sprite's rectangle is in texture pixels: 64 px starting at 32 in a 256 px wide texture
    // covers u from 0.125 to 0.375.
    Rect uv(sr.x / tw, sr.y / th, sr.width / tw, sr.height / th);
    Rect dst = img.preserveAspect && sr.height > 0 ? Fit(r, sr.width / sr.height) : r;
    DrawTexture(dst, tex, uv, img.color, alpha);
  }

  // ---------------------------------------------------------------- elements

  // Whether the control shows its own caption (no Text below it does).
  static bool OwnCaption(const Selectable& c) {
    // A visible Text is drawn through its own decoration item, so drawing the caption as well
    // would show two texts on top of each other. A control without an owner falls back to its own
    // caption.
    auto* t = c.Owner() ? c.Owner()->GetComponentInChildren<Text>(false) : nullptr;
    return !(t && t->Enabled());
  }

  // Pressed wins over hovered, since a control under the mouse is usually both during a click.
  Color FrameColour(const Selectable& c) const {
    if (c.IsPressed()) return kFramePressed;
    if (&c == hovered) return kFrameHover;
    return kFrame;
  }

  // Used both to draw the box and to indent a Text that decorates the toggle, so the two stay
  // aligned. A 40-unit high toggle gets the 22-unit maximum.
  float ToggleBox(const Rect& r) const { return std::min(r.height - 8.0f * scale, 22.0f * scale); }

  // Elements of other types draw nothing here. Text sizes are in UI units and become pixels
  // through `scale`.
  void DrawGraphic(const UIElement* e, const Rect& r, float alpha) {
    if (auto* t = dynamic_cast<const Text*>(e)) {
      float px = static_cast<float>(t->fontSize) * scale;
      if (t->richText) DrawRichText(r, t->text, t->color, px, t->alignment, t->bold, alpha);
      else DrawText(r, t->text, t->color, px, t->alignment, t->bold, true, alpha);
    } else if (auto* im = dynamic_cast<const UIImage*>(e)) {
      DrawSprite(r, *im, alpha);
    } else if (auto* raw = dynamic_cast<const RawImage*>(e)) {
      if (raw->texture) DrawTexture(r, raw->texture.get(), raw->uvRect, raw->color, alpha);
      else Fill(r, raw->color, 0.0f, alpha);
    }
  }

  // Each branch draws one control type in `r`. Literal sizes are UI units and must be multiplied
  // by `scale`; a control that cannot be used is dimmed through `alpha`.
  void DrawControl(Selectable* c, const Rect& r) {
    float alpha = c->IsInteractable() ? 1.0f : 0.45f;
    float round = 5.0f * scale;
    float pad = 10.0f * scale;
    float px = 16.0f * scale;
    if (auto* b = dynamic_cast<Button*>(c)) {
      Fill(r, FrameColour(*b), round, alpha);
      if (OwnCaption(*b)) DrawText(r, b->caption, kTextColor, px, TextAnchor::MiddleCenter, false, true, alpha);
    } else if (auto* t = dynamic_cast<Toggle*>(c)) {
      float box = ToggleBox(r);
      Rect br(r.x + 4.0f * scale, r.center().y - box * 0.5f, box, box);
      if (&*t == hovered || t->IsPressed()) Fill(r, kFrame, round, 0.5f * alpha);
      Fill(br, t->IsOn() ? kAccent : kField, 4.0f * scale, alpha);
      Outline(br, kFrameHover, 4.0f * scale, 1.5f * scale);
      if (t->IsOn()) {
        ImU32 col = ToIm(kTextColor, alpha);
        // The tick's three corners as fractions of the box, with y upwards: a short stroke down to
        // the low point, then a long one up to the right.
        ImVec2 a = P(br.x + box * 0.22f, br.y + box * 0.52f), m = P(br.x + box * 0.43f, br.y + box * 0.28f),
               z = P(br.x + box * 0.78f, br.y + box * 0.74f);
        dl->AddLine(a, m, col, 2.5f * scale);
        dl->AddLine(m, z, col, 2.5f * scale);
      }
      if (OwnCaption(*t)) {
        Rect tr(br.xMax() + 8.0f * scale, r.y, std::max(0.0f, r.xMax() - br.xMax() - 8.0f * scale), r.height);
        DrawText(tr, t->caption, kTextColor, px, TextAnchor::MiddleLeft, false, true, alpha);
      }
    } else if (auto* s = dynamic_cast<Slider*>(c)) {
      float knob = std::min(r.height * 0.5f, 10.0f * scale);  // as Slider::ValueAtScreenX
      // The track is inset by the knob on both sides so that the knob stays inside `r` at either
      // end.
      float left = r.x + knob, width = std::max(0.0f, r.width - 2 * knob);
      // Caption on the left and value on the right of a line above the track.
      float cap_h = SliderCaptionHeight(r, scale);
      // The track is centred in the space below the caption line: 40 units high at scale 1 leaves
      // 18 for the caption and puts the track 11 above the bottom.
      float cy = r.y + (r.height - cap_h) * 0.5f, th = 4.0f * scale;
      float small = 13.0f * scale;
      std::string value = ShownValue(*s);
      Rect line(left, r.yMax() - cap_h, width, cap_h);
      // Room kept free at the right for the value, plus a gap, so a long caption shrinks or is cut
      // before it runs into the number.
      float vw = LineWidth(value, small) + 8.0f * scale;
      if (OwnCaption(*s))
        DrawLine(Rect(line.x, line.y, std::max(0.0f, line.width - vw), line.height), s->caption, kTextColor, small,
                 TextAnchor::MiddleLeft, alpha);
      DrawLine(line, value, kMuted, small, TextAnchor::MiddleRight, alpha);
      Fill(Rect(left, cy - th * 0.5f, width, th), kField, th * 0.5f, alpha);
      float kx = left + width * s->NormalizedValue();
      Fill(Rect(left, cy - th * 0.5f, kx - left, th), kAccent, th * 0.5f, alpha);
      Color kc = s->IsPressed() ? kAccent : &*s == hovered ? Color(1, 1, 1, 1) : kTextColor;
      dl->AddCircleFilled(P(kx, cy), knob * 0.8f, ToIm(kc, alpha), 20);
    } else if (auto* d = dynamic_cast<Dropdown*>(c)) {
      Fill(r, FrameColour(*d), round, alpha);
      float arrow = std::min(r.height * 0.25f, 7.0f * scale);
      Rect tr(r.x + pad, r.y, std::max(0.0f, r.width - pad * 2 - arrow * 2), r.height);
      DrawText(tr, d->CaptionText(), kTextColor, px, TextAnchor::MiddleLeft, false, false, alpha);
      float ax = r.xMax() - pad - arrow, ay = r.center().y;
      bool up = d->IsExpanded();
      // Moves the triangle's base and tip to opposite sides of the centre, so it points up while
      // the list is open and down otherwise.
      float dir = up ? 1.0f : -1.0f;
      dl->AddTriangleFilled(P(ax - arrow, ay - dir * arrow * 0.5f), P(ax + arrow, ay - dir * arrow * 0.5f),
                            P(ax, ay + dir * arrow * 0.5f), ToIm(kTextColor, alpha));
    } else if (auto* f = dynamic_cast<InputField*>(c)) {
      bool focused = f->IsFocused();
      Fill(r, kField, round, alpha);
      Outline(r, focused ? kAccent : &*f == hovered ? kFrameHover : kFrame, round, (focused ? 2.0f : 1.0f) * scale);
      Rect tr(r.x + pad, r.y + 4.0f * scale, std::max(0.0f, r.width - pad * 2), std::max(0.0f, r.height - 8.0f * scale));
      std::string shown = f->DisplayText();
      TextAnchor anchor = f->multiLine ? TextAnchor::UpperLeft : TextAnchor::MiddleLeft;
      dl->PushClipRect(Min(r), Max(r), true);
      // A focused empty field shows no placeholder, which leaves the caret alone in it.
      if (shown.empty() && !focused) {
        DrawText(tr, f->placeholder, kMuted, px, anchor, false, f->multiLine, alpha);
      } else {
        DrawText(tr, shown, kTextColor, px, anchor, false, f->multiLine, alpha);
      }
      if (focused) {
        // The caret after the last character of a single line.
        float w = Font(px)->CalcTextSizeA(px, FLT_MAX, 0.0f, shown.c_str()).x;
        // Keeps the caret inside the field when the text is wider than it.
        float x = std::min(tr.x + w + 1.0f, tr.xMax());
        float cy = f->multiLine ? tr.yMax() - px * 0.6f : tr.center().y;
        dl->AddLine(P(x, cy - px * 0.5f), P(x, cy + px * 0.5f), ToIm(kTextColor), 1.5f * scale);
      }
      dl->PopClipRect();
    } else if (auto* cp = dynamic_cast<ColorPicker*>(c)) {
      Rect sv = cp->SVRect(), hue = cp->HueRect();
      ImU32 white = ToIm(Color::White(), alpha), pure = ToIm(HueColor(cp->H()), alpha);
      ImU32 clear = IM_COL32(0, 0, 0, 0), black = ToIm(Color::Black(), alpha);
      // Two layers build the saturation and value square: white to the pure hue from left to
      // right, then transparent to black from top to bottom. For red at S = 1 and V = 0.5, half
      // black over red gives (0.5, 0, 0). Corner colours run clockwise from the top left.
      dl->AddRectFilledMultiColor(Min(sv), Max(sv), white, pure, pure, white);
      dl->AddRectFilledMultiColor(Min(sv), Max(sv), clear, clear, black, black);
      // HueColor is linear between sixths of a turn, so six gradients with exact colours at their
      // ends reproduce the whole bar; a single gradient would run from red to red.
      for (int i = 0; i < 6; ++i) {
        float y0 = hue.y + hue.height * static_cast<float>(i) / 6.0f;
        float y1 = hue.y + hue.height * static_cast<float>(i + 1) / 6.0f;
        ImU32 lo = ToIm(HueColor(static_cast<float>(i) / 6.0f), alpha);
        ImU32 hi = ToIm(HueColor(static_cast<float>(i + 1) / 6.0f), alpha);
        dl->AddRectFilledMultiColor(P(hue.x, y1), P(hue.xMax(), y0), hi, hi, lo, lo);
      }
      ImVec2 mark = P(sv.x + sv.width * cp->S(), sv.y + sv.height * cp->V());
      // A wide black ring under a narrower white one keeps the mark visible on both light and dark
      // colours.
      dl->AddCircle(mark, 6.0f * scale, IM_COL32(0, 0, 0, 255), 16, 3.0f * scale);
      dl->AddCircle(mark, 6.0f * scale, IM_COL32(255, 255, 255, 255), 16, 1.5f * scale);
      float hy = hue.y + hue.height * cp->H();
      dl->AddRectFilled(P(hue.x - 2.0f * scale, hy + 2.0f * scale), P(hue.xMax() + 2.0f * scale, hy - 2.0f * scale),
                        IM_COL32(255, 255, 255, 255));
      // A swatch of the colour right of the bar, when there is room.
      float sx = hue.xMax() + 8.0f * scale;
      if (r.xMax() - sx > 8.0f * scale) {
        Rect sw(sx, sv.yMax() - std::min(sv.height, 40.0f * scale), std::min(r.xMax() - sx, 60.0f * scale),
                std::min(sv.height, 40.0f * scale));
        Color col = cp->GetColor();
        col.a = 1.0f;
        Fill(sw, col, 4.0f * scale, alpha);
      }
    }
  }

  // Rows come from UI::DropdownOptionRect, and a row with an empty rectangle is skipped. The
  // selected row keeps its own colour even under the mouse.
  void DrawDropdownList(Dropdown* d, const Rect& list) {
    Fill(list, Color(0.10f, 0.11f, 0.13f, 0.98f), 4.0f * scale);
    Outline(list, kFrameHover, 4.0f * scale, 1.0f * scale);
    float px = 16.0f * scale, pad = 10.0f * scale;
    Vector2 mouse = Vector2(Input::MousePosition());
    for (int i = 0; i < static_cast<int>(d->Options().size()); ++i) {
      Rect row = UI::DropdownOptionRect(i);
      if (row.width <= 0 || row.height <= 0) continue;
      if (i == d->Value()) Fill(row, kFramePressed, 0.0f, 0.6f);
      else if (Input::MousePresent() && row.Contains(mouse)) Fill(row, kFrameHover);
      Rect tr(row.x + pad, row.y, std::max(0.0f, row.width - 2 * pad), row.height);
      DrawText(tr, d->Options()[static_cast<size_t>(i)].text, kTextColor, px, TextAnchor::MiddleLeft, false, false);
    }
  }

  // Draws one entry of the UI's draw list inside its clip. The item fields are set first because
  // Record reads them for each line drawn below.
  void DrawItem(const UIDrawItem& it) {
    UIElement* e = it.element;
    if (!e) return;
    Rect clip = it.clip;
    if (clip.width <= 0 || clip.height <= 0) return;
    item_element = e;
    item_control = e->DecoratedControl();
    if (!item_control && it.role == UIDrawItem::Role::Element) item_control = dynamic_cast<Selectable*>(e);
    // Paired with the pop after the switch; a case must leave through `break`, not `return`, or
    // the clip stack stays unbalanced.
    dl->PushClipRect(Min(clip), Max(clip), true);
    switch (it.role) {
      case UIDrawItem::Role::PanelBackground:
        if (auto* p = dynamic_cast<Panel*>(e)) {
          Fill(it.rect, p->background, p->IsRoot() ? 0.0f : 4.0f * scale);
          // Only queued here: the panel's content comes in later items and would cover a bar drawn
          // now.
          if (p->IsRoot()) scrollbars.push_back({it.rect, clip, p->ScrollOffset(), p->MaxScroll(), false});
        } else if (auto* sv = dynamic_cast<ScrollView*>(e)) {
          Fill(it.rect, sv->background, 4.0f * scale);
          scrollbars.push_back({it.rect, clip, sv->ScrollOffset(), sv->MaxScroll(), sv->horizontal});
        } else {
          DrawGraphic(e, it.rect, 1.0f);
        }
        break;
      case UIDrawItem::Role::Title:
        if (auto* p = dynamic_cast<Panel*>(e)) {
          Rect tr(it.rect.x + 10.0f * scale, it.rect.y, std::max(0.0f, it.rect.width - 20.0f * scale), it.rect.height);
          DrawText(tr, p->title, kTitleColor, 17.0f * scale, TextAnchor::MiddleLeft, true, false);
        }
        break;
      case UIDrawItem::Role::Element:
        if (auto* c = dynamic_cast<Selectable*>(e)) DrawControl(c, it.rect);
        else DrawGraphic(e, it.rect, 1.0f);
        break;
      case UIDrawItem::Role::Decoration: {
        Selectable* c = e->DecoratedControl();
        float alpha = c && !c->IsInteractable() ? 0.45f : 1.0f;
        Rect r = it.rect;
        if (auto* t = dynamic_cast<Toggle*>(c); t && dynamic_cast<Text*>(e)) {
          // The 12 units are the box's left margin of 4 plus the gap of 8 used in DrawControl, so
          // a decorating Text starts where the toggle's own caption would.
          float box = ToggleBox(r) + 12.0f * scale;
          r = Rect(r.x + box, r.y, std::max(0.0f, r.width - box), r.height);
        } else if (auto* t = dynamic_cast<Text*>(e); t && dynamic_cast<Slider*>(c)) {
          // A slider's caption Text goes on its caption line, left of the value.
          float knob = std::min(r.height * 0.5f, 10.0f * scale), cap_h = SliderCaptionHeight(r, scale);
          float vw = LineWidth(ShownValue(*static_cast<Slider*>(c)), 13.0f * scale) + 8.0f * scale;
          Rect line(r.x + knob, r.yMax() - cap_h, std::max(0.0f, r.width - 2 * knob - vw), cap_h);
          DrawLine(line, t->text, t->color, 13.0f * scale, TextAnchor::MiddleLeft, alpha);
          break;
        } else if (dynamic_cast<Text*>(e) && c && !dynamic_cast<Button*>(c)) {
          // Texts on controls other than buttons get the usual side padding; a button's Text keeps
          // the full rectangle.
          r = Rect(r.x + 10.0f * scale, r.y, std::max(0.0f, r.width - 20.0f * scale), r.height);
        }
        DrawGraphic(e, r, alpha);
        break;
      }
      case UIDrawItem::Role::DropdownList:
        if (auto* d = dynamic_cast<Dropdown*>(e)) {
          // The list reaches outside its control's clip, so that clip is swapped for an
          // effectively unlimited one. Replacing rather than adding keeps the single pop at the
          // end correct.
          dl->PopClipRect();
          dl->PushClipRect(ImVec2(-1e6f, -1e6f), ImVec2(1e6f, 1e6f), false);
          DrawDropdownList(d, it.rect);
        }
        break;
    }
    dl->PopClipRect();
  }
};

// Builds a private ImGui context and restores the caller's, if there was one, so other ImGui users
// are not disturbed.
UIPainter::UIPainter() : impl_(std::make_unique<Impl>()) {
  IMGUI_CHECKVERSION();
  ImGuiContext* prev = ImGui::GetCurrentContext();
  impl_->ctx = ImGui::CreateContext();
  ImGui::SetCurrentContext(impl_->ctx);
  ImGuiIO& io = ImGui::GetIO();
  // Null names keep ImGui from writing its settings and log files.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;

  // A scalable font with Latin, Greek and Cyrillic (ImGui's own when
  // missing) and Japanese when a CJK font is installed, regular and bold,
  // each rasterised large and small: small text from the large glyphs
  // would lose its thin strokes.
  static const ImWchar ranges[] = {0x0020, 0x024F, 0x0370, 0x03FF, 0x0400, 0x04FF, 0x2000, 0x206F,
                                   0x2190, 0x21FF, 0x25A0, 0x25FF, 0x2600, 0x26FF, 0};
  auto regular = FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
  auto bold = FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
  auto cjk = FirstExisting({"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                            "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
                            "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"});
  // Null for a missing file, which lets the loop below choose a fallback.
  auto face = [&](const std::filesystem::path& file, float pixels) -> ImFont* {
    if (file.empty()) return nullptr;
    ImFontConfig cfg;
    cfg.OversampleH = 2;
    cfg.OversampleV = 1;
    ImFont* f = io.Fonts->AddFontFromFileTTF(file.c_str(), pixels, &cfg, ranges);
    if (f && !cjk.empty()) {
      ImFontConfig merge;
      // Merging adds the Japanese glyphs to the font added just before, so this call must directly
      // follow it.
      merge.MergeMode = true;
      merge.OversampleH = 1;
      io.Fonts->AddFontFromFileTTF(cjk.c_str(), pixels, &merge, io.Fonts->GetGlyphRangesJapanese());
    }
    return f;
  };
  for (auto [pixels, faces] : {std::pair{kAtlasPixels, &impl_->large}, std::pair{kSmallAtlasPixels, &impl_->small}}) {
    faces->regular = face(regular, pixels);
    if (!faces->regular) {
      ImFontConfig def;
      def.SizePixels = pixels;
      faces->regular = io.Fonts->AddFontDefault(&def);
    }
    faces->bold = face(bold, pixels);
    // Callers can then ask for bold without checking for null.
    if (!faces->bold) faces->bold = faces->regular;
  }

  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    // Clearing `ctx` matters because the already built Impl is destroyed when this constructor
    // throws, and would otherwise destroy the context a second time.
    ImGui::DestroyContext(impl_->ctx);
    impl_->ctx = nullptr;
    ImGui::SetCurrentContext(prev);
    throw PlatformError("the UI cannot draw: the OpenGL 3 backend did not start");
  }
  impl_->backend = true;
  if (prev) ImGui::SetCurrentContext(prev);
}

// Defined here, where Impl is a complete type, as unique_ptr needs for deleting it.
UIPainter::~UIPainter() = default;

// The reference stays the same from frame to frame, but its contents are replaced by the next
// Draw.
const std::vector<DrawnText>& UIPainter::LastDrawnTexts() { return Drawn(); }

// Needs a current GL context with the target framebuffer bound. NewFrame and Render must stay
// paired, so a hidden UI still goes through both and only skips the items.
void UIPainter::Draw(int width, int height) {
  if (width <= 0 || height <= 0) return;
  Impl& s = *impl_;
  // The target, taken before render textures are read back (reads may
  // rebind the device's own target).
  GLint fbo = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
  ImGuiContext* prev = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(s.ctx);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  // ImGui wants a positive time step; the value affects nothing drawn here, since only raw shapes
  // and text are added.
  io.DeltaTime = 1.0f / 60.0f;
  ++s.frame;

  // Comes before the hover test and the item walk, which both depend on the rectangles it settles.
  UI::EnsureLayout();
  s.height = height;
  s.scale = UI::Scale();
  s.hovered = nullptr;
  // While a finger is down nothing counts as hovered.
  if (Input::MousePresent() && Input::TouchCount() == 0) s.hovered = UI::ControlAt(Vector2(Input::MousePosition()));

  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  s.dl = ImGui::GetBackgroundDrawList();
  s.scrollbars.clear();
  // Cleared even when the UI is hidden, so LastDrawnTexts then reports nothing.
  Drawn().clear();
  if (UI::Shown()) {
    // Scroll bars lie over their own panel's content and under whatever is
    // drawn after that panel.
    auto bars = [&] {
      for (const auto& b : s.scrollbars) s.DrawScrollbar(b);
      s.scrollbars.clear();
    };
    for (const UIDrawItem& it : UI::DrawItems()) {
      auto* p = dynamic_cast<Panel*>(it.element);
      // A new root panel may overlap the previous one, so the earlier bars have to be drawn before
      // its background.
      bool next_root = it.role == UIDrawItem::Role::PanelBackground && p && p->IsRoot();
      if (next_root || it.role == UIDrawItem::Role::DropdownList) bars();
      s.DrawItem(it);
    }
    bars();
  }
  s.item_element = nullptr;
  s.item_control = nullptr;
  s.dl = nullptr;
  ImGui::Render();

  // Texture read-backs during the item walk may have bound another framebuffer.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(fbo));
  glViewport(0, 0, width, height);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(fbo));
  s.CollectTextures();
  ImGui::SetCurrentContext(prev);
}

// Draws the scene and then the UI over it. The target is selected again before the UI because the
// scene passes may leave another one bound, and Draw paints into whatever is bound. Without a
// painter only the scene is shown.
void ScreenFrame::RenderFrame(Scene& scene) {
  RenderDevice& d = scene_.Device();
  d.BeginTarget(nullptr);
  d.Clear(true, true, backdrop_);
  scene_.RenderFrame(scene);
  if (!ui_) return;
  d.BeginTarget(nullptr);
  ui_->Draw(d.TargetWidth(), d.TargetHeight());
}

}  // namespace tv
