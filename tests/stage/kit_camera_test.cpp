// The stage camera and the gizmo kit's focus camera as the app builds them:
// the kit's switches refit the background and set the orthographic check
// mark, touches wait while a switch animates and go on from where it left
// the camera, and the camera focus sliders move the orbit centre.
#include <gtest/gtest.h>

#include <cmath>

#include "app/app_scene.h"
#include "gizmo/runtime/camera/gx_focus_camera.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/screen.h"
#include "tests/common/expect_near.h"
#include "platform/ui.h"
#include "stage/characters/app_static.h"
#include "stage/look/custom_bg.h"
#include "stage/shell/main_camera_handler.h"
#include "tests/common/app_folders.h"

namespace tv::test {
namespace {

// On the stage, right of the stage panel and above the camera bar.
const Vector2 kStage{400, 500};

struct KitCameraTest : ::testing::Test {
  AppFolders folders;
  std::unique_ptr<Scene> scene;
  std::unique_ptr<Application> app;
  MainCameraHandler* handler = nullptr;
  Camera* camera = nullptr;
  GxFocusCamera* focus = nullptr;

  void SetUp() override {
    Log::SetQuiet(true);
    Screen::SetSize(540, 960);
    scene = std::make_unique<Scene>();
    scene->MakeCurrent();
    app = std::make_unique<Application>(*scene);
    app::AppContext ctx(*scene, *app);
    ctx.dataDir = folders.Data();
    app::BuildAppScene(ctx);
    // Past the frames the camera frames the new character in.
    app->RunFrames(12);
    handler = AppStatic::MainCameraHandler.Get();
    ASSERT_NE(handler, nullptr);
    camera = handler->MainCamera.Get();
    focus = GxFocusCamera::Get();
    ASSERT_NE(focus, nullptr);
  }
  void TearDown() override {
    app.reset();
    scene.reset();
  }
  void RunUntilIdle() {
    for (int i = 0; i < 300 && (focus->IsDoingProjectionSwitch() || focus->IsDoingRotationSwitch()); ++i) app->Step();
    app->Step();
  }
  void Gesture() {
    while (InputGestures::PendingFrames() > 0) app->Step();
    app->Step();
  }
  SceneObject* Find(const std::string& path) const { return scene->Find(path); }
};

TEST_F(KitCameraTest, TheKitsFocusCameraWorksInTheStageCamera) {
  EXPECT_EQ(focus->TargetCamera(), camera);
  EXPECT_FALSE(focus->Settings().CanProcessInput()) << "the touch handler moves the camera, not the kit's controller";
  EXPECT_EQ(focus->RotationSwitchSettings().SwitchType(), CameraRotationSwitchType::AroundFocusPoint);
  // The kit's focus point is the orbit centre.
  ExpectNear(focus->GetFocusPoint(), handler->cameraTarget);
  EXPECT_NEAR(camera->OrthographicSize(), handler->cameraDistance * std::tan(camera->FieldOfView() * 0.5f * kDeg2Rad),
              1e-3f);
}

TEST_F(KitCameraTest, AProjectionSwitchRefitsTheBackgroundAndSetsTheCheckMark) {
  SceneObject* check = handler->OrthographicCheckImage.Get();
  ASSERT_NE(check, nullptr);
  CustomBg* bg = AppStatic::CustomBg.Get();
  ASSERT_NE(bg, nullptr);
  // The user's field of view from the slider.
  auto* fov = Find("Canvas/Camera/Sliders/FOV")->GetComponent<Slider>();
  fov->SetValue(35.0f);
  ASSERT_NEAR(camera->FieldOfView(), 35.0f, 1e-4f);
  const Vector3 start = camera->GetTransform()->Position();
  // The plane's fitted height over the view height stays the same whenever
  // it is refitted.
  const float planeDistance = 60.0f;
  const float perspectiveRatio = bg->FittedSize().y / (2.0f * std::tan(17.5f * kDeg2Rad) * planeDistance);

  focus->PerformProjectionSwitch();
  RunUntilIdle();
  EXPECT_TRUE(camera->Orthographic());
  EXPECT_TRUE(check->ActiveSelf());
  EXPECT_NEAR(camera->FieldOfView(), 35.0f, 1e-4f);
  ExpectNear(camera->GetTransform()->Position(), start);
  // The character looks as large as before: the orthographic view is as
  // high as the perspective one at the orbit centre.
  EXPECT_NEAR(camera->OrthographicSize(), handler->cameraDistance * std::tan(17.5f * kDeg2Rad), 1e-3f);
  EXPECT_NEAR(bg->FittedSize().y / (2.0f * camera->OrthographicSize()), perspectiveRatio, 1e-3f)
      << "refitted to the orthographic view";

  // A pinch zooms in the orthographic view too.
  const float size = camera->OrthographicSize();
  handler->Zoom(2.0f);
  EXPECT_LT(camera->OrthographicSize(), size);

  focus->PerformProjectionSwitch();
  RunUntilIdle();
  EXPECT_FALSE(camera->Orthographic());
  EXPECT_FALSE(check->ActiveSelf());
  EXPECT_NEAR(camera->FieldOfView(), 35.0f, 1e-4f);
  EXPECT_NEAR(bg->FittedSize().y / (2.0f * std::tan(17.5f * kDeg2Rad) * planeDistance), perspectiveRatio, 1e-3f)
      << "refitted to the perspective view";
}

TEST_F(KitCameraTest, AfterASwitchADragGoesOnFromWhereTheSwitchLeftTheCamera) {
  Transform* ct = camera->GetTransform();
  const Vector3 centre = handler->cameraTarget;
  const float distance = handler->cameraDistance;
  // Look from +X towards the centre, as the scene gizmo's +X cone asks.
  const Quaternion fromX = Quat::LookRotation(Vector3(-1, 0, 0), Vector3(0, 1, 0));
  focus->PerformRotationSwitch(fromX);
  app->Step();
  EXPECT_TRUE(focus->IsDoingRotationSwitch());
  // A drag while it turns moves nothing of its own.
  InputGestures::Drag(kStage, kStage + Vector2(100, 0), 3);
  Gesture();
  RunUntilIdle();
  EXPECT_GT(std::fabs(Quat::Dot(ct->Rotation(), fromX)), 0.99999f);
  ExpectNear(ct->Position(), centre + Vector3(distance, 0, 0));

  // A press without motion leaves the camera where the switch put it.
  InputGestures::Drag(kStage, kStage, 4);
  Gesture();
  EXPECT_GT(std::fabs(Quat::Dot(ct->Rotation(), fromX)), 0.99999f);
  ExpectNear(ct->Position(), centre + Vector3(distance, 0, 0));

  // 100 pixels to the right orbit 15 degrees on from there, about the same
  // centre at the same distance.
  InputGestures::Drag(kStage, kStage + Vector2(100, 0), 10);
  Gesture();
  EXPECT_NEAR(Vec3::Angle(ct->Forward(), Vector3(-1, 0, 0)), 15.0f, 0.05f);
  EXPECT_NEAR(glm::length(ct->Position() - centre), distance, 1e-3f);
  ExpectNear(handler->cameraTarget, centre);
  ExpectNear(focus->GetFocusPoint(), centre);
}

TEST_F(KitCameraTest, TheCameraFocusSlidersMoveTheOrbitCentre) {
  Transform* ct = camera->GetTransform();
  SceneObject* node = Find("CameraTarget");
  ASSERT_NE(node, nullptr);
  const Vector3 centre = handler->cameraTarget;
  const Vector3 pos = ct->Position();
  // Opening the settings panel shows the centre.
  Find("Canvas/Camera/Actions/Settings")->GetComponent<Button>()->Press();
  app->Step();
  auto* x = Find("Canvas/Settings/CameraFocus/X/Value")->GetComponent<Slider>();
  auto* y = Find("Canvas/Settings/CameraFocus/Y/Value")->GetComponent<Slider>();
  EXPECT_NEAR(x->Value(), centre.x, 1e-4f);
  EXPECT_NEAR(y->Value(), centre.y, 1e-4f);

  x->SetValue(centre.x + 1.0f);
  app->Step();
  ExpectNear(handler->cameraTarget, centre + Vector3(1, 0, 0));
  // The camera keeps its angle and distance.
  ExpectNear(ct->Position(), pos + Vector3(1, 0, 0));
  ExpectNear(focus->GetFocusPoint(), centre + Vector3(1, 0, 0));

  Find("Canvas/Settings/CameraFocus/Reset")->GetComponent<Button>()->Press();
  app->Step();
  ExpectNear(handler->cameraTarget, centre);
  EXPECT_NEAR(x->Value(), centre.x, 1e-4f);
}

}  // namespace
}  // namespace tv::test
