/*
 * Checks the JSON text form of a humanoid pose in both directions. Two helpers glue documents
 * together from raw fragments, so a case can spoil one value and leave the rest well formed. The
 * tests go from the written layout and its exact round trip, through tolerant reading, to refusals
 * that must name the faulty member. The last ones cover values that cannot be written and
 * rotations that cannot be normalised.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/errors.h"
#include "platform/humanoid_pose.h"

using namespace tv;

namespace {

// `first` goes in as raw JSON, so it may be a quoted string, null or a huge exponent: Muscles(3,
// "null") gives [null,0,0]. A count of 0 gives [] and leaves `first` unused.
std::string Muscles(int count, const std::string& first = "0") {
  std::string s = "[";
  for (int i = 0; i < count; ++i) s += (i ? "," : "") + (i == 0 ? first : std::string("0"));
  return s + "]";
}

std::string PoseText(const std::string& muscles, const std::string& body_x = "0", const std::string& rot_w = "1") {
  return R"({"bodyPosition":{"x":)" + body_x + R"(,"y":1,"z":0},"bodyRotation":{"x":0,"y":0,"z":0,"w":)" + rot_w +
         R"(},"muscles":)" + muscles + "}";
}

}  // namespace

TEST(HumanoidPoseText, WritesTheCompactFormAndReadsItBack) {
  HumanoidPose p = HumanoidPose::Rest();
  p.bodyPosition = Vector3(0.1f, 0.95f, -0.3f);
  p.bodyRotation = Quat::Normalize(Quat::Make(0.1f, 0.2f, 0.0f, 0.97f));
  for (int i = 0; i < kHumanoidMuscleCount; ++i) p.muscles[i] = 0.013f * static_cast<float>(i) - 0.6f;
  std::string text = HumanoidPoseToJson(p);
  // rfind from position 0 can only match at the very start, so this is a prefix test. It also pins
  // the short number form: 0.1f must be written as 0.1, not as 0.10000000149011612.
  EXPECT_EQ(text.rfind(R"({"bodyPosition":{"x":0.1,"y":0.95,"z":-0.3},"bodyRotation":{"x":)", 0), 0u) << text;
  EXPECT_EQ(text.find(' '), std::string::npos);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_LT(text.find("\"bodyRotation\""), text.find("\"muscles\""));
  HumanoidPose back = HumanoidPoseFromJson(text);
  EXPECT_EQ(back, p);  // floats come back bit for bit
  EXPECT_EQ(HumanoidPoseToJson(back), text);
}

TEST(HumanoidPoseText, IgnoresUnknownMembersAndAcceptsAnyKeyOrder) {
  std::string text = R"({"extra":[1,2],"muscles":)" + Muscles(95, "0.5") +
                     R"(,"bodyRotation":{"w":1,"x":0,"y":0,"z":0},"bodyPosition":{"z":0,"y":1,"x":0.25}})";
  HumanoidPose p = HumanoidPoseFromJson(text);
  EXPECT_FLOAT_EQ(p.bodyPosition.x, 0.25f);
  ASSERT_EQ(p.muscles.size(), 95u);
  EXPECT_FLOAT_EQ(p.muscles[0], 0.5f);
}

TEST(HumanoidPoseText, RefusesBrokenTextNamingWhatIsWrong) {
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  // Magnitudes pick the check that fires: 1e999 is too big for a double and fails while parsing,
  // whereas 1e300 and 1e39 fit a double but not a float and fail the later check. The cases with
  // an empty muscle array still expect a body message, so the body members must be checked before
  // the muscle count.
  const Case cases[] = {
      {"not JSON", "{\"bodyPosition\":", "not JSON"},
      {"not an object", "[1,2,3]", "expected a JSON object"},
      {"empty", "", "not JSON"},
      {"94 muscles", PoseText(Muscles(94)), "expected 95 numbers, found 94"},
      {"96 muscles", PoseText(Muscles(96)), "expected 95 numbers, found 96"},
      {"no muscles", PoseText("[]"), "found 0"},
      {"muscles not an array", PoseText("{}"), "\"muscles\": expected an array"},
      {"muscle is text", PoseText(Muscles(95, "\"0.5\"")), "muscles[0]"},
      {"muscle is null", PoseText(Muscles(95, "null")), "muscles[0]"},
      {"muscle overflows to infinity", PoseText(Muscles(95, "1e999")), "number overflow"},
      {"muscle beyond float", PoseText(Muscles(95, "1e300")), "not finite"},
      {"body position infinite", PoseText(Muscles(95), "-1e400"), "number overflow"},
      {"body rotation infinite", PoseText(Muscles(95), "0", "1e39"), "bodyRotation.w"},
      {"body position missing", R"({"bodyRotation":{"x":0,"y":0,"z":0,"w":1},"muscles":[]})", "bodyPosition"},
      {"body member missing", R"({"bodyPosition":{"x":0,"y":1},"bodyRotation":{"x":0,"y":0,"z":0,"w":1},"muscles":[]})",
       "bodyPosition.z"},
      {"body rotation not an object",
       R"({"bodyPosition":{"x":0,"y":1,"z":0},"bodyRotation":[0,0,0,1],"muscles":[]})", "\"bodyRotation\": expected an object"},
  };
  for (const Case& c : cases) {
    try {
      HumanoidPoseFromJson(c.text);
      // ADD_FAILURE does not leave the function, so the remaining cases still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(HumanoidPoseText, WritingANonFiniteValueIsRefused) {
  HumanoidPose p = HumanoidPose::Rest();
  p.muscles[3] = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(HumanoidPoseToJson(p), FormatError);
}

TEST(HumanoidPoseText, BodyRotationNormalisation) {
  EXPECT_EQ(NormalizeBodyRotation(Quat::Make(0, 0, 0, 0)), Quat::Identity());
  // A length this close to zero gives no usable direction, so it counts as zero.
  EXPECT_EQ(NormalizeBodyRotation(Quat::Make(1e-9f, 0, 0, 0)), Quat::Identity());
  EXPECT_EQ(NormalizeBodyRotation(Quat::Make(std::nanf(""), 0, 0, 1)), Quat::Identity());
  Quaternion q = NormalizeBodyRotation(Quat::Make(0, 2, 0, 0));
  EXPECT_FLOAT_EQ(q.y, 1.0f);
  EXPECT_FLOAT_EQ(q.w, 0.0f);
}
