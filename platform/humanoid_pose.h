#pragma once
// The humanoid pose record: body position, body rotation and the muscle
// values of the 95-muscle model (platform/humanoid.h), with its JSON text.
//
// JSON form, compact, keys in this order:
//   {"bodyPosition":{"x":..,"y":..,"z":..},
//    "bodyRotation":{"x":..,"y":..,"z":..,"w":..},
//    "muscles":[95 numbers]}
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace tv {

inline constexpr int kHumanoidMuscleCount = 95;

struct HumanoidPose {
  // Hips position relative to the character root, in units of the avatar's
  // rest hips height (so (0, 1, 0) at rest).
  Vector3 bodyPosition{0.0f};
  // Hips rotation relative to the character root and to its rest rotation
  // (identity at rest).
  Quaternion bodyRotation = Quat::Identity();
  // One value per muscle (kHumanoidMuscleCount once read from an avatar);
  // empty in a default-made pose.
  std::vector<float> muscles;

  // The rest (reference) pose: body at (0, 1, 0), identity, all muscles 0.
  static HumanoidPose Rest();
  bool operator==(const HumanoidPose&) const = default;
};

// The JSON text above. Floats are written as the shortest text that reads
// back to the same value.
std::string HumanoidPoseToJson(const HumanoidPose& pose);

// Parses pose text. Refuses (FormatError, naming the member) text that is not
// JSON, a missing or mistyped member, a non-finite body value and a muscle
// array that is not exactly kHumanoidMuscleCount finite numbers. Unknown
// members are ignored.
HumanoidPose HumanoidPoseFromJson(std::string_view text);

// Unit length, or the identity for a quaternion shorter than the smallest
// float epsilon (or not finite).
Quaternion NormalizeBodyRotation(const Quaternion& q);

}  // namespace tv
