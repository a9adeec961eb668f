#pragma once
// Picking one file and exporting a file.
//
// Where the answer to a pick comes from, by mode:
//   Script  (the default, and the only one without a display): a queue
//           that scripts and tests fill (a path, or "" for cancel); a pick
//           with no answer queued stays open, and busy, until one comes.
//   Dialog  the desktop's own file chooser (zenity or kdialog, run without
//           a shell); when none is there, or it cannot be started, the
//           app's own file list.
//   List    the app's own file list (a FileListChooser the app installs).
// In every mode an answer already queued is used first, an answer pushed
// while a pick is open answers it (closing the chooser), and a file dropped
// on the window answers the open pick; with no pick open a dropped file is
// raised as Dropped. Every completion runs on the main thread. The desktop
// chooser and save dialog run as jobs of the worker pool: Reset, like the
// platform context's end, ends them and waits for them.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events.h"

namespace tv {

// The result of the permission check a pick or export makes first. Names as
// logged: "Denied", "Granted", "ShouldAsk".
enum class Permission { Denied = 0, Granted = 1, ShouldAsk = 2 };
std::string_view PermissionName(Permission p);

enum class PickerMode { Script, Dialog, List };

// What a pick asks for.
struct PickRequest {
  std::string type_filter;  // as given to PickFile
  std::string title;
  // The file name extensions it takes, lower case without the dot; empty
  // for any file.
  std::vector<std::string> extensions;
  // Whether a file name ends in one of `extensions` (any case).
  bool Accepts(std::string_view file_name) const;
};

// The app's own file chooser: shows a list for the open pick and answers it
// with FilePicker::AnswerOpenPick.
class FileListChooser {
public:
  virtual ~FileListChooser() = default;
  virtual void OpenList(const PickRequest& request) = 0;
  // The pick was answered another way (a script, a drop): hide the list.
  virtual void CloseList() = 0;
};

// How the desktop's chooser answered.
struct ChooserAnswer {
  enum class Kind { Chosen, Cancelled, Failed };
  Kind kind = Kind::Failed;
  std::string path;   // Chosen
  std::string error;  // Failed: why, for the log
};

struct ProgramResult;

class FilePicker {
public:
  // `path` is "" when the user cancelled.
  using PickDone = std::function<void(const std::string& path)>;
  using ExportDone = std::function<void(bool success)>;

  // True while a pick or an export is open.
  static bool IsBusy();

  // Picks one file. `type_filter`: "*/*" (any), a MIME pattern such as
  // "image/*" or "application/json", or extensions such as ".json" or
  // "*.png;*.jpg". The choosers use it; scripted answers are taken as given.
  // Returns the permission result; `done` is called only when Granted. A
  // call while IsBusy() is refused: Denied, and no callback.
  static Permission PickFile(PickDone done, std::string_view type_filter = "*/*", std::string_view title = "");

  // Exports a copy of `file`: in script and list mode into ExportsDir()
  // under the file's own name (a counter is added when taken, nothing is
  // replaced); in dialog mode to the place chosen in the desktop's save
  // dialog. `done(false)` when the user cancelled or the copy failed.
  static Permission ExportFile(const std::filesystem::path& file, ExportDone done);

  // Scripted answers: one answers the open pick, else waits for the next.
  static void PushAnswer(std::string path);
  static void PushCancel() { PushAnswer(""); }
  static size_t PendingAnswers();
  static void ClearAnswers();

  // The app's own list answers the open pick ("" cancels). False when no
  // pick is open.
  static bool AnswerOpenPick(std::string path);
  // A file dropped on the window (main thread): it answers the open pick,
  // or, with none open, is raised as Dropped.
  static void DropFile(std::string path);
  static inline Event<const std::string&> Dropped;
  // The open pick's request, when one is open.
  static std::optional<PickRequest> OpenRequest();

  static PickerMode Mode();
  static void SetMode(PickerMode mode);
  // True when the dialog mode can show the desktop's chooser here.
  static bool DialogAvailable();
  // The app's own list (none: dialog mode without a desktop chooser cancels
  // the pick, list mode too). The chooser must outlive its registration.
  static void SetListChooser(FileListChooser* chooser);
  // Unsets the list when it is this one.
  static void RemoveListChooser(FileListChooser* chooser);

  // The desktop chooser's argument vector for a pick (zenity, or kdialog,
  // whichever is on PATH, kdialog first on KDE); none when there is none.
  static std::optional<std::vector<std::string>> DesktopChooserArgv(const PickRequest& request);
  // The desktop chooser's answer from its run.
  static ChooserAnswer ReadChooserAnswer(const ProgramResult& run);

  // What the permission check reports (Granted on the desktop). Anything but
  // Granted refuses the pick or export without calling back.
  static void SetPermission(Permission p);

  // Default: the persistent folder's "exports" folder.
  static std::filesystem::path ExportsDir();
  static void SetExportsDir(std::filesystem::path dir);

  // A pick's request for a type filter.
  static PickRequest RequestFor(std::string_view type_filter, std::string_view title = "");

  // Back to the initial state: no answers, nothing open, script mode, no
  // list chooser. Tests.
  static void Reset();
};

class CancelToken;

// Running a helper program without a shell.
struct ProgramResult {
  bool started = false;  // false: could not be run (see error)
  int exit_code = -1;    // 128 + signal number when killed by a signal
  std::string output;    // standard output, at most max_output bytes kept
  std::string error;
};

// Runs argv[0] (looked up on PATH) with the given arguments; standard input
// is empty, standard error is discarded. Blocks until the program ends, or,
// once `cancel` (when given) is set, ends it (SIGTERM, SIGKILL a second
// later) and returns as soon as it is gone.
ProgramResult RunProgram(const std::vector<std::string>& argv, size_t max_output = 1 << 20,
                         const CancelToken* cancel = nullptr);
// The program's full path when it is on PATH.
std::optional<std::filesystem::path> FindProgram(std::string_view name);

}  // namespace tv
