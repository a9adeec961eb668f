// The character manager: start-up, show modes, pose smoothing, switches,
// deletion and the stored settings.
#include <cmath>

#include "tests/stage/stage_fixture.h"
#include "posing/ik/ik_bundler.h"
#include "stage/characters/pose_scriptable.h"

namespace tv::test {
namespace {

// Returns the pose by value, so a test can hold one frame's reading and compare it with another
// after more frames have run.
HumanoidPose ReadPose(SceneObject* ch) {
  HumanoidPose p;
  HumanPoseHandler(ch->GetComponent<Animator>()).GetHumanPose(p);
  return p;
}

// The pose k fifths of the way from `a` to `b` (body rotation by slerp).
HumanoidPose Between(const HumanoidPose& a, const HumanoidPose& b, int k) {
  // Copying `a` gives the result its muscle count. The loop then indexes `b` with that count, so
  // `b` must have at least as many muscles.
  HumanoidPose p = a;
  // With k = 2, t is 0.4, so a muscle going from 0.1 to 0.6 is expected at 0.3; k = 5 gives `b`
  // itself.
  float t = k / 5.0f;
  p.bodyPosition = a.bodyPosition + (b.bodyPosition - a.bodyPosition) * t;
  p.bodyRotation = Quat::Slerp(a.bodyRotation, b.bodyRotation, t);
  for (size_t i = 0; i < p.muscles.size(); ++i) p.muscles[i] = a.muscles[i] + (b.muscles[i] - a.muscles[i]) * t;
  return p;
}

// The eyes (muscles 15 to 18) follow the stage's eye target, not the pose.
bool IsEyeMuscle(size_t i) { return i >= 15 && i <= 18; }

// Returns void because ASSERT_EQ leaves the function by a plain return. A size mismatch therefore
// ends this helper before the loop can index past the end, but the calling test carries on.
void ExpectPoseNear(const HumanoidPose& got, const HumanoidPose& want, float tol, const std::string& what) {
  ASSERT_EQ(got.muscles.size(), want.muscles.size()) << what;
  for (size_t i = 0; i < got.muscles.size(); ++i)
    if (!IsEyeMuscle(i)) EXPECT_NEAR(got.muscles[i], want.muscles[i], tol) << what << " muscle " << i;
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got.bodyPosition[i], want.bodyPosition[i], tol) << what;
  // A quaternion and its negative are the same rotation, hence the absolute value. The dot product
  // is the cosine of half the angle between them, so a tolerance of 2e-3 accepts rotations up to
  // about 7 degrees apart.
  EXPECT_GT(std::fabs(glm::dot(got.bodyRotation, want.bodyRotation)), 1 - tol) << what;
}

HumanoidPose DefaultPose() { return *ParsePoseText(DefaultPoseText(), "test"); }

// A pose far from the default one.
HumanoidPose OtherPose() {
  // The sine gives neighbouring muscles different values between -0.3 and 0.3, so a blend that
  // mixed up muscle indices would show. Body position and rotation differ from rest as well.
  HumanoidPose p = HumanoidPose::Rest();
  for (size_t i = 0; i < p.muscles.size(); ++i) p.muscles[i] = 0.3f * std::sin(static_cast<float>(i));
  p.bodyPosition = Vector3(0.1f, 0.9f, -0.05f);
  p.bodyRotation = Quat::Euler(Vector3(0, 30, 0));
  return p;
}

TEST_F(StageTest, FirstStartShowsCharacterZeroAloneAndReachesDefaultPoseOnTheFifthFrame) {
  StageScene& s = Start();
  s.Frames(1);  // creation and start: the character is shown and smoothing begins
  auto chars = s.Characters();
  ASSERT_EQ(chars.size(), 1u);
  SceneObject* ch = chars[0];
  EXPECT_EQ(AppStatic::CharSceneObject.Get(), ch);
  EXPECT_EQ(AppStatic::ActiveCharAnimator.Get(), ch->GetComponent<Animator>());
  EXPECT_FALSE(AppStatic::UsingVrmrFlag);
  // The fallback of -1 tells a missing key from a stored index 0.
  EXPECT_EQ(Prefs::GetInt("CHAR_ACTIVE_INDEX_KEY", -1), 0);
  EXPECT_FALSE(s.panels->CharPosDoneButton->ActiveSelf()) << "no position mode with one character";
  ASSERT_TRUE(AppStatic::ActiveIKBundler);
  EXPECT_EQ(AppStatic::ActiveIKBundler->LimbSolvers().size(), 4u);
  EXPECT_TRUE(AppStatic::LeftToes) << "the rig has toes";

  HumanoidPose start = HumanoidPose::Rest();
  HumanoidPose target = DefaultPose();
  // The frame that showed the character counts as no step. One frame later the pose is a fifth of
  // the way from rest to default, and after four frames it is four fifths there, which also pins
  // the blend as linear.
  for (int k = 1; k <= 4; ++k) {
    s.Frames(1);
    ExpectPoseNear(ReadPose(ch), Between(start, target, k), 2e-3f, "step " + std::to_string(k));
  }
  // The last step lands on the target, and in that same frame smoothing reports its end and the
  // step counter is back at 0.
  s.Frames(1);
  ExpectPoseNear(ReadPose(ch), target, 2e-3f, "fifth frame");
  EXPECT_FALSE(s.manager->IsSmoothing());
  EXPECT_EQ(s.manager->LoopCount, 0);
  s.Frames(1);
  EXPECT_EQ(s.strip->TileCount(), 1);
  EXPECT_FALSE(s.strip->DeleteButton->ActiveSelf());
}

TEST_F(StageTest, ASecondSetPoseStartsFromThePoseReachedAndEndsFiveFramesLater) {
  StageScene& s = Start();
  // One frame creates the character, five smooth it into the default pose, and one is to spare.
  s.Frames(7);  // default pose reached
  SceneObject* ch = s.Characters()[0];
  HumanoidPose a = ReadPose(ch);
  HumanoidPose b = OtherPose();
  s.manager->SetPose(b);
  s.Frames(2);
  HumanoidPose reached = ReadPose(ch);
  ExpectPoseNear(reached, Between(a, b, 2), 2e-3f, "two steps");
  HumanoidPose c = DefaultPose();
  // This call comes while the first run is at two fifths. The new run must take the reached pose
  // as its start and count five steps of its own. For a muscle at 0 in `a` and `c` and 0.5 in `b`,
  // the reached value is 0.2, and the first new step gives 0.16.
  s.manager->SetPose(c);
  for (int k = 1; k <= 4; ++k) {
    s.Frames(1);
    ExpectPoseNear(ReadPose(ch), Between(reached, c, k), 2e-3f, "second run step " + std::to_string(k));
  }
  s.Frames(1);
  ExpectPoseNear(ReadPose(ch), c, 2e-3f, "second run end");
}

TEST_F(StageTest, PosesAreReadAtTheOriginWhereverTheCharacterStands) {
  StageScene& s = Start();
  s.Frames(7);
  SceneObject* ch = s.Characters()[0];
  s.manager->SavePrevPose();
  // A copy, because the second SavePrevPose writes to the same TargetHumanPose.
  HumanoidPose here = AppStatic::TargetHumanPose;
  ch->GetTransform()->SetPosition(Vector3(3, 0, -2));
  ch->GetTransform()->SetLocalRotation(Quat::Euler(Vector3(0, 90, 0)));
  s.manager->SavePrevPose();
  // If the root's placement leaked into the reading, the body position would be off by (3, 0, -2)
  // and the body rotation by 90 degrees.
  ExpectPoseNear(AppStatic::TargetHumanPose, here, 1e-4f, "moved and turned");
  // Saving the pose must also leave the character standing where it was, whatever is done to read
  // it at the origin.
  EXPECT_NEAR(glm::length(ch->GetTransform()->Position() - Vector3(3, 0, -2)), 0.0f, 1e-5f);
}

TEST_F(StageTest, BadTargetPosesAreRefusedAndTheTargetStays) {
  StageScene& s = Start();
  s.Frames(7);
  HumanoidPose before = AppStatic::TargetHumanPose;
  HumanoidPose short_pose = HumanoidPose::Rest();
  short_pose.muscles.resize(94);
  HumanoidPose nan_pose = HumanoidPose::Rest();
  nan_pose.muscles[3] = NAN;
  HumanoidPose inf_body = HumanoidPose::Rest();
  inf_body.bodyPosition.y = INFINITY;
  // Each pose is bad in its own way: a wrong muscle count, one NaN muscle, an infinite body
  // coordinate, and a default-constructed pose.
  for (const HumanoidPose& bad : {short_pose, nan_pose, inf_body, HumanoidPose{}}) {
    s.manager->SetPose(bad);
    // Compares the whole pose, so a refusal that had already copied some of the fields would fail
    // here.
    EXPECT_EQ(AppStatic::TargetHumanPose, before);
    EXPECT_FALSE(s.manager->IsSmoothing());
  }
  for (std::string text : {std::string("not json"), std::string(R"({"bodyPosition":{"x":0,"y":1,"z":0}})")}) {
    // Cleared for each text, so the refusal logged for the first cannot satisfy the check for the
    // second, which is valid JSON but lacks most of a pose.
    Log::Clear();
    EXPECT_FALSE(ParsePoseText(text, "test"));
    EXPECT_TRUE(Log::Contains("Pose refused"));
  }
  // Poses are values: changing a copy leaves the original alone.
  HumanoidPose copy = AppStatic::TargetHumanPose;
  copy.muscles[0] += 1;
  EXPECT_NE(copy.muscles[0], AppStatic::TargetHumanPose.muscles[0]);
}

TEST_F(StageTest, AddModeKeepsTheFirstAndMakesTheNewOneActiveWithThePositionGizmoMode) {
  StageScene& s = Start();
  s.Frames(2);
  SceneObject* first = s.Characters()[0];
  // Moved off the origin, so that a show which put the first character back would be noticed.
  first->GetTransform()->SetPosition(Vector3(1, 0, 0));
  // ShowCharacter takes the character to show from this index, so it is set before the call.
  AppStatic::ActiveCharIndex = 1;
  s.manager->ShowCharacter();
  s.Frames(1);
  auto chars = s.Characters();
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(chars[0], first);
  EXPECT_EQ(AppStatic::CharSceneObject.Get(), chars[1]);
  EXPECT_EQ(first->GetTransform()->Position(), Vector3(1, 0, 0));
  EXPECT_TRUE(s.panels->CharPosDoneButton->ActiveSelf());
  EXPECT_EQ(s.strip->TileCount(), 2);
  EXPECT_TRUE(s.strip->DeleteButton->ActiveSelf());
  EXPECT_EQ(Prefs::GetInt("CHAR_ACTIVE_INDEX_KEY"), 1);
}

TEST_F(StageTest, SwitchModeTakesThePlaceOfTheReplacedCharacter) {
  StageScene& s = Start();
  s.Frames(2);
  // A Ref turns false once its object is destroyed, which a raw pointer could not tell.
  Ref<SceneObject> old = s.Characters()[0];
  old->GetTransform()->SetPosition(Vector3(0.5f, 0, 2));
  old->GetTransform()->SetLocalRotation(Quat::Euler(Vector3(0, 45, 0)));
  s.manager->NowLoadType = VrmLoadType::SWITCH;
  AppStatic::ActiveCharIndex = 1;
  s.manager->ShowCharacter();
  s.Frames(2);
  auto chars = s.Characters();
  ASSERT_EQ(chars.size(), 1u);
  EXPECT_FALSE(old) << "the replaced character is gone";
  Transform* t = chars[0]->GetTransform();
  EXPECT_NEAR(glm::length(t->Position() - Vector3(0.5f, 0, 2)), 0.0f, 1e-5f);
  EXPECT_GT(std::fabs(glm::dot(t->LocalRotation(), Quat::Euler(Vector3(0, 45, 0)))), 1 - 1e-5f);
  EXPECT_EQ(s.strip->TileCount(), 1);

  // With nothing on stage, a switch places the new one as add mode does,
  // never where the last replaced character stood.
  s.scene.Destroy(chars[0]);
  s.Frames(1);
  ASSERT_TRUE(s.Characters().empty());
  AppStatic::ActiveCharIndex = 0;
  // The load type is still SWITCH from above, so this goes through switch mode with no character
  // to replace. The expected place is the origin, not (0.5, 0, 2).
  s.manager->ShowCharacter();
  s.Frames(1);
  ASSERT_EQ(s.Characters().size(), 1u);
  EXPECT_EQ(s.Characters()[0]->GetTransform()->Position(), Vector3(0.0f));
}

TEST_F(StageTest, StoredIndexAndSwitchesAreRestoredAtStart) {
  struct Case {
    int stored_index;
    int want_index;
  };
  // Index 1 is kept, while -1, 2 and 7 fall back to character 0; 2 is the first index past the
  // end.
  for (Case c : {Case{1, 1}, Case{-1, 0}, Case{2, 0}, Case{7, 0}}) {
    Prefs::SetInt("CHAR_ACTIVE_INDEX_KEY", c.stored_index);
    Prefs::SetInt("SPRING_BONE_STATUS_KEY", 0);
    Prefs::SetInt("DISABLE_SHADOW_TOGGLE", 1);
    Prefs::SetInt("DISABLE_RIMLIGHT_TOGGLE", 1);
    // The stored values are written before this call because the stage picks them up while
    // starting.
    StageScene& s = Start();
    s.Frames(1);
    EXPECT_EQ(AppStatic::ActiveCharIndex, c.want_index) << c.stored_index;
    ASSERT_EQ(s.Characters().size(), 1u);
    // rfind with position 0 tests for a prefix, so the object's name may carry a suffix after the
    // built-in name.
    EXPECT_EQ(s.Characters()[0]->Name().rfind(s.BuiltInName(static_cast<size_t>(c.want_index)), 0), 0u);
    EXPECT_FALSE(s.springCheck->ActiveSelf());
    EXPECT_FALSE(vrm_bridge::SpringBonesLateUpdate());
    EXPECT_TRUE(s.shadowToggle->IsOn());
    EXPECT_TRUE(s.rimToggle->IsOn());
  }
  // Turned back on, the switch is stored and the simulation runs again.
  stage->manager->ToggleSpringBoneCheck();
  EXPECT_EQ(Prefs::GetInt("SPRING_BONE_STATUS_KEY"), 1);
  EXPECT_TRUE(vrm_bridge::SpringBonesLateUpdate());
  // Reload takes the values from the file again, so a toggle that had changed the value in memory
  // alone would fail the next check.
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("SPRING_BONE_STATUS_KEY"), 1) << "flushed to the file";
}

TEST_F(StageTest, ABuiltInShowForgetsTheStoredVrmPath) {
  Prefs::SetString("VRM_PATH", (folders.Data() / "vrm" / "missing.vrm").string());
  StageScene& s = Start();
  s.Frames(1);
  EXPECT_EQ(s.Characters().size(), 1u) << "a missing stored file shows the built-in character";
  EXPECT_FALSE(Prefs::HasKey("VRM_PATH"));
}

TEST_F(StageTest, DeletingTheActiveCharacterMakesTheFirstActiveAndGuardsHold) {
  StageScene& s = Start();
  s.Frames(1);
  // The index is unchanged, so the same built-in character is added twice more. Duplicates are
  // allowed, and the latest one is active.
  s.manager->ShowCharacter();
  s.manager->ShowCharacter();
  s.Frames(1);
  auto chars = s.Characters();
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_EQ(AppStatic::CharSceneObject.Get(), chars[2]);

  // Valid indices are 0 to 2 here, so these two calls lie just outside either end.
  s.strip->SwitchActiveCharacter(3);
  s.strip->SwitchActiveCharacter(-1);
  EXPECT_EQ(AppStatic::CharSceneObject.Get(), chars[2]) << "indices outside the stage are ignored";

  // The middle character is deleted so that the outcome is unambiguous: the first must become
  // active, not chars[2], which moves into the freed slot 1.
  s.strip->SwitchActiveCharacter(1);
  EXPECT_EQ(AppStatic::CharSceneObject.Get(), chars[1]);
  s.strip->DeleteCharacter();
  s.Frames(1);
  ASSERT_EQ(s.Characters().size(), 2u);
  EXPECT_EQ(AppStatic::CharSceneObject.Get(), chars[0]);
  EXPECT_EQ(s.strip->NowIndex, 0);
  s.Frames(1);
  EXPECT_EQ(s.strip->TileCount(), 2);
  EXPECT_TRUE(s.strip->DeleteButton->ActiveSelf());

  s.strip->DeleteCharacter();
  s.Frames(2);
  ASSERT_EQ(s.Characters().size(), 1u);
  EXPECT_FALSE(s.strip->DeleteButton->ActiveSelf());
  // Called directly although the button is hidden, so the guard has to be in DeleteCharacter
  // itself.
  s.strip->DeleteCharacter();
  s.Frames(2);
  EXPECT_EQ(s.Characters().size(), 1u) << "the last character stays";
}

TEST_F(StageTest, CustomPoseMarkersFollowTheActiveCharacterOnce) {
  StageScene& s = Start();
  s.Frames(1);
  s.manager->ShowCharacter();
  s.Frames(7);
  auto chars = s.Characters();
  s.panels->HandleCustomPose(true);
  // The count with the markers freshly made is the reference for after the deletion. An equal
  // count there shows that none were lost and that no second set was added beside the first.
  size_t markers = AppStatic::JointHandlerList.size();
  ASSERT_GT(markers, 20u);
  for (auto& m : AppStatic::JointHandlerList) EXPECT_TRUE(m->GetTransform()->IsChildOf(chars[1]->GetTransform()));
  EXPECT_FALSE(s.posing->PoseHistory().empty());

  s.strip->DeleteCharacter();
  s.Frames(1);
  EXPECT_EQ(AppStatic::JointHandlerList.size(), markers);
  for (auto& m : AppStatic::JointHandlerList) EXPECT_TRUE(m->GetTransform()->IsChildOf(chars[0]->GetTransform()));

  // A show leaves custom pose mode first.
  s.manager->ShowCharacter();
  // No frame runs in between, so ShowCharacter must have emptied the list before returning.
  EXPECT_TRUE(AppStatic::JointHandlerList.empty());
}

TEST_F(StageTest, SmoothingEndsWithItsCharacter) {
  StageScene& s = Start();
  s.Frames(1);
  s.manager->ShowCharacter();
  s.Frames(7);
  s.manager->SetPose(OtherPose());
  EXPECT_TRUE(s.manager->IsSmoothing());
  s.strip->DeleteCharacter();
  // Three frames are fewer than the five a run takes, so smoothing can have ended here because its
  // character went, not because its steps ran out.
  s.Frames(3);
  EXPECT_FALSE(s.manager->IsSmoothing());
  EXPECT_EQ(s.Characters().size(), 1u);
}

}  // namespace
}  // namespace tv::test
