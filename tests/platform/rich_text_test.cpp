// Marked-up UI texts: bold and coloured runs, escapes, and markup that is
// shown as written.
#include <gtest/gtest.h>

#include "platform/rich_text.h"

using namespace tv;

namespace {

// A run as "text" with "*" for bold and "#" for a colour.
std::string Runs(std::string_view markup) {
  std::string out;
  // Runs are joined in the order they are parsed, with the marks after the text, so a bold
  // coloured "YES" reads "[YES*#]".
  for (const RichTextRun& r : ParseRichText(markup))
    out += "[" + r.text + (r.bold ? "*" : "") + (r.color ? "#" : "") + "]";
  return out;
}

TEST(RichText, RunsFollowTheTagsAndUnknownOrUnbalancedMarkupIsText) {
  // A run ends where a recognised tag changes the style. Refused markup and escapes do not split
  // it: "a</b>b" stays one run. Colours are given in hex with six or eight digits; a colour name
  // leaves both of its tags as text.
  const std::pair<const char*, const char*> rows[] = {
      {"plain", "[plain]"},
      {"<b><color=#B1CC29>YES</color></b>", "[YES*#]"},
      {"Avatar：<b><color=#FF2B00>Necessary</color></b>!", "[Avatar：][Necessary*#][!]"},
      {"<b>a<color=#00000080>b</color></b>c", "[a*][b*#][c]"},
      {"a</b>b", "[a</b>b]"},
      {"<size=40>big</size>", "[<size=40>big</size>]"},
      {"<color=red>x</color>", "[<color=red>x</color>]"},
      {"1 &lt; 2 &amp; 3", "[1 < 2 & 3]"},
      {"<b", "[<b]"},
  };
  for (const auto& [markup, runs] : rows) EXPECT_EQ(Runs(markup), runs) << markup;
  // Channels run from 0 to 1, so FF becomes 1.0.
  EXPECT_FLOAT_EQ(ParseRichText("<color=#FF2B00>x</color>").front().color->r, 1.0f);
}

TEST(RichText, EscapedTextIsShownAsWritten) {
  // The "&lt;" row is there because the ampersand has to be escaped too; otherwise it would come
  // back as "<".
  for (std::string_view plain : {"<b>name</b>", "a & b", "&lt;", "<color=#FFFFFF>", "plain"}) {
    EXPECT_EQ(PlainRichText(EscapeRichText(plain)), plain);
    // Checks the style as well, since a tag taken as markup would show up as a bold or coloured
    // run.
    for (const RichTextRun& r : ParseRichText(EscapeRichText(plain))) {
      EXPECT_FALSE(r.bold) << plain;
      EXPECT_FALSE(r.color) << plain;
    }
  }
}

}  // namespace
