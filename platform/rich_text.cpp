/*
 * Turns marked-up text into styled runs, and plain text into markup that shows literally. The
 * parser walks the input once, holding a bold depth and a stack of open colours; visible text
 * takes the style in force where it stands and joins the previous run if the styles match. The
 * plain-text function uses the same parser and drops the styles, so both agree on what counts as a
 * tag.
 */
#include "platform/rich_text.h"

#include <cctype>

namespace tv {

namespace {

std::optional<Color> HexColor(std::string_view hex) {
  if (hex.size() != 7 && hex.size() != 9) return std::nullopt;
  if (hex[0] != '#') return std::nullopt;
  float c[4] = {1, 1, 1, 1};
  // i steps over digit pairs while n picks the channel: "#FF8000" fills c with 255/255, 128/255
  // and 0/255, and alpha keeps its preset 1.
  for (size_t i = 1, n = 0; i < hex.size(); i += 2, ++n) {
    int v = 0;
    for (size_t j = i; j < i + 2; ++j) {
      char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(hex[j])));
      if (ch >= '0' && ch <= '9') v = v * 16 + (ch - '0');
      else if (ch >= 'a' && ch <= 'f') v = v * 16 + (ch - 'a' + 10);
      else return std::nullopt;
    }
    c[n] = static_cast<float>(v) / 255.0f;
  }
  return Color(c[0], c[1], c[2], c[3]);
}

bool SameStyle(const RichTextRun& a, bool bold, const std::optional<Color>& color) {
  if (a.bold != bold || a.color.has_value() != color.has_value()) return false;
  return !color || (a.color->r == color->r && a.color->g == color->g && a.color->b == color->b && a.color->a == color->a);
}

}  // namespace

std::vector<RichTextRun> ParseRichText(std::string_view s) {
  std::vector<RichTextRun> runs;
  // A depth, not a flag: in "<b><b>x</b>y</b>" the first "</b>" lowers it from 2 to 1, so y stays
  // bold.
  int bold = 0;
  std::vector<Color> colors;
  auto add = [&](std::string_view text) {
    if (text.empty()) return;
    std::optional<Color> color;
    if (!colors.empty()) color = colors.back();
    if (!runs.empty() && SameStyle(runs.back(), bold > 0, color)) {
      runs.back().text += text;
      return;
    }
    runs.push_back({std::string(text), bold > 0, color});
  };
  size_t i = 0;
  while (i < s.size()) {
    char ch = s[i];
    if (ch == '&') {
      if (s.substr(i, 4) == "&lt;") {
        add("<");
        i += 4;
        continue;
      }
      if (s.substr(i, 5) == "&amp;") {
        add("&");
        i += 5;
        continue;
      }
    } else if (ch == '<') {
      size_t end = s.find('>', i);
      if (end != std::string_view::npos) {
        std::string_view tag = s.substr(i + 1, end - i - 1);
        bool known = true;
        if (tag == "b") {
          ++bold;
        } else if (tag == "/b" && bold > 0) {
          --bold;
        } else if (tag.substr(0, 6) == "color=" && HexColor(tag.substr(6))) {
          colors.push_back(*HexColor(tag.substr(6)));
        } else if (tag == "/color" && !colors.empty()) {
          colors.pop_back();
        } else {
          known = false;
        }
        if (known) {
          i = end + 1;
          continue;
        }
      }
    }
    // Reached by plain text and by a '<' or '&' that was not recognised. Searching from i + 1
    // takes that character as text, so the loop moves on by at least one.
    size_t next = s.find_first_of("<&", i + 1);
    if (next == std::string_view::npos) next = s.size();
    add(s.substr(i, next - i));
    i = next;
  }
  return runs;
}

std::string PlainRichText(std::string_view markup) {
  std::string out;
  for (const RichTextRun& r : ParseRichText(markup)) out += r.text;
  return out;
}

std::string EscapeRichText(std::string_view plain) {
  std::string out;
  out.reserve(plain.size());
  for (char ch : plain) {
    if (ch == '<') out += "&lt;";
    else if (ch == '&') out += "&amp;";
    else out += ch;
  }
  return out;
}

}  // namespace tv
