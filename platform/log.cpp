#include "platform/log.h"

#include <cstdio>
#include <mutex>

namespace tv {
namespace {
std::mutex g_mutex;
std::vector<LogLine> g_lines;
bool g_quiet = false;
constexpr size_t kMaxLines = 10000;

void Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(g_mutex);
  if (g_lines.size() >= kMaxLines) g_lines.erase(g_lines.begin(), g_lines.begin() + kMaxLines / 2);
  g_lines.push_back({level, std::string(text)});
  if (!g_quiet) {
    std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]",
                 static_cast<int>(text.size()), text.data());
  }
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

std::vector<LogLine> Log::Lines() {
  std::lock_guard lock(g_mutex);
  return g_lines;
}

void Log::Clear() {
  std::lock_guard lock(g_mutex);
  g_lines.clear();
}

bool Log::Contains(std::string_view needle) {
  std::lock_guard lock(g_mutex);
  for (const auto& l : g_lines)
    if (l.text.find(needle) != std::string::npos) return true;
  return false;
}

void Log::SetQuiet(bool quiet) {
  std::lock_guard lock(g_mutex);
  g_quiet = quiet;
}

}  // namespace tv
