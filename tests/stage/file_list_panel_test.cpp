// The app's own file list: what a folder shows for a pick, moving between
// folders, the status line (in the UI's language), choosing and cancelling,
// and the folder it starts in next time.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/app.h"
#include "platform/file_picker.h"
#include "platform/log.h"
#include "platform/main_queue.h"
#include "platform/prefs.h"
#include "stage/i18n/localize_data.h"
#include "stage/shell/file_list_panel.h"
#include "tests/common/app_folders.h"

namespace tv::test {
namespace {

namespace fs = std::filesystem;

// Builds the panel by hand in a bare scene. Member order matters: `app` takes a reference to
// `scene`, and `files` is computed from `folders`, so both must come after what they use.
struct FileListTest : ::testing::Test {
  AppFolders folders;
  Scene scene;
  Application app{scene};
  FileListPanel* list = nullptr;
  std::vector<std::string> picks;
  fs::path files = folders.Root() / "files";

  void SetUp() override {
    Log::SetQuiet(true);
    // The picker's state is static and outlives a fixture, so it is cleared before each test as
    // well as after.
    FilePicker::Reset();
    SceneObject* panel = scene.CreateObject("FileList");
    panel->AddComponent<Panel>(PanelSide::Center);
    list = panel->AddComponent<FileListPanel>();
    list->Panel = panel;
    list->Location = scene.CreateObject("Location", panel->GetTransform())->AddComponent<InputField>();
    list->RowParent = scene.CreateObject("Files", panel->GetTransform())->GetTransform();
    list->StatusText = scene.CreateObject("Status", panel->GetTransform())->AddComponent<Text>();
    list->Register();
    // Hidden at first, so that a visible panel later is the doing of a pick.
    panel->SetActive(false);
    FilePicker::SetMode(PickerMode::List);
    // Folders come first because ofstream does not create the missing parent of A/inner.vrm. The
    // mixed case and the leading dots exercise sorting and hiding.
    for (const char* d : {"b", "A", ".hidden", "A/inner"}) fs::create_directories(files / d);
    for (const char* f : {"x.vrm", "Y.VRM", "notes.txt", ".h.vrm", "A/inner.vrm"}) std::ofstream(files / f) << "x";
    Prefs::SetString(FileListPanel::FOLDER_KEY, files.string());
  }
  void TearDown() override {
    FilePicker::Reset();
    // A queued answer captures this fixture, so it has to run while `picks` still exists.
    MainQueue::RunPending();
  }
  void Pick() {
    FilePicker::PickFile([this](const std::string& p) { picks.push_back(p); }, ".vrm", "Load VRM file");
  }
  std::vector<std::string> RowCaptions() {
    std::vector<std::string> out;
    // No frame runs between two listings in these tests, so rows of the previous folder may still
    // be children awaiting destruction; they are skipped.
    for (Transform* t : list->RowParent->Children())
      if (!t->Owner()->IsDestroyPending()) out.push_back(t->Owner()->GetComponent<Button>()->caption);
    return out;
  }
  // A hidden status line reads as empty, whatever text it still holds.
  std::string Status() { return list->StatusText->Owner()->ActiveSelf() ? list->StatusText->text : ""; }
};

TEST_F(FileListTest, AFolderShowsItsFoldersThenTheFilesThePickTakes) {
  Pick();
  EXPECT_TRUE(list->Panel->ActiveSelf());
  EXPECT_EQ(list->Folder(), files);
  // Y.VRM is taken for ".vrm", so the extension ignores case. So does the order, since plain byte
  // order would put Y before x. The dot names and notes.txt are left out.
  const std::vector<std::string> shown = {"A/", "b/", "x.vrm", "Y.VRM"};
  EXPECT_EQ(list->Entries(), shown);
  EXPECT_EQ(RowCaptions(), shown);
  EXPECT_EQ(list->Location->Text(), files.string());
  EXPECT_EQ(Status(), "");

  list->ChooseEntry("A");
  EXPECT_EQ(list->Folder(), files / "A");
  EXPECT_EQ(list->Entries(), (std::vector<std::string>{"inner/", "inner.vrm"}));
  list->Up();
  EXPECT_EQ(list->Folder(), files);
  // A relative location is resolved against the folder being shown.
  list->HandleLocation("b");
  EXPECT_EQ(list->Folder(), files / "b");
  EXPECT_EQ(Status(), "Nothing to choose here");
  list->HandleLocation("/no/such/place");
  EXPECT_EQ(Status(), "No such file or folder: /no/such/place");
  // The limit takes effect at the next listing: of four entries two are kept, and the status
  // counts the other two.
  list->maxRows = 2;
  list->ShowFolder(files);
  EXPECT_EQ(list->Entries(), (std::vector<std::string>{"A/", "b/"}));
  EXPECT_EQ(Status(), "2 more not shown");
}

TEST_F(FileListTest, ChoosingAnswersThePickAndTheNextListStartsThere) {
  Pick();
  list->ChooseEntry("A");
  list->ChooseEntry("inner.vrm");
  EXPECT_FALSE(list->Panel->ActiveSelf());
  // Choosing closes the panel at once, but the answer reaches the caller when the main queue runs.
  MainQueue::RunPending();
  EXPECT_EQ(picks, (std::vector<std::string>{(files / "A" / "inner.vrm").string()}));
  EXPECT_FALSE(FilePicker::IsBusy());

  Pick();
  EXPECT_EQ(list->Folder(), files / "A");
  list->HandleLocation((files / "x.vrm").string());  // a typed file is chosen too
  MainQueue::RunPending();
  Pick();
  list->Cancel();
  MainQueue::RunPending();
  // Cancelling answers too, with an empty path, so the caller is not left waiting.
  EXPECT_EQ(picks, (std::vector<std::string>{(files / "A" / "inner.vrm").string(), (files / "x.vrm").string(), ""}));
  EXPECT_FALSE(list->Panel->ActiveSelf());

  // The folder is gone: the home folder instead.
  fs::remove_all(files);
  // Both folders visited so far lay under `files`, so whichever was remembered no longer exists.
  Pick();
  EXPECT_NE(list->Folder(), files);
}

TEST_F(FileListTest, TheStatusLineIsInTheUIsLanguage) {
  const fs::path strings = folders.Root() / "strings";
  fs::create_directories(strings);
  // The temporary stream closes at the end of the statement, so the file is complete before
  // LoadFolder reads it.
  std::ofstream(strings / "English.json") << R"({"files.nosuch":"No such file or folder: {0}"})";
  std::ofstream(strings / "Japanese.json") << R"({"files.nosuch":"そのようなファイルやフォルダーはありません: {0}"})";
  list->Strings = std::make_shared<const Lexilane::LocalizeStringTable>(Lexilane::LocalizeStringTable::LoadFolder(strings));
  list->Language = std::make_shared<Lexilane::LocalizeMaster>();
  list->Language->langs = {Lexilane::Language::English, Lexilane::Language::Japanese};
  list->Language->selectedLang = Lexilane::Language::Japanese;
  Pick();
  list->HandleLocation("/nowhere");
  EXPECT_EQ(Status(), "そのようなファイルやフォルダーはありません: /nowhere");
  // Showing an existing folder with entries clears the earlier message.
  list->HandleLocation(files.string());
  EXPECT_EQ(Status(), "");
}

}  // namespace
}  // namespace tv::test
