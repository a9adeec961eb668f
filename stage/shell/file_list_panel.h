#pragma once
// The app's own file chooser: a panel listing one folder, its subfolders
// first and then the files the open pick takes. A folder row opens that
// folder, a file row answers the pick with the file, "Up" opens the parent
// folder, the location field takes a typed folder or file, Cancel cancels.
// It starts in the folder of the last file chosen (kept in the
// preferences), else the home folder.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_picker.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "stage/i18n/localize_data.h"

namespace tv {

class FileListPanel final : public Component, public FileListChooser {
public:
  Ref<SceneObject> Panel;       // shown while a pick is open
  Ref<Text> TitleText;          // what the pick is for
  Ref<InputField> Location;     // the folder shown; takes a typed path
  Ref<Transform> RowParent;     // one button per entry
  Ref<Text> StatusText;         // an unreadable folder, rows left out
  // The UI strings and the language the status is shown in; without them
  // it reads in English.
  std::shared_ptr<const Lexilane::LocalizeStringTable> Strings;
  std::shared_ptr<Lexilane::LocalizeMaster> Language;
  // Most rows one folder shows (the rest are counted in StatusText).
  size_t maxRows = 400;
  static constexpr const char* FOLDER_KEY = "FILE_LIST_FOLDER";

  ~FileListPanel() override;
  // Makes this the picker's list (the builder calls it: the panel's object
  // stays hidden until a pick opens it).
  void Register();

  void OpenList(const PickRequest& request) override;
  void CloseList() override;

  // UI handlers.
  void Up();
  void Cancel();
  void HandleLocation(const std::string& typed);
  // A row: a folder opens, a file answers the pick.
  void ChooseEntry(const std::string& name);

  const std::filesystem::path& Folder() const { return _folder; }
  // The rows shown, in order: folders end in "/".
  const std::vector<std::string>& Entries() const { return _entries; }

  // Lists `folder` (the rows are rebuilt).
  void ShowFolder(const std::filesystem::path& folder);

private:
  std::filesystem::path StartFolder() const;
  // The status line: the caption of `key` ("" hides the line).
  void ShowStatus(const std::string& key, const std::string& detail, const std::string& english);
  void Choose(const std::filesystem::path& file);
  PickRequest _request;
  std::filesystem::path _folder;
  std::vector<std::string> _entries;
};

// The setting that chooses the app's own file list over the desktop's
// chooser ("OWN_FILE_LIST_KEY", integer 1 for the own list). Without a
// display the desktop's chooser is never used: picks wait for scripted
// answers unless the own list is chosen.
class FileChooserSetting final : public Component {
public:
  Ref<Toggle> OwnListToggle;
  bool headless = false;
  static constexpr const char* OWN_FILE_LIST_KEY = "OWN_FILE_LIST_KEY";

  void Awake() override { Apply(); }
  // Sets the picker's mode and the toggle from the stored setting.
  void Apply();
  // Bound to the toggle: stores its state and applies it.
  void HandleOwnListToggle();
  static bool OwnListChosen();
  static PickerMode ModeFor(bool own_list, bool headless);
};

}  // namespace tv
