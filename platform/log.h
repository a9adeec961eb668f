#pragma once
// Information and error lines to standard error and to an in-memory sink
// that tests read.
#include <string>
#include <string_view>
#include <vector>

namespace tv {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
public:
  static void Info(std::string_view text);
  static void Error(std::string_view text);

  // The in-memory sink: every line since the last Clear, oldest first.
  static std::vector<LogLine> Lines();
  static void Clear();
  // True when some line (of any level) contains `needle`.
  static bool Contains(std::string_view needle);
  // Lines are still kept in memory but not printed while quiet.
  static void SetQuiet(bool quiet);
};

}  // namespace tv
