/*
 * Lets the user pick a file or save a copy of one, one operation at a time per platform context.
 * PickFile records an open pick, and unless Reset drops it, the pick ends in Answer, whether the
 * path came from the queued answers, a dropped file, a desktop chooser or the app's own list.
 * Desktop choosers are separate processes that RunProgram drives on the worker pool; results come
 * back to the main thread. The shared state sits behind one mutex, which is released before
 * callbacks, lists or jobs are called. Pick ids and the generation counter make late completions
 * drop out.
 */
#include "platform/file_picker.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <deque>
#include <mutex>
#include <chrono>
#include <utility>

#include "platform/context.h"
#include "platform/files.h"
#include "platform/gallery.h"
#include "platform/jobs.h"
#include "platform/log.h"
#include "platform/main_queue.h"

extern char** environ;

namespace tv {

namespace fs = std::filesystem;

std::string_view PermissionName(Permission p) {
  switch (p) {
    case Permission::Denied: return "Denied";
    case Permission::Granted: return "Granted";
    case Permission::ShouldAsk: return "ShouldAsk";
  }
  return "Denied";
}

// ---------------------------------------------------------------------------
// Programs

std::optional<fs::path> FindProgram(std::string_view name) {
  if (name.empty()) return std::nullopt;
  // A name with a slash is taken as a path as it stands; PATH is not searched.
  if (name.find('/') != std::string_view::npos) {
    fs::path p(name);
    if (::access(p.c_str(), X_OK) == 0) return p;
    return std::nullopt;
  }
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t pos = 0;
  while (pos <= dirs.size()) {
    size_t colon = dirs.find(':', pos);
    std::string_view dir = dirs.substr(pos, colon == std::string_view::npos ? std::string_view::npos : colon - pos);
    // Empty PATH entries, which a shell reads as the current directory, are skipped.
    if (!dir.empty()) {
      fs::path p = fs::path(dir) / std::string(name);
      struct stat st {};
      // Directories can pass X_OK too, hence the test for a regular file.
      if (::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0) return p;
    }
    if (colon == std::string_view::npos) break;
    pos = colon + 1;
  }
  return std::nullopt;
}

// Starts argv[0] without a shell and blocks until it ends, collecting its standard output;
// standard input and error go to /dev/null. Without `cancel` the loop is a plain blocking read
// until the pipe closes. With it, the loop polls, so that a cancelled program can be ended from
// here.
ProgramResult RunProgram(const std::vector<std::string>& argv, size_t max_output, const CancelToken* cancel) {
  ProgramResult r;
  if (argv.empty()) {
    r.error = "no program given";
    return r;
  }
  int pipe_fd[2];
  // O_CLOEXEC keeps both pipe ends out of this child and of others started at the same time; the
  // dup2 copy on descriptor 1 loses the flag, so the child still has its output.
  if (::pipe2(pipe_fd, O_CLOEXEC) != 0) {
    r.error = std::string("pipe: ") + std::strerror(errno);
    return r;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_fd[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers borrow from `argv`, which outlives the spawn call.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  // The parent also gives up its write end right after the spawn. While it stayed open, read would
  // not report the end of the output.
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fd[1]);
  // posix_spawnp returns the error number itself, so rc and not errno goes into the message.
  if (rc != 0) {
    ::close(pipe_fd[0]);
    r.error = "cannot run " + argv[0] + ": " + std::strerror(rc);
    return r;
  }
  r.started = true;
  int status = 0;
  bool reaped = false;
  using Clock = std::chrono::steady_clock;
  std::optional<Clock::time_point> terminated;  // when SIGTERM was sent
  char buf[4096];
  for (;;) {
    if (cancel) {
      // Wake now and then to see whether the run is still wanted.
      pollfd p{pipe_fd[0], POLLIN, 0};
      const int ready = ::poll(&p, 1, 50);
      if (ready < 0 && errno != EINTR) break;
      if (terminated) {
        // Gone, even if a child of its own still holds the pipe open.
        if (::waitpid(pid, &status, WNOHANG) == pid) {
          reaped = true;
          break;
        }
        // A program that ignores SIGTERM for a second is killed. The signal may be sent again on
        // later turns; the pid still belongs to this child because it has not been reaped yet.
        if (Clock::now() - *terminated > std::chrono::seconds(1)) ::kill(pid, SIGKILL);
      } else if (cancel->Cancelled()) {
        ::kill(pid, SIGTERM);
        terminated = Clock::now();
      }
      // A timeout or an interrupted poll leaves nothing to read; going on to read would block and
      // delay the next look at `cancel`.
      if (ready <= 0) continue;
    }
    ssize_t n = ::read(pipe_fd[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // Output past the limit is still read but dropped, since a full pipe would stall the program.
    // With max_output 10 and 8 bytes held, a read of 5 adds 2.
    const size_t room = max_output - std::min(max_output, r.output.size());
    r.output.append(buf, std::min(room, static_cast<size_t>(n)));
  }
  ::close(pipe_fd[0]);
  // Waits for the exit status unless the cancel branch has already collected it; a second waitpid
  // for the same child would fail.
  while (!reaped && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Death by a signal is folded into the exit code the way shells do it: SIGTERM (15) gives 143.
  // ReadChooserAnswer takes this apart again.
  if (WIFEXITED(status))
    r.exit_code = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    r.exit_code = 128 + WTERMSIG(status);
  return r;
}

// ---------------------------------------------------------------------------
// Picker state (main thread, except the answer queue and the chooser runs)

namespace {

// The one pick in progress. It stays in State after it is answered, until the posted completion
// removes it, so no other pick or export can start in between.
struct OpenPick {
  uint64_t id = 0;
  FilePicker::PickDone done;
  PickRequest request;
  // Set by the first Answer; further answers for this pick are ignored.
  bool answered = false;
  bool in_list = false;  // the app's own list shows it
  Job chooser;           // the desktop chooser's run
};

struct State {
  std::mutex mutex;
  // Paths pushed while no pick was waiting; PickFile uses them up in order, one for each pick.
  std::deque<std::string> answers;
  std::optional<OpenPick> open;
  bool export_busy = false;
  Job save_dialog;  // the desktop save dialog's run
  PickerMode mode = PickerMode::Script;
  Permission permission = Permission::Granted;
  fs::path exports_dir;
  // Not owned. A list must be taken out with RemoveListChooser or replaced before it is destroyed.
  FileListChooser* list = nullptr;
  uint64_t generation = 0;  // bumped by Reset so stale completions are ignored
  // Reset leaves this alone, so a completion from before a reset cannot match a newer pick.
  uint64_t next_id = 0;
};
State& S() { return PlatformContext::Current().Get<State>(); }

bool HaveDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

// Changes ASCII letters only, whatever the locale.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The extensions a type filter takes (lower case, no dot); empty for any.
std::vector<std::string> FilterExtensions(std::string_view filter) {
  std::vector<std::string> out;
  // Brings "*.PNG", ".png" and "png" to the same "png" and adds it once. A piece like "*.*"
  // shrinks to nothing and is dropped.
  auto add = [&](std::string_view ext) {
    std::string e = Lower(ext);
    while (!e.empty() && (e.front() == '*' || e.front() == '.')) e.erase(e.begin());
    if (e.empty() || !Files::IsSafeName(e) || e.find(' ') != std::string::npos) return;
    if (std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
  };
  if (filter.empty() || filter == "*/*" || filter == "*") return out;
  if (filter.rfind("image/", 0) == 0) {
    for (auto e : {"png", "jpg", "jpeg"}) add(e);
    return out;
  }
  if (filter == "application/json") {
    add("json");
    return out;
  }
  if (filter.find('/') != std::string_view::npos) return out;  // other MIME types: no filter
  size_t pos = 0;
  // "*.png;*.JPG, jpeg" splits into "*.png", "*.JPG", an empty piece and "jpeg", giving png, jpg,
  // jpeg. If no piece survives, the result is empty and so accepts any file.
  while (pos <= filter.size()) {
    size_t sep = filter.find_first_of(";, ", pos);
    add(filter.substr(pos, sep == std::string_view::npos ? std::string_view::npos : sep - pos));
    if (sep == std::string_view::npos) break;
    pos = sep + 1;
  }
  return out;
}

// "*.png *.PNG ..." for the desktop choosers, which match case-sensitively.
std::string GlobPatterns(const std::vector<std::string>& extensions) {
  std::vector<std::string> globs;
  for (const std::string& e : extensions) {
    std::string upper = e;
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // {"png"} gives "*.png *.PNG". An extension without letters has equal variants, and the search
    // keeps it from being listed twice.
    for (const std::string& v : {e, upper})
      if (std::find(globs.begin(), globs.end(), "*." + v) == globs.end()) globs.push_back("*." + v);
  }
  std::string out;
  for (const std::string& g : globs) out += (out.empty() ? "" : " ") + g;
  return out;
}

// The desktop chooser programs to try, in order.
std::vector<std::string> ChooserPrograms() {
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  bool kde = desktop && std::string_view(desktop).find("KDE") != std::string_view::npos;
  if (kde) return {"kdialog", "zenity"};
  return {"zenity", "kdialog"};
}

// Returns the bare name and not the path found, because callers compare it with "zenity" to choose
// the argument style.
std::optional<std::string> FoundChooser() {
  for (const std::string& p : ChooserPrograms())
    if (FindProgram(p)) return p;
  return std::nullopt;
}

std::string FirstLine(const std::string& s) {
  size_t nl = s.find('\n');
  return nl == std::string::npos ? s : s.substr(0, nl);
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home ? std::string(home) : std::string(".");
}

// Ends the open pick `id` with `path`, once: a chooser still showing it is
// closed, and `done` runs on the main thread.
void Answer(uint64_t id, std::string path) {
  // What is needed from the pick is copied out under the lock and used after it is released: the
  // list may call back into FilePicker, and std::mutex cannot be locked twice by one thread.
  FileListChooser* list = nullptr;
  Job chooser;
  FilePicker::PickDone done;
  uint64_t gen = 0;
  {
    std::lock_guard lock(S().mutex);
    if (!S().open || S().open->id != id || S().open->answered) return;
    S().open->answered = true;
    done = S().open->done;
    if (S().open->in_list) list = S().list;
    chooser = S().open->chooser;
    gen = S().generation;
  }
  chooser.Cancel();  // a chooser still showing is closed
  if (list) list->CloseList();
  MainQueue::Post([gen, id, done = std::move(done), path = std::move(path)] {
    {
      std::lock_guard lock(S().mutex);
      // A Reset between the answer and this point has raised the generation, and `done` is then
      // not called.
      if (gen != S().generation) return;
      // The pick is removed before `done` runs, so that `done` can start the next one.
      if (S().open && S().open->id == id) S().open.reset();
    }
    if (done) done(path);
  });
}

// Shows the open pick `id` in the app's own list; cancels it when there is
// no list.
void OpenOwnList(uint64_t id) {
  FileListChooser* list = nullptr;
  PickRequest request;
  {
    std::lock_guard lock(S().mutex);
    if (!S().open || S().open->id != id || S().open->answered) return;
    list = S().list;
    // Noted under the same lock that reads the list pointer, so an Answer arriving from here on
    // knows to close the list.
    if (list) S().open->in_list = true;
    request = S().open->request;
  }
  if (!list) {
    Log::Error("File pick: no file chooser here; the pick is cancelled");
    Answer(id, "");
    return;
  }
  list->OpenList(request);
}

// Runs the desktop chooser for pick `id` on the worker pool; its answer
// comes back on the main thread, and a chooser that fails hands the pick
// to the app's own list.
void StartChooser(uint64_t id, std::vector<std::string> argv) {
  // Copied first, because argv is moved into the job below.
  const std::string program = argv.front();
  Job job = Jobs::Submit(
      nullptr,
      [argv = std::move(argv)](const CancelToken& cancel) {
        return FilePicker::ReadChooserAnswer(RunProgram(argv, 64 * 1024, &cancel));
      },
      [id, program](const ChooserAnswer& a) {
        {
          // A pick answered another way, say by a dropped file, has had its chooser cancelled.
          // Without this test that ended process would be logged as a failure and open the app's
          // own list.
          std::lock_guard lock(S().mutex);
          if (!S().open || S().open->id != id || S().open->answered) return;
        }
        switch (a.kind) {
          case ChooserAnswer::Kind::Chosen: Answer(id, a.path); break;
          case ChooserAnswer::Kind::Cancelled: Answer(id, ""); break;
          case ChooserAnswer::Kind::Failed:
            Log::Error("File chooser " + program + " failed: " + a.error + "; the app's own file list is used");
            OpenOwnList(id);
            break;
        }
      },
      JobOptions{.kind = "file-chooser"});
  // The handle exists only after Submit, and the pick may be over by then, so the id is checked
  // again. Answer and Reset use the handle to close the chooser.
  std::lock_guard lock(S().mutex);
  if (S().open && S().open->id == id) S().open->chooser = job;
}

}  // namespace

bool PickRequest::Accepts(std::string_view file_name) const {
  if (extensions.empty()) return true;
  // "photo.PNG" gives ".png", compared without its dot. A name without an extension fails as soon
  // as there is a filter.
  std::string ext = Lower(Files::Extension(std::string(file_name)));
  if (ext.empty()) return false;
  return std::find(extensions.begin(), extensions.end(), ext.substr(1)) != extensions.end();
}

PickRequest FilePicker::RequestFor(std::string_view type_filter, std::string_view title) {
  return PickRequest{std::string(type_filter), std::string(title), FilterExtensions(type_filter)};
}

// Builds the command line for the first chooser found, or nothing when there is none. Each
// argument reaches the program whole, so titles and the spaces between patterns need no quoting.
// kdialog takes the start folder and the patterns by position, so their order matters.
std::optional<std::vector<std::string>> FilePicker::DesktopChooserArgv(const PickRequest& request) {
  std::optional<std::string> program = FoundChooser();
  if (!program) return std::nullopt;
  std::string patterns = GlobPatterns(request.extensions);
  std::vector<std::string> argv;
  if (*program == "zenity") {
    argv = {"zenity", "--file-selection"};
    if (!request.title.empty()) argv.push_back("--title=" + request.title);
    if (!patterns.empty()) argv.push_back("--file-filter=" + patterns);
  } else {
    argv = {"kdialog", "--getopenfilename", HomeFolder()};
    if (!patterns.empty()) argv.push_back(patterns);
    if (!request.title.empty()) {
      argv.push_back("--title");
      argv.push_back(request.title);
    }
  }
  return argv;
}

// Exit code 0 with a path is a choice, 0 without output or 1 is a cancel, and anything else is a
// failure. The failure branches set only the error and rely on the kind a new ChooserAnswer starts
// with.
ChooserAnswer FilePicker::ReadChooserAnswer(const ProgramResult& run) {
  ChooserAnswer a;
  if (!run.started) {
    a.error = run.error.empty() ? "it could not be started" : run.error;
    return a;
  }
  if (run.exit_code == 0) {
    a.path = FirstLine(run.output);
    a.kind = a.path.empty() ? ChooserAnswer::Kind::Cancelled : ChooserAnswer::Kind::Chosen;
    return a;
  }
  if (run.exit_code == 1) {
    a.kind = ChooserAnswer::Kind::Cancelled;
    return a;
  }
  // 143 reads as signal 15, 2 as status 2.
  a.error = run.exit_code > 128 ? "it was ended by signal " + std::to_string(run.exit_code - 128)
                                : "it ended with status " + std::to_string(run.exit_code);
  return a;
}

bool FilePicker::IsBusy() {
  std::lock_guard lock(S().mutex);
  return S().open.has_value() || S().export_busy;
}

bool FilePicker::DialogAvailable() { return HaveDisplay() && FoundChooser().has_value(); }

PickerMode FilePicker::Mode() {
  std::lock_guard lock(S().mutex);
  return S().mode;
}

// Affects later picks and exports; one already open goes on in the mode it started with.
void FilePicker::SetMode(PickerMode mode) {
  std::lock_guard lock(S().mutex);
  S().mode = mode;
}

void FilePicker::SetListChooser(FileListChooser* chooser) {
  std::lock_guard lock(S().mutex);
  S().list = chooser;
  if (!chooser && S().open) S().open->in_list = false;
}

void FilePicker::RemoveListChooser(FileListChooser* chooser) {
  std::lock_guard lock(S().mutex);
  // A list that goes away late must not unregister the one that replaced it.
  if (S().list != chooser) return;
  S().list = nullptr;
  if (S().open) S().open->in_list = false;
}

void FilePicker::SetPermission(Permission p) {
  std::lock_guard lock(S().mutex);
  S().permission = p;
}

fs::path FilePicker::ExportsDir() {
  {
    std::lock_guard lock(S().mutex);
    if (!S().exports_dir.empty()) return S().exports_dir;
  }
  return Files::PersistentDir() / "exports";
}

void FilePicker::SetExportsDir(fs::path dir) {
  std::lock_guard lock(S().mutex);
  S().exports_dir = std::move(dir);
}

// Returns to the starting state and drops an open pick or export without calling its `done`. It
// can block while a chooser process is being ended.
void FilePicker::Reset() {
  Job runs[2];
  {
    std::lock_guard lock(S().mutex);
    S().answers.clear();
    if (S().open) runs[0] = S().open->chooser;
    runs[1] = std::exchange(S().save_dialog, Job());
    S().open.reset();
    S().export_busy = false;
    S().mode = PickerMode::Script;
    S().permission = Permission::Granted;
    S().exports_dir.clear();
    S().list = nullptr;
    ++S().generation;
  }
  // Nothing of a chooser outlives the reset.
  for (Job& run : runs) {
    run.Cancel();
    run.Wait();
  }
}

void FilePicker::PushAnswer(std::string path) {
  uint64_t id = 0;
  {
    std::lock_guard lock(S().mutex);
    // A pick that is already answered counts as none, so the path is kept for the next pick.
    // AnswerOpenPick returns false here instead of queueing.
    if (!S().open || S().open->answered) {
      S().answers.push_back(std::move(path));
      return;
    }
    id = S().open->id;
  }
  Answer(id, std::move(path));
}

size_t FilePicker::PendingAnswers() {
  std::lock_guard lock(S().mutex);
  return S().answers.size();
}

void FilePicker::ClearAnswers() {
  std::lock_guard lock(S().mutex);
  S().answers.clear();
}

bool FilePicker::AnswerOpenPick(std::string path) {
  uint64_t id = 0;
  {
    std::lock_guard lock(S().mutex);
    if (!S().open || S().open->answered) return false;
    id = S().open->id;
  }
  Answer(id, std::move(path));
  return true;
}

void FilePicker::DropFile(std::string path) {
  if (path.empty()) return;
  Log::Info("Dropped file: " + path);
  // A waiting pick takes the file first; listeners of Dropped hear of it only when there is none.
  if (AnswerOpenPick(path)) return;
  Dropped.Raise(path);
}

std::optional<PickRequest> FilePicker::OpenRequest() {
  std::lock_guard lock(S().mutex);
  if (!S().open || S().open->answered) return std::nullopt;
  return S().open->request;
}

// Granted means that the pick was opened, not that a file was chosen: `done` gets the path later,
// empty for a cancel. With any other result `done` is not called; a pick or export still in
// progress also gives Denied.
Permission FilePicker::PickFile(PickDone done, std::string_view type_filter, std::string_view title) {
  std::unique_lock lock(S().mutex);
  if (S().permission != Permission::Granted) return S().permission;
  if (S().open || S().export_busy) return Permission::Denied;
  const uint64_t id = ++S().next_id;
  S().open = OpenPick{id, std::move(done), RequestFor(type_filter, title)};
  // A queued answer comes before the mode, so no chooser is shown for it.
  if (!S().answers.empty()) {
    std::string path = std::move(S().answers.front());
    S().answers.pop_front();
    // Answer locks the same mutex and would deadlock if it were still held.
    lock.unlock();
    Answer(id, std::move(path));
    return Permission::Granted;
  }
  const PickerMode mode = S().mode;
  const PickRequest request = S().open->request;
  lock.unlock();
  if (mode == PickerMode::Dialog) {
    std::optional<std::vector<std::string>> argv;
    // Without a display or a chooser program argv stays empty, and the pick goes to the app's own
    // list.
    if (HaveDisplay()) argv = DesktopChooserArgv(request);
    if (argv) StartChooser(id, std::move(*argv));
    else OpenOwnList(id);
  } else if (mode == PickerMode::List) {
    OpenOwnList(id);
  }
  return Permission::Granted;  // script mode: open until an answer comes
}

// With a desktop dialog the user names the target; otherwise the file is copied at once into
// ExportsDir under a free name. `done` gets false for a cancel as well as for a failed copy, and
// the return value says only whether the export began.
Permission FilePicker::ExportFile(const fs::path& file, ExportDone done) {
  std::unique_lock lock(S().mutex);
  if (S().permission != Permission::Granted) return S().permission;
  if (S().open || S().export_busy) return Permission::Denied;
  // Blocks further picks and exports until `complete` clears it. Both routes must therefore end in
  // `complete`, also after an error.
  S().export_busy = true;
  const uint64_t gen = S().generation;
  const PickerMode mode = S().mode;
  lock.unlock();

  // Main thread: the export is over.
  auto complete = [gen, done](bool ok) {
    {
      std::lock_guard l(S().mutex);
      if (gen != S().generation) return;
      S().export_busy = false;
      S().save_dialog = Job();
    }
    if (done) done(ok);
  };
  // The direct copy is finished before this function returns, but its result still takes the main
  // queue to `complete`.
  auto finish = [complete](bool ok) { MainQueue::Post([complete, ok] { complete(ok); }); };
  const std::string name = file.filename().string();
  std::optional<std::string> program = mode == PickerMode::Dialog && HaveDisplay() ? FoundChooser() : std::nullopt;
  if (program) {
    std::vector<std::string> argv =
        *program == "zenity"
            ? std::vector<std::string>{"zenity", "--file-selection", "--save", "--confirm-overwrite", "--filename=" + name}
            : std::vector<std::string>{"kdialog", "--getsavefilename", (fs::path(HomeFolder()) / name).string()};
    Job job = Jobs::Submit(
        nullptr,
        [argv, file](const CancelToken& cancel) {
          ChooserAnswer a = FilePicker::ReadChooserAnswer(RunProgram(argv, 64 * 1024, &cancel));
          if (a.kind == ChooserAnswer::Kind::Failed) Log::Error("Save dialog " + argv.front() + " failed: " + a.error);
          // Looks at `cancel` again after the dialog has closed, so a run cancelled by Reset does
          // not go on to write the file.
          if (a.kind != ChooserAnswer::Kind::Chosen || cancel.Cancelled()) return false;
          try {
            Files::CopyAtomic(file, a.path);
            Log::Info("Exported " + file.string() + " to " + a.path);
            return true;
          } catch (const std::exception& e) {
            Log::Error(std::string("Export failed: ") + e.what());
            return false;
          }
        },
        complete, JobOptions{.kind = "save-dialog"});
    lock.lock();
    // The handle is kept only if no Reset came in between; otherwise an old job would sit in the
    // fresh state.
    if (gen == S().generation) S().save_dialog = job;
    return Permission::Granted;
  }
  try {
    fs::path out = CopyToUniqueFile(file, ExportsDir(), name);
    Log::Info("Exported " + file.string() + " to " + out.string());
    finish(true);
  } catch (const std::exception& e) {
    Log::Error(std::string("Export failed: ") + e.what());
    finish(false);
  }
  return Permission::Granted;
}

}  // namespace tv
