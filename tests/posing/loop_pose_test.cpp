// The loop player: easing, the frame-counted loop, blends, expressions and
// eyes; the loop files: the record's key order, the round trip and refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "platform/app.h"
#include "platform/base64.h"
#include "platform/humanoid_test_rig.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/vrm/vrm_loader.h"
#include "posing/face/face_panels.h"
#include "posing/loops/loop_file.h"
#include "posing/loops/loop_pose.h"
#include "stage/characters/app_static.h"
#include "tests/vrm/vrm_fixtures.h"

namespace tv {
namespace {

// A keyframe whose muscle 0 is `m` (the others 0) and body x is `x`.
LoopPoseData Key(float m, EasingType easing = EasingType::LINEAR, int steps = 8, float x = 0.0f) {
  LoopPoseData k;
  // All muscles get a value and only muscle 0 differs between keyframes, so that one number is
  // enough to follow a blend.
  k.Values.assign(kHumanoidMuscleCount, 0.0f);
  k.Values[0] = m;
  k.BodyPosition = Vector3(x, 1, 0);
  k.ThisEasingType = easing;
  k.FrameSteps = steps;
  return k;
}

// A bare test humanoid with a loop player, for tests that need no expressions or eyes. Muscle0
// reads the player's working pose, not the bones, which allows tight tolerances.
struct LoopScene {
  Scene scene;
  Application app{scene};
  LoopPose* loop = nullptr;
  LoopScene() {
    scene.MakeCurrent();
    SceneObject* ch = BuildTestHumanoid(scene);
    loop = ch->AddComponent<LoopPose>();
    app.RunFrames(1);
  }
  // at() throws if the working pose has no muscles yet, where [] would read out of bounds.
  float Muscle0() const { return loop->WorkingPose().muscles.at(0); }
};

// The values fit t * t for EASEIN and 1 - (1 - t) * (1 - t) for EASEOUT. EASEINOUT joins two
// halves: 2 * 0.25 * 0.25 = 0.125 and 1 - 2 * 0.25 * 0.25 = 0.875.
TEST(LoopEasing, Table) {
  const struct {
    EasingType type;
    float t, e;
  } cases[] = {
      {EasingType::LINEAR, 0.5f, 0.5f},     {EasingType::EASEIN, 0.5f, 0.25f},   {EasingType::EASEOUT, 0.5f, 0.75f},
      {EasingType::EASEINOUT, 0.5f, 0.5f},  {EasingType::EASEINOUT, 0.25f, 0.125f}, {EasingType::EASEINOUT, 0.75f, 0.875f},
      {EasingType::EASEIN, 1.0f, 1.0f},     {EasingType::EASEOUT, 0.0f, 0.0f},   {EasingType::EASEOUT, 1.0f, 1.0f},
      {EasingType::LINEAR, 1.5f, 1.0f},     {EasingType::LINEAR, -1.0f, 0.0f},
      {EasingType::LINEAR, std::numeric_limits<float>::quiet_NaN(), 0.0f},
  };
  // Times outside 0 to 1 are held at the ends, and NaN counts as 0, so a bad time cannot spread
  // into the pose.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Ease(c.type, c.t), c.e) << static_cast<int>(c.type) << " at " << c.t;
}

TEST(LoopPlayer, TwoKeyframesOfEightStepsLoopEveryTenFrames) {
  LoopScene s;
  s.loop->LoopPoseList = {Key(0.0f), Key(0.8f)};
  s.loop->LoopFlag = true;
  std::vector<float> seen;
  // Twenty frames make two full rounds, so the step from the last keyframe back to the first is
  // covered too.
  for (int f = 0; f < 20; ++f) {
    s.app.RunFrames(1);
    seen.push_back(s.Muscle0());
  }
  // Frame 0 shows keyframe 0, frames 1 to 8 blend by f / 8 (frame 3 gives 0.8 * 3 / 8 = 0.3), and
  // frame 9 shows keyframe 1: 1 + 8 + 1 = 10. The last keyframe's own steps add nothing.
  const float want[10] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.8f};
  for (int f = 0; f < 20; ++f) EXPECT_NEAR(seen[static_cast<size_t>(f)], want[f % 10], 1e-5f) << "frame " << f;
  // The character stands in the pose shown.
  HumanoidPose read;
  HumanPoseHandler(s.loop->GetComponent<Animator>(), s.loop->GetTransform()).GetHumanPose(read);
  // The tolerance is wider here because the muscle has gone through bone rotations and back.
  EXPECT_NEAR(read.muscles[0], s.Muscle0(), 1e-3f);
}

TEST(LoopPlayer, NothingPlaysWithFewerThanTwoKeyframesOrWhilePaused) {
  LoopScene s;
  s.loop->LoopFlag = true;
  s.loop->LoopPoseList = {Key(0.5f)};
  s.app.RunFrames(3);
  EXPECT_NE(s.Muscle0(), 0.5f);
  EXPECT_EQ(s.loop->EachLoopCounter, 0);
  // Now there are enough keyframes but the flag is off, so each of the two conditions is tested
  // without the other.
  s.loop->LoopPoseList.push_back(Key(0.9f));
  s.loop->LoopFlag = false;
  s.app.RunFrames(3);
  EXPECT_EQ(s.loop->EachLoopCounter, 0);
}

TEST(LoopPlayer, FrameStepsBelowOneCountAsOne) {
  LoopScene s;
  // Taken as they stand, 0 steps would divide by zero and -3 would count backwards. As 1 step
  // each, a round lasts 1 + 1 + 1 = 3 frames.
  s.loop->LoopPoseList = {Key(0.0f, EasingType::LINEAR, 0), Key(1.0f, EasingType::LINEAR, -3)};
  s.loop->LoopFlag = true;
  // Keyframe 0, the blend's end, keyframe 1, again.
  const float want[] = {0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f};
  for (float w : want) {
    s.app.RunFrames(1);
    // Checked on its own so that a NaN or infinity stops the test at the first frame that shows
    // it.
    ASSERT_TRUE(std::isfinite(s.Muscle0()));
    EXPECT_NEAR(s.Muscle0(), w, 1e-6f);
  }
}

TEST(LoopPlayer, HalfwayBlendFollowsTheSegmentsEasing) {
  const struct {
    EasingType easing;
    float e;
  } cases[] = {{EasingType::EASEIN, 0.25f}, {EasingType::EASEINOUT, 0.5f}, {EasingType::EASEOUT, 0.75f}};
  for (const auto& c : cases) {
    LoopScene s;
    // The easing under test sits on keyframe 1, where the segment starts. Keyframe 0 holds 0.9,
    // which would show up if the wrong pair were blended.
    s.loop->LoopPoseList = {Key(0.9f), Key(0.0f, c.easing, 8, 0.0f), Key(0.8f, EasingType::LINEAR, 8, 2.0f)};
    // With EASEIN, halfway becomes 0.25, so muscle 0 is 0.8 * 0.25 = 0.2 and the body's x is 2 *
    // 0.25 = 0.5.
    s.loop->ApplyPose(1, 0.5f);
    EXPECT_NEAR(s.Muscle0(), 0.8f * c.e, 1e-6f);
    EXPECT_NEAR(s.loop->WorkingPose().bodyPosition.x, 2.0f * c.e, 1e-6f);
    // Out of range and the last keyframe's fraction show nothing new.
    s.loop->ApplyPose(7, 0.0f);
    EXPECT_NEAR(s.Muscle0(), 0.8f * c.e, 1e-6f);
    // No keyframe follows the last one, so its fraction is ignored and it is shown whole. Wrapping
    // round to keyframe 0 would give 0.85 instead of 0.8.
    s.loop->ApplyPose(2, 0.5f);
    EXPECT_NEAR(s.Muscle0(), 0.8f, 1e-6f);
  }
}

// A small VRM character with a loop player; the eye panel's check mark.
struct VrmLoopScene {
  Scene scene;
  Application app{scene};
  VrmInstance* vrm = nullptr;
  LoopPose* loop = nullptr;
  SceneObject* lookCheck = nullptr;
  VrmLoopScene() {
    scene.MakeCurrent();
    // Cleared before the components are made, so nothing from an earlier test's scene is left in
    // it.
    AppStatic::Reset();
    auto* eyes = scene.CreateObject("Logic")->AddComponent<EyePosHandler>();
    lookCheck = scene.CreateObject("LookCheck");
    eyes->LookAtCameraCheck = lookCheck;
    vrm = VrmLoader::LoadBytes(scene, test::MakeMiniVrm().Bytes(), "mini");
    loop = vrm->Owner()->AddComponent<LoopPose>();
    app.RunFrames(1);
  }
  ~VrmLoopScene() { AppStatic::Reset(); }
};

TEST(LoopPlayer, ExpressionsBlendExceptEqualWeightsAndNegativesAreNeverWritten) {
  VrmLoopScene s;
  SceneObject* target = s.scene.CreateObject("Target");
  // The eyes start out following a target, so that both leaving this mode alone and switching it
  // can be seen.
  s.vrm->SetLookAtTarget(target->GetTransform());
  s.vrm->SetLookAtMode(LookAtTargetMode::Target);
  LoopPoseData a = Key(0.0f), b = Key(0.0f);
  // The custom key appears in this keyframe only, so the blend also meets an expression that has
  // no partner in the next one.
  a.Expressions = {{ExpressionPreset::Blink, 0.4f}, {ExpressionPreset::Aa, 0.2f}, {ExpressionKey::Custom("none"), 1.0f}};
  b.Expressions = {{ExpressionPreset::Blink, 0.4f}, {ExpressionPreset::Aa, 0.6f}};
  a.Yaw = 10.0f;
  b.Yaw = 30.0f;
  LoopPoseData c = Key(0.0f);
  c.Expressions = {{ExpressionPreset::Aa, -0.5f}};
  s.loop->LoopPoseList = {a, b, c};

  // With expressions switched off, the eyes are left alone too: the mode stays and the check mark
  // stays shown.
  s.loop->EnableExpressionFlag = false;
  s.loop->ApplyPose(0, 0.5f);
  EXPECT_EQ(s.vrm->LookAtMode(), LookAtTargetMode::Target);
  EXPECT_TRUE(s.lookCheck->ActiveSelf());

  s.loop->EnableExpressionFlag = true;
  s.loop->ApplyPose(0, 0.5f);  // linear: halfway
  EXPECT_FLOAT_EQ(s.vrm->GetWeight(ExpressionPreset::Blink), 0.4f);
  // Aa goes from 0.2 to 0.6, so halfway is 0.4; the yaw checked below goes from 10 to 30 and gives
  // 20.
  EXPECT_NEAR(s.vrm->GetWeight(ExpressionPreset::Aa), 0.4f, 1e-6f);
  EXPECT_EQ(s.vrm->LookAtMode(), LookAtTargetMode::YawPitch);
  // A yaw and pitch from the loop take over from the target, so the target is dropped and the
  // panel's check mark goes off with it.
  EXPECT_EQ(s.vrm->LookAtTarget(), nullptr);
  EXPECT_FALSE(s.lookCheck->ActiveSelf());
  EXPECT_NEAR(s.vrm->LookAtYaw(), 20.0f, 1e-4f);

  s.loop->ApplyPose(2, 0.0f);
  // The keyframe asks for -0.5, and the 0.4 from the call before stays in place.
  EXPECT_NEAR(s.vrm->GetWeight(ExpressionPreset::Aa), 0.4f, 1e-6f);
}

// ---------------------------------------------------------------- files

std::string Thumb(int w, int h) {
  // A real, readable JPEG, so a refusal can only be due to its size.
  return Base64Encode(EncodeJpeg(Image(w, h, Rgba8{200, 40, 40, 255}), 75));
}

LoopPoseData CapturedKey(float m) {
  LoopPoseData k = Key(m, EasingType::EASEINOUT, 5);
  // The constructor takes w first, while the file writes x, y, z and then w.
  k.BodyRotation = Quaternion(0.9f, 0.1f, 0.3f, 0.2f);
  k.PoseThumbnail = Texture2D::FromImage(Image(64, 64, Rgba8{30, 160, 220, 255}));
  // A preset at weight 0 and a custom name are included because both must be written and come
  // back.
  k.Expressions = {{ExpressionPreset::Happy, 0.25f}, {ExpressionPreset::BlinkLeft, 0.0f}, {ExpressionKey::Custom("Wink"), 1.0f}};
  k.Yaw = -12.5f;
  k.Pitch = 3.0f;
  return k;
}

TEST(LoopFile, WritesTheRecordInOrderAndReadsItBack) {
  std::vector<LoopPoseData> keys = {CapturedKey(0.1f), CapturedKey(0.2f), CapturedKey(0.3f)};
  // The keyframes are made to differ, so one read in another's place would be noticed.
  keys[1].FrameSteps = 12;
  keys[2].ThisEasingType = EasingType::LINEAR;
  const std::string text = ToJson(GenerateLoopData(keys, false));
  // rfind with position 0 can match only at the very start, so this tests the beginning of the
  // text without searching the rest.
  EXPECT_EQ(text.rfind("{\"EnableExpressionFlag\":false,\"LoopData\":[{\"BodyPosition\":{\"x\":0.0,\"y\":1.0,\"z\":0.0},"
                       "\"BodyRotation\":{\"x\":0.1,\"y\":0.3,\"z\":0.2,\"w\":0.9},\"Values\":[0.1,0.0,",
                       0),
            0u)
      << text.substr(0, 200);
  const size_t thumb = text.find(",\"PoseThumbnail\":\"");
  ASSERT_NE(thumb, std::string::npos);
  // The picture's own text is skipped by searching on from its key. Only the first keyframe still
  // has both EASEINOUT and 5 steps, so no later one can match.
  const size_t after = text.find("\",\"ThisEasingType\":3,\"FrameSteps\":5,\"ExpressionsKey\":[\"happy\",\"blinkLeft\",\"Wink\"],"
                                 "\"ExpressionsValue\":[0.25,0.0,1.0],\"Yaw\":-12.5,\"Pitch\":3.0}",
                                 thumb);
  EXPECT_NE(after, std::string::npos);

  LoadedLoop back = ReadVPDLoop(text);
  EXPECT_FALSE(back.EnableExpressionFlag);
  ASSERT_EQ(back.Keyframes.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const LoopPoseData& k = back.Keyframes[i];
    // The values are compared exactly, so the text must carry enough digits to give back the same
    // floats.
    EXPECT_EQ(k.Values, keys[i].Values);
    EXPECT_EQ(k.FrameSteps, keys[i].FrameSteps);
    EXPECT_EQ(k.ThisEasingType, keys[i].ThisEasingType);
    EXPECT_EQ(k.Expressions, keys[i].Expressions);
    // Names in the file are plain strings; a known one must come back as a preset, not as a custom
    // key of the same name.
    EXPECT_TRUE(k.Expressions.begin()->first.IsPreset());
    EXPECT_EQ(k.BodyRotation, keys[i].BodyRotation);
    ASSERT_TRUE(k.PoseThumbnail);
    EXPECT_EQ(k.PoseThumbnail->Width(), 64);
    Color32 c = k.PoseThumbnail->GetPixel32(32, 32);
    // Picture compression may shift a colour slightly, so a solid fill is used and a channel may
    // differ by up to 8.
    EXPECT_NEAR(c.r, 30, 8);
    EXPECT_NEAR(c.b, 220, 8);
  }
}

TEST(LoopFile, MalformedFilesAreRefused) {
  const std::string good = ToJson(GenerateLoopData({CapturedKey(0.1f), CapturedKey(0.2f)}, true));
  // The unedited text must be readable first, or the cases below could throw for a reason they
  // have in common.
  ASSERT_NO_THROW(ReadVPDLoop(good));
  auto edit = [&](const std::function<void(Json&)>& change) {
    Json j = ParseJson(good);
    // Only the second keyframe is changed, so a reader that checks just the first one would fail.
    change(j["LoopData"][1]);
    return DumpJson(j);
  };
  // Each edited case breaks one rule. The right number of values is 95, so one less and one more
  // are both tried. A file with FrameSteps 0 is refused, though the player itself would count it
  // as 1.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"94 values", edit([](Json& k) { k["Values"].erase(k["Values"].size() - 1); })},
      {"96 values", edit([](Json& k) { k["Values"].push_back(0.0); })},
      {"unequal expression lists", edit([](Json& k) { k["ExpressionsValue"].push_back(0.5); })},
      {"easing 7", edit([](Json& k) { k["ThisEasingType"] = 7; })},
      {"FrameSteps 0", edit([](Json& k) { k["FrameSteps"] = 0; })},
      {"broken Base64", edit([](Json& k) { k["PoseThumbnail"] = "not*base64"; })},
      {"not a picture", edit([](Json& k) { k["PoseThumbnail"] = Base64Encode(std::string_view("hello world!")); })},
      {"huge thumbnail", edit([](Json& k) { k["PoseThumbnail"] = Thumb(2000, 8); })},
      {"a value of the wrong type", edit([](Json& k) { k["Values"][3] = "x"; })},
      {"not JSON", good.substr(0, good.size() / 2)},
  };
  // Every case must end in FormatError, the broken JSON and the bad picture included, so a caller
  // needs to catch only one type.
  for (const auto& c : cases) EXPECT_THROW(ReadVPDLoop(c.text), FormatError) << c.what;
}

TEST(LoopFile, NameIsTheUnpaddedLocalTime) {
  const std::string n = LoopFileName();
  EXPECT_EQ(n.rfind("vpdloop_20", 0), 0u) << n;
  EXPECT_EQ(n.substr(n.size() - 8), ".vpdloop");
  // The prefix is 8 characters long, and so is the extension. The first non-digit after the prefix
  // must be where the extension starts, so only digits lie between. The total length is left open,
  // since unpadded parts vary.
  EXPECT_EQ(n.find_first_not_of("0123456789", 8), n.size() - 8);
}

}  // namespace
}  // namespace tv
