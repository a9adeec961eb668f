#include "stage/characters/vrm_runtime_loader.h"

#include <system_error>

#include "platform/file_picker.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "stage/characters/app_static.h"
#include "stage/characters/char_manager.h"
#include "stage/characters/vrm_bridge.h"

namespace tv {

namespace {

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec);
}

void RemoveQuietly(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
}

}  // namespace

void VRMRuntimeLoader::Awake() {}

fs::path VRMRuntimeLoader::VrmFolder() { return fs::path(Files::PersistentDir().string() + "/vrm"); }
fs::path VRMRuntimeLoader::VrmCopyPath() { return fs::path(VrmFolder().string() + "/vroid.vrm"); }

void VRMRuntimeLoader::HandleVrmFileError(bool active) {
  if (ErrorArea) ErrorArea->SetActive(active);
}

void VRMRuntimeLoader::Fail(const std::string& shown_name, const std::string& why) {
  Log::Error("VRM load failed.");
  if (!why.empty()) Log::Error(why);
  if (ErrorText) ErrorText->text = shown_name;
  HandleVrmFileError(true);
}

void VRMRuntimeLoader::LoadVRM() {
  HandleVrmFileError(false);
  if (FilePicker::IsBusy()) return;
  Ref<VRMRuntimeLoader> self = this;
  Permission p = FilePicker::PickFile(
      [self](const std::string& path) {
        if (self) self->OnPicked(path);
      },
      extension);
  Log::Info("Permission result: " + std::string(PermissionName(p)));
}

void VRMRuntimeLoader::OnPicked(const std::string& path) {
  Log::Info(path);
  if (path.empty()) {
    Log::Info("Operation cancelled");
    return;
  }
  Log::Info("Picked file: " + path);
  std::string ext = Files::Extension(path);
  Log::Info(ext);
  std::string name = Files::FileName(path);
  if (ext != ".vrm") {
    if (ErrorText) ErrorText->text = name;
    HandleVrmFileError(true);
    return;
  }

  fs::path copy = VrmCopyPath();
  // Picking the stored copy itself loads it as it is.
  if (SameFile(path, copy)) {
    UseVRM(copy.string());
    return;
  }

  fs::path temp;
  try {
    Files::CreateFolder(VrmFolder());
    temp = fs::path(copy.string() + ".loading-" + std::to_string(++_tempCounter));
    Files::CopyAtomic(path, temp);
  } catch (const std::exception& e) {
    if (!temp.empty()) RemoveQuietly(temp);
    Fail(name, e.what());
    return;
  }

  Ref<VRMRuntimeLoader> self = this;
  vrm_bridge::LoadCharacterAsync(temp, [self, temp, copy, name](SceneObject* root, const std::string& error) {
    if (!root) {
      RemoveQuietly(temp);
      if (self) self->Fail(name, error);
      return;
    }
    std::error_code ec;
    fs::rename(temp, copy, ec);
    if (ec) {
      RemoveQuietly(temp);
      if (Scene* s = root->GetScene()) s->Destroy(root);
      if (self) self->Fail(name, "Could not keep the avatar copy: " + ec.message());
      return;
    }
    if (!self) return;
    vrm_bridge::SetUpdateWhenOffscreen(root, true);
    Ref<SceneObject> obj = root;
    std::string stored = copy.string();
    self->Invoke(
        [obj, stored] {
          if (obj && AppStatic::CharManager) AppStatic::CharManager->UseVrm(obj.Get(), stored);
        },
        0.001f);
  });
}

void VRMRuntimeLoader::UseVRM(const std::string& path, std::function<void(bool ok)> finished) {
  if (!Files::Exists(path)) {
    Log::Error("VRM load failed.");
    if (finished) finished(false);
    return;
  }
  Ref<VRMRuntimeLoader> self = this;
  vrm_bridge::LoadCharacterAsync(path, [self, path, finished](SceneObject* root, const std::string& error) {
    if (!root) {
      Log::Error("VRM load failed.");
      if (!error.empty()) Log::Error(error);
      if (finished) finished(false);
      return;
    }
    vrm_bridge::SetUpdateWhenOffscreen(root, true);
    if (!self) {
      if (finished) finished(false);
      return;
    }
    Ref<SceneObject> obj = root;
    self->Invoke(
        [obj, path, finished] {
          bool ok = obj && AppStatic::CharManager;
          if (ok) AppStatic::CharManager->UseVrm(obj.Get(), path);
          if (finished) finished(ok);
        },
        0.001f);
  });
}

}  // namespace tv
