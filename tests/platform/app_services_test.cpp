/*
 * Checks the static AppServices calls against real process state: environment variables, a fake
 * xdg-open on the PATH, and the log. AppServices holds its settings for the whole process, so
 * tests that install a locale override, a link opener or a clipboard backend clear it again before
 * they end, and the quality test finishes on the level it started from. That clean-up matters
 * because later tests in the same run read the same state. The xdg-open test in particular works
 * only when no custom opener is installed.
 */
#include "platform/app_services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/files.h"
#include "platform/log.h"
#include "tests/common/temp_dir.h"

using namespace tv;

TEST(AppServices, VersionAndPipeline) {
  EXPECT_EQ(AppServices::AppVersion(), TOLVANE_VERSION);
  EXPECT_FALSE(AppServices::AppVersion().empty());
  EXPECT_EQ(AppServices::RenderPipeline(), RenderPipelineKind::Standard);
}

TEST(AppServices, SystemLanguageFromTheLocale) {
  struct Case {
    const char* locale;
    const char* code;
    SystemLanguage language;
  };
  // Only for Chinese does the territory change the language: zh_TW gives the traditional form,
  // zh_CN the simplified one and a bare zh the general one, while the code stays "zh" for all
  // three. An empty, C or POSIX locale counts as English. An unlisted language such as xx keeps
  // its code but maps to Unknown.
  const Case cases[] = {
      {"ja_JP.UTF-8", "ja", SystemLanguage::Japanese},
      {"", "en", SystemLanguage::English},
      {"C", "en", SystemLanguage::English},
      {"POSIX", "en", SystemLanguage::English},
      {"C.UTF-8", "en", SystemLanguage::English},
      {"en_GB.UTF-8", "en", SystemLanguage::English},
      {"pt_BR.UTF-8", "pt", SystemLanguage::Portuguese},
      {"de_DE@euro", "de", SystemLanguage::German},
      {"zh_TW.UTF-8", "zh", SystemLanguage::ChineseTraditional},
      {"zh_CN.GB18030", "zh", SystemLanguage::ChineseSimplified},
      {"zh", "zh", SystemLanguage::Chinese},
      {"nb_NO.UTF-8", "nb", SystemLanguage::Norwegian},
      {"sr_RS@latin", "sr", SystemLanguage::SerboCroatian},
      {"xx_YY", "xx", SystemLanguage::Unknown},
  };
  for (const auto& c : cases) {
    AppServices::SetSystemLocaleOverride(c.locale);
    EXPECT_EQ(AppServices::SystemLanguageCode(), c.code) << c.locale;
    EXPECT_EQ(AppServices::SystemLanguage(), c.language) << c.locale;
  }
  // nullopt removes the override, which an empty string does not: that is itself an override and
  // reads as English. The environment checks below need it gone.
  AppServices::SetSystemLocaleOverride(std::nullopt);
  // The numeric values are pinned, so a new enumerator that shifts English from 10 or Japanese
  // from 22 fails here. Unknown has to stay last.
  EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Japanese), 22);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), kSystemLanguageCount - 1);

  // Environment order: LC_ALL, then LC_MESSAGES, then LANG; empty ones skipped.
  ::setenv("LC_ALL", "", 1);
  ::setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
  ::setenv("LANG", "ko_KR.UTF-8", 1);
  EXPECT_EQ(AppServices::SystemLanguageCode(), "fr");
  ::setenv("LC_ALL", "it_IT", 1);
  EXPECT_EQ(AppServices::SystemLanguage(), SystemLanguage::Italian);
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  EXPECT_EQ(AppServices::SystemLanguageCode(), "ko");
  ::unsetenv("LANG");
  EXPECT_EQ(AppServices::SystemLanguageCode(), "en");
}

TEST(AppServices, QualityLevelsClampAndAnnounceChanges) {
  EXPECT_EQ(AppServices::QualityLevelNames(),
            (std::vector<std::string>{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}));
  // Expects the untouched starting level, so a test that runs earlier in this process must not
  // leave another one behind.
  EXPECT_EQ(AppServices::QualityLevel(), 3);
  std::vector<std::pair<int, bool>> seen;
  auto token = AppServices::QualityChanged().Subscribe([&](int level, bool expensive) { seen.push_back({level, expensive}); });
  AppServices::SetQualityLevel(5);
  AppServices::SetQualityLevel(5);  // no change, no event
  // 99 is clamped to 5, the current level, so this raises no event either. The next call clamps -4
  // to 0 and does raise one, which leaves {5, true}, {0, false} and {3, true}. The flag is true
  // when the argument is left out.
  AppServices::SetQualityLevel(99);
  AppServices::SetQualityLevel(-4, false);
  EXPECT_EQ(AppServices::QualityLevel(), 0);
  AppServices::SetQualityLevel(3);
  // The handler holds a reference to the local vector, so it must be gone before the test returns.
  AppServices::QualityChanged().Unsubscribe(token);
  EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{5, true}, {0, false}, {3, true}}));
}

TEST(AppServices, OpenUrlTakesOnlyWebLinks) {
  Log::SetQuiet(true);
  std::vector<std::string> opened;
  // Takes the place of the real launch, so the test can see exactly which links get through.
  AppServices::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // Covers other schemes, a missing host, blanks and control characters, and a leading dash, which
  // a command could take for an option.
  const char* refused[] = {"",          "javascript:alert(1)", "file:///etc/passwd", "ftp://example.com", "http://",
                           "https:///x", "https://a b",         "https://a\nb",       "-https://x",        "mailto:a@b",
                           "https://\x7f"};
  for (const char* url : refused) EXPECT_FALSE(AppServices::OpenURL(url)) << url;
  EXPECT_TRUE(opened.empty());
  // Quiet mode does not keep lines from being found by Contains.
  EXPECT_TRUE(Log::Contains("Cannot open link"));
  // Characters special to a shell are allowed and passed on unchanged. The scheme is matched
  // without regard to case, and the link is handed over as written.
  EXPECT_TRUE(AppServices::OpenURL("https://example.com/a?b=1&c=$(x);d"));
  EXPECT_TRUE(AppServices::OpenURL("HTTP://Example.com"));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/a?b=1&c=$(x);d", "HTTP://Example.com"}));
  AppServices::SetUrlOpener({});
  Log::SetQuiet(false);
}

TEST(AppServices, LoggableUrlHidesSecretFieldsOnly) {
  // Masking goes by the whole key, ignoring case, in both the query and the fragment. So code is
  // hidden but code_challenge is not, and response_type=code keeps its value. An empty value or a
  // key without "=" is left as it is.
  const std::pair<const char*, const char*> cases[] = {
      {"https://hub.example/oauth/authorize?response_type=code&client_id=abc&state=s3cr3t&code_challenge=xyz",
       "https://hub.example/oauth/authorize?response_type=code&client_id=abc&state=***&code_challenge=xyz"},
      {"http://127.0.0.1:5000/?code=c0de&State=s", "http://127.0.0.1:5000/?code=***&State=***"},
      {"https://a.example/cb#access_token=t0k&token_type=bearer&x=1", "https://a.example/cb#access_token=***&token_type=***&x=1"},
      {"https://a.example/p?id=7&api_key=k#frag", "https://a.example/p?id=7&api_key=***#frag"},
      {"https://a.example/p?state=&code", "https://a.example/p?state=&code"},
      {"https://play.example/store/apps/details?id=app.id", "https://play.example/store/apps/details?id=app.id"},
      {"https://a.example/plain", "https://a.example/plain"},
  };
  for (const auto& [url, shown] : cases) EXPECT_EQ(AppServices::LoggableUrl(url), shown) << url;
}

TEST(AppServices, OpenUrlRunsXdgOpenWithoutAShell) {
  test::TempDir tmp("tv-url");
  const fs::path& dir = tmp.Path();
  fs::path bin = dir / "bin";
  fs::create_directory(bin);
  // The script writes to args.part and then renames it, so the polling loop below can never read a
  // half-written args. It calls /bin/mv by its full path because PATH will hold only the bin
  // folder.
  fs::path out = dir / "args";
  // A stand-in xdg-open that records its arguments, one per line.
  Files::WriteAtomic(bin / "xdg-open",
                     "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " + out.string() + ".part\n" +
                         "/bin/mv " + out.string() + ".part " + out.string() + "\n");
  ::chmod((bin / "xdg-open").c_str(), 0755);

  const char* old_path = std::getenv("PATH");
  // Copied because setenv may invalidate the pointer that getenv returned.
  std::string saved = old_path ? old_path : "";
  ::setenv("PATH", bin.c_str(), 1);
  // If a shell ever saw this link, the ";touch" part would create the file pwned, with ${IFS}
  // standing in for the space.
  const std::string url = "https://example.com/x?a=1;touch${IFS}" + (dir / "pwned").string() + "&b=`id`";
  bool started = AppServices::OpenURL(url);
  ::setenv("PATH", saved.c_str(), 1);
  // Asserted only after PATH is restored, so a failure here cannot leave the changed PATH to later
  // tests.
  ASSERT_TRUE(started);
  // The script may still be running when OpenURL returns, so this polls for up to about 10 seconds
  // (1000 times 10 ms).
  for (int i = 0; i < 1000 && !Files::Exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(Files::Exists(out));
  EXPECT_EQ(Files::ReadText(out), url + "\n");  // one argument, exactly the link
  EXPECT_FALSE(Files::Exists(dir / "pwned"));

  // No xdg-open on the path: an error line and false.
  Log::SetQuiet(true);
  Log::Clear();
  ::setenv("PATH", (dir / "empty").c_str(), 1);
  bool missing = AppServices::OpenURL("https://example.com");
  ::setenv("PATH", saved.c_str(), 1);
  EXPECT_FALSE(missing);
  EXPECT_TRUE(Log::Contains("xdg-open is not installed"));
  Log::SetQuiet(false);
}

TEST(AppServices, ClipboardInMemoryOrThroughABackend) {
  AppServices::SetClipboardText("#tolvane");
  EXPECT_EQ(AppServices::ClipboardText(), "#tolvane");
  std::string system_board = "from the system";
  AppServices::SetClipboardBackend({[&] { return system_board; }, [&](const std::string& t) { system_board = t; }});
  EXPECT_EQ(AppServices::ClipboardText(), "from the system");
  AppServices::SetClipboardText("copied");
  EXPECT_EQ(system_board, "copied");
  AppServices::SetClipboardBackend({});
  // The in-memory text is untouched by "copied", which went to the backend alone.
  EXPECT_EQ(AppServices::ClipboardText(), "#tolvane");
}
