#pragma once
// The markup of UI texts that ask for it (Text::richText): "<b>...</b>",
// "<color=#RRGGBB>...</color>" (or #RRGGBBAA), nested, and the escapes
// "&lt;" and "&amp;". Anything else, unknown or unbalanced tags included,
// is shown as written. Text from outside the app goes in through
// EscapeRichText, so it never becomes markup.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace tv {

struct RichTextRun {
  std::string text;
  bool bold = false;
  std::optional<Color> color;  // none: the element's own colour
};

// The runs of a marked-up text, in order; neighbours of the same style are
// joined.
std::vector<RichTextRun> ParseRichText(std::string_view markup);
// The text as shown, without markup.
std::string PlainRichText(std::string_view markup);
// `plain` as markup that shows it unchanged ("<" -> "&lt;", "&" -> "&amp;").
std::string EscapeRichText(std::string_view plain);

}  // namespace tv
