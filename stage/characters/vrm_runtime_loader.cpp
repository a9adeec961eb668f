/*
 * Takes a picked or dropped file through to the character manager. OnPicked checks the extension
 * and has a worker check the content and copy it to a temporary file; LoadCopy then builds the
 * character from that file and renames it over the stored avatar only on success. UseVRM loads an
 * existing path directly, with no copy. Both ways end in a short delayed call that hands the root
 * to AppStatic::CharManager. Callbacks hold a Ref to the loader because it can disappear while
 * work is pending, and failures of a pick go to Fail, which logs them and fills the error area.
 */
#include "stage/characters/vrm_runtime_loader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <span>
#include <system_error>

#include "platform/file_picker.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/vrm/gltf_reader.h"
#include "platform/vrm/vrm_loader.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "stage/characters/app_static.h"
#include "stage/characters/char_manager.h"
#include "stage/characters/vrm_bridge.h"

namespace tv {

namespace {

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // Compares the files themselves rather than the path text, so a link or another spelling of the
  // path still matches. A missing file or a file system error counts as different.
  return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec);
}

void RemoveQuietly(const fs::path& p) {
  // The error code overload keeps a missing file or a failed delete from throwing out of a cleanup
  // path.
  std::error_code ec;
  fs::remove(p, ec);
}

const char* CaptionKey(Refusal why) {
  switch (why) {
    case Refusal::Empty: return "char.error.empty";
    case Refusal::Truncated: return "char.error.truncated";
    case Refusal::NotGltf: return "char.error.notgltf";
    case Refusal::UnsupportedExtension: return "char.error.extension";
    case Refusal::NotVrm: return "char.error.notvrm";
    case Refusal::Vrm0NotAccepted: return "char.error.vrm0";
    case Refusal::NoHumanoid: return "char.error.nohumanoid";
    case Refusal::MissingBones: return "char.error.missingbones";
    case Refusal::BoneNodeMissing: return "char.error.bonenode";
    case Refusal::Unreadable: return "char.error.unreadable";
    // Damaged shares the final return, which also serves any value without a case of its own.
    case Refusal::Damaged: break;
  }
  return "char.error.damaged";
}

// A picked model is read only when it is a regular file of a size a model
// may have that starts as a GLB file does.
void CheckPickedModel(const fs::path& path) {
  int fd = Files::OpenRegularFile(path);
  // Closes the descriptor on every way out, including the throws below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw FileError("Cannot inspect " + path.string());
  // A file of exactly the limit still passes. Checking the size on the open descriptor ties it to
  // the same file that the header is read from.
  if (static_cast<uint64_t>(st.st_size) > kMaxGltfFileBytes)
    throw FormatError(path.string() + ": " + std::to_string(st.st_size) + " bytes is larger than a model may be (" +
                      std::to_string(kMaxGltfFileBytes) + " bytes)");
  // Tested before the header is read, so that an empty file gets its own reason instead of the one
  // for a wrong format.
  if (st.st_size == 0) throw FormatError(path.string() + ": the file is empty", Refusal::Empty);
  uint8_t head[4] = {};
  ssize_t n = ::pread(fd, head, sizeof head, 0);
  // A short read is refused too: a file of 3 bytes gives n = 3, and the unfilled byte is never
  // judged.
  if (n != static_cast<ssize_t>(sizeof head) || !IsGlb(std::span<const uint8_t>(head, sizeof head)))
    throw FormatError(path.string() + ": not a VRM file (it does not start as a GLB file does)", Refusal::NotGltf);
}

// Messages about the internal copy name the user's file instead.
LoadError NamingFile(LoadError error, const fs::path& internal, const std::string& user_path) {
  const std::string from = internal.string();
  // With internal path "/d/vroid.vrm.loading-1" and user path "/home/a.vrm",
  // "/d/vroid.vrm.loading-1: bad" becomes "/home/a.vrm: bad". A message that names neither path
  // gets the user's path put in front.
  for (size_t at; (at = error.message.find(from)) != std::string::npos;) error.message.replace(at, from.size(), user_path);
  if (error.message.find(user_path) == std::string::npos) error.message = user_path + ": " + error.message;
  return error;
}

}  // namespace

void VRMRuntimeLoader::Awake() {}

void VRMRuntimeLoader::OnEnable() {
  Ref<VRMRuntimeLoader> self = this;
  // The token is kept for OnDisable, so a disabled loader takes no drops.
  _dropToken = FilePicker::Dropped.Subscribe([self](const std::string& path) {
    if (self) self->OnPicked(path);
  });
}

void VRMRuntimeLoader::OnDisable() {
  FilePicker::Dropped.Unsubscribe(_dropToken);
  _dropToken = 0;
}

fs::path VRMRuntimeLoader::VrmFolder() { return fs::path(Files::PersistentDir().string() + "/vrm"); }
fs::path VRMRuntimeLoader::VrmCopyPath() { return fs::path(VrmFolder().string() + "/vroid.vrm"); }

void VRMRuntimeLoader::HandleVrmFileError(bool active) {
  if (ErrorArea) ErrorArea->SetActive(active);
}

std::string VRMRuntimeLoader::Caption(const std::string& key, const std::string& detail,
                                      const std::string& fallback) const {
  return Lexilane::Caption(Strings.get(), Language.get(), key, detail, fallback);
}

void VRMRuntimeLoader::Fail(const std::string& shown_name, const LoadError& why) {
  Log::Error("VRM load failed.");
  if (why) Log::Error(why.message);
  if (ErrorText) ErrorText->text = shown_name;
  // The user sees the caption of the refusal reason, and the raw message only when the strings
  // have no such caption.
  if (ErrorReason) ErrorReason->text = Caption(CaptionKey(why.why), why.detail, why.message + ":");
  HandleVrmFileError(true);
}

void VRMRuntimeLoader::LoadVRM() {
  // The old error is hidden even when a picker is already open and this press starts nothing.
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
  // The picker's default filter admits every kind of file and drops bypass it altogether, so the
  // extension is tested here for both.
  if (ext != ".vrm") {
    if (ErrorText) ErrorText->text = name;
    if (ErrorReason) ErrorReason->text = Caption("char.error.wrongfile", "", "Not a .vrm file:");
    HandleVrmFileError(true);
    return;
  }

  fs::path copy = VrmCopyPath();
  // Picking the stored copy itself loads it as it is.
  if (SameFile(path, copy)) {
    // The file is already in its final place, so the temporary copy and the rename are skipped.
    UseVRM(copy.string());
    return;
  }

  // The picked file is checked and copied on a worker: it may be huge, on a
  // slow disk, or no file at all.
  fs::path temp(copy.string() + ".loading-" + std::to_string(++_tempCounter));
  Ref<VRMRuntimeLoader> self = this;
  Jobs::Submit(
      this,
      [path, temp](const CancelToken&) {
        LoadError error;
        try {
          CheckPickedModel(path);
          Files::CreateFolder(VrmFolder());
          Files::CopyAtomic(path, temp);
        } catch (const std::exception& e) {
          RemoveQuietly(temp);
          error = LoadError::Of(e);
        }
        return error;
      },
      [self, path, temp, name](LoadError error) {
        if (!self) {
          // With the loader gone nobody will load the copy, so it is deleted here.
          RemoveQuietly(temp);
          return;
        }
        if (error) {
          self->Fail(name, error);
          return;
        }
        self->LoadCopy(path, temp);
      },
      JobOptions{"", VrmLoader::kJobKind});
}

void VRMRuntimeLoader::LoadCopy(const std::string& path, const fs::path& temp) {
  fs::path copy = VrmCopyPath();
  std::string name = Files::FileName(path);
  Ref<VRMRuntimeLoader> self = this;
  vrm_bridge::LoadCharacterAsync(this, temp, [self, path, temp, copy, name](SceneObject* root, LoadError error) {
    if (!root) {
      RemoveQuietly(temp);
      if (self) self->Fail(name, NamingFile(std::move(error), temp, path));
      return;
    }
    std::error_code ec;
    // The rename waits for a successful load, so until then the previous avatar stays intact on
    // disk.
    fs::rename(temp, copy, ec);
    if (ec) {
      RemoveQuietly(temp);
      // The character is already in the scene at this point and must be destroyed, or it would
      // stay there without being handed over.
      if (Scene* s = root->GetScene()) s->Destroy(root);
      if (self) self->Fail(name, {"Could not keep the avatar copy: " + ec.message(), Refusal::Unreadable, {}});
      return;
    }
    if (!self) return;
    vrm_bridge::SetUpdateWhenOffscreen(root, true);
    Ref<SceneObject> obj = root;
    std::string stored = copy.string();
    // The hand-over runs a moment later, and the character may be destroyed in between, hence the
    // Ref and the test inside. The manager gets the path of the stored copy, not of the user's
    // file.
    self->Invoke(
        [obj, stored] {
          if (obj && AppStatic::CharManager) AppStatic::CharManager->UseVrm(obj.Get(), stored);
        },
        0.001f);
  });
}

void VRMRuntimeLoader::UseVRM(const std::string& path, std::function<void(bool ok)> finished) {
  // A missing file is reported to `finished` before this call returns, so callers must be ready
  // for an immediate answer.
  if (!Files::Exists(path)) {
    Log::Error("VRM load failed.");
    if (finished) finished(false);
    return;
  }
  Ref<VRMRuntimeLoader> self = this;
  vrm_bridge::LoadCharacterAsync(this, path, [self, path, finished](SceneObject* root, const LoadError& error) {
    if (!root) {
      Log::Error("VRM load failed.");
      if (error) Log::Error(error.message);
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
          // Success means that the character and the manager both still exist at this moment, not
          // merely that the file was loaded.
          bool ok = obj && AppStatic::CharManager;
          if (ok) AppStatic::CharManager->UseVrm(obj.Get(), path);
          if (finished) finished(ok);
        },
        0.001f);
  });
}

}  // namespace tv
