#pragma once
// Scripts: a JSON list of steps that drive the app as a person would
// (docs/scripting.md). One step runs at the start of a frame; a gesture or
// a wait holds the next step back until it is over.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/json.h"

namespace tv::app {

// A script that cannot run: the message names the step.
class ScriptError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class Script {
public:
  // Exit statuses of a run that stopped on a step.
  static constexpr int kBadStep = 2;        // no such control, wrong kind of value or control
  static constexpr int kCheckFailed = 1;    // an expect step did not hold

  // Checks every step's form (ScriptError naming the first bad one).
  // Relative file names in steps are taken from `base_dir`.
  static Script Parse(std::string_view text, const std::filesystem::path& base_dir);
  // Reads and parses a file (ScriptError when unreadable, too large or bad).
  static Script Load(const std::filesystem::path& file);

  // Runs the step due in this frame, if any. Call at the start of each
  // frame, before input is read.
  void BeforeFrame();
  // Every step ran and the last gesture or wait is over.
  bool Finished() const;
  // A step stopped the run: its status (kBadStep, kCheckFailed or a quit
  // step's own code) and the message ("" after a quit step).
  bool Stopped() const { return stopped_; }
  int ExitCode() const { return exit_code_; }
  const std::string& Error() const { return error_; }
  size_t StepCount() const { return steps_.size(); }
  // Index of the next step to run.
  size_t Position() const { return next_; }

  // Reads the screen as drawn (scene and UI), rows from the top; the
  // program's driver sets it. Unset: the run has no screen and a screenshot
  // step fails. May throw (PlatformError) when the screen cannot be read.
  std::function<Image()> read_screen;
  // Writes the screenshot a step asked for in this frame. Call once the
  // frame is drawn, before it is shown.
  void AfterFrame();
  // Called when a quit step runs.
  std::function<void(int code)> quit;

private:
  struct Step {
    size_t number = 0;  // 1-based
    std::string kind;
    Json json;
  };
  void Run(const Step& s);
  void Fail(const Step& s, int code, const std::string& what);

  std::vector<Step> steps_;
  // A screenshot step of this frame: its index and file.
  std::optional<std::pair<size_t, std::filesystem::path>> shot_;
  // A controls listing a step asked for in this frame.
  std::optional<std::filesystem::path> listing_;
  // A "within" check being tried: its first failure, and the frames tried.
  bool trial_ = false;
  std::optional<std::string> trial_failed_;
  int trial_code_ = kCheckFailed;
  int tries_ = 0;
  std::filesystem::path base_;
  size_t next_ = 0;
  int wait_ = 0;
  // A settle step under way: its index and the frames it has left.
  std::optional<std::pair<size_t, int>> settle_;
  bool stopped_ = false;
  int exit_code_ = 0;
  std::string error_;
};

// One line per control, tab-separated: path, kind, value, state, handlers,
// its caption ("-" for none), its visible rectangle in pixels ("x,y,w,h",
// "-" when not shown) and the texts the painter drew on it in the last
// frame (joined by " | ", "-" for none).
std::string ListControls();

}  // namespace tv::app
