#pragma once
// Application services: version, system language, quality levels, the
// render-pipeline query, opening a web link and the clipboard.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events.h"

namespace tv {

// Languages as the system reports them; the numbers are stable (they are
// stored by the localisation code).
enum class SystemLanguage {
  Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
  English = 10, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
  Indonesian = 20, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
  Russian = 30, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
  ChineseSimplified = 40, ChineseTraditional, Unknown,
};
inline constexpr int kSystemLanguageCount = 43;

// The rendering pipeline in use. We run the built-in forward pipeline, which
// is the standard one; Scriptable exists so code can test how it handles
// another pipeline.
enum class RenderPipelineKind { Standard, Scriptable };

class AppServices {
public:
  // TOLVANE_VERSION, e.g. "0.1.0".
  static std::string AppVersion();

  // The language part of the first set of LC_ALL, LC_MESSAGES, LANG
  // ("ja_JP.UTF-8" -> "ja"); "en" when none is set or it is "C" / "POSIX".
  static std::string SystemLanguageCode();
  static tv::SystemLanguage SystemLanguage();
  // Maps a locale name or language code ("pt_BR.UTF-8", "zh_TW", "de") to a
  // language; Unknown when it is none of the list.
  static tv::SystemLanguage LanguageFromLocale(std::string_view locale);
  // Makes SystemLanguageCode report `locale` instead of the environment
  // (empty: back to the environment).
  static void SetSystemLocaleOverride(std::optional<std::string> locale);

  // Quality levels, lowest first: "Very Low", "Low", "Medium", "High",
  // "Very High", "Ultra". The current level starts at 3.
  static const std::vector<std::string>& QualityLevelNames();
  static int QualityLevel();
  // Clamps to the valid range; raises QualityChanged when the level changes.
  // The level's settings are applied by whoever listens (the renderer),
  // immediately when `apply_expensive_changes` is true.
  static void SetQualityLevel(int level, bool apply_expensive_changes = true);
  static Event<int, bool>& QualityChanged();  // (level, apply_expensive_changes)

  static RenderPipelineKind RenderPipeline();
  static void SetRenderPipelineForTests(RenderPipelineKind kind);

  // Opens an http or https link in the system browser: `xdg-open <url>` is
  // spawned with an argument vector (no shell) and not waited for. Any other
  // scheme, a URL with spaces or control characters, or a missing xdg-open
  // ends in an error line and false.
  static bool OpenURL(std::string_view url);
  static bool IsOpenableUrl(std::string_view url);
  // Replaces the launcher (tests, headless runs); it gets only URLs that passed
  // the checks. Empty: back to xdg-open.
  static void SetUrlOpener(std::function<bool(const std::string& url)> opener);
  // Hands a link that OpenURL would take to `program` (looked up on the
  // path, started without a shell, not waited for); false with an error line
  // when the link is refused or the program cannot start.
  static bool OpenURLWith(const std::string& program, std::string_view url);
  // `url` fit for a log line: the values of query and fragment fields that
  // carry secrets (the login's state and code, tokens, keys, passwords,
  // signatures) read "***"; everything else stays as it is.
  static std::string LoggableUrl(std::string_view url);

  // The clipboard: kept in memory unless a backend (the window's) is set.
  static std::string ClipboardText();
  static void SetClipboardText(std::string_view text);
  struct ClipboardBackend {
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;
  };
  // A backend with both functions set, or {} for the in-memory clipboard.
  static void SetClipboardBackend(ClipboardBackend backend);
};

}  // namespace tv
