#pragma once
// Loading a VRM file picked by the user: the pick, the extension check, the
// avatar copy in the persistent folder and the hand-over to the character
// manager. A file dropped on the window while no pick is open is taken as
// this button's pick.
//
// The picked file is checked (kind, size, magic) and copied to a temporary
// name beside the avatar copy on a worker, and loaded from there; only a successful load renames it over the copy, so a
// damaged file never replaces the last good avatar.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/errors.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "stage/i18n/localize_data.h"

namespace tv {

class VRMRuntimeLoader final : public Component {
public:
  Ref<SceneObject> ErrorArea;
  Ref<Text> ErrorText;    // the refused file's name
  Ref<Text> ErrorReason;  // why it was refused, in the user's language
  std::string extension = "*/*";
  // The UI strings and the language they are shown in; without them the
  // reason reads as the error's own (English) message.
  std::shared_ptr<const Lexilane::LocalizeStringTable> Strings;
  std::shared_ptr<Lexilane::LocalizeMaster> Language;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The load button.
  void LoadVRM();
  // Loads the VRM file at `path` and shows it; the work continues on later
  // frames. `finished` (may be empty) learns whether it loaded.
  void UseVRM(const std::string& path, std::function<void(bool ok)> finished = {});
  void HandleVrmFileError(bool active);

  // persistent folder + "/vrm" and its "/vroid.vrm".
  static std::filesystem::path VrmFolder();
  static std::filesystem::path VrmCopyPath();

private:
  void OnPicked(const std::string& path);
  // Loads the checked copy at `temp` of the picked file `path`.
  void LoadCopy(const std::string& path, const std::filesystem::path& temp);
  void Fail(const std::string& shown_name, const LoadError& why);
  // The caption of `key` in the selected language with {0} replaced by
  // `detail`; `fallback` when there is no such caption.
  std::string Caption(const std::string& key, const std::string& detail, const std::string& fallback) const;
  int _tempCounter = 0;
  EventToken _dropToken = 0;
};

}  // namespace tv
