/*
 * Keeps pose assets as raw JSON text until they are needed; ParsePoseText then turns a parser
 * exception into a log line and an empty result, so callers need no try block.
 */
#include "stage/characters/pose_scriptable.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/log.h"

namespace tv {

PoseScriptable PoseScriptable::FromFile(const std::filesystem::path& path) {
  return PoseScriptable{Files::ReadText(path)};
}

std::optional<HumanoidPose> ParsePoseText(std::string_view text, std::string_view what) {
  try {
    return HumanoidPoseFromJson(text);
  } catch (const std::exception& e) {
    Log::Error(std::string("Pose refused (") + std::string(what) + "): " + e.what());
    return std::nullopt;
  }
}

}  // namespace tv
