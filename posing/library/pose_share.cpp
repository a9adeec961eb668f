/*
 * Exports the current pose as a JSON file and applies a pose from a file the user picks. Export
 * has CharManager save the pose, writes it to the temporary folder and hands the path to the
 * exporter. Import receives its path in the picker's callback, and HandlePickedFile then limits
 * the size, parses the text and sets the pose. Neither starts while the picker is busy.
 */
#include "posing/library/pose_share.h"

#include <chrono>
#include <ctime>

#include "platform/errors.h"
#include "platform/file_picker.h"
#include "platform/files.h"
#include "platform/log.h"
#include "stage/characters/app_static.h"
#include "stage/characters/char_manager.h"
#include "stage/characters/pose_scriptable.h"

namespace tv {

namespace {
// Shortens only the logged copy: 5000 characters are logged as the first 4096 and "...", but
// parsed in full.
constexpr size_t kLoggedTextChars = 4096;
}

void PoseShare::Awake() { AppStatic::PoseShare = this; }

std::string PoseShare::PoseFileName() {
  auto now = std::chrono::system_clock::now();
  std::time_t secs = std::chrono::system_clock::to_time_t(now);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm t{};
  localtime_r(&secs, &t);
  std::string name = "pose";
  // tm_year counts from 1900 and tm_mon from 0, hence the additions. Hour 9, minute 7, second 2
  // and millisecond 45 append "97245".
  for (long v : {long(t.tm_year) + 1900, long(t.tm_mon) + 1, long(t.tm_mday), long(t.tm_hour), long(t.tm_min),
                 long(t.tm_sec), long(ms)})
    name += std::to_string(v);
  return name + ".json";
}

void PoseShare::ExportPoseJson() {
  if (FilePicker::IsBusy()) return;
  CharManager* manager = AppStatic::CharManager.Get();
  if (!manager) return;
  manager->SavePrevPose();
  fs::path file;
  try {
    file = Files::TemporaryDir() / PoseFileName();
    Files::WriteAtomic(file, HumanoidPoseToJson(AppStatic::TargetHumanPose));
  } catch (const PlatformError& e) {
    Log::Error(std::string("Pose file not written: ") + e.what());
    return;
  }
  Permission p = FilePicker::ExportFile(file, [](bool ok) { Log::Info(std::string("File exported: ") + (ok ? "True" : "False")); });
  Log::Info("Permission result: " + std::string(PermissionName(p)));
}

void PoseShare::ImportPoseJson() {
  if (FilePicker::IsBusy()) return;
  // The callback holds a Ref and tests it, because the picker may answer after this call has
  // returned.
  Ref<PoseShare> self = this;
  FilePicker::PickFile(
      [self](const std::string& path) {
        if (self) self->HandlePickedFile(path);
      },
      extension);
}

void PoseShare::HandlePickedFile(const std::string& path) {
  if (path.empty()) {
    Log::Info("Operation cancelled");
    return;
  }
  // The picker's filter admits every type by default, so files are narrowed down to JSON here.
  if (Files::Extension(path) != ".json") return;
  Log::Info("Picked file: " + path);
  std::string text;
  try {
    std::vector<uint8_t> bytes = Files::ReadBytes(path, kMaxPoseFileBytes);
    text.assign(bytes.begin(), bytes.end());
  } catch (const FileError& e) {
    Log::Error(std::string("Pose file refused: ") + e.what());
    return;
  }
  Log::Info(text.size() > kLoggedTextChars ? text.substr(0, kLoggedTextChars) + "..." : text);
  std::optional<HumanoidPose> pose = ParsePoseText(text, "Pose file " + Files::FileName(path));
  CharManager* manager = AppStatic::CharManager.Get();
  if (pose && manager) manager->SetPose(*pose);
}

}  // namespace tv
