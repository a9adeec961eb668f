/*
 * Turns the program's arguments into a CliOptions, or into one error message that names the
 * argument at fault. ParseCommandLine walks the list once from left to right and returns at the
 * first fault, so the options then hold only what came before it, and a caller must test the error
 * first. Numbers go through ParseInt and sizes through ParseSize, which both answer bad text with
 * an empty optional. An option given twice keeps its last value.
 */
#include "app/cli.h"

#include <charconv>
#include <climits>

namespace tv::app {

namespace {

// Accepts the text only when from_chars consumes all of it and the result lies in [lo, hi], both
// ends included. "12a" stops at the a and is refused, as are a leading plus sign, a leading space
// and a number too big for int.
std::optional<int> ParseInt(const std::string& s, int lo, int hi) {
  if (s.empty()) return std::nullopt;
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

}  // namespace

// Splits at the first x: "540x960" gives 540 and 960, while "20x30x40" leaves "30x40" as the
// height, which ParseInt refuses.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
  auto x = text.find_first_of("xX");
  if (x == std::string::npos) return std::nullopt;
  auto w = ParseInt(text.substr(0, x), 16, 8192);
  auto h = ParseInt(text.substr(x + 1), 16, 8192);
  if (!w || !h) return std::nullopt;
  return std::make_pair(*w, *h);
}

CliResult ParseCommandLine(const std::vector<std::string>& args) {
  CliResult r;
  CliOptions& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    std::optional<std::string> inline_value;
    if (a.rfind("--", 0) == 0) {
      // Only the first equals sign splits, so "--script=a=b.json" gives the value "a=b.json".
      auto eq = a.find('=');
      if (eq != std::string::npos) {
        inline_value = a.substr(eq + 1);
        a = a.substr(0, eq);
      }
    }
    auto flag = [&]() {
      if (inline_value) {
        r.error = a + ": takes no value";
        return false;
      }
      return true;
    };
    auto value = [&](std::string& out) {
      if (inline_value) {
        out = *inline_value;
      } else if (i + 1 < args.size()) {
        // Moves the loop's own index on, so the value is not read again as an option. It is taken
        // as it stands, even when it begins with dashes.
        out = args[++i];
      } else {
        r.error = a + ": missing value";
        return false;
      }
      return true;
    };
    // A value that may not be empty ("--script: empty file name").
    auto text = [&](std::string& out, const char* what) {
      if (!value(out)) return false;
      if (out.empty()) {
        r.error = a + ": empty " + what;
        return false;
      }
      return true;
    };
    std::string v;
    if (a == "--headless") {
      if (!flag()) return r;
      o.headless = true;
    } else if (a == "--list-controls") {
      if (!flag()) return r;
      o.list_controls = true;
    } else if (a == "--version") {
      if (!flag()) return r;
      o.version = true;
    } else if (a == "--help" || a == "-h") {
      if (!flag()) return r;
      o.help = true;
    } else if (a == "--frames") {
      if (!value(v)) return r;
      // Zero is allowed and runs no frame. Negative numbers are refused, which keeps -1 free as
      // the default in CliOptions.
      auto n = ParseInt(v, 0, INT_MAX);
      if (!n) {
        r.error = "--frames: expected a whole number of frames (0 or more), got \"" + v + "\"";
        return r;
      }
      o.frames = *n;
    } else if (a == "--script") {
      if (!text(o.script, "file name")) return r;
    } else if (a == "--size") {
      if (!value(v)) return r;
      auto s = ParseSize(v);
      if (!s) {
        r.error = "--size: expected WxH with each side from 16 to 8192 pixels, got \"" + v + "\"";
        return r;
      }
      o.width = s->first;
      o.height = s->second;
      o.size_given = true;
    } else if (a == "--data-dir") {
      if (!text(o.data_dir, "folder name")) return r;
    } else if (a == "--gizmo-sample") {
      if (!text(o.gizmo_sample, "sample name")) return r;
    } else if (a == "--browser") {
      if (!text(o.browser, "program name")) return r;
    } else {
      r.error = a + ": unknown argument (see --help)";
      return r;
    }
  }
  return r;
}

// The 540x960 in this text repeats the defaults in CliOptions, so the two must change together.
std::string UsageText() {
  return "Usage: tolvane [options]\n"
         "  --headless         run without a window; alone, save a picture of the\n"
         "                     stage to the gallery and print its path\n"
         "  --frames N         stop after N frames\n"
         "  --script FILE      run the steps of a JSON script (see docs/scripting.md)\n"
         "  --size WxH         screen size in pixels (default 540x960)\n"
         "  --data-dir DIR     folder for preferences and saved files\n"
         "  --gizmo-sample NAME  add one of the gizmo kit's sample scripts (Demo,\n"
         "                     Tut_0_CreatingGizmos_and_AssigningObjects, ...,\n"
         "                     Tut_6_CustomWorldPivot; docs/gizmo-sliders.md)\n"
         "  --browser PROGRAM  headless: also hand each link the app opens to PROGRAM\n"
         "                     (the log shows links without their secret parts)\n"
         "  --list-controls    print every control: path, kind, value, handlers\n"
         "  --version          print the version\n"
         "  --help             print this text\n";
}

}  // namespace tv::app
