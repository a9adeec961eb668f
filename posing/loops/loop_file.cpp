/*
 * Converts loop keyframes to and from their JSON records and builds names for loop files.
 * GenerateLoopData copies each keyframe into a record, while ReadVPDLoop parses the text and
 * checks each record as it converts it back. The first fault throws, so a caller gets a whole loop
 * or none, and Refuse puts the keyframe's number into the message.
 */
#include "posing/loops/loop_file.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/base64.h"
#include "platform/errors.h"
#include "platform/image.h"

namespace tv {

namespace {

// Keyframes are counted from 0 in these messages.
[[noreturn]] void Refuse(size_t keyframe, const std::string& what) {
  throw FormatError("keyframe " + std::to_string(keyframe) + ": " + what);
}

std::shared_ptr<Texture2D> DecodeThumbnail(size_t keyframe, const std::string& base64) {
  std::vector<uint8_t> bytes;
  try {
    bytes = Base64Decode(base64);
  } catch (const FormatError& e) {
    Refuse(keyframe, std::string("thumbnail is not Base64: ") + e.what());
  }
  ImageLimits limits;
  limits.max_side = kMaxThumbnailSide;
  // 256 x 256 allows 65536 pixels; the cast makes the multiplication run in 64 bits.
  limits.max_pixels = static_cast<uint64_t>(kMaxThumbnailSide) * kMaxThumbnailSide;
  Image image;
  try {
    image = DecodeImage(bytes, limits);
  } catch (const PlatformError& e) {
    Refuse(keyframe, std::string("thumbnail is not a picture of at most 256 x 256: ") + e.what());
  }
  Texture2D::Options o;
  o.mipmaps = false;
  return Texture2D::FromImage(image, o);
}

}  // namespace

VPDLoop GenerateLoopData(const std::vector<LoopPoseData>& keyframes, bool enableExpression) {
  VPDLoop out;
  out.EnableExpressionFlag = enableExpression;
  for (const LoopPoseData& k : keyframes) {
    LoopPoseDataForSave s;
    s.BodyPosition = k.BodyPosition;
    s.BodyRotation = k.BodyRotation;
    s.Values = k.Values;
    if (k.PoseThumbnail) s.PoseThumbnail = Base64Encode(EncodeJpeg(k.PoseThumbnail->ToImage(), 75));
    // The enum's number goes into the file, so reordering EasingType would change the easing of
    // stored loops.
    s.ThisEasingType = static_cast<int>(k.ThisEasingType);
    s.FrameSteps = k.FrameSteps;
    // Name and weight are pushed together because the reader pairs the two lists by position.
    for (const auto& [key, w] : k.Expressions) {
      s.ExpressionsKey.push_back(key.name);
      s.ExpressionsValue.push_back(w);
    }
    s.Yaw = k.Yaw;
    s.Pitch = k.Pitch;
    out.LoopData.push_back(std::move(s));
  }
  return out;
}

LoadedLoop ReadVPDLoop(std::string_view text) {
  // Tested before parsing, so text above 67108864 bytes costs no parse.
  if (text.size() > kMaxLoopFileBytes) throw FormatError("loop file is larger than 64 MiB");
  // The reader refuses wrong types and numbers that are not finite.
  const VPDLoop file = FromJson<VPDLoop>(text);
  LoadedLoop out;
  out.EnableExpressionFlag = file.EnableExpressionFlag;
  for (size_t i = 0; i < file.LoopData.size(); ++i) {
    const LoopPoseDataForSave& s = file.LoopData[i];
    // The message has the number 95 written out, so it must change along with
    // kHumanoidMuscleCount.
    if (s.Values.size() != static_cast<size_t>(kHumanoidMuscleCount))
      Refuse(i, "needs 95 muscle values, has " + std::to_string(s.Values.size()));
    if (s.ExpressionsKey.size() != s.ExpressionsValue.size())
      Refuse(i, "expression keys and values differ in number");
    // Must precede the cast to EasingType below, so that no undefined easing reaches playback.
    if (s.ThisEasingType < 0 || s.ThisEasingType > 3)
      Refuse(i, "easing " + std::to_string(s.ThisEasingType) + " is not 0 to 3");
    if (s.FrameSteps < 1) Refuse(i, "frame steps must be at least 1");
    LoopPoseData k;
    // Decoded after the cheaper checks, so a record that fails those costs no picture decoding.
    k.PoseThumbnail = DecodeThumbnail(i, s.PoseThumbnail);
    k.BodyPosition = s.BodyPosition;
    k.BodyRotation = s.BodyRotation;
    k.ThisEasingType = static_cast<EasingType>(s.ThisEasingType);
    k.FrameSteps = s.FrameSteps;
    k.Values = s.Values;
    // A name listed twice ends up with its later value, since the assignment overwrites.
    for (size_t e = 0; e < s.ExpressionsKey.size(); ++e)
      k.Expressions[ExpressionKey::FromName(s.ExpressionsKey[e])] = s.ExpressionsValue[e];
    k.Yaw = s.Yaw;
    k.Pitch = s.Pitch;
    out.Keyframes.push_back(std::move(k));
  }
  return out;
}

std::string LoopFileName() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  // The remainder is the part within the current second: 1234567 ms leaves 567.
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return "vpdloop_" + std::to_string(tm.tm_year + 1900) + std::to_string(tm.tm_mon + 1) + std::to_string(tm.tm_mday) +
         std::to_string(tm.tm_hour) + std::to_string(tm.tm_min) + std::to_string(tm.tm_sec) + std::to_string(ms) +
         ".vpdloop";
}

}  // namespace tv
