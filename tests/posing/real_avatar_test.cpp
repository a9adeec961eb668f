// Posing mode on the real avatars of the shared test assets: one marker on
// every humanoid bone each file has (the eyes left out), none once posing
// mode is left.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/log.h"
#include "platform/vrm/vrm_instance.h"
#include "platform/vrm/vrm_loader.h"
#include "posing/pose/custom_pose.h"
#include "posing/pose/joint_handler.h"
#include "stage/characters/app_static.h"

using namespace tv;
namespace fs = std::filesystem;

namespace {

// Goes through each .vrm file in the shared folder, sets markers on its bones, counts them per
// bone and in total, then removes them. It skips itself where the folder is absent.
TEST(PosingRealAvatars, OneMarkerPerHumanoidBoneAndNoneAfterLeaving) {
  const fs::path dir = TOLVANE_SHARED_ASSETS;
  if (!fs::is_directory(dir)) GTEST_SKIP() << "shared test assets are absent";
  Log::SetQuiet(true);
  AppStatic::Reset();
  int checked = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().extension() != ".vrm") continue;
    SCOPED_TRACE(e.path().filename().string());
    Scene scene;
    scene.MakeCurrent();
    auto* cp = scene.CreateObject("Logic")->AddComponent<CustomPose>();
    cp->JointTemplate = scene.CreateTemplate("Joint");
    VrmInstance* vrm = VrmLoader::Load(scene, e.path());
    ASSERT_NE(vrm, nullptr);
    Animator* a = vrm->Owner()->GetComponent<Animator>();
    ASSERT_TRUE(a && a->IsHuman());
    AppStatic::CharSceneObject = vrm->Owner();
    cp->SetJoints(a);
    // A copy, because DestroyJoints empties the shared list and the markers must still be asked
    // about afterwards.
    std::vector<Ref<SceneObject>> markers = AppStatic::JointHandlerList;
    size_t want = 0;
    for (int b = 0; b < kHumanoidBoneCount; ++b) {
      auto bone = static_cast<HumanoidBone>(b);
      // Bones the avatar lacks are optional ones, so the expected number is worked out for each
      // file.
      if (bone == HumanoidBone::LeftEye || bone == HumanoidBone::RightEye || !a->GetBoneTransform(bone)) continue;
      ++want;
      int on_bone = 0;
      for (auto& m : markers)
        if (m->GetTransform()->Parent() == a->GetBoneTransform(bone)) ++on_bone;
      EXPECT_EQ(on_bone, 1) << HumanoidBoneName(bone);
    }
    // With one marker found on each bone, an equal total rules out markers elsewhere, such as on
    // an eye.
    EXPECT_EQ(markers.size(), want);
    cp->DestroyJoints();
    EXPECT_TRUE(AppStatic::JointHandlerList.empty());
    // Destruction is put off until it is applied; before this the references could still be alive.
    scene.ApplyDestroys();
    for (auto& m : markers) EXPECT_FALSE(m);
    AppStatic::Reset();
    ++checked;
  }
  // A folder without avatars fails here rather than passing with nothing tested.
  EXPECT_GT(checked, 0);
}

}  // namespace
