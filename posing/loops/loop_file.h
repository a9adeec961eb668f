#pragma once
// ".vpdloop" files: a loop's keyframes as compact JSON, thumbnails as Base64
// JPEG (quality 75).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.h"
#include "platform/json_math.h"
#include "posing/loops/loop_pose.h"

namespace tv {

struct LoopPoseDataForSave {
  Vector3 BodyPosition{0.0f};
  Quaternion BodyRotation = Quat::Identity();
  std::vector<float> Values;
  std::string PoseThumbnail;
  int ThisEasingType = static_cast<int>(EasingType::EASEOUT);
  int FrameSteps = 8;
  std::vector<std::string> ExpressionsKey;
  std::vector<float> ExpressionsValue;
  float Yaw = 0.0f;
  float Pitch = 0.0f;
};
TV_JSON_FIELDS(LoopPoseDataForSave, BodyPosition, BodyRotation, Values, PoseThumbnail, ThisEasingType, FrameSteps,
               ExpressionsKey, ExpressionsValue, Yaw, Pitch)

struct VPDLoop {
  bool EnableExpressionFlag = true;
  std::vector<LoopPoseDataForSave> LoopData;
};
TV_JSON_FIELDS(VPDLoop, EnableExpressionFlag, LoopData)

// Bounds on what a loop file may hold.
inline constexpr uint64_t kMaxLoopFileBytes = 64ull << 20;
inline constexpr int kMaxThumbnailSide = 256;
inline constexpr int kThumbnailSide = 64;

// The record of a loop (thumbnails encoded; a keyframe without one gets an
// empty string).
VPDLoop GenerateLoopData(const std::vector<LoopPoseData>& keyframes, bool enableExpression);

// A whole loop file read and checked: every keyframe with 95 finite muscle
// values, expression lists of equal length, an easing of 0 to 3, at least 1
// frame step and a thumbnail that decodes to at most kMaxThumbnailSide
// pixels a side. FormatError naming the first fault; nothing is kept then.
struct LoadedLoop {
  bool EnableExpressionFlag = true;
  std::vector<LoopPoseData> Keyframes;
};
LoadedLoop ReadVPDLoop(std::string_view text);

// "vpdloop_" and the local time's year, month, day, hour, minute, second
// and millisecond without padding, then ".vpdloop".
std::string LoopFileName();

}  // namespace tv
