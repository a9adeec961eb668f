#pragma once
// Runs of the built tolvane program from a test: a folder of the test's own,
// the program started with arguments and extra environment, and what it
// printed and how it ended.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/temp_dir.h"

extern char** environ;

namespace tv::test {

inline std::filesystem::path ProgramPath() { return std::filesystem::path(TOLVANE_BINARY_DIR) / "tolvane"; }

struct ProgramRun {
  int status = -1;     // the exit status, or 128 + the signal that ended it
  std::string output;  // standard output (with standard error when merged)
  std::string errors;  // standard error when kept apart
  long peak_kb = 0;    // the program's peak resident memory, in KiB
  bool NoDrawing() const { return output.find("headless run without drawing") != std::string::npos; }
};

struct ProgramOptions {
  std::vector<std::string> args;
  // Set on top of the test's own environment.
  std::vector<std::pair<std::string, std::string>> env;
  // A command that takes the program and its arguments after its own.
  std::vector<std::string> wrapper;
  std::filesystem::path output_file;  // standard output goes here
  std::filesystem::path errors_file;  // standard error; empty merges it into output_file
  std::filesystem::path working_dir;  // empty keeps the test's own
};

// `text` with every key replaced by its value (script templates: "$B").
inline std::string Fill(std::string text, const std::vector<std::pair<std::string, std::string>>& keys) {
  for (const auto& [k, v] : keys)
    for (size_t at = text.find(k); at != std::string::npos; at = text.find(k, at + v.size())) text.replace(at, k.size(), v);
  return text;
}

inline std::string ReadWholeFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A run started and not yet waited for.
struct StartedProgram {
  pid_t pid = -1;  // -1: it could not be started
  ProgramOptions options;
};

inline StartedProgram StartProgram(const ProgramOptions& o) {
  std::vector<std::string> argv = o.wrapper;
  argv.push_back(ProgramPath().string());
  argv.insert(argv.end(), o.args.begin(), o.args.end());
  std::vector<char*> cargs;
  for (auto& a : argv) cargs.push_back(a.data());
  cargs.push_back(nullptr);

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    bool replaced = false;
    for (const auto& [name, value] : o.env) replaced |= entry.rfind(name + "=", 0) == 0;
    if (!replaced) env.push_back(std::move(entry));
  }
  for (const auto& [name, value] : o.env) env.push_back(name + "=" + value);
  std::vector<char*> cenv;
  for (auto& e : env) cenv.push_back(e.data());
  cenv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!o.working_dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, o.working_dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, o.output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (o.errors_file.empty())
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  else
    posix_spawn_file_actions_addopen(&actions, 2, o.errors_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

  StartedProgram p;
  p.options = o;
  if (posix_spawnp(&p.pid, cargs[0], &actions, nullptr, cargs.data(), cenv.data()) != 0) p.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return p;
}

inline ProgramRun WaitProgram(const StartedProgram& p) {
  ProgramRun r;
  if (p.pid > 0) {
    int status = 0;
    struct rusage usage {};
    ::wait4(p.pid, &status, 0, &usage);
    r.peak_kb = usage.ru_maxrss;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  r.output = ReadWholeFile(p.options.output_file);
  if (!p.options.errors_file.empty()) r.errors = ReadWholeFile(p.options.errors_file);
  return r;
}

inline ProgramRun RunProgram(const ProgramOptions& o) { return WaitProgram(StartProgram(o)); }

// A fixture with a fresh folder, `dir`, removed afterwards; skips itself
// when the program is not built.
class ProgramTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::filesystem::exists(ProgramPath())) GTEST_SKIP() << "the program is not built: " << ProgramPath();
  }

  // Writes `steps` to <dir>/script.json and runs the program headless on it
  // with `args` after --headless; output and errors go together to
  // <dir>/output.txt.
  ProgramRun RunScript(const std::string& steps, std::vector<std::string> args,
                       std::vector<std::pair<std::string, std::string>> env = {}) {
    const std::filesystem::path script = dir / "script.json";
    std::ofstream(script) << steps;
    ProgramOptions o;
    o.args = {"--headless"};
    o.args.insert(o.args.end(), args.begin(), args.end());
    o.args.insert(o.args.end(), {"--script", script.string()});
    o.env = std::move(env);
    o.output_file = dir / "output.txt";
    return RunProgram(o);
  }

  TempDir tmp_{"tolvane-run"};
  std::filesystem::path dir = tmp_.Path();
};

}  // namespace tv::test
