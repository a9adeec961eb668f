/*
 * Lets the user walk through folders and pick a file in a list drawn by the program, as an answer
 * to FilePicker. OpenList keeps the request and shows a start folder; from there row clicks, Up
 * and typed paths lead either to ShowFolder, which rebuilds the rows, or to Choose, which ends the
 * pick. Cancel ends it with an empty path. A second small class stores whether this list is used
 * and sets the picker's mode from that.
 */
#include "stage/shell/file_list_panel.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/log.h"
#include "platform/prefs.h"

namespace tv {

namespace fs = std::filesystem;

namespace {

// Changes ASCII letters only; the other bytes of a name stay as they are.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool IsFolder(const fs::path& p) {
  // With an error code, a path that is missing or cannot be read gives false instead of throwing.
  std::error_code ec;
  return fs::is_directory(p, ec);
}

}  // namespace

// Keeps FilePicker from holding a pointer to a panel that is gone.
FileListPanel::~FileListPanel() { FilePicker::RemoveListChooser(this); }

void FileListPanel::Register() { FilePicker::SetListChooser(this); }

fs::path FileListPanel::StartFolder() const {
  fs::path last = Prefs::GetString(FOLDER_KEY);
  // The stored folder may have been removed since, so it is tested before use.
  if (!last.empty() && IsFolder(last)) return last;
  const char* home = std::getenv("HOME");
  if (home && *home && IsFolder(home)) return home;
  return "/";
}

void FileListPanel::OpenList(const PickRequest& request) {
  // Stored before ShowFolder, which filters the files with it.
  _request = request;
  if (TitleText) {
    TitleText->text = request.title;
    TitleText->Owner()->SetActive(!request.title.empty());
  }
  if (Panel) Panel->SetActive(true);
  ShowFolder(StartFolder());
}

void FileListPanel::CloseList() {
  if (Panel) Panel->SetActive(false);
}

void FileListPanel::ShowFolder(const fs::path& folder) {
  std::error_code ec;
  fs::path where = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  // Falls back to the path as given when it cannot be resolved.
  if (ec || where.empty()) where = folder;
  std::vector<std::string> folders, files;
  std::error_code read_error;
  fs::directory_iterator it(where, fs::directory_options::skip_permission_denied, read_error);
  if (!read_error) {
    for (const fs::directory_entry& e : it) {
      std::string name = e.path().filename().string();
      if (name.empty() || name[0] == '.') continue;
      std::error_code tec;
      if (e.is_directory(tec)) folders.push_back(name);
      else if (e.is_regular_file(tec) && _request.Accepts(name)) files.push_back(name);
    }
  }
  auto by_name = [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); };
  std::sort(folders.begin(), folders.end(), by_name);
  std::sort(files.begin(), files.end(), by_name);

  _folder = where;
  _entries.clear();
  for (auto& f : folders) _entries.push_back(f + "/");
  for (auto& f : files) _entries.push_back(f);
  // Folders come first, so files are cut first: with maxRows 3, two folders and three files,
  // left_out is 2 and one file remains.
  size_t left_out = _entries.size() > maxRows ? _entries.size() - maxRows : 0;
  _entries.resize(_entries.size() - left_out);
  if (Location) Location->SetTextWithoutNotify(_folder.string());
  if (read_error) ShowStatus("files.unreadable", read_error.message(), "This folder cannot be read: " + read_error.message());
  else if (left_out) ShowStatus("files.more", std::to_string(left_out), std::to_string(left_out) + " more not shown");
  else if (_entries.empty()) ShowStatus("files.nothing", "", "Nothing to choose here");
  else ShowStatus("", "", "");

  Transform* rows = RowParent.Get();
  if (!rows) return;
  Scene* scene = Owner()->GetScene();
  for (Transform* t : rows->Children()) scene->Destroy(t->Owner());
  Ref<FileListPanel> self = this;
  for (const std::string& entry : _entries) {
    bool is_folder = entry.back() == '/';
    std::string name = is_folder ? entry.substr(0, entry.size() - 1) : entry;
    auto* b = scene->CreateObject(name, rows)->AddComponent<Button>(entry);
    // The row passes the bare name without the slash, and ChooseEntry joins it to _folder.
    b->Bind("FileListPanel.ChooseEntry(" + name + ")", [self, name] {
      if (self) self->ChooseEntry(name);
    });
  }
}

void FileListPanel::ShowStatus(const std::string& key, const std::string& detail, const std::string& english) {
  if (!StatusText) return;
  StatusText->text = key.empty() ? "" : Lexilane::Caption(Strings.get(), Language.get(), key, detail, english);
  StatusText->Owner()->SetActive(!key.empty());
}

void FileListPanel::Up() {
  // The parent of the root is the root itself, so the walk stops there.
  if (_folder.has_parent_path() && _folder.parent_path() != _folder) ShowFolder(_folder.parent_path());
}

void FileListPanel::Cancel() {
  CloseList();
  FilePicker::AnswerOpenPick("");
}

void FileListPanel::ChooseEntry(const std::string& name) {
  fs::path p = _folder / name;
  if (IsFolder(p)) ShowFolder(p);
  else Choose(p);
}

void FileListPanel::HandleLocation(const std::string& typed) {
  if (typed.empty()) return;
  fs::path p(typed);
  // A relative entry counts from the shown folder: "../b" typed in /data/a leads to /data/b.
  if (p.is_relative()) p = _folder / p;
  if (IsFolder(p)) {
    ShowFolder(p);
    return;
  }
  std::error_code ec;
  if (fs::is_regular_file(p, ec)) {
    Choose(p);
    return;
  }
  ShowStatus("files.nosuch", typed, "No such file or folder: " + typed);
}

void FileListPanel::Choose(const fs::path& file) {
  Prefs::SetString(FOLDER_KEY, file.parent_path().string());
  // Closed before the answer goes out, so that a new list opened by the receiver would not be
  // closed again.
  CloseList();
  FilePicker::AnswerOpenPick(file.string());
}

bool FileChooserSetting::OwnListChosen() { return Prefs::GetInt(OWN_FILE_LIST_KEY, 0) == 1; }

PickerMode FileChooserSetting::ModeFor(bool own_list, bool headless) {
  // The choice of the own list wins even when headless.
  if (own_list) return PickerMode::List;
  return headless ? PickerMode::Script : PickerMode::Dialog;
}

void FileChooserSetting::Apply() {
  bool own = OwnListChosen();
  FilePicker::SetMode(ModeFor(own, headless));
  // Set without notice, or the toggle could call back into HandleOwnListToggle and Apply.
  if (OwnListToggle) OwnListToggle->SetIsOnWithoutNotify(own);
}

void FileChooserSetting::HandleOwnListToggle() {
  if (!OwnListToggle) return;
  Prefs::SetInt(OWN_FILE_LIST_KEY, OwnListToggle->IsOn() ? 1 : 0);
  Apply();
}

}  // namespace tv
