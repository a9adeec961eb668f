/*
 * Answers questions about the host system and holds settings shared across the program: locale,
 * quality level, render pipeline, link opening and clipboard. The values live in one State per
 * PlatformContext, guarded by its mutex. Callbacks run after the lock is released, so they may
 * call back into AppServices without deadlock. Links pass IsOpenableUrl before an installed opener
 * or a spawned program sees them, and OpenURL logs a rejected link only after LoggableUrl has
 * masked it.
 */
#include "platform/app_services.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/context.h"
#include "platform/jobs.h"
#include "platform/json.h"
#include "platform/log.h"

extern char** environ;

namespace tv {
namespace {

// std::mutex is not recursive, so a method that holds it must not call another method here that
// locks.
struct State {
  std::mutex mutex;
  std::optional<std::string> locale_override;
  int quality = 3;
  RenderPipelineKind pipeline = RenderPipelineKind::Standard;
  std::function<bool(const std::string&)> url_opener;
  std::string clipboard;
  AppServices::ClipboardBackend clipboard_backend;
  Event<int, bool> quality_changed;
};
State& S() { return PlatformContext::Current().Get<State>(); }

// tolower is undefined for negative values other than EOF, so each byte goes through unsigned char
// first.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string EnvironmentLocale() {
  // Checked in POSIX order of precedence; a variable set to an empty string counts as unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(name); v && *v) return v;
  return {};
}

// "pt_BR.UTF-8@euro" -> language "pt", region "br"; "zh-Hant" -> "zh", "hant".
void SplitLocale(std::string_view locale, std::string& language, std::string& region, std::string& modifier) {
  size_t at = locale.find('@');
  if (at != std::string_view::npos) {
    modifier = Lower(locale.substr(at + 1));
    locale = locale.substr(0, at);
  }
  size_t dot = locale.find('.');
  if (dot != std::string_view::npos) locale = locale.substr(0, dot);
  // Only the first separator splits, so "zh-Hant-TW" gives region "hant-tw"; LanguageFromLocale
  // therefore compares scripts by prefix. Without a separator the whole text is the language.
  size_t sep = locale.find_first_of("_-");
  language = Lower(locale.substr(0, sep));
  if (sep != std::string_view::npos) region = Lower(locale.substr(sep + 1));
}

std::string LanguageOf(std::string_view locale) {
  std::string language, region, modifier;
  SplitLocale(locale, language, region, modifier);
  // "C.UTF-8" is cut to "c" and so reads as English, as does an empty locale.
  if (language.empty() || language == "c" || language == "posix") return "en";
  return language;
}

struct CodeEntry {
  const char* code;
  SystemLanguage language;
};
// Codes are lower case to match SplitLocale's output. Several may share a language, such as the
// older "iw" and "in" beside "he" and "id". "zh" is absent because its result depends on the
// region.
constexpr CodeEntry kCodes[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},      {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},   {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},      {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},    {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},      {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},      {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},   {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},     {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},     {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},  {"nb", SystemLanguage::Norwegian},   {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},  {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},     {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},     {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

const std::vector<std::string> kQualityNames = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};

// Starts the program without waiting for it to finish: true means it was launched, and a later
// failure shows up only in the log.
bool SpawnOpener(const std::string& program, const std::string& url) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  // Blocked and ignored signals would carry over into the child, so it gets an empty mask and
  // default handling of SIGPIPE and SIGCHLD.
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGCHLD);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  // The link is one argument and no shell reads it, so characters such as & need no quoting.
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp searches PATH and returns the error number itself instead of setting errno.
  int rc = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    Log::Error(rc == ENOENT ? "Cannot open link: " + program + " is not installed"
                            : "Cannot open link: cannot start " + program + ": " + std::string(std::strerror(rc)));
    return false;
  }
  // Reap the child on the worker pool without holding up the caller. A run
  // that ends while the opener is still open leaves it to the system.
  Jobs::Submit(
      nullptr,
      [pid, program](const CancelToken& cancel) {
        // Stays 0 if waitpid fails, for instance because the child was already reaped, and 0 reads
        // as a normal exit, so nothing is logged.
        int status = 0;
        for (;;) {
          // WNOHANG returns 0 while the child runs, which lets the loop look for cancellation
          // about every 50 ms; a blocking wait could not.
          pid_t r = ::waitpid(pid, &status, WNOHANG);
          if (r == pid || (r < 0 && errno != EINTR)) break;
          if (cancel.Cancelled()) return;
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
          Log::Error(program + " failed with exit status " + std::to_string(WEXITSTATUS(status)));
      },
      nullptr, JobOptions{"", "open-url"});
  return true;
}

}  // namespace

std::string AppServices::AppVersion() { return TOLVANE_VERSION; }

std::string AppServices::SystemLanguageCode() {
  std::string locale;
  {
    std::lock_guard lock(S().mutex);
    // An override that is set but empty still wins over the environment and gives "en".
    locale = S().locale_override ? *S().locale_override : EnvironmentLocale();
  }
  return LanguageOf(locale);
}

tv::SystemLanguage AppServices::SystemLanguage() {
  std::string locale;
  {
    std::lock_guard lock(S().mutex);
    locale = S().locale_override ? *S().locale_override : EnvironmentLocale();
  }
  // "C", "POSIX" and an unset locale read as English, like the language code.
  if (LanguageOf(locale) == "en") return tv::SystemLanguage::English;
  return LanguageFromLocale(locale);
}

// Unlike SystemLanguage, this gives Unknown for an empty locale, "C" or a code outside the table.
tv::SystemLanguage AppServices::LanguageFromLocale(std::string_view locale) {
  std::string language, region, modifier;
  SplitLocale(locale, language, region, modifier);
  if (language == "zh") {
    // "zh_TW.UTF-8" gives region "tw" and "zh-Hant-HK" gives "hant-hk", both Traditional; plain
    // "zh" falls through to the general value.
    if (region == "tw" || region == "hk" || region == "mo" || region.rfind("hant", 0) == 0)
      return tv::SystemLanguage::ChineseTraditional;
    if (region == "cn" || region == "sg" || region.rfind("hans", 0) == 0) return tv::SystemLanguage::ChineseSimplified;
    return tv::SystemLanguage::Chinese;
  }
  for (const auto& e : kCodes)
    if (language == e.code) return e.language;
  return tv::SystemLanguage::Unknown;
}

void AppServices::SetSystemLocaleOverride(std::optional<std::string> locale) {
  std::lock_guard lock(S().mutex);
  S().locale_override = std::move(locale);
}

const std::vector<std::string>& AppServices::QualityLevelNames() { return kQualityNames; }

int AppServices::QualityLevel() {
  std::lock_guard lock(S().mutex);
  return S().quality;
}

void AppServices::SetQualityLevel(int level, bool apply_expensive_changes) {
  level = std::clamp(level, 0, static_cast<int>(kQualityNames.size()) - 1);
  {
    std::lock_guard lock(S().mutex);
    if (S().quality == level) return;
    S().quality = level;
  }
  // Raised outside the lock, because a handler that reads QualityLevel would otherwise block on
  // the mutex its own thread holds.
  QualityChanged().Raise(level, apply_expensive_changes);
}

Event<int, bool>& AppServices::QualityChanged() { return S().quality_changed; }

RenderPipelineKind AppServices::RenderPipeline() {
  std::lock_guard lock(S().mutex);
  return S().pipeline;
}

void AppServices::SetRenderPipelineForTests(RenderPipelineKind kind) {
  std::lock_guard lock(S().mutex);
  S().pipeline = kind;
}

bool AppServices::IsOpenableUrl(std::string_view url) {
  if (url.size() > 8192 || !IsValidUtf8(url)) return false;
  std::string lower = Lower(url.substr(0, 8));
  // The length of the matched prefix, so that url[scheme] is the first character after it; 0 means
  // neither matched.
  size_t scheme = lower.rfind("https://", 0) == 0 ? 8 : lower.rfind("http://", 0) == 0 ? 7 : 0;
  if (scheme == 0 || url.size() == scheme) return false;
  char first = url[scheme];
  // One of these right after the prefix would leave the part before it empty, so no host name
  // starts here.
  if (first == '/' || first == '?' || first == '#' || first == '@' || first == ':') return false;
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool AppServices::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    std::string shown = LoggableUrl(url).substr(0, 200);
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    Log::Error("Cannot open link \"" + shown + "\": only http and https links without spaces are opened");
    return false;
  }
  std::function<bool(const std::string&)> opener;
  {
    std::lock_guard lock(S().mutex);
    opener = S().url_opener;
  }
  std::string text(url);
  return opener ? opener(text) : SpawnOpener("xdg-open", text);
}

// Goes to the given program even when an opener is installed, and refuses a link without logging
// it.
bool AppServices::OpenURLWith(const std::string& program, std::string_view url) {
  if (!IsOpenableUrl(url)) return false;
  return SpawnOpener(program, std::string(url));
}

std::string AppServices::LoggableUrl(std::string_view url) {
  // Short names have to match whole while the longer ones may be part of a name: "access_token" is
  // masked, "postcode" is not.
  auto secret = [](std::string_view name) {
    std::string n = Lower(name);
    for (const char* whole : {"state", "code", "nonce", "key", "sig", "signature", "session", "pwd", "pass"})
      if (n == whole) return true;
    for (const char* part : {"token", "secret", "password", "passwd", "verifier", "apikey", "api_key", "credential"})
      if (n.find(part) != std::string::npos) return true;
    return false;
  };
  std::string out;
  size_t start = url.find_first_of("?#");
  out.append(url.substr(0, start));
  // Query and fragment alike: "name=value" fields split by '&'.
  bool fragment = false;
  while (start < url.size()) {
    fragment |= url[start] == '#';
    out += url[start];
    // Inside the fragment a further # is ordinary text and only & ends a field.
    // "p?x=1&code=ab#top" is read as x=1, code=ab and top, and comes out as "p?x=1&code=***#top".
    size_t end = url.find_first_of(fragment ? "&" : "&#", start + 1);
    size_t length = end == std::string_view::npos ? std::string_view::npos : end - start - 1;
    std::string_view field = url.substr(start + 1, length);
    size_t eq = field.find('=');
    if (eq != std::string_view::npos && eq + 1 < field.size() && secret(field.substr(0, eq)))
      out.append(field.substr(0, eq + 1)).append("***");
    else
      out.append(field);
    start = end;
  }
  return out;
}

void AppServices::SetUrlOpener(std::function<bool(const std::string& url)> opener) {
  std::lock_guard lock(S().mutex);
  S().url_opener = std::move(opener);
}

std::string AppServices::ClipboardText() {
  ClipboardBackend backend;
  {
    std::lock_guard lock(S().mutex);
    if (!S().clipboard_backend.get) return S().clipboard;
    backend = S().clipboard_backend;
  }
  return backend.get();
}

void AppServices::SetClipboardText(std::string_view text) {
  ClipboardBackend backend;
  {
    std::lock_guard lock(S().mutex);
    if (!S().clipboard_backend.set) {
      S().clipboard.assign(text);
      return;
    }
    backend = S().clipboard_backend;
  }
  backend.set(std::string(text));
}

void AppServices::SetClipboardBackend(ClipboardBackend backend) {
  std::lock_guard lock(S().mutex);
  // A backend needs both functions; with one alone, reads and writes would go to different
  // clipboards, so the built-in text is used instead.
  if (backend.get && backend.set)
    S().clipboard_backend = std::move(backend);
  else
    S().clipboard_backend = {};
}

}  // namespace tv
