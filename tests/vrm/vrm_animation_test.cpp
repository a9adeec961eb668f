/*
 * Turns the mini VRM model into a one-second animation file in memory, then checks that it is read
 * correctly, refused when damaged and played on a character. The playback tests follow one order:
 * load a character, add a HumanoidClipPlayer to its owner, and hand the same clip to the player
 * and to SetCurrentAnimation. They then play, set a time and call Process, after which bones,
 * look-at angles or weights can be read. Times are set by hand and Process gets a zero step, so
 * results don't depend on a clock. Tests that use sample files skip themselves when the shared
 * folder is absent.
 */
#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/errors.h"
#include "platform/vrm/vrm_animation.h"
#include "platform/vrm/vrm_loader.h"
#include "tests/vrm/vrm_fixtures.h"

namespace tv {
namespace {

using test::MakeMiniVrm;

// A VRM animation on the mini skeleton: over one second the left upper arm
// turns from its rest (along +X) to point up, the hips rise 10 cm and
// "happy" goes from 0 to 1.
std::vector<uint8_t> MakeMiniVrma(const std::function<void(Json&)>& edit = {}) {
  auto m = MakeMiniVrm();
  GlbWriter& w = m.writer;
  Json& doc = w.Doc();
  // Node 22 is the body. Its mesh and skin references go together with the arrays they index,
  // otherwise they would point at nothing.
  doc["nodes"][22].erase("mesh");
  doc["nodes"][22].erase("skin");
  doc.erase("meshes");
  doc.erase("skins");
  doc.erase("materials");
  doc.erase("textures");
  doc.erase("images");
  // An expression has no bone, so it gets a node of its own. It is appended after the mini model's
  // nodes, which leaves the numbers used below (1 and 11) unchanged.
  int expr = w.Push("nodes", {{"name", "happy"}});
  doc["nodes"][0]["children"].push_back(expr);
  std::vector<float> times = {0, 1};
  // (0, 0, s, s) in x, y, z, w order is a quarter turn about +Z, which takes +X to +Y and so lifts
  // the arm.
  float s = std::sqrt(0.5f);
  std::vector<Vector4> rot = {{0, 0, 0, 1}, {0, 0, s, s}};
  std::vector<Vector3> hips = {{0, 1, 0}, {0, 1.1f, 0}};
  // The expression's weight travels as the X of its node's translation; Y and Z stay zero.
  std::vector<Vector3> happy = {{0, 0, 0}, {1, 0, 0}};
  int in = w.AddScalars(times);
  Json samplers = Json::array({{{"input", in}, {"output", w.AddVec4(rot)}},
                               {{"input", in}, {"output", w.AddVec3(hips)}},
                               {{"input", in}, {"output", w.AddVec3(happy)}}});
  Json channels = Json::array({{{"sampler", 0}, {"target", {{"node", 11}, {"path", "rotation"}}}},
                               {{"sampler", 1}, {"target", {{"node", 1}, {"path", "translation"}}}},
                               {{"sampler", 2}, {"target", {{"node", expr}, {"path", "translation"}}}}});
  w.Push("animations", {{"name", "wave"}, {"samplers", samplers}, {"channels", channels}});
  // Copied out first, because the assignment below replaces all extensions, including the VRMC_vrm
  // entry this comes from.
  Json bones = doc["extensions"]["VRMC_vrm"]["humanoid"]["humanBones"];
  doc["extensions"] = {{"VRMC_vrm_animation",
                        {{"specVersion", "1.0"},
                         {"humanoid", {{"humanBones", bones}}},
                         {"expressions", {{"preset", {{"happy", {{"node", expr}}}}}}}}}};
  doc["extensionsUsed"] = {"VRMC_vrm_animation"};
  // Runs last, so an edit sees the finished document and can remove or redirect any part before
  // the bytes are made.
  if (edit) edit(doc);
  return w.Bytes();
}

TEST(VrmAnimation, ReadsMiniClip) {
  auto clip = ReadVrmAnimation(MakeMiniVrma());
  EXPECT_EQ(clip->name, "wave");
  EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
  EXPECT_TRUE(clip->rotations[ToInt(HumanoidBone::LeftUpperArm)].has_value());
  EXPECT_FALSE(clip->rotations[ToInt(HumanoidBone::RightUpperArm)].has_value());
  ASSERT_TRUE(clip->hipsPosition.has_value());
  EXPECT_FLOAT_EQ(clip->hipsHeight, 1.0f);
  ASSERT_EQ(clip->curves.size(), 1u);
  EXPECT_EQ(clip->curves[0].first, "happy");
  // The samplers name no interpolation, and glTF's default is linear: halfway between 0 at 0 s and
  // 1 at 1 s gives 0.5.
  EXPECT_FLOAT_EQ(SampleCurve(clip->curves[0].second, 0.5f), 0.5f);
}

TEST(VrmAnimation, RefusesBadFiles) {
  const std::vector<std::pair<const char*, std::function<void(Json&)>>> cases = {
      {"no VRMC_vrm_animation", [](Json& d) { d.erase("extensions"); }},
      {"no hips", [](Json& d) { d["extensions"]["VRMC_vrm_animation"]["humanoid"]["humanBones"].erase("hips"); }},
      {"no animation", [](Json& d) { d.erase("animations"); }},
      {"times backwards",
       [](Json& d) { d["animations"][0]["samplers"][0]["output"] = d["animations"][0]["samplers"][0]["input"]; }},
  };
  // Every case damages a newly built file. The last one points the rotation sampler's output at
  // its time accessor, so scalars stand where quaternions belong.
  for (const auto& [name, edit] : cases) {
    SCOPED_TRACE(name);
    EXPECT_THROW(ReadVrmAnimation(MakeMiniVrma(edit)), FormatError);
  }
}

TEST(VrmAnimation, PlaysOnACharacterThroughItsControlRig) {
  Scene scene;
  scene.MakeCurrent();
  auto m = MakeMiniVrm();
  VrmInstance* vrm = VrmLoader::LoadBytes(scene, m.Bytes(), "mini");
  std::shared_ptr<const HumanoidClip> clip = ReadVrmAnimation(MakeMiniVrma());
  auto* player = vrm->Owner()->AddComponent<HumanoidClipPlayer>();
  player->SetClip(clip);
  vrm->SetCurrentAnimation(clip, player);
  Transform* upper = vrm->BoneNode(VrmBone::LeftUpperArm);
  Transform* lower = vrm->BoneNode(VrmBone::LeftLowerArm);
  const Vector3 rest = lower->Position();

  // Stopped: the runtime leaves the pose alone.
  vrm->Process(0, false);
  EXPECT_EQ(lower->Position(), rest);

  player->Play();
  player->SetTime(1.0f);
  vrm->Process(0, false);
  // Taking the difference of two joints removes the hips' 0.1 rise. The lower arm sits 0.25 from
  // the upper arm, so the quarter turn changes that offset from sideways to (0, 0.25).
  Vector3 arm = lower->Position() - upper->Position();
  EXPECT_NEAR(arm.y, 0.25f, 1e-4f);
  EXPECT_NEAR(arm.x, 0.0f, 1e-4f);
  EXPECT_NEAR(vrm->Hips()->Position().y, 1.1f, 1e-4f);
  EXPECT_FLOAT_EQ(vrm->GetWeight(ExpressionPreset::Happy), 1.0f);

  // Stopping rewinds the player and hands the pose back to the app.
  player->Stop();
  upper->SetLocalRotation(Quat::Identity());
  vrm->Process(0, false);
  EXPECT_EQ(upper->LocalRotation(), Quat::Identity());
}

// test.vrma turns its lookAt node a quarter turn about +Y at 2.5 s (the
// file's +Y: towards the character's left) and holds it straight otherwise.
TEST(VrmAnimation, TheLookAtTrackTurnsTheEyesWhenItSays) {
  auto dir = test::SharedAssets();
  if (dir.empty()) GTEST_SKIP() << "shared test assets are absent";
  auto clip = ReadVrmAnimationFile(dir / "test.vrma");
  ASSERT_TRUE(clip->lookAtTarget);
  Scene scene;
  scene.MakeCurrent();
  VrmInstance* vrm = VrmLoader::Load(scene, dir / "VRMC_materials_mtoon_UV_Animation_Test.vrm");  // has eye bones
  auto* player = vrm->Owner()->AddComponent<HumanoidClipPlayer>();
  player->SetClip(clip);
  vrm->SetCurrentAnimation(clip, player);
  player->Play();
  Transform* eye = vrm->BoneNode(VrmBone::LeftEye);
  ASSERT_NE(eye, nullptr);
  const Quaternion rest = eye->LocalRotation();
  // Yaw is negative towards the character's left. The key at 2.25 s catches the turn halfway, at
  // -45 of the full -90, and the one at 3 s checks that the gaze comes back.
  const struct {
    float t, yaw;
  } keys[] = {{0.0f, 0}, {1.0f, 0}, {2.25f, -45}, {2.5f, -90}, {3.0f, 0}};
  for (const auto& k : keys) {
    player->SetTime(k.t);
    vrm->Process(0, false);
    EXPECT_NEAR(vrm->LookAtYaw(), k.yaw, 0.5f) << k.t;
    EXPECT_NEAR(vrm->LookAtPitch(), 0.0f, 0.5f) << k.t;
    // The eyes turn only while the track does.
    const float turned = Quat::Angle(eye->LocalRotation(), rest);
    // Only a lower bound is asked while the track turns, as the eye bone need not turn by the full
    // yaw. Angles are measured from rest and not from the previous key, so a turn left over at 3 s
    // would fail.
    if (k.yaw < 0) EXPECT_GT(turned, 1.0f) << k.t;
    else EXPECT_LT(turned, 0.05f) << k.t;
  }
}

TEST(VrmAnimation, SharedVrmaPlays) {
  auto dir = test::SharedAssets();
  if (dir.empty()) GTEST_SKIP() << "shared test assets are absent";
  auto clip = ReadVrmAnimationFile(dir / "test.vrma");
  EXPECT_GT(clip->Length(), 0.0f);
  int bones = 0;
  // has_value() adds 1 for each bone that has a track.
  for (const auto& r : clip->rotations) bones += r.has_value();
  EXPECT_GE(bones, 1);  // the sample turns the right upper arm only

  Scene scene;
  scene.MakeCurrent();
  VrmInstance* vrm = VrmLoader::Load(scene, dir / "VRMC_vrm_expressions_isBinary_Overridden.vrm");
  auto* player = vrm->Owner()->AddComponent<HumanoidClipPlayer>();
  player->SetClip(clip);
  vrm->SetCurrentAnimation(clip, player);
  player->Play();
  Transform* hand = vrm->BoneNode(VrmBone::RightHand);
  std::vector<Vector3> seen;
  // Samples the start, quarter, half and three-quarter points. A clip of zero length runs no
  // round, so moved stays 0 and the last check fails.
  for (float t = 0; t < clip->Length(); t += clip->Length() / 4) {
    player->SetTime(t);
    vrm->Process(0, false);
    ASSERT_TRUE(Vec3::IsFinite(hand->Position()));
    seen.push_back(hand->Position());
    EXPECT_GT(hand->Position().x, 0.0f);  // the right hand stays on the right (+X)
  }
  float moved = 0;
  // Measured from the first sample, so the hand must at some point leave its starting place.
  for (const auto& p : seen) moved = std::max(moved, Vec3::Distance(p, seen[0]));
  EXPECT_GT(moved, 0.01f);
}

}  // namespace
}  // namespace tv
