#pragma once
// Picking one file and exporting a file.
//
// Two modes. Script (the default, and the only one without a display): picks
// are answered from a queue that scripts and tests fill (a path, or "" for
// cancel); a pick with no answer queued stays open, and busy, until one is
// pushed. Dialog: a native file dialog (zenity) when it is installed and a
// display is there; otherwise the script mode's answers are used.
// Every completion runs on the main thread through MainQueue.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// The result of the permission check a pick or export makes first. Names as
// logged: "Denied", "Granted", "ShouldAsk".
enum class Permission { Denied = 0, Granted = 1, ShouldAsk = 2 };
std::string_view PermissionName(Permission p);

enum class PickerMode { Script, Dialog };

class FilePicker {
public:
  // `path` is "" when the user cancelled.
  using PickDone = std::function<void(const std::string& path)>;
  using ExportDone = std::function<void(bool success)>;

  // True while a pick or an export is open.
  static bool IsBusy();

  // Picks one file. `type_filter`: "*/*" (any), a MIME pattern such as
  // "image/*" or "application/json", or extensions such as ".json" or
  // "*.png;*.jpg". The dialog uses it; scripted answers are taken as given.
  // Returns the permission result; `done` is called only when Granted. A
  // call while IsBusy() is refused: Denied, and no callback.
  static Permission PickFile(PickDone done, std::string_view type_filter = "*/*", std::string_view title = "");

  // Exports a copy of `file`: in script mode into ExportsDir() under the
  // file's own name (a counter is added when taken, nothing is replaced); in
  // dialog mode to the place chosen in a save dialog. `done(false)` when the
  // user cancelled or the copy failed.
  static Permission ExportFile(const std::filesystem::path& file, ExportDone done);

  // Scripted answers, used in order.
  static void PushAnswer(std::string path);
  static void PushCancel() { PushAnswer(""); }
  static size_t PendingAnswers();
  static void ClearAnswers();

  static PickerMode Mode();
  static void SetMode(PickerMode mode);
  // True when the dialog mode can show a dialog here.
  static bool DialogAvailable();

  // What the permission check reports (Granted on the desktop). Anything but
  // Granted refuses the pick or export without calling back.
  static void SetPermission(Permission p);

  // Default: the persistent folder's "exports" folder.
  static std::filesystem::path ExportsDir();
  static void SetExportsDir(std::filesystem::path dir);

  // Back to the initial state: no answers, nothing open, script mode. Tests.
  static void Reset();
};

// Running a helper program without a shell.
struct ProgramResult {
  bool started = false;  // false: could not be run (see error)
  int exit_code = -1;    // 128 + signal number when killed by a signal
  std::string output;    // standard output, at most max_output bytes kept
  std::string error;
};

// Runs argv[0] (looked up on PATH) with the given arguments; standard input
// is empty, standard error is discarded. Blocks until the program ends.
ProgramResult RunProgram(const std::vector<std::string>& argv, size_t max_output = 1 << 20);
// The program's full path when it is on PATH.
std::optional<std::filesystem::path> FindProgram(std::string_view name);

}  // namespace tv
