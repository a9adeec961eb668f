#pragma once
// Pose files: the current pose exported as a JSON file through the
// exporter, and a picked JSON file applied as the pose.
#include <cstddef>
#include <string>

#include "platform/scene.h"

namespace tv {

class PoseShare final : public Component {
public:
  std::string extension = "*/*";  // the picker's type filter
  // Pose files larger than this are refused.
  static constexpr size_t kMaxPoseFileBytes = 64 * 1024;

  void Awake() override;
  void ExportPoseJson();
  void ImportPoseJson();
  // What a picked path does (the picker's answer; "" is a cancel).
  void HandlePickedFile(const std::string& path);

  // "pose" + local year, month, day, hour, minute, second, millisecond
  // (unpadded) + ".json".
  static std::string PoseFileName();
};

}  // namespace tv
