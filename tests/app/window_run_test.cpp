// The program in a real window on an X display (Xvfb), used as a person
// would: a click on "Load VRM file" opens the app's own file list (the
// setting that chooses it is on: a desktop chooser under Xvfb has nobody to
// answer it), a click on a test asset's row puts it on stage, and a file
// dragged onto the window from another program loads too. The app's own
// script only watches and writes where its controls are; the clicks and the
// drag come from outside, through the X server. It picks shared test assets
// when they are there, else small VRM files of its own. Skips itself
// without Xvfb or the XTest extension.
#include <gtest/gtest.h>

#if TOLVANE_HAVE_XTEST

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "platform/file_picker.h"
#include "platform/image.h"
#include "platform/json.h"
#include "platform/math.h"
#include "platform/prefs.h"
#include "tests/app/x11_driver.h"
#include "tests/common/program_run.h"
#include "tests/vrm/vrm_fixtures.h"

extern char** environ;

namespace tv::test {
namespace {

namespace fs = std::filesystem;

// An X server of the test's own on a free display, ended with the test.
class Xvfb {
public:
  Xvfb() {
    int fds[2];
    if (!FindProgram("Xvfb") || ::pipe(fds) != 0) return;
    std::vector<std::string> argv = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "900x1100x24",
                                     "-nolisten", "tcp"};
    std::vector<char*> cargs;
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, cargs[0], &actions, nullptr, cargs.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (pid_ > 0 && ::poll(&p, 1, 10000) > 0) {
      char c;
      if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    ::close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~Xvfb() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  const std::string& Display() const { return display_; }

private:
  pid_t pid_ = -1;
  std::string display_;
};

// A control's rectangle from a controls listing (its seventh column).
std::optional<Rect> RectOf(const fs::path& listing, const std::string& path) {
  std::ifstream in(listing);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cols;
    std::stringstream ss(line);
    for (std::string c; std::getline(ss, c, '\t');) cols.push_back(c);
    if (cols.size() < 8 || cols[0] != path || cols[6] == "-") continue;
    float x, y, w, h;
    if (std::sscanf(cols[6].c_str(), "%f,%f,%f,%f", &x, &y, &w, &h) == 4) return Rect(x, y, w, h);
  }
  return std::nullopt;
}

bool WaitForFile(const fs::path& p, pid_t pid) {
  for (int i = 0; i < 1200; ++i) {
    if (fs::exists(p)) return true;
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return false;  // the program ended
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST_F(ProgramTest, AWindowLoadsAVrmFileFromTheOwnListByClicksAndTakesADroppedOne) {
  // The file to choose from the list and the one to drop.
  // The list shows a folder as its canonical path, and so do its log lines.
  std::error_code ec;
  fs::path folder = fs::weakly_canonical(TOLVANE_SHARED_ASSETS, ec), dropped = folder / "corpus" / "godette.vrm";
  std::string chosen = "cryptovoxels.vrm";
  if (!fs::exists(folder / chosen) || !fs::exists(dropped)) {
    fs::create_directories(dir / "avatars");
    folder = fs::weakly_canonical(dir / "avatars");
    chosen = "mini.vrm";
    dropped = folder / "mini0.vrm";
    auto write = [](const fs::path& p, const std::vector<uint8_t>& b) {
      std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    };
    write(folder / chosen, MakeMiniVrm().Bytes());
    write(dropped, MakeMiniVrm(MiniVersion::V0).Bytes());
  }
  Xvfb x;
  if (x.Display().empty()) GTEST_SKIP() << "no Xvfb";
  X11Driver driver(x.Display());
  if (!driver.Ok()) GTEST_SKIP() << "no XTest on the X server";

  // The own list is chosen, and it opens in the assets' folder.
  Prefs::UseFolder(dir / "data");
  Prefs::SetInt("OWN_FILE_LIST_KEY", 1);
  Prefs::SetString("FILE_LIST_FOLDER", folder.string());
  Prefs::UseFolder({});

  Json steps = Json::array({
      {{"wait", 10}},
      {{"controls", (dir / "at_start.txt").string()}},
      // Each check waits up to a minute (at 30 frames a second) for the clicks.
      {{"expect", "Canvas/FileList"}, {"active", true}, {"within", 1800}},
      {{"wait", 5}},
      {{"controls", (dir / "list_open.txt").string()}},
      {{"screenshot", (dir / "list.png").string()}},
      {{"expect", "Canvas/Stage/Status/Count"}, {"value", "2 on stage"}, {"within", 1800}},
      {{"expect", "Canvas/FileList"}, {"active", false}},
      {{"expect_log", "Picked file: " + (folder / chosen).string()}},
      {{"controls", (dir / "loaded.txt").string()}},
      {{"expect", "Canvas/Stage/Status/Count"}, {"value", "3 on stage"}, {"within", 1800}},
      {{"expect_log", "Dropped file: " + dropped.string()}},
      {{"wait", 10}},
      {{"screenshot", (dir / "dropped.png").string()}},
      {{"quit", 0}},
  });
  std::ofstream(dir / "window.json") << steps.dump(1);
  ProgramOptions o;
  o.args = {"--size", "540x960", "--data-dir", (dir / "data").string(), "--script", (dir / "window.json").string()};
  o.env = {{"DISPLAY", x.Display()}, {"SDL_VIDEODRIVER", "x11"}, {"HOME", dir.string()},
           {"XDG_CONFIG_HOME", (dir / "config").string()}, {"ASAN_OPTIONS", "detect_leaks=0"}};
  o.output_file = dir / "output.txt";
  StartedProgram run = StartProgram(o);
  ASSERT_GT(run.pid, 0);
  auto fail = [&](const std::string& what) {
    ::kill(run.pid, SIGTERM);
    ProgramRun r = WaitProgram(run);
    FAIL() << what << "\n" << r.output;
  };

  if (!WaitForFile(dir / "at_start.txt", run.pid)) return fail("the window never listed its controls");
  Window win = driver.FindWindow("Tolvane");
  if (!win) return fail("no window named Tolvane on " + x.Display());
  auto click = [&](const fs::path& listing, const std::string& path) {
    std::optional<Rect> r = RectOf(listing, path);
    int rx = 0, ry = 0;
    if (!r || !driver.ToRoot(win, static_cast<int>(r->center().x), static_cast<int>(r->center().y), &rx, &ry))
      return false;
    driver.Click(rx, ry);
    return true;
  };
  if (!click(dir / "at_start.txt", "Canvas/Stage/LoadVrm")) return fail("Load VRM file is not on screen");
  if (!WaitForFile(dir / "list_open.txt", run.pid)) return fail("the click did not open the file list");
  if (!click(dir / "list_open.txt", "Canvas/FileList/Files/" + chosen))
    return fail("the test asset is not in the file list");
  if (!WaitForFile(dir / "loaded.txt", run.pid)) return fail("the chosen file did not come on stage");

  // The drag comes from another program and ends in the middle of the stage.
  int rx = 0, ry = 0;
  driver.ToRoot(win, 400, 500, &rx, &ry);
  std::string why;
  if (!driver.DropUris(win, rx, ry, "file://" + dropped.string() + "\r\n", &why))
    return fail("the drop failed: " + why);

  ProgramRun r = WaitProgram(run);
  ASSERT_EQ(r.status, 0) << r.output;
  Image list = LoadImageFile(dir / "list.png");
  EXPECT_EQ(list.Width(), 540);
  EXPECT_TRUE(fs::exists(dir / "dropped.png"));
  if (const char* keep = std::getenv("TOLVANE_KEEP_WINDOW_SHOTS")) {
    fs::copy_file(dir / "list.png", fs::path(keep) / "window_list.png", fs::copy_options::overwrite_existing);
    fs::copy_file(dir / "dropped.png", fs::path(keep) / "window_dropped.png", fs::copy_options::overwrite_existing);
  }
}

}  // namespace
}  // namespace tv::test

#endif  // TOLVANE_HAVE_XTEST
