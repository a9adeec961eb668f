#pragma once
// The command line of the tolvane program.
#include <optional>
#include <string>
#include <vector>

namespace tv::app {

struct CliOptions {
  bool headless = false;
  // Frames to run; -1: until the script ends (headless), or the window closes.
  int frames = -1;
  std::string script;     // --script FILE (empty: none)
  int width = 540;        // --size WxH
  int height = 960;
  bool size_given = false;
  std::string data_dir;   // --data-dir DIR (empty: the default folder)
  std::string gizmo_sample;  // --gizmo-sample NAME (empty: none)
  std::string browser;       // --browser PROGRAM: headless, links go to it too
  bool list_controls = false;
  bool version = false;
  bool help = false;
};

struct CliResult {
  CliOptions options;
  // Empty on success, else a message naming the argument and what is wrong.
  std::string error;
};

// Parses argv[1..]. Accepts "--opt value" and "--opt=value".
CliResult ParseCommandLine(const std::vector<std::string>& args);

// "WxH" with both parts whole numbers in [16, 8192]; none otherwise.
std::optional<std::pair<int, int>> ParseSize(const std::string& text);

std::string UsageText();

}  // namespace tv::app
