// The built tolvane program, run as a person or CI would: exit statuses,
// messages, log lines and the pixels of a screenshot. The window cases run
// under Xvfb and skip themselves when it is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/render/gl_device.h"
#include "tests/common/program_run.h"

namespace fs = std::filesystem;
using namespace tv;

namespace {

// Starts the built program as a separate process and judges it by its exit status, its captured
// output and error text, and the files it leaves. Every case goes through Run, which makes dir the
// working directory, so a script saved with Write can be named by its bare file name. The
// screenshot cases then load the PNG that the script saved and pass it to ExpectAppBar. A code of
// -1 is the value before a run has filled the struct.
struct Result {
  int code = -1;
  std::string out;
  std::string err;
};

class Program : public test::ProgramTest {
protected:
  // Runs the program with `args` in `dir` (through `wrapper`, a command
  // that takes the program and its arguments after its own, when given).
  Result Run(const std::vector<std::string>& args, const std::vector<std::string>& wrapper = {}) {
    test::ProgramOptions o;
    o.args = args;
    o.wrapper = wrapper;
    o.working_dir = dir;
    o.output_file = dir / "stdout.txt";
    o.errors_file = dir / "stderr.txt";
    // Points the default data location into dir, so a run without --data-dir stays out of the
    // user's own data folder and the test can look for what it kept.
    o.env = {{"XDG_DATA_HOME", (dir / "xdg").string()}};
    // The window's system libraries (D-Bus under SDL) keep memory to the end.
    if (!wrapper.empty()) o.env.push_back({"ASAN_OPTIONS", "detect_leaks=0"});
    test::ProgramRun r = test::RunProgram(o);
    return {r.status, r.output, r.errors};
  }
  fs::path Write(const std::string& name, const std::string& text) {
    fs::path p = dir / name;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program reads it.
    std::ofstream(p) << text;
    return p;
  }
  static bool HasHeadlessGl() { return GlDevice::HeadlessAvailable(); }

  // The app bar along the top of a screenshot: its dark panel and the light
  // text of its title and buttons.
  static void ExpectAppBar(const Image& img) {
    // The loop below reads rows 0 to 35, so a much smaller picture stops here. The fatal assertion
    // returns from this helper only; the calling test goes on.
    ASSERT_GT(img.Height(), 100);
    int dark = 0, light = 0, rows = 36, total = rows * img.Width();
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < img.Width(); ++x) {
        Rgba8 p = img.At(x, y);
        int sum = p.r + p.g + p.b;
        // The sum of the three channels runs from 0 to 765: below 150 is an average under 50 per
        // channel, above 600 an average over 200, and what lies between counts as neither.
        if (sum < 150) ++dark;
        if (sum > 600) ++light;
      }
    // A picture 320 pixels wide has 36 * 320 = 11520 points here, so more than 2304 of them must
    // be dark.
    EXPECT_GT(dark, total / 5) << "the bar's panel";
    EXPECT_GT(light, 30) << "text in the bar";
  }
};

TEST_F(Program, HeadlessRunsEndCleanly) {
  Result r = Run({"--headless", "--frames", "3", "--data-dir", (dir / "data").string()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(fs::is_directory(dir / "data")) << "the data folder is made";
  EXPECT_FALSE(fs::exists(dir / "xdg" / "tolvane")) << "nothing is kept outside --data-dir";
  // Without --data-dir the app keeps its files under $XDG_DATA_HOME.
  r = Run({"--headless", "--frames", "2"});
  EXPECT_EQ(r.code, 0) << r.err;
  // Prefs are required of the second run only if the first one wrote them, so the test does not
  // insist that a short run saves any.
  if (fs::exists(dir / "data" / "prefs.json")) {
    EXPECT_TRUE(fs::exists(dir / "xdg" / "tolvane" / "prefs.json"));
  }
  EXPECT_FALSE(fs::exists(dir / "prefs.json"));

  r = Run({"--version"});
  EXPECT_EQ(r.code, 0);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(r.out.rfind("tolvane ", 0), 0u) << r.out;

  r = Run({"--headless", "--list-controls", "--data-dir", (dir / "data").string()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("Canvas/AppBar/Quit\tButton\t-\tshown\tAppShell.Quit\t"), std::string::npos) << r.out;
}

TEST_F(Program, BadArgumentsAndScriptsExitWithStatusTwoNamingWhatIsWrong) {
  // With the faulty step in second place, the expected "script step 2" also shows that steps are
  // counted from 1.
  Write("malformed.json", R"([{"wait": 1}, {"press": "Canvas/AppBar/Quit", "times": 2}])");
  Write("nobody.json", R"([{"wait": 1}, {"press": "Canvas/Nobody"}])");
  Write("wrong_kind.json", R"([{"set": "Canvas/AppBar/Quit", "value": 3}])");
  Write("not_json.json", "[{");
  Write("a_file", "not a folder");
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* message;
  };
  const Case cases[] = {
      {{"--frames", "x"}, 2, "--frames: expected a whole number"},
      {{"--size", "10x10"}, 2, "--size: expected WxH"},
      {{"--bogus"}, 2, "--bogus: unknown argument"},
      {{"--headless", "--data-dir", "a_file"}, 2, "--data-dir: "},
      {{"--headless", "--script"}, 2, "--script: missing value"},
      {{"--headless", "--browser="}, 2, "--browser: empty program name"},
      {{"--headless", "--script", "absent.json"}, 2, "--script absent.json"},
      {{"--headless", "--script", "not_json.json"}, 2, "not valid JSON"},
      {{"--headless", "--script", "malformed.json"}, 2, "script step 2 (press): unknown member \"times\""},
      {{"--headless", "--script", "nobody.json"}, 2, "script step 2 (press \"Canvas/Nobody\"): no object at this path"},
      {{"--headless", "--script", "wrong_kind.json"}, 2, "script step 1 (set \"Canvas/AppBar/Quit\")"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    Result r = Run(c.args);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST_F(Program, AHeadlessScriptPressesAButtonAndTakesAScreenshotOfTheDrawnFrame) {
  if (!HasHeadlessGl()) GTEST_SKIP() << "no headless OpenGL";
  Write("run.json", R"([
    {"wait": 2, "comment": "two frames to settle, then a picture"},
    {"expect": "Canvas/AppBar/Quit", "shown": true, "interactable": true},
    {"screenshot": "shots/frame.png"},
    {"tap": "Canvas/AppBar/Quit"}
  ])");
  // A screenshot into a missing folder stops the script, so shots has to exist before the run.
  fs::create_directories(dir / "shots");
  Result r = Run({"--headless", "--size", "320x480", "--data-dir", (dir / "data").string(), "--script", "run.json"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("Screenshot: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("quit requested"), std::string::npos) << "the button's handler ran: " << r.err;
  Image img = LoadImageFile(dir / "shots" / "frame.png");
  EXPECT_EQ(img.Width(), 320);
  EXPECT_EQ(img.Height(), 480);
  ExpectAppBar(img);
}

TEST_F(Program, TheWindowShowsThePanelsAndAClickRunsAHandler) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
  Write("win.json", R"([
    {"wait": 3},
    {"screenshot": "window.png"},
    {"tap": "Canvas/AppBar/Quit"}
  ])");
  // The -a option lets xvfb-run pick a free display number, and the 640x800 screen is larger than
  // the 320x480 window. A non-empty wrapper also makes Run switch leak detection off.
  Result r = Run({"--size", "320x480", "--data-dir", (dir / "data").string(), "--script", "win.json"},
                 {"xvfb-run", "-a", "-s", "-screen 0 640x800x24"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("[info] window: 320x480 pixels"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("quit requested"), std::string::npos) << "the button's handler ran: " << r.err;
  Image img = LoadImageFile(dir / "window.png");
  EXPECT_EQ(img.Width(), 320);
  ExpectAppBar(img);
}

}  // namespace
