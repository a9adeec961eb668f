#include "platform/file_picker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/log.h"
#include "platform/main_queue.h"
#include "tests/common/temp_dir.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

class FilePickerTest : public ::testing::Test {
protected:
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
  EXPECT_TRUE(picks_.empty());
  MainQueue::RunPending();
  EXPECT_FALSE(FilePicker::IsBusy());
  EXPECT_EQ(FilePicker::PickFile(Record()), Permission::Granted);
  MainQueue::RunPending();
  EXPECT_EQ(picks_, (std::vector<std::string>{"/tmp/a.vrm", ""}));

  // With no answer queued the pick stays open until one is pushed.
  EXPECT_EQ(FilePicker::PickFile(Record(), "image/*"), Permission::Granted);
  for (int frame = 0; frame < 3; ++frame) MainQueue::RunPending();
  EXPECT_TRUE(FilePicker::IsBusy());
  EXPECT_EQ(picks_.size(), 2u);
  // A second pick while one is open is refused and never called back.
  EXPECT_EQ(FilePicker::PickFile(Record()), Permission::Denied);
  FilePicker::PushAnswer("/home/u/pic.png");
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
    FilePicker::PushAnswer("/x");
    EXPECT_EQ(FilePicker::PickFile(Record()), p);
    bool exported = false;
    EXPECT_EQ(FilePicker::ExportFile("/x", [&](bool) { exported = true; }), p);
    EXPECT_FALSE(FilePicker::IsBusy());
    MainQueue::RunPending();
    EXPECT_TRUE(picks_.empty());
    EXPECT_FALSE(exported);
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
  EXPECT_EQ(FilePicker::ExportFile(dir_.Path() / "missing.json", rec), Permission::Granted);
  MainQueue::RunPending();
  EXPECT_EQ(results, (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(fs::exists(dir_.Path() / "exports" / "pose123.json"));
  EXPECT_TRUE(fs::exists(dir_.Path() / "exports" / "pose123 (1).json"));
  EXPECT_FALSE(FilePicker::IsBusy());
  Log::SetQuiet(false);
}

TEST_F(FilePickerTest, DialogModeWithoutADisplayUsesTheScriptedAnswers) {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  const std::optional<std::string> saved_d = d ? std::optional<std::string>(d) : std::nullopt;
  const std::optional<std::string> saved_w = w ? std::optional<std::string>(w) : std::nullopt;
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  FilePicker::SetMode(PickerMode::Dialog);
  EXPECT_FALSE(FilePicker::DialogAvailable());
  FilePicker::PushAnswer("/p.json");
  FilePicker::PickFile(Record(), ".json");
  MainQueue::RunPending();
  EXPECT_EQ(picks_, (std::vector<std::string>{"/p.json"}));
  if (saved_d) ::setenv("DISPLAY", saved_d->c_str(), 1);
  if (saved_w) ::setenv("WAYLAND_DISPLAY", saved_w->c_str(), 1);
}

TEST(RunProgramTest, RunsWithoutAShellAndReportsOutputAndStatus) {
  ProgramResult r = RunProgram({"printf", "%s|%s", "a b", "$HOME;*"});
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.output, "a b|$HOME;*");  // arguments reach the program untouched
  EXPECT_EQ(RunProgram({"false"}).exit_code, 1);
  EXPECT_EQ(RunProgram({"printf", "0123456789"}, 4).output, "0123");
  ProgramResult missing = RunProgram({"no-such-program-here"});
  EXPECT_FALSE(missing.started);
  EXPECT_FALSE(missing.error.empty());
  EXPECT_TRUE(FindProgram("printf").has_value());
  EXPECT_FALSE(FindProgram("no-such-program-here").has_value());
}

}  // namespace
}  // namespace tv
