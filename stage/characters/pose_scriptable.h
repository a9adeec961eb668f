#pragma once
// Pose assets and the checked pose text reader of the stage.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/humanoid_pose.h"

namespace tv {

// An asset record holding one pose as its JSON text (the default pose and the
// preset poses).
struct PoseScriptable {
  std::string Pose;

  // Reads a pose asset file: its whole content is the pose text. FileError
  // when unreadable.
  static PoseScriptable FromFile(const std::filesystem::path& path);
};

// The pose in `text`, or none (with an error line naming `what` and the
// fault) when it is not a pose of exactly 95 finite muscles with finite body
// values.
std::optional<HumanoidPose> ParsePoseText(std::string_view text, std::string_view what);

}  // namespace tv
