#include "platform/file_picker.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/context.h"
#include "platform/files.h"
#include "platform/gallery.h"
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
    if (!dir.empty()) {
      fs::path p = fs::path(dir) / std::string(name);
      struct stat st {};
      if (::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0) return p;
    }
    if (colon == std::string_view::npos) break;
    pos = colon + 1;
  }
  return std::nullopt;
}

ProgramResult RunProgram(const std::vector<std::string>& argv, size_t max_output) {
  ProgramResult r;
  if (argv.empty()) {
    r.error = "no program given";
    return r;
  }
  int pipe_fd[2];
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
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fd[1]);
  if (rc != 0) {
    ::close(pipe_fd[0]);
    r.error = "cannot run " + argv[0] + ": " + std::strerror(rc);
    return r;
  }
  r.started = true;
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(pipe_fd[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    const size_t room = max_output - std::min(max_output, r.output.size());
    r.output.append(buf, std::min(room, static_cast<size_t>(n)));
  }
  ::close(pipe_fd[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status))
    r.exit_code = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    r.exit_code = 128 + WTERMSIG(status);
  return r;
}

// ---------------------------------------------------------------------------
// Picker state (main thread, except the answer queue)

namespace {
struct PendingPick {
  FilePicker::PickDone done;
};

struct State {
  std::mutex mutex;
  std::deque<std::string> answers;
  std::optional<PendingPick> pending; // a scripted pick waiting for its answer
  bool busy = false;
  PickerMode mode = PickerMode::Script;
  Permission permission = Permission::Granted;
  fs::path exports_dir;
  uint64_t generation = 0; // bumped by Reset so stale completions are ignored
};
State& S() { return PlatformContext::Current().Get<State>(); }

void Complete(uint64_t generation, FilePicker::PickDone done, std::string path) {
  MainQueue::Post([generation, done = std::move(done), path = std::move(path)] {
    {
      std::lock_guard lock(S().mutex);
      if (generation != S().generation) return;
      S().busy = false;
    }
    if (done) done(path);
  });
}

bool HaveDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

// zenity's --file-filter patterns for a type filter; empty for "any file".
std::vector<std::string> FilterPatterns(std::string_view filter) {
  std::vector<std::string> out;
  auto add = [&](std::string_view ext) {
    std::string e(ext);
    while (!e.empty() && (e.front() == '*' || e.front() == '.')) e.erase(e.begin());
    if (!e.empty() && Files::IsSafeName(e) && e.find(' ') == std::string::npos) out.push_back("*." + e);
  };
  if (filter.empty() || filter == "*/*" || filter == "*") return out;
  if (filter.rfind("image/", 0) == 0) {
    for (auto e : {"png", "jpg", "jpeg", "PNG", "JPG", "JPEG"}) add(e);
    return out;
  }
  if (filter == "application/json") {
    add("json");
    return out;
  }
  if (filter.find('/') != std::string_view::npos) return out;  // other MIME types: no filter
  size_t pos = 0;
  while (pos <= filter.size()) {
    size_t sep = filter.find_first_of(";, ", pos);
    add(filter.substr(pos, sep == std::string_view::npos ? std::string_view::npos : sep - pos));
    if (sep == std::string_view::npos) break;
    pos = sep + 1;
  }
  return out;
}

std::string FirstLine(const std::string& s) {
  size_t nl = s.find('\n');
  return nl == std::string::npos ? s : s.substr(0, nl);
}

// Runs a zenity file dialog on its own thread; the answer ("" on cancel)
// comes back on the main thread.
void RunDialog(std::vector<std::string> argv, std::function<void(std::string)> answer) {
  std::thread([argv = std::move(argv), answer = std::move(answer)] {
    ProgramResult r = RunProgram(argv, 64 * 1024);
    std::string path;
    if (r.started && r.exit_code == 0) path = FirstLine(r.output);
    if (!r.started) Log::Error("File dialog: " + r.error);
    else if (r.exit_code != 0 && r.exit_code != 1) Log::Error("File dialog ended with status " + std::to_string(r.exit_code));
    MainQueue::Post([answer, path] { answer(path); });
  }).detach();
}
}  // namespace

bool FilePicker::IsBusy() {
  std::lock_guard lock(S().mutex);
  return S().busy;
}

bool FilePicker::DialogAvailable() { return HaveDisplay() && FindProgram("zenity").has_value(); }

PickerMode FilePicker::Mode() {
  std::lock_guard lock(S().mutex);
  return S().mode;
}

void FilePicker::SetMode(PickerMode mode) {
  std::lock_guard lock(S().mutex);
  S().mode = mode;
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

void FilePicker::Reset() {
  std::lock_guard lock(S().mutex);
  S().answers.clear();
  S().pending.reset();
  S().busy = false;
  S().mode = PickerMode::Script;
  S().permission = Permission::Granted;
  S().exports_dir.clear();
  ++S().generation;
}

void FilePicker::PushAnswer(std::string path) {
  std::lock_guard lock(S().mutex);
  if (S().pending) {
    auto done = std::move(S().pending->done);
    S().pending.reset();
    Complete(S().generation, std::move(done), std::move(path));
    return;
  }
  S().answers.push_back(std::move(path));
}

size_t FilePicker::PendingAnswers() {
  std::lock_guard lock(S().mutex);
  return S().answers.size();
}

void FilePicker::ClearAnswers() {
  std::lock_guard lock(S().mutex);
  S().answers.clear();
}

Permission FilePicker::PickFile(PickDone done, std::string_view type_filter, std::string_view title) {
  std::unique_lock lock(S().mutex);
  if (S().permission != Permission::Granted) return S().permission;
  if (S().busy) return Permission::Denied;
  S().busy = true;
  const uint64_t gen = S().generation;
  if (S().mode == PickerMode::Dialog && S().answers.empty()) {
    lock.unlock();
    if (DialogAvailable()) {
      std::vector<std::string> argv = {"zenity", "--file-selection"};
      if (!title.empty()) argv.push_back("--title=" + std::string(title));
      auto patterns = FilterPatterns(type_filter);
      if (!patterns.empty()) {
        std::string f = "--file-filter=";
        for (size_t i = 0; i < patterns.size(); ++i) f += (i ? " " : "") + patterns[i];
        argv.push_back(f);
      }
      RunDialog(std::move(argv), [gen, done](std::string path) { Complete(gen, done, std::move(path)); });
      return Permission::Granted;
    }
    lock.lock();
  }
  if (!S().answers.empty()) {
    std::string path = std::move(S().answers.front());
    S().answers.pop_front();
    Complete(gen, std::move(done), std::move(path));
  } else {
    S().pending = PendingPick{std::move(done)};
  }
  return Permission::Granted;
}

Permission FilePicker::ExportFile(const fs::path& file, ExportDone done) {
  std::unique_lock lock(S().mutex);
  if (S().permission != Permission::Granted) return S().permission;
  if (S().busy) return Permission::Denied;
  S().busy = true;
  const uint64_t gen = S().generation;
  const PickerMode mode = S().mode;
  lock.unlock();

  auto finish = [gen, done](bool ok) {
    MainQueue::Post([gen, done, ok] {
      {
        std::lock_guard l(S().mutex);
        if (gen != S().generation) return;
        S().busy = false;
      }
      if (done) done(ok);
    });
  };
  const std::string name = file.filename().string();
  if (mode == PickerMode::Dialog && DialogAvailable()) {
    std::vector<std::string> argv = {"zenity", "--file-selection", "--save", "--confirm-overwrite",
                                     "--filename=" + name};
    RunDialog(std::move(argv), [file, finish](std::string target) {
      if (target.empty()) return finish(false);
      try {
        Files::CopyAtomic(file, target);
        Log::Info("Exported " + file.string() + " to " + target);
        finish(true);
      } catch (const std::exception& e) {
        Log::Error(std::string("Export failed: ") + e.what());
        finish(false);
      }
    });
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
