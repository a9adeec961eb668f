/*
 * Turns a HumanoidPose into compact JSON text and back, and brings a body rotation to unit length.
 * Writing goes through FloatNumber, which throws on non-finite values. Reading checks nesting,
 * syntax and top-level type first, then walks the members with Object, Member and ReadFloat, which
 * report through Fail, so a message names the member at fault. NormalizeBodyRotation stands alone:
 * neither direction calls it, so rotations pass through as given.
 */
#include "platform/humanoid_pose.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/errors.h"
#include "platform/json.h"
#include "platform/numbers.h"

namespace tv {

namespace {

using OJson = nlohmann::ordered_json;

// A JSON number whose shortest text is the shortest text of `f`.
OJson FloatNumber(float f) {
  if (!std::isfinite(f)) throw FormatError("pose: cannot write a non-finite number");
  char buf[32];
  // Casting 0.1f straight to double would print as 0.10000000149011612. Going through the float's
  // shortest text "0.1" gives the double that prints as 0.1 and still reads back to the same
  // float. The last byte of the buffer is kept for the terminator strtod needs.
  auto r = std::to_chars(buf, buf + sizeof buf - 1, f);
  *r.ptr = '\0';
  return OJson(std::strtod(buf, nullptr));
}

[[noreturn]] void Fail(const std::string& member, const std::string& what) {
  throw FormatError("pose member \"" + member + "\": " + what);
}

// The member's name is built only for a message.
template <typename Name>
float ReadFloat(const OJson& j, Name&& member) {
  if (!j.is_number()) Fail(member(), "expected a number");
  std::optional<float> f = CheckedNumber<float>(j);
  if (!f) Fail(member(), "number is not finite");
  return *f;
}

auto Named(const char* name) {
  return [name] { return std::string(name); };
}

// The returned reference points into the parsed document, so that document has to outlive it. An
// empty path marks a top-level member.
const OJson& Member(const OJson& obj, const char* key, const std::string& path) {
  auto it = obj.find(key);
  if (it == obj.end()) Fail(path.empty() ? key : path + "." + key, "missing");
  return *it;
}

const OJson& Object(const OJson& obj, const char* key) {
  const OJson& j = Member(obj, key, "");
  if (!j.is_object()) Fail(key, "expected an object");
  return j;
}

}  // namespace

HumanoidPose HumanoidPose::Rest() {
  HumanoidPose p;
  p.bodyPosition = Vector3(0, 1, 0);
  p.muscles.assign(kHumanoidMuscleCount, 0.0f);
  return p;
}

Quaternion NormalizeBodyRotation(const Quaternion& q) {
  float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // Squares can overflow: finite components near 1e20 make the length infinite and also give the
  // identity.
  if (!std::isfinite(len) || len < std::numeric_limits<float>::epsilon()) return Quat::Identity();
  return Quaternion(q.w / len, q.x / len, q.y / len, q.z / len);
}

std::string HumanoidPoseToJson(const HumanoidPose& pose) {
  OJson j = OJson::object();
  // ordered_json keeps its members in a vector, so adding the next member may move this one; each
  // reference is used up before the next key is added.
  OJson& bp = j["bodyPosition"];
  bp["x"] = FloatNumber(pose.bodyPosition.x);
  bp["y"] = FloatNumber(pose.bodyPosition.y);
  bp["z"] = FloatNumber(pose.bodyPosition.z);
  OJson& br = j["bodyRotation"];
  br["x"] = FloatNumber(pose.bodyRotation.x);
  br["y"] = FloatNumber(pose.bodyRotation.y);
  br["z"] = FloatNumber(pose.bodyRotation.z);
  br["w"] = FloatNumber(pose.bodyRotation.w);
  OJson m = OJson::array();
  for (float f : pose.muscles) m.push_back(FloatNumber(f));
  j["muscles"] = std::move(m);
  return j.dump();
}

HumanoidPose HumanoidPoseFromJson(std::string_view text) {
  if (JsonNestedDeeperThan(text, kMaxJsonDepth)) throw FormatError("pose text is nested too deeply");
  OJson j;
  try {
    j = OJson::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    throw FormatError("pose text is not JSON (at byte " + std::to_string(e.byte) + ")");
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double, say.
    throw FormatError(std::string("pose text is not JSON: ") + e.what());
  }
  if (!j.is_object()) throw FormatError("pose text: expected a JSON object");

  HumanoidPose pose;
  const OJson& bp = Object(j, "bodyPosition");
  pose.bodyPosition.x = ReadFloat(Member(bp, "x", "bodyPosition"), Named("bodyPosition.x"));
  pose.bodyPosition.y = ReadFloat(Member(bp, "y", "bodyPosition"), Named("bodyPosition.y"));
  pose.bodyPosition.z = ReadFloat(Member(bp, "z", "bodyPosition"), Named("bodyPosition.z"));
  const OJson& br = Object(j, "bodyRotation");
  pose.bodyRotation.x = ReadFloat(Member(br, "x", "bodyRotation"), Named("bodyRotation.x"));
  pose.bodyRotation.y = ReadFloat(Member(br, "y", "bodyRotation"), Named("bodyRotation.y"));
  pose.bodyRotation.z = ReadFloat(Member(br, "z", "bodyRotation"), Named("bodyRotation.z"));
  pose.bodyRotation.w = ReadFloat(Member(br, "w", "bodyRotation"), Named("bodyRotation.w"));

  const OJson& m = Member(j, "muscles", "");
  if (!m.is_array()) Fail("muscles", "expected an array");
  if (m.size() != static_cast<size_t>(kHumanoidMuscleCount))
    Fail("muscles", "expected " + std::to_string(kHumanoidMuscleCount) + " numbers, found " +
                        std::to_string(m.size()));
  pose.muscles.resize(kHumanoidMuscleCount);
  // The name is built only on failure, for example "muscles[94]" for the last entry.
  for (size_t i = 0; i < m.size(); ++i) pose.muscles[i] = ReadFloat(m[i], [i] { return "muscles[" + std::to_string(i) + "]"; });
  return pose;
}

}  // namespace tv
