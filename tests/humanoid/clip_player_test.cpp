#include <gtest/gtest.h>

#include <functional>

#include "platform/app.h"
#include "platform/errors.h"
#include "platform/humanoid_clip.h"
#include "platform/humanoid_test_rig.h"

using namespace tv;
using B = HumanoidBone;
using I = CurveInterpolation;

namespace {

FloatCurve Floats(I interp, std::vector<float> times, std::vector<float> values) { return {interp, times, values}; }

RotationCurve Turn(std::vector<float> times, std::vector<float> degrees, Vector3 axis) {
  RotationCurve c;
  c.times = times;
  for (float d : degrees) c.values.push_back(Quat::AngleAxis(d, axis));
  return c;
}

// Raises the right arm by 60 degrees and bends the left elbow over one second,
// moves the hips and fades an expression in.
std::shared_ptr<HumanoidClip> TestClip() {
  auto clip = std::make_shared<HumanoidClip>();
  clip->name = "wave";
  clip->rotations[ToInt(B::RightUpperArm)] = Turn({0, 1}, {0, 60}, {0, 0, 1});
  clip->rotations[ToInt(B::LeftLowerArm)] = Turn({0, 0.5f, 1}, {0, 45, 90}, {0, 1, 0});
  clip->hipsPosition = PositionCurve{I::Linear, {0, 1}, {Vector3(0, 2, 0), Vector3(0, 1.8f, 0.4f)}};
  clip->hipsHeight = 2.0f;  // the clip's rig is twice the test rig's size
  clip->curves.push_back({"happy", Floats(I::Linear, {0, 1}, {0, 1})});
  clip->lookAtTarget = PositionCurve{I::Step, {0, 0.1f}, {Vector3(0, 0, 1), Vector3(1, 0, 1)}};
  return clip;
}

}  // namespace

TEST(HumanoidClip, CurvesSampleByTheirInterpolation) {
  struct Case {
    const char* what;
    FloatCurve curve;
    float time;
    float expected;
  };
  const Case cases[] = {
      {"linear middle", Floats(I::Linear, {0, 2}, {1, 3}), 0.5f, 1.5f},
      {"before the first key", Floats(I::Linear, {1, 2}, {5, 7}), -3.0f, 5.0f},
      {"after the last key", Floats(I::Linear, {1, 2}, {5, 7}), 9.0f, 7.0f},
      {"single key", Floats(I::Linear, {0.5f}, {4}), 2.0f, 4.0f},
      {"step holds", Floats(I::Step, {0, 1, 2}, {1, 5, 9}), 1.99f, 5.0f},
      {"equal times jump", Floats(I::Linear, {0, 1, 1, 2}, {0, 1, 10, 10}), 1.0f, 10.0f},
      // in, value, out per key: flat tangents give the smooth-step midpoint...
      {"cubic flat", Floats(I::CubicSpline, {0, 1}, {0, 0, 0, 0, 2, 0}), 0.5f, 1.0f},
      // ...and a slope on the first key bends the curve: 0.5 + 0.125 * 1 * 2.
      {"cubic slope", Floats(I::CubicSpline, {0, 1}, {0, 0, 2, 0, 2, 0}), 0.5f, 1.25f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(SampleCurve(c.curve, c.time), c.expected, 1e-5f) << c.what;
  }

  // Rotations take the short way, also when a key is stored with the other sign.
  RotationCurve r = Turn({0, 1}, {0, 90}, {0, 1, 0});
  r.values[1] = -r.values[1];
  Quaternion mid = SampleCurve(r, 0.5f);
  EXPECT_NEAR(Quat::Angle(mid, Quat::AngleAxis(45, {0, 1, 0})), 0.0f, 1e-2f);
  PositionCurve p{I::Linear, {0, 1}, {Vector3(0), Vector3(2, 4, 6)}};
  EXPECT_EQ(SampleCurve(p, 0.25f), Vector3(0.5f, 1, 1.5f));
}

TEST(HumanoidClip, MalformedClipsAreRefusedAndTheOldClipKept) {
  struct Case {
    const char* what;
    std::function<void(HumanoidClip&)> spoil;
    const char* message;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {"no keys", [](HumanoidClip& c) { c.rotations[ToInt(B::Head)] = RotationCurve{}; }, "Head rotation: no keys"},
      {"value count", [](HumanoidClip& c) { c.curves[0].second.values.push_back(1); }, "3 values for 2 keys"},
      {"cubic needs three", [](HumanoidClip& c) { c.curves[0].second.interpolation = I::CubicSpline; },
       "2 values for 2 keys"},
      {"backwards", [](HumanoidClip& c) { c.hipsPosition->times = {1, 0}; }, "hips position: key times go backwards"},
      {"time not finite", [&](HumanoidClip& c) { c.lookAtTarget->times[1] = nan; }, "look-at target: key time 1"},
      {"value not finite", [&](HumanoidClip& c) { c.curves[0].second.values[0] = nan; }, "\"happy\": value 0"},
      {"zero rotation",
       [](HumanoidClip& c) { c.rotations[ToInt(B::RightUpperArm)]->values[1] = Quat::Make(0, 0, 0, 0); },
       "RightUpperArm rotation: rotation 1 has no length"},
      {"hips height", [&](HumanoidClip& c) { c.hipsHeight = -1; }, "hips height"},
      {"same name twice", [](HumanoidClip& c) { c.curves.push_back(c.curves[0]); }, "two curves named \"happy\""},
  };
  Scene scene;
  HumanoidClipPlayer* player = scene.CreateObject("Player")->AddComponent<HumanoidClipPlayer>();
  auto good = TestClip();
  player->SetClip(good);
  for (const Case& c : cases) {
    auto bad = TestClip();
    c.spoil(*bad);
    try {
      player->SetClip(bad);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
    EXPECT_EQ(player->Clip(), good) << c.what;
  }
}

TEST(HumanoidClip, PosesAnyAvatarAlikeWhateverItsBoneFrames) {
  Scene scene;
  Animator* plain = BuildTestHumanoid(scene, {}, "Plain")->GetComponent<Animator>();
  TestHumanoidOptions skewed;
  skewed.skewed_frames = true;
  Animator* turned = BuildTestHumanoid(scene, skewed, "Skewed")->GetComponent<Animator>();
  auto clip = TestClip();
  ApplyHumanoidClip(*clip, 1.0f, *plain);
  ApplyHumanoidClip(*clip, 1.0f, *turned);
  for (int i = 0; i < kHumanoidBoneCount; ++i)
    EXPECT_LT(Vec3::Distance(plain->GetBoneTransform(i)->Position(), turned->GetBoneTransform(i)->Position()), 1e-4f)
        << HumanoidBoneName(static_cast<B>(i));
  // The right arm rose 60 degrees about +Z (left-handed: toward +Y); the hips
  // moved by half the clip's offsets.
  Vector3 arm = plain->GetBoneTransform(B::RightLowerArm)->Position() -
                plain->GetBoneTransform(B::RightUpperArm)->Position();
  EXPECT_NEAR(Vec3::Angle(arm, Vector3(1, 0, 0)), 60.0f, 0.01f);
  EXPECT_GT(arm.y, 0.0f);
  Vector3 hips = plain->GetBoneTransform(B::Hips)->Position();
  EXPECT_NEAR(hips.y, 0.9f, 1e-5f);
  EXPECT_NEAR(hips.z, 0.2f, 1e-5f);
  // Bones without curves keep their rotations.
  EXPECT_EQ(plain->GetBoneTransform(B::Head)->LocalRotation(), Quat::Identity());
}

TEST(HumanoidClip, PlayerKeepsTimePlaysStopsAndSeeks) {
  Scene scene;
  Application app(scene);
  SceneObject* root = BuildTestHumanoid(scene);
  Animator* animator = root->GetComponent<Animator>();
  HumanoidClipPlayer* player = root->AddComponent<HumanoidClipPlayer>();
  player->SetClip(TestClip());
  player->SetTarget(animator);
  EXPECT_EQ(player->ClipName(), "wave");
  EXPECT_FLOAT_EQ(player->Length(), 1.0f);
  Transform* arm = animator->GetBoneTransform(B::RightUpperArm);
  const float dt = tv::Time::FixedStep();

  app.Step();  // the first frame has no frame time
  EXPECT_FALSE(player->IsPlaying());
  player->Play();
  app.RunFrames(6);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_NEAR(player->Time(), 6 * dt, 1e-5f);
  EXPECT_NEAR(player->CurveValue("happy"), 6 * dt, 1e-5f);
  EXPECT_EQ(player->CurveValue("sad"), 0.0f);
  Vector3 look;
  ASSERT_TRUE(player->LookAtTarget(look));
  EXPECT_EQ(look, Vector3(1, 0, 1));  // the second key is held from 0.1 s
  EXPECT_NEAR(Quat::Angle(arm->LocalRotation(), Quat::Identity()), 60.0f * 6 * dt, 1e-2f);

  // Stop rewinds and leaves the bones; play resumes where the time was set.
  Quaternion held = arm->LocalRotation();
  player->Stop();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(player->Time(), 0.0f);
  app.RunFrames(2);
  EXPECT_EQ(arm->LocalRotation(), held);
  player->SetTime(0.5f);
  player->Play();
  app.Step();
  EXPECT_NEAR(player->Time(), 0.5f + dt, 1e-5f);
  EXPECT_NEAR(Quat::Angle(arm->LocalRotation(), Quat::Identity()), 60.0f * (0.5f + dt), 1e-2f);

  // A looping clip starts again after its end; one that does not stops there.
  player->SetTime(1.0f - dt / 2);
  app.Step();
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_NEAR(player->Time(), dt / 2, 1e-5f);
  player->SetLoop(false);
  player->SetTime(1.0f - dt / 2);
  app.Step();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(player->Time(), 1.0f);
  EXPECT_NEAR(Quat::Angle(arm->LocalRotation(), Quat::Identity()), 60.0f, 1e-2f);
  player->Play();  // from the start again
  EXPECT_EQ(player->Time(), 0.0f);

  // Seeking clamps into the clip.
  for (auto [set, got] : {std::pair{-2.0f, 0.0f}, {7.0f, 1.0f}, {std::nanf(""), 0.0f}}) {
    player->SetTime(set);
    EXPECT_EQ(player->Time(), got) << set;
  }
  // A clip of one key (a still pose) keeps playing while it loops.
  auto still = std::make_shared<HumanoidClip>();
  still->rotations[ToInt(B::Head)] = Turn({0}, {10}, {0, 1, 0});
  player->SetClip(still);
  player->SetLoop(true);
  player->Play();
  app.RunFrames(3);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_EQ(player->Time(), 0.0f);
  EXPECT_NEAR(Quat::Angle(animator->GetBoneTransform(B::Head)->LocalRotation(), Quat::Identity()), 10.0f, 1e-2f);

  // Without a clip nothing plays.
  player->SetClip(nullptr);
  player->Play();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(player->Length(), 0.0f);
}

TEST(HumanoidClip, ClipRotationsReadBackAsTheirMuscles) {
  // A forearm bend about the muscle's own axis reads as that muscle.
  Scene scene;
  TestHumanoidOptions o;
  o.skewed_frames = true;
  Animator* a = BuildTestHumanoid(scene, o)->GetComponent<Animator>();
  int m = MuscleIndexFromName("Right Forearm Stretch");
  Vector3 axis = a->GetAvatar()->MuscleAxisVector(m);
  HumanoidClip clip;
  clip.rotations[ToInt(B::RightLowerArm)] = Turn({0}, {40}, axis);
  ApplyHumanoidClip(clip, 0.0f, *a);
  HumanoidPose p;
  HumanPoseHandler(a).GetHumanPose(p);
  EXPECT_NEAR(p.muscles[m], 0.5f, 1e-4f);  // 40 of 80 degrees
}
