// How the effect components keep their passes in a camera's chain: only
// effects that are on run, a copied camera keeps its own passes, and an
// effect without a camera of its own follows the main camera.
#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/render/camera.h"
#include "platform/render/effects/camera_filters.h"
#include "platform/render/effects/post_process_stack.h"

namespace tv {
namespace {

std::vector<std::string> Enabled(const Camera& c) {
  std::vector<std::string> out;
  for (const PostProcessPass* p : c.PostProcess().EnabledPasses()) out.push_back(p->Name());
  return out;
}

struct CameraEffectTest : ::testing::Test {
  Scene scene;
  Application app{scene};
  SceneObject* obj = nullptr;
  Camera* cam = nullptr;
  void SetUp() override {
    scene.MakeCurrent();
    app.SetFixedStep(true);
    obj = scene.CreateObject("Main Camera");
    obj->SetTag("MainCamera");
    cam = obj->AddComponent<Camera>();
  }
};

TEST_F(CameraEffectTest, OnlyEffectsThatChangeThePictureRun) {
  auto* stack = obj->AddComponent<PostProcessStack>();
  auto* sepia = obj->AddComponent<SepiaFilter>();
  sepia->SetEnabled(false);
  app.Step();
  EXPECT_TRUE(Enabled(*cam).empty());
  // Neutral grading values run nothing; any other value runs the pass.
  const std::function<void(float)> setters[] = {
      [&](float v) { stack->SetSaturation(v); }, [&](float v) { stack->SetContrast(1 + v); },
      [&](float v) { stack->SetBrightness(1 + v); }};
  for (auto& set : setters) {
    set(0.25f);
    EXPECT_EQ(Enabled(*cam), std::vector<std::string>{"Stack.ColorGrading"});
    set(0.0f);
    EXPECT_TRUE(Enabled(*cam).empty());
  }
  stack->SetPixelationAmount(1);
  EXPECT_TRUE(Enabled(*cam).empty());
  stack->SetPixelationAmount(2);
  sepia->SetEnabled(true);
  EXPECT_EQ(Enabled(*cam), (std::vector<std::string>{"Filter.Sepia", "Stack.Pixelate"}));
  // The pass carries the component's values.
  sepia->SetFade(0.4f);
  EXPECT_EQ(cam->PostProcess().FindPass("Filter.Sepia")->GetFloat("_Fade"), 0.4f);
  // A disabled stack runs none of its passes; an inactive object none at all.
  stack->SetEnabled(false);
  EXPECT_EQ(Enabled(*cam), std::vector<std::string>{"Filter.Sepia"});
  stack->SetEnabled(true);
  obj->SetActive(false);
  EXPECT_TRUE(Enabled(*cam).empty());
}

TEST_F(CameraEffectTest, ACopiedCameraKeepsItsOwnPasses) {
  auto* glitch = obj->AddComponent<GlitchFilter>();
  app.Step();
  SceneObject* copy = scene.Instantiate(obj);
  app.Step();
  Camera* copy_cam = copy->GetComponent<Camera>();
  copy->GetComponent<GlitchFilter>()->SetEnabled(false);
  EXPECT_EQ(Enabled(*cam), std::vector<std::string>{"Filter.Glitch"});
  EXPECT_TRUE(Enabled(*copy_cam).empty());
  glitch->SetAmount(2.0f);
  EXPECT_EQ(copy_cam->PostProcess().FindPass("Filter.Glitch")->GetFloat("_Amount"), 1.0f);
}

TEST_F(CameraEffectTest, AnEffectWithoutACameraFollowsTheMainCamera) {
  obj->SetTag("Untagged");
  SceneObject* holder = scene.CreateObject("Effects");
  auto* rain = holder->AddComponent<RainFilter>();
  app.Step();
  EXPECT_TRUE(Enabled(*cam).empty());
  obj->SetTag("MainCamera");
  app.Step();
  EXPECT_EQ(Enabled(*cam), std::vector<std::string>{"Filter.Rain"});
  // Destroying the effect takes its pass away.
  scene.Destroy(rain);
  app.Step();
  EXPECT_EQ(cam->PostProcess().FindPass("Filter.Rain"), nullptr);
}

}  // namespace
}  // namespace tv
