// The face: expression sliders, presets and reset on a VRM with
// expressions, the blink timeline, the eye target and look at the camera.
#include <gtest/gtest.h>

#include <algorithm>

#include "gizmo/sliders/gizmos/object_transform_gizmo.h"
#include "platform/vrm/vrm_instance.h"
#include "posing/face/face_per_frame.h"
#include "tests/stage/stage_fixture.h"

namespace tv::test {
namespace {

struct FaceTest : StageTest {
  EmoteHandler* emote = nullptr;
  EyePosHandler* eye = nullptr;
  SceneObject* lookCheck = nullptr;

  StageScene& StartWith(const fs::path& vrm) {
    StageScene& s = Start();
    emote = At<EmoteHandler>("Stage/Logic");
    eye = At<EyePosHandler>("Stage/Logic");
    lookCheck = eye->LookAtCameraCheck.Get();
    s.Frames(1);
    s.manager->UseVrm(vrm_bridge::LoadCharacter(s.scene, vrm), vrm.string());
    s.Frames(6);
    return s;
  }
};

TEST_F(FaceTest, SlidersPresetsAndResetDriveTheExpressions) {
  const fs::path file = fs::path(TOLVANE_SHARED_ASSETS) / "VRMC_vrm_expressions_isBinary_Overridden.vrm";
  if (!fs::exists(file)) GTEST_SKIP() << "shared test assets are absent";
  StageScene& s = StartWith(file);
  VrmInstance* vrm = AppStatic::TargetVrmInstance.Get();
  ASSERT_TRUE(vrm);
  std::vector<ExpressionKey> keys = vrm->ExpressionKeys();
  const auto& sliders = emote->ExpressionSliders();
  ASSERT_EQ(sliders.size(), keys.size());
  ASSERT_GE(keys.size(), 2u);
  for (size_t i = 0; i < keys.size(); ++i) {
    sliders[i]->SetValue(0.25f + 0.5f * static_cast<float>(i % 2));
    EXPECT_FLOAT_EQ(vrm->GetWeight(keys[i]), sliders[i]->Value()) << keys[i].name;
  }

  // One of the app's preset buttons (one the avatar has, where it has one)
  // leaves only its preset at full weight; its slider stays at 0.
  EmoteButton* preset = nullptr;
  for (EmoteButton* e : s.scene.FindObjectsOfType<EmoteButton>(true))
    if (!preset || std::find(keys.begin(), keys.end(), ExpressionKey(e->ThisEmote)) != keys.end()) preset = e;
  ASSERT_NE(preset, nullptr) << "the app's preset buttons";
  preset->SetEmote();
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_FLOAT_EQ(vrm->GetWeight(keys[i]), keys[i] == ExpressionKey(preset->ThisEmote) ? 1.0f : 0.0f) << keys[i].name;
    EXPECT_EQ(sliders[i]->Value(), 0.0f);
  }

  emote->ResetEmote();
  for (const ExpressionKey& k : keys) EXPECT_EQ(vrm->GetWeight(k), 0.0f) << k.name;
}

TEST_F(FaceTest, ResetClearsRawBlendShapesAndTheirSliders) {
  StartWith(fs::path(TOLVANE_DEFAULT_ASSETS_DIR) / "characters" / "tolva.vrm");
  ASSERT_FALSE(emote->BlendShapeSliders().empty());
  for (auto& sl : emote->BlendShapeSliders()) sl->SetValue(60.0f);
  stage->Frames(2);
  for (auto& r : AppStatic::WithBlendShapeSkinnedMeshRendererList)
    for (size_t i = 0; i < vrm_bridge::BlendShapeNames(r.Get()).size(); ++i)
      EXPECT_EQ(r->GetBlendShapeWeight(static_cast<int>(i)), 60.0f) << "a blend shape set by its slider stays";
  emote->ResetEmote();
  for (auto& sl : emote->BlendShapeSliders()) EXPECT_EQ(sl->Value(), 0.0f);
  for (auto& r : AppStatic::WithBlendShapeSkinnedMeshRendererList)
    for (size_t i = 0; i < vrm_bridge::BlendShapeNames(r.Get()).size(); ++i)
      EXPECT_EQ(r->GetBlendShapeWeight(static_cast<int>(i)), 0.0f);
}

TEST_F(FaceTest, EyeTargetGizmoAndLookAtCamera) {
  StageScene& s = StartWith(fs::path(TOLVANE_DEFAULT_ASSETS_DIR) / "characters" / "tolva.vrm");
  VrmInstance* vrm = AppStatic::TargetVrmInstance.Get();
  ASSERT_TRUE(vrm && eye->EyeHandle());
  Transform* head = AppStatic::HeadTransform.Get();

  eye->ToggleEyePosGizmo();
  ASSERT_TRUE(eye->EyeGizmoShown());
  Transform* node = vrm->LookAtTarget();
  ASSERT_TRUE(node);
  EXPECT_EQ(node->Owner()->Name(), "eyepos");
  EXPECT_EQ(node->Parent(), head);
  EXPECT_LT(glm::length(node->Position() - (head->Position() + 0.3f * head->Forward())), 1e-4f);
  EXPECT_EQ(vrm->LookAtMode(), LookAtTargetMode::Target);
  EXPECT_EQ(eye->EyeHandle()->TargetObject(), node->Owner());

  // What the gizmo's drag does to its target turns the eyes.
  s.Frames(1);
  float yaw0 = vrm->LookAtYaw(), pitch0 = vrm->LookAtPitch();
  node->SetPosition(node->Position() + Vector3(0.2f, 0.15f, 0));
  s.Frames(1);
  EXPECT_GT(std::fabs(vrm->LookAtYaw() - yaw0), 5.0f);
  EXPECT_GT(std::fabs(vrm->LookAtPitch() - pitch0), 5.0f);

  // A second toggle hides the gizmo; the eyes keep the node, found again.
  eye->ToggleEyePosGizmo();
  EXPECT_FALSE(eye->EyeGizmoShown());
  EXPECT_EQ(vrm->LookAtTarget(), node);
  eye->ToggleEyePosGizmo();
  int eyepos_nodes = 0;
  for (int i = 0; i < head->ChildCount(); ++i) eyepos_nodes += head->GetChild(i)->Owner()->Name() == "eyepos";
  EXPECT_EQ(eyepos_nodes, 1);

  // Look at the camera: on hides the gizmo and follows the camera; off leaves no target.
  eye->LookAtCamera();
  EXPECT_FALSE(eye->EyeGizmoShown());
  EXPECT_TRUE(lookCheck->ActiveSelf());
  EXPECT_EQ(vrm->LookAtTarget(), Camera::Main()->GetTransform());
  eye->LookAtCamera();
  EXPECT_FALSE(lookCheck->ActiveSelf());
  EXPECT_EQ(vrm->LookAtTarget(), nullptr);
}

// One character's blink weights at 100 frames a second.
struct BlinkRun {
  Scene scene;
  Application app{scene};
  FacePerFrame* face = nullptr;
  std::vector<float> weights;  // per frame, after it

  BlinkRun() {
    scene.MakeCurrent();
    Time::SetTargetFrameRate(100);
    face = scene.CreateObject("Char")->AddComponent<FacePerFrame>();
    face->SetBlinkWeight = [](float) {};
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      app.Step();
      weights.push_back(face->BlinkWeight());
    }
  }
  // Seconds (from the start) of the first frame at or after `from` where the
  // weight satisfies `pred`.
  float When(float from, const std::function<bool(float)>& pred) const {
    for (size_t i = static_cast<size_t>(from * 100.0f); i < weights.size(); ++i)
      if (pred(weights[i])) return static_cast<float>(i + 1) / 100.0f;
    return -1.0f;
  }
};

TEST(FaceBlink, ClosesStaysShutOpensAndWaits) {
  BlinkRun r;
  r.face->ToggleAutoBlink();
  r.Frames(300);
  float closing = r.When(0, [](float w) { return w > 0; });
  float shut = r.When(closing, [](float w) { return w == 1.0f; });
  float opening = r.When(shut, [](float w) { return w < 1.0f; });
  float open = r.When(opening, [](float w) { return w == 0.0f; });
  float next = r.When(open, [](float w) { return w > 0; });
  const float tol = 0.035f;  // three frames and a half
  EXPECT_NEAR(closing, 1.0f, tol);
  EXPECT_NEAR(shut - closing, 0.12f, tol) << "closing takes 2 x Speed";
  EXPECT_NEAR(opening - shut, 0.06f, tol) << "shut for ClosingTime";
  EXPECT_NEAR(open - opening, 0.06f, tol) << "opening takes Speed";
  EXPECT_NEAR(next - open, 1.0f, tol) << "open for BlinkInterval";
  for (float w : r.weights) EXPECT_TRUE(w >= 0.0f && w <= 1.0f);

  // Off in the middle of a blink: the weight stays where it was.
  BlinkRun mid;
  mid.face->ToggleAutoBlink();
  mid.Frames(108);
  float w = mid.face->BlinkWeight();
  ASSERT_GT(w, 0.0f);
  ASSERT_LT(w, 1.0f);
  mid.face->ToggleAutoBlink();
  mid.Frames(50);
  EXPECT_EQ(mid.face->BlinkWeight(), w);
}

TEST(FaceBlink, NoBlinkWithoutAPositiveSpeed) {
  for (float speed : {0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN()}) {
    BlinkRun r;
    r.face->Speed = speed;
    r.face->BlinkInterval = 0.0f;
    r.face->ToggleAutoBlink();
    r.Frames(50);
    for (float w : r.weights) EXPECT_EQ(w, 0.0f) << speed;
  }
}

}  // namespace
}  // namespace tv::test
