/*
 * Follows file picks and exports from the request to the callback. An answer can come from a
 * scripted queue, a desktop chooser program, the app's own list or a dropped file, and callbacks
 * run when the test pumps the main queue. Shell scripts on a private PATH stand in for zenity and
 * kdialog, and a fake list records what it is asked to show. The picker's mode, queue and open
 * pick are static, so they are shared between tests. Picks are therefore finished, and answers
 * used up or cleared, before the next step.
 */
#include "platform/file_picker.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/context.h"
#include "platform/log.h"
#include "platform/main_queue.h"
#include "tests/common/temp_dir.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

class FilePickerTest : public ::testing::Test {
protected:
  // The callback writes to this fixture, so a pick must not stay open past the end of its test. A
  // cancelled pick is recorded as an empty string.
  FilePicker::PickDone Record() {
    return [this](const std::string& p) { picks_.push_back(p); };
  }
  std::vector<std::string> picks_;
  test::TempDir dir_{"tolvane-media"};
};

TEST_F(FilePickerTest, ScriptedAnswersComeInOrderOnTheMainThread) {
  FilePicker::PushAnswer("/tmp/a.vrm");
  FilePicker::PushCancel();
  EXPECT_EQ(FilePicker::PendingAnswers(), 2u);

  EXPECT_EQ(FilePicker::PickFile(Record(), "*/*"), Permission::Granted);
  EXPECT_TRUE(FilePicker::IsBusy());
  // The answer was already queued, yet the callback must wait for the main queue and not run
  // inside PickFile.
  EXPECT_TRUE(picks_.empty());
  MainQueue::RunPending();
  EXPECT_FALSE(FilePicker::IsBusy());
  EXPECT_EQ(FilePicker::PickFile(Record()), Permission::Granted);
  MainQueue::RunPending();
  // The cancel took its turn in the queue like any other answer and arrived as an empty path.
  EXPECT_EQ(picks_, (std::vector<std::string>{"/tmp/a.vrm", ""}));

  // With no answer queued the pick stays open until one is pushed.
  EXPECT_EQ(FilePicker::PickFile(Record(), "image/*"), Permission::Granted);
  for (int frame = 0; frame < 3; ++frame) MainQueue::RunPending();
  EXPECT_TRUE(FilePicker::IsBusy());
  EXPECT_EQ(picks_.size(), 2u);
  // A second pick while one is open is refused and never called back.
  EXPECT_EQ(FilePicker::PickFile(Record()), Permission::Denied);
  FilePicker::PushAnswer("/home/u/pic.png");
  // The pushed answer went straight to the waiting pick, so nothing is left over for a later one.
  EXPECT_EQ(FilePicker::PendingAnswers(), 0u);
  MainQueue::RunPending();
  EXPECT_FALSE(FilePicker::IsBusy());
  EXPECT_EQ(picks_, (std::vector<std::string>{"/tmp/a.vrm", "", "/home/u/pic.png"}));
}

TEST_F(FilePickerTest, PermissionOtherThanGrantedRefusesWithoutCallback) {
  const std::pair<Permission, const char*> names[] = {
      {Permission::Denied, "Denied"}, {Permission::Granted, "Granted"}, {Permission::ShouldAsk, "ShouldAsk"}};
  for (auto [p, n] : names) EXPECT_EQ(PermissionName(p), n);

  for (Permission p : {Permission::Denied, Permission::ShouldAsk}) {
    FilePicker::SetPermission(p);
    // An answer is at hand, so the missing callback can only be due to the permission.
    FilePicker::PushAnswer("/x");
    EXPECT_EQ(FilePicker::PickFile(Record()), p);
    bool exported = false;
    EXPECT_EQ(FilePicker::ExportFile("/x", [&](bool) { exported = true; }), p);
    EXPECT_FALSE(FilePicker::IsBusy());
    MainQueue::RunPending();
    EXPECT_TRUE(picks_.empty());
    EXPECT_FALSE(exported);
    // The refused pick left its answer in the queue, where the next round would find it.
    FilePicker::ClearAnswers();
  }
}

TEST_F(FilePickerTest, ExportCopiesIntoTheExportsFolderWithoutReplacing) {
  Log::SetQuiet(true);
  FilePicker::SetExportsDir(dir_.Path() / "exports");
  const fs::path src = dir_.Path() / "pose123.json";
  std::ofstream(src) << "{\"a\":1}";
  std::vector<bool> results;
  auto rec = [&](bool ok) { results.push_back(ok); };
  EXPECT_EQ(FilePicker::ExportFile(src, rec), Permission::Granted);
  EXPECT_TRUE(FilePicker::IsBusy());
  MainQueue::RunPending();
  EXPECT_EQ(FilePicker::ExportFile(src, rec), Permission::Granted);
  MainQueue::RunPending();
  // The return value speaks only of permission. That the source file is missing shows up later, as
  // false in the callback.
  EXPECT_EQ(FilePicker::ExportFile(dir_.Path() / "missing.json", rec), Permission::Granted);
  MainQueue::RunPending();
  EXPECT_EQ(results, (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(fs::exists(dir_.Path() / "exports" / "pose123.json"));
  // The second export of the same name gets a number before the extension, and the first file
  // stays.
  EXPECT_TRUE(fs::exists(dir_.Path() / "exports" / "pose123 (1).json"));
  EXPECT_FALSE(FilePicker::IsBusy());
  Log::SetQuiet(false);
}

TEST_F(FilePickerTest, DialogModeWithoutADisplayUsesTheScriptedAnswers) {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  // The values are copied because a pointer from getenv may not survive changes to the
  // environment. An empty optional marks a variable that was not set.
  const std::optional<std::string> saved_d = d ? std::optional<std::string>(d) : std::nullopt;
  const std::optional<std::string> saved_w = w ? std::optional<std::string>(w) : std::nullopt;
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  FilePicker::SetMode(PickerMode::Dialog);
  EXPECT_FALSE(FilePicker::DialogAvailable());
  // Dialog mode is on but has no display to use, so this queued answer must serve the pick.
  FilePicker::PushAnswer("/p.json");
  FilePicker::PickFile(Record(), ".json");
  MainQueue::RunPending();
  EXPECT_EQ(picks_, (std::vector<std::string>{"/p.json"}));
  if (saved_d) ::setenv("DISPLAY", saved_d->c_str(), 1);
  if (saved_w) ::setenv("WAYLAND_DISPLAY", saved_w->c_str(), 1);
}

// Sets environment variables for a scope, restoring them afterwards.
class ScopedEnv {
public:
  void Set(const char* name, const std::string& value) {
    Save(name);
    ::setenv(name, value.c_str(), 1);
  }
  void Unset(const char* name) {
    Save(name);
    ::unsetenv(name);
  }
  ~ScopedEnv() {
    for (auto& [name, value] : saved_)
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
  }

private:
  void Save(const char* name) {
    const char* v = std::getenv(name);
    // Keeps unset apart from set but empty, which a plain string could not do.
    saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The app's own list, recording what it is asked.
struct FakeList : FileListChooser {
  std::vector<PickRequest> opened;
  int closed = 0;
  // The request is copied, so tests can look at it after the pick is over.
  void OpenList(const PickRequest& r) override { opened.push_back(r); }
  void CloseList() override { ++closed; }
};

// A folder on PATH holding stand-ins for the desktop choosers: each writes
// its arguments, one a line, to "<name>.args" and then does what the file
// "answer" says: "chosen PATH" prints the path, "cancel" exits 1, "crash"
// exits 3, "hang" waits until it is ended (writing "<name>.ended").
class Choosers {
public:
  explicit Choosers(const fs::path& dir) : dir_(dir) { fs::create_directories(dir_); }
  void Add(const std::string& name) {
    const fs::path p = dir_ / name;
    std::ofstream(p) << "#!/bin/sh\n"
                        "d=${0%/*}; n=${0##*/}\n"
                        ": > \"$d/$n.args\"; for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$d/$n.args\"; done\n"
                        "read -r what path < \"$d/answer\"\n"
                        "case \"$what\" in\n"
                        "  chosen) printf '%s\\n' \"$path\"; exit 0;;\n"
                        "  cancel) exit 1;;\n"
                        "  hang) trap 'echo > \"$d/$n.ended\"; exit 143' TERM; while :; do /bin/sleep 0.05; done;;\n"
                        "  *) exit 3;;\n"
                        "esac\n";
    ::chmod(p.c_str(), 0755);
  }
  // A stand-in that cannot be started (its interpreter is missing).
  void AddBroken(const std::string& name) {
    const fs::path p = dir_ / name;
    std::ofstream(p) << "#!/no/such/interpreter\n";
    ::chmod(p.c_str(), 0755);
  }
  // The temporary stream is flushed and closed by the end of the statement, so a chooser started
  // next reads the whole line.
  void Answer(const std::string& line) { std::ofstream(dir_ / "answer") << line << "\n"; }
  std::vector<std::string> Args(const std::string& name) const {
    std::vector<std::string> out;
    std::ifstream in(dir_ / (name + ".args"));
    // One entry per argument, without the program's name. A chooser that never ran has no file and
    // gives an empty list.
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  const fs::path& Dir() const { return dir_; }

private:
  fs::path dir_;
};

class DesktopChooserTest : public FilePickerTest {
protected:
  void SetUp() override {
    FilePickerTest::SetUp();
    Log::SetQuiet(true);
    // Replacing PATH outright keeps a zenity or kdialog installed on the machine from being
    // started.
    env_.Set("PATH", choosers_.Dir().string());  // the stand-ins only
    env_.Set("DISPLAY", ":97");
    // A fixed home makes the start folder in kdialog's arguments predictable.
    env_.Set("HOME", "/home/someone");
    env_.Unset("WAYLAND_DISPLAY");
    // A KDE session on the machine running the tests would otherwise put kdialog first.
    env_.Unset("XDG_CURRENT_DESKTOP");
    FilePicker::SetMode(PickerMode::Dialog);
    // Takes the pick when no desktop chooser can run or the one started fails.
    FilePicker::SetListChooser(&list_);
  }
  void TearDown() override {
    FilePickerTest::TearDown();
    Log::SetQuiet(false);
  }
  // Runs the main queue until `done` holds (or about five seconds pass).
  bool Until(const std::function<bool()>& done) {
    // Choosers run on other threads while their callbacks wait in the main queue, so this thread
    // has to keep pumping it. At most 500 rounds of 10 ms are made.
    for (int i = 0; i < 500 && !done(); ++i) {
      MainQueue::RunPending();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One more run delivers whatever was queued behind the awaited event, so a stray second
    // callback would show up in the checks that follow.
    MainQueue::RunPending();
    return done();
  }
  ScopedEnv env_;
  Choosers choosers_{dir_.Path() / "bin"};
  FakeList list_;
};

TEST_F(DesktopChooserTest, ArgumentVectorsOfZenityAndKdialog) {
  // A display alone is not enough: with no chooser on PATH there is no command line to build.
  EXPECT_FALSE(FilePicker::DesktopChooserArgv(FilePicker::RequestFor(".vrm")));
  EXPECT_FALSE(FilePicker::DialogAvailable());
  choosers_.Add("kdialog");
  using V = std::vector<std::string>;
  EXPECT_EQ(FilePicker::DesktopChooserArgv(FilePicker::RequestFor(".vrm", "Load VRM file")),
            (V{"kdialog", "--getopenfilename", "/home/someone", "*.vrm *.VRM", "--title", "Load VRM file"}));
  // Both are now on PATH, and outside KDE zenity wins.
  choosers_.Add("zenity");
  EXPECT_TRUE(FilePicker::DialogAvailable());
  struct Case {
    const char* filter;
    const char* title;
    V argv;
  } cases[] = {
      {"*/*", "", {"zenity", "--file-selection"}},
      {".vrm", "Load VRM file", {"zenity", "--file-selection", "--title=Load VRM file", "--file-filter=*.vrm *.VRM"}},
      {"image/*", "", {"zenity", "--file-selection", "--file-filter=*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG"}},
      {"*.glb;.GLB", "", {"zenity", "--file-selection", "--file-filter=*.glb *.GLB"}},
      {"application/zip", "", {"zenity", "--file-selection"}},
  };
  for (const Case& c : cases) EXPECT_EQ(FilePicker::DesktopChooserArgv(FilePicker::RequestFor(c.filter, c.title)), c.argv) << c.filter;
  // KDE's own comes first there.
  env_.Set("XDG_CURRENT_DESKTOP", "KDE");
  EXPECT_EQ(FilePicker::DesktopChooserArgv(FilePicker::RequestFor("*/*"))->front(), "kdialog");
  // Without a display there is no desktop chooser: the app's own list shows.
  env_.Unset("DISPLAY");
  // Both choosers are still on PATH here; only the display is gone.
  EXPECT_FALSE(FilePicker::DialogAvailable());
  FilePicker::PickFile(Record(), ".vrm");
  ASSERT_EQ(list_.opened.size(), 1u);
  // The list gets bare lower-case extensions, not the patterns passed to zenity.
  EXPECT_EQ(list_.opened[0].extensions, (std::vector<std::string>{"vrm"}));
}

TEST_F(DesktopChooserTest, ChosenCancelledAndFailedAnswers) {
  choosers_.Add("zenity");
  const std::vector<std::string> args = {"--file-selection", "--title=Load", "--file-filter=*.vrm *.VRM"};

  // The space in the file name checks that the chooser's output line is taken whole.
  choosers_.Answer("chosen /data/avatars/a b.vrm");
  ASSERT_EQ(FilePicker::PickFile(Record(), ".vrm", "Load"), Permission::Granted);
  // ASSERT, not EXPECT, since calling back() on an empty vector is undefined.
  ASSERT_TRUE(Until([&] { return !picks_.empty(); }));
  EXPECT_EQ(picks_.back(), "/data/avatars/a b.vrm");
  EXPECT_EQ(choosers_.Args("zenity"), args);
  EXPECT_FALSE(FilePicker::IsBusy());

  choosers_.Answer("cancel");
  FilePicker::PickFile(Record(), ".vrm", "Load");
  ASSERT_TRUE(Until([&] { return picks_.size() == 2; }));
  EXPECT_EQ(picks_.back(), "");
  // A cancel is a final answer and must not bring up the app's list as a failure does.
  EXPECT_TRUE(list_.opened.empty());

  // A chooser that fails hands the pick to the app's own list.
  choosers_.Answer("crash");
  FilePicker::PickFile(Record(), ".vrm", "Load");
  ASSERT_TRUE(Until([&] { return list_.opened.size() == 1; }));
  // It is still the same pick, now waiting for the list, so the picker stays busy and no callback
  // has run.
  EXPECT_TRUE(FilePicker::IsBusy());
  EXPECT_EQ(list_.opened[0].title, "Load");
  EXPECT_TRUE(FilePicker::AnswerOpenPick("/from/list.vrm"));
  ASSERT_TRUE(Until([&] { return picks_.size() == 3; }));
  EXPECT_EQ(picks_.back(), "/from/list.vrm");

  // So does one that cannot be started.
  choosers_.AddBroken("zenity");
  FilePicker::PickFile(Record(), ".vrm", "Load");
  ASSERT_TRUE(Until([&] { return list_.opened.size() == 2; }));
  // An empty path given by the list cancels the pick.
  FilePicker::AnswerOpenPick("");
  ASSERT_TRUE(Until([&] { return picks_.size() == 4; }));
  EXPECT_EQ(picks_.back(), "");
}

// An answer from elsewhere (a script, a dropped file) ends the chooser
// still showing.
TEST_F(DesktopChooserTest, AnAnswerFromElsewhereEndsTheChooser) {
  choosers_.Add("zenity");
  choosers_.Answer("hang");
  FilePicker::PickFile(Record(), "*/*");
  // The script creates its argument file first, so the file's presence shows that the chooser is
  // running.
  ASSERT_TRUE(Until([&] { return fs::exists(choosers_.Dir() / "zenity.args"); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the stand-in sets its trap
  FilePicker::DropFile("/dropped/b.vrm");
  ASSERT_TRUE(Until([&] { return !picks_.empty(); }));
  // The chooser that was ended exits too, but the pick is already answered and gets no second
  // callback.
  EXPECT_EQ(picks_, (std::vector<std::string>{"/dropped/b.vrm"}));
  EXPECT_TRUE(Until([&] { return fs::exists(choosers_.Dir() / "zenity.ended"); }));
  EXPECT_FALSE(FilePicker::IsBusy());
}

// The chooser and the save dialog run on the worker pool: a reset, like the
// end of the platform context, ends one still showing and waits for it, and
// its answer never comes.
TEST_F(DesktopChooserTest, AResetOrTheContextsEndEndsAChooserStillShowing) {
  choosers_.Add("zenity");
  choosers_.Answer("hang");
  const fs::path args = choosers_.Dir() / "zenity.args", ended = choosers_.Dir() / "zenity.ended";
  auto showing = [&] {
    bool up = Until([&] { return fs::exists(args); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the stand-in sets its trap
    return up;
  };
  bool exported = false;
  const fs::path src = dir_.Path() / "pose.json";
  std::ofstream(src) << "{}";
  // The first round holds a file chooser open, the second a save dialog.
  for (const bool save : {false, true}) {
    // Files left from the round before would make the new chooser look started, or ended, at once.
    fs::remove(args);
    fs::remove(ended);
    ASSERT_EQ(save ? FilePicker::ExportFile(src, [&](bool) { exported = true; }) : FilePicker::PickFile(Record()),
              Permission::Granted);
    ASSERT_TRUE(showing()) << save;
    FilePicker::Reset();
    // Checked without waiting: Reset itself must not return before the program is gone.
    EXPECT_TRUE(fs::exists(ended)) << "gone when the reset returns " << save;
    // Gives a late callback several chances to run before the checks that none came.
    for (int frame = 0; frame < 3; ++frame) MainQueue::RunPending();
    EXPECT_FALSE(FilePicker::IsBusy());
    // Set again so that the next round does not depend on the mode surviving a reset.
    FilePicker::SetMode(PickerMode::Dialog);
  }
  EXPECT_TRUE(picks_.empty());
  EXPECT_FALSE(exported);

  fs::remove(args);
  fs::remove(ended);
  {
    // Leaving this block destroys the context while the chooser is still up.
    PlatformContext context;
    FilePicker::SetMode(PickerMode::Dialog);
    ASSERT_EQ(FilePicker::PickFile(Record()), Permission::Granted);
    ASSERT_TRUE(showing());
  }
  EXPECT_TRUE(fs::exists(ended)) << "gone with the context";
  for (int frame = 0; frame < 3; ++frame) MainQueue::RunPending();
  EXPECT_TRUE(picks_.empty());
}

TEST(ChooserAnswerTest, ReadsTheRunOfTheChooser) {
  using K = ChooserAnswer::Kind;
  // An exit code of 0 counts as a choice only if something was printed; 0 with no output is a
  // cancel, like code 1. Any other code, or a program that did not start, is a failure. If several
  // lines were printed, the first is the path.
  struct Case {
    bool started;
    int code;
    const char* output;
    K kind;
    const char* path;
  } cases[] = {
      {true, 0, "/a/b.vrm\n", K::Chosen, "/a/b.vrm"},
      {true, 0, "/a/first.vrm\n/a/second.vrm\n", K::Chosen, "/a/first.vrm"},
      {true, 0, "", K::Cancelled, ""},
      {true, 1, "", K::Cancelled, ""},
      {true, 5, "", K::Failed, ""},
      {true, 143, "", K::Failed, ""},
      {false, -1, "", K::Failed, ""},
  };
  for (const Case& c : cases) {
    ProgramResult r;
    r.started = c.started;
    r.exit_code = c.code;
    r.output = c.output;
    ChooserAnswer a = FilePicker::ReadChooserAnswer(r);
    EXPECT_EQ(a.kind, c.kind) << c.code << " " << c.output;
    EXPECT_EQ(a.path, c.path);
    // An error text must be present for a failure and absent otherwise.
    EXPECT_EQ(a.error.empty(), c.kind != K::Failed);
  }
}

// The app's own list: it answers the pick, and an answer or a drop from
// elsewhere closes it; with no pick open a drop is raised.
TEST_F(FilePickerTest, TheOwnListAnswersAndIsClosedByAnswersFromElsewhere) {
  Log::SetQuiet(true);
  FakeList list;
  FilePicker::SetMode(PickerMode::List);
  FilePicker::SetListChooser(&list);
  FilePicker::PickFile(Record(), "image/*", "Picture");
  ASSERT_EQ(list.opened.size(), 1u);
  EXPECT_EQ(list.opened[0].extensions, (std::vector<std::string>{"png", "jpg", "jpeg"}));
  EXPECT_TRUE(list.opened[0].Accepts("Photo.JPG"));
  EXPECT_FALSE(list.opened[0].Accepts("notes.txt"));
  // A bare "png" is a name without an extension, so matching the end of the text is not enough.
  EXPECT_FALSE(list.opened[0].Accepts("png"));
  ASSERT_TRUE(FilePicker::OpenRequest());
  EXPECT_TRUE(FilePicker::AnswerOpenPick("/p/a.png"));
  // The first answer has not been delivered yet, but the pick already counts as answered and
  // refuses another.
  EXPECT_FALSE(FilePicker::AnswerOpenPick("/p/twice.png"));
  MainQueue::RunPending();

  FilePicker::PickFile(Record(), "*/*");
  FilePicker::PushAnswer("/scripted.vrm");
  MainQueue::RunPending();
  FilePicker::PickFile(Record(), "*/*");
  FilePicker::DropFile("/dropped.vrm");
  MainQueue::RunPending();
  EXPECT_EQ(picks_, (std::vector<std::string>{"/p/a.png", "/scripted.vrm", "/dropped.vrm"}));
  EXPECT_EQ(list.opened.size(), 3u);
  // Three lists were opened and each was closed once, including the first, which gave the answer
  // itself.
  EXPECT_EQ(list.closed, 3);
  EXPECT_FALSE(FilePicker::OpenRequest());

  std::vector<std::string> dropped;
  EventToken t = FilePicker::Dropped.Subscribe([&](const std::string& p) { dropped.push_back(p); });
  // With no pick open the event is raised inside the call, so the result is checked without
  // pumping the queue.
  FilePicker::DropFile("/free.vrm");
  FilePicker::Dropped.Unsubscribe(t);
  EXPECT_EQ(dropped, (std::vector<std::string>{"/free.vrm"}));
  EXPECT_EQ(picks_.size(), 3u);

  // No list to show: the pick is cancelled rather than left open.
  FilePicker::SetListChooser(nullptr);
  FilePicker::PickFile(Record(), "*/*");
  MainQueue::RunPending();
  EXPECT_EQ(picks_.back(), "");
  EXPECT_FALSE(FilePicker::IsBusy());
  Log::SetQuiet(false);
}

TEST(RunProgramTest, RunsWithoutAShellAndReportsOutputAndStatus) {
  // The program gets its arguments as they are: "a b" stays one argument, and the variable and the
  // star are not expanded.
  ProgramResult r = RunProgram({"printf", "%s|%s", "a b", "$HOME;*"});
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.output, "a b|$HOME;*");  // arguments reach the program untouched
  EXPECT_EQ(RunProgram({"false"}).exit_code, 1);
  // The second argument caps the captured output, here at 4 of the 10 characters.
  EXPECT_EQ(RunProgram({"printf", "0123456789"}, 4).output, "0123");
  ProgramResult missing = RunProgram({"no-such-program-here"});
  EXPECT_FALSE(missing.started);
  // A program that cannot start reports an error text rather than throwing.
  EXPECT_FALSE(missing.error.empty());
  EXPECT_TRUE(FindProgram("printf").has_value());
  EXPECT_FALSE(FindProgram("no-such-program-here").has_value());
}

}  // namespace
}  // namespace tv
