// The loop panel on a character: refused loop files change nothing, and a
// VRM animation plays, scrubs, replaces the one before and is removed, on
// each avatar of the shared test assets.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/vrm/vrm_animation.h"
#include "platform/vrm/vrm_loader.h"
#include "posing/loops/loop_pose_handler.h"
#include "stage/characters/app_static.h"
#include "tests/common/settle_jobs.h"
#include "tests/common/temp_dir.h"
#include "tests/vrm/vrm_fixtures.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// Builds a scene with a loop panel and its slider, and checks what loading files does to the
// active character. A test loads a VRM and passes it to Activate before using the panel, because
// AppStatic is what names the active character. File loading runs as jobs, so results are read
// only after SettleJobs. AppStatic outlives a single scene and is therefore reset both before and
// after each one.
struct PanelScene {
  Scene scene;
  // Built from `scene`, so it has to be declared after it: members are constructed in the order of
  // their declaration.
  Application app{scene};
  LoopPoseHandler* panel = nullptr;
  Slider* vrmaSlider = nullptr;

  PanelScene() {
    Log::SetQuiet(true);
    AppStatic::Reset();
    scene.MakeCurrent();
    SceneObject* logic = scene.CreateObject("Logic");
    panel = logic->AddComponent<LoopPoseHandler>();
    vrmaSlider = scene.CreateObject("VrmaSlider")->AddComponent<Slider>();
    // This range is only a start; loading an animation raises the maximum to the clip's length.
    vrmaSlider->SetRange(0, 1);
    // The binding is what makes SetValue in a test reach the panel, as a move of the slider would.
    vrmaSlider->Bind("LoopPoseHandler.HandleVrmaSlider", panel, &LoopPoseHandler::HandleVrmaSlider);
    panel->VrmaSlider = vrmaSlider;
  }
  ~PanelScene() { AppStatic::Reset(); }

  // Makes `vrm` the active character with a loop player.
  LoopPose* Activate(VrmInstance* vrm) {
    auto* loop = vrm->Owner()->AddComponent<LoopPose>();
    AppStatic::ActiveLoopPose = loop;
    AppStatic::TargetVrmInstance = vrm;
    AppStatic::ActiveCharAnimator = vrm->Owner()->GetComponent<Animator>();
    app.RunFrames(1);
    return loop;
  }
};

HumanoidPose PoseOf(VrmInstance* vrm) {
  HumanoidPose p;
  // The pose is read from the character's transforms, so it shows what was really applied,
  // whichever player did it.
  HumanPoseHandler(vrm->Owner()->GetComponent<Animator>(), vrm->GetTransform()).GetHumanPose(p);
  return p;
}

void ExpectSamePose(const HumanoidPose& a, const HumanoidPose& b, float tol) {
  // Unequal lengths end the comparison here, before the loop could index past the shorter list.
  ASSERT_EQ(a.muscles.size(), b.muscles.size());
  for (size_t i = 0; i < a.muscles.size(); ++i) EXPECT_NEAR(a.muscles[i], b.muscles[i], tol) << "muscle " << i;
  EXPECT_NEAR(Vec3::Distance(a.bodyPosition, b.bodyPosition), 0.0f, tol);
}

TEST(LoopPanel, ARefusedLoopFileLeavesTheLoopAsItWas) {
  test::TempDir dir;
  PanelScene s;
  VrmInstance* vrm = VrmLoader::LoadBytes(s.scene, test::MakeMiniVrm().Bytes(), "mini");
  LoopPose* loop = s.Activate(vrm);
  LoopPoseData k;
  k.Values.assign(kHumanoidMuscleCount, 0.25f);
  // Two keyframes stand here and the file brings three, so the count alone shows whether the file
  // was taken.
  loop->LoopPoseList = {k, k};
  loop->LoopFlag = true;
  k.PoseThumbnail = Texture2D::FromImage(Image(64, 64, Rgba8{9, 9, 9, 255}));
  Json file = ToJsonValue(GenerateLoopData({k, k, k}, true));
  // A thumbnail that is not a picture, in the last keyframe only.
  file["LoopData"][2]["PoseThumbnail"] = "QUJD";
  Files::WriteAtomic(dir.Path() / "bad.vpdloop", DumpJson(file));
  // The first two keyframes in the file are sound. A reader that applied keyframes as it went
  // would already have changed the loop on reaching the last one.
  s.panel->ReadVPDLoopFile((dir.Path() / "bad.vpdloop").string());
  ASSERT_TRUE(test::SettleJobs(s.app));
  EXPECT_EQ(loop->LoopPoseList.size(), 2u);
  EXPECT_FLOAT_EQ(loop->LoopPoseList[1].Values[3], 0.25f);
  EXPECT_TRUE(Log::Contains("Loop file refused"));
}

TEST(LoopPanel, VrmAnimationPlaysScrubsReplacesAndIsRemovedOnEachAvatar) {
  const fs::path dir = TOLVANE_SHARED_ASSETS;
  if (!fs::is_regular_file(dir / "test.vrma")) GTEST_SKIP() << "shared test assets are absent";
  auto clip = ReadVrmAnimationFile(dir / "test.vrma");
  const float half = clip->Length() / 2;
  int checked = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().extension() != ".vrm") continue;
    SCOPED_TRACE(e.path().filename().string());
    // Each avatar gets its own scene, so no animation or active character carries over from the
    // one before.
    PanelScene s;
    VrmInstance* vrm = VrmLoader::Load(s.scene, e.path());
    ASSERT_NE(vrm, nullptr);
    LoopPose* loop = s.Activate(vrm);
    // Taken before any animation is loaded; removing the animation must bring the avatar back to
    // this pose.
    const HumanoidPose before = PoseOf(vrm);

    s.panel->LoadVrma((dir / "test.vrma").string());
    ASSERT_TRUE(test::SettleJobs(s.app));
    ASSERT_TRUE(loop->VrmAnimationCompo);
    EXPECT_TRUE(loop->VrmAnimationCompo->IsPlaying());
    EXPECT_FLOAT_EQ(loop->VrmAnimationCompo->Length(), clip->Length());
    EXPECT_FLOAT_EQ(s.vrmaSlider->MaxValue(), clip->Length());

    // Scrubbed to half its length it stays there, paused.
    s.vrmaSlider->SetValue(half);
    // Several frames run so that a clip still playing would move away from the chosen time.
    s.app.RunFrames(3);
    EXPECT_FALSE(loop->VrmAnimationCompo->IsPlaying());
    EXPECT_FLOAT_EQ(loop->PausedTime(), half);
    const HumanoidPose scrubbed = PoseOf(vrm);
    // The same avatar posed by the clip at that time.
    VrmInstance* other = VrmLoader::Load(s.scene, e.path());
    auto* player = other->Owner()->AddComponent<HumanoidClipPlayer>();
    player->SetClip(clip);
    other->SetCurrentAnimation(clip, player);
    player->Play();
    player->SetTime(half);
    // The second avatar is processed directly instead of through app frames, so its pose belongs
    // to exactly `half`.
    other->Process(0, false);
    ExpectSamePose(scrubbed, PoseOf(other), 1e-3f);
    // The reference avatar has to go before the counts below, which search the whole scene.
    s.scene.Destroy(other->Owner());

    // A second animation takes the first one's place.
    s.panel->LoadVrma((dir / "test.vrma").string());
    ASSERT_TRUE(test::SettleJobs(s.app));
    // The frame gives the replaced animation time to leave the scene before the instances are
    // counted.
    s.app.RunFrames(1);
    EXPECT_EQ(s.scene.FindObjectsOfType<VrmAnimationInstance>().size(), 1u);

    s.panel->RemoveVrma();
    s.app.RunFrames(2);
    EXPECT_FALSE(loop->Vrma);
    EXPECT_EQ(vrm->CurrentAnimation(), nullptr);
    EXPECT_TRUE(s.scene.FindObjectsOfType<VrmAnimationInstance>().empty());
    ExpectSamePose(PoseOf(vrm), before, 1e-3f);
    // Reached only when no ASSERT ended the test. The check after the loop uses it to keep a
    // folder without avatars from passing.
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace tv
