/*
 * Keeps a bounded list of log lines in a Sink obtained from the current PlatformContext and echoes
 * them to standard error. Info and Error both go through Write, which appends and prints under the
 * sink's mutex; the readers take the same mutex.
 */
#include "platform/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "platform/context.h"

namespace tv {
namespace {
constexpr size_t kMaxLines = 10000;

struct Sink {
  std::mutex mutex;
  std::vector<LogLine> lines;
};
Sink& S() { return PlatformContext::Current().Get<Sink>(); }

// Printing is the process's choice, not part of a context's state.
std::atomic<bool> g_quiet{false};

void Write(LogLevel level, std::string_view text) {
  Sink& s = S();
  std::lock_guard lock(s.mutex);
  // Dropping half at once keeps the costly front erase rare: at 10000 lines the oldest 5000 go,
  // and the append leaves 5001.
  if (s.lines.size() >= kMaxLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxLines / 2);
  s.lines.push_back({level, std::string(text)});
  if (!g_quiet) {
    // The precision argument bounds the text, since a string_view need not end in a null
    // character.
    std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]",
                 static_cast<int>(text.size()), text.data());
  }
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

std::vector<LogLine> Log::Lines() {
  Sink& s = S();
  std::lock_guard lock(s.mutex);
  // Copied while the lock is held, so the caller can walk the result while other threads log.
  return s.lines;
}

void Log::Clear() {
  Sink& s = S();
  std::lock_guard lock(s.mutex);
  s.lines.clear();
}

bool Log::Contains(std::string_view needle) {
  Sink& s = S();
  std::lock_guard lock(s.mutex);
  for (const auto& l : s.lines)
    if (l.text.find(needle) != std::string::npos) return true;
  return false;
}

void Log::SetQuiet(bool quiet) { g_quiet = quiet; }

}  // namespace tv
