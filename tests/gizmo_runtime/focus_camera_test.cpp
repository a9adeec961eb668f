// The kit's focus camera: framing a box, the focus routines, the rotation
// and projection switches with the app's hooks, the veto on its own
// controller and the controller's camera motions.
#include <gtest/gtest.h>

#include <cmath>

#include "gizmo/runtime/app/gyrex_app.h"
#include "gizmo/runtime/app/input_device.h"
#include "gizmo/runtime/camera/gx_focus_camera.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/screen.h"
#include "tests/common/expect_near.h"

using namespace tv;
using test::ExpectNear;

namespace {

constexpr float kEps = 1e-4f;

// The kit's loop with its input device and a focus camera on a camera at
// (0, 0, -10) looking at the origin, on a 200 x 200 screen; the app's hooks
// count their calls.
struct FocusCameraTest : ::testing::Test {
  Scene scene;
  Application app{scene};
  Camera* camera = nullptr;
  Transform* ct = nullptr;
  GxFocusCamera* focus = nullptr;
  GyrexApp* kit = nullptr;
  int refits = 0;
  std::vector<bool> checks;
  int switched = 0;

  void SetUp() override {
    Log::SetQuiet(true);
    Screen::SetSize(200, 200);
    scene.MakeCurrent();
    SceneObject* kitObj = scene.CreateObject("GyrexApp");
    kit = kitObj->AddComponent<GyrexApp>();
    scene.CreateObject("GxInputDevice", kitObj->GetTransform())->AddComponent<GxInputDevice>();
    SceneObject* cam = scene.CreateObject("Camera");
    camera = cam->AddComponent<Camera>();
    ct = cam->GetTransform();
    ct->SetPosition(Vector3(0, 0, -10));
    focus = scene.CreateObject("GxFocusCamera", kitObj->GetTransform())->AddComponent<GxFocusCamera>(camera);
    kit->Hooks().AdjustBackgroundToWindow = [this] { ++refits; };
    kit->Hooks().ShowOrthographicCheck = [this](bool ortho) { checks.push_back(ortho); };
    focus->CameraSwitched.Subscribe([this] { ++switched; });
    app.RunFrames(1);
  }
  // Frames until the switch or focus is over; how many it took.
  int RunUntilIdle(int max = 600) {
    int n = 0;
    while ((focus->IsDoingProjectionSwitch() || focus->IsDoingRotationSwitch() || focus->IsDoingFocus()) && n < max) {
      app.Step();
      ++n;
    }
    return n;
  }
};

TEST_F(FocusCameraTest, StartsWithTheFocusPointAtTheOriginAndAMatchingOrthographicSize) {
  ExpectNear(focus->GetFocusPoint(), Vector3(0.0f));
  EXPECT_NEAR(focus->FocusPointOffset(), 10.0f, kEps);
  // Half the view height 10 units away with a 60 degree field of view.
  EXPECT_NEAR(camera->OrthographicSize(), 10.0f * std::tan(30.0f * kDeg2Rad), kEps);
  EXPECT_EQ(focus->TargetCamera(), camera);
}

TEST_F(FocusCameraTest, FocusOnABoxFramesItsDiagonalInBothProjections) {
  // Diagonal 3: the view height 3 lies 1.5 / tan 30 away, plus the 1.2 the
  // settings add.
  const AABB box(Vector3(1, 2, 3), Vector3(2, 2, 1));
  const float d = 1.5f / std::tan(30.0f * kDeg2Rad) + 1.2f;
  ct->SetRotation(Quat::Euler(0, 30, 0));
  const Vector3 forward = ct->Forward();
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    camera->SetOrthographic(ortho);
    CameraFocus::Data data = CameraFocus::CalculateFocusData(*camera, box, focus->FocusSettings());
    ExpectNear(data.FocusPoint, box.Center());
    ExpectNear(data.CameraWorldPosition, box.Center() - forward * d);
    EXPECT_NEAR(data.FocusPointOffset, d, kEps);

    focus->FocusSettings().SetFocusMode(CameraFocusMode::Instant);
    ct->SetPosition(Vector3(0, 0, -10));
    focus->Focus(box);
    ExpectNear(ct->Position(), box.Center() - forward * d);
    ExpectNear(focus->GetFocusPoint(), box.Center());
    ExpectNear(focus->LastFocusPoint(), box.Center());
    EXPECT_NEAR(camera->OrthographicSize(), d * std::tan(30.0f * kDeg2Rad), kEps);
  }
  // Never nearer than the near plane.
  camera->SetNearClipPlane(5.0f);
  CameraFocus::Data near = CameraFocus::CalculateFocusData(*camera, AABB(Vector3(0.0f), Vector3(0.1f)),
                                                           focus->FocusSettings());
  EXPECT_NEAR(near.FocusPointOffset, 5.0f, kEps);
}

TEST_F(FocusCameraTest, FocusRoutinesEndAtTheFramedPose) {
  const AABB box(Vector3(2, 0, 5), Vector3(1, 1, 1));
  for (CameraFocusMode mode : {CameraFocusMode::Constant, CameraFocusMode::Smooth}) {
    SCOPED_TRACE(static_cast<int>(mode));
    ct->SetPosition(Vector3(0, 0, -10));
    focus->FocusSettings().SetFocusMode(mode);
    CameraFocus::Data data = CameraFocus::CalculateFocusData(*camera, box, focus->FocusSettings());
    focus->Focus(box);
    EXPECT_TRUE(focus->IsDoingFocus());
    focus->Focus(AABB(Vector3(9.0f), Vector3(1.0f)));  // ignored while one runs
    EXPECT_GT(RunUntilIdle(), 1);
    ExpectNear(ct->Position(), data.CameraWorldPosition);
    ExpectNear(focus->GetFocusPoint(), box.Center());
    EXPECT_NEAR(camera->OrthographicSize(), 0.5f * 2.0f * data.FocusPointOffset * std::tan(30.0f * kDeg2Rad), kEps);

    // Already there: no travel, done at once, no 0 / 0 in the size.
    focus->Focus(box);
    EXPECT_FALSE(focus->IsDoingFocus());
    EXPECT_TRUE(std::isfinite(camera->OrthographicSize()));
    ExpectNear(ct->Position(), data.CameraWorldPosition);
  }
  // Objects without a mesh or sprite give no box to focus on.
  focus->FocusSettings().SetFocusMode(CameraFocusMode::Instant);
  const Vector3 before = ct->Position();
  focus->Focus(std::vector<SceneObject*>{scene.CreateObject("Empty")});
  ExpectNear(ct->Position(), before);
}

TEST_F(FocusCameraTest, StoppingARoutineFromOutsideClearsItsFlag) {
  focus->FocusSettings().SetFocusMode(CameraFocusMode::Smooth);
  focus->Focus(AABB(Vector3(3, 0, 0), Vector3(1.0f)));
  ASSERT_TRUE(focus->IsDoingFocus());
  focus->PerformProjectionSwitch();  // stops the focus
  EXPECT_FALSE(focus->IsDoingFocus());
  RunUntilIdle();
  focus->PerformProjectionSwitch();
  RunUntilIdle();

  focus->PerformRotationSwitch(Quat::Euler(0, 90, 0));
  ASSERT_TRUE(focus->IsDoingRotationSwitch());
  focus->PerformProjectionSwitch();  // stops the rotation switch
  EXPECT_FALSE(focus->IsDoingRotationSwitch());
  RunUntilIdle();

  // Nothing stays blocked: a focus runs again.
  focus->FocusSettings().SetFocusMode(CameraFocusMode::Instant);
  focus->Focus(AABB(Vector3(0, 5, 0), Vector3(1.0f)));
  ExpectNear(focus->GetFocusPoint(), Vector3(0, 5, 0));
}

TEST_F(FocusCameraTest, AProjectionSwitchThereAndBackRestoresTheUsersFieldOfView) {
  struct Case {
    int fps;
    float duration;
  };
  // Frame steps that divide the duration, and ones that do not.
  const Case cases[] = {{30, 0.23f}, {30, 0.2f}, {60, 0.1f}, {23, 0.23f}, {100, 0.23f}, {10, 0.5f}, {144, 0.23f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fps) + " fps, " + std::to_string(c.duration) + " s");
    Time::SetTargetFrameRate(c.fps);
    focus->ProjectionSwitchSettings().SetTransitionDurationInSeconds(c.duration);
    refits = 0;
    checks.clear();
    switched = 0;
    // The stage's slider changed the field of view after the focus camera
    // took it up.
    camera->SetFieldOfView(35.0f);
    const Vector3 start = ct->Position();
    const float size = camera->OrthographicSize();

    focus->PerformProjectionSwitch();
    EXPECT_EQ(refits, 1) << "refitted at the request";
    EXPECT_TRUE(focus->IsDoingProjectionSwitch());
    EXPECT_EQ(focus->PrjSwitchTransitionType(), CameraPrjSwitchTransition::Type::ToOrtho);
    EXPECT_TRUE(checks.empty());
    const int frames = RunUntilIdle();
    EXPECT_LE(frames, static_cast<int>(std::ceil(c.duration * c.fps)) + 2);
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_NEAR(camera->FieldOfView(), 35.0f, kEps);
    EXPECT_NEAR(camera->OrthographicSize(), size, kEps);
    ExpectNear(ct->Position(), start, 1e-3f);
    EXPECT_EQ(refits, 2) << "and again at the end";
    EXPECT_EQ(checks, std::vector<bool>{true});
    EXPECT_EQ(switched, 1);
    EXPECT_EQ(focus->PrjSwitchProgress(), 0.0f);

    focus->PerformProjectionSwitch();
    RunUntilIdle();
    EXPECT_FALSE(camera->Orthographic());
    EXPECT_NEAR(camera->FieldOfView(), 35.0f, kEps);
    ExpectNear(ct->Position(), start, 1e-3f);
    EXPECT_EQ(refits, 4);
    EXPECT_EQ(checks, (std::vector<bool>{true, false}));
    EXPECT_EQ(switched, 2);
  }
}

TEST_F(FocusCameraTest, ASecondSwitchTurnsTheRunningOneAroundAndBlocksRotation) {
  const Vector3 start = ct->Position();
  const Quaternion rot = ct->Rotation();
  focus->PerformProjectionSwitch();
  app.RunFrames(3);
  EXPECT_GT(glm::length(ct->Position() - start), 1.0f) << "the camera backs away while narrowing";
  focus->PerformRotationSwitch(Quat::Euler(0, 90, 0));
  EXPECT_FALSE(focus->IsDoingRotationSwitch()) << "no rotation switch during a transition";

  const float fovBefore = camera->FieldOfView();
  focus->PerformProjectionSwitch();
  EXPECT_EQ(focus->PrjSwitchTransitionType(), CameraPrjSwitchTransition::Type::ToPerspective);
  // It runs from the field of view it had reached, over the full duration.
  EXPECT_GT(camera->FieldOfView(), fovBefore);
  const int frames = RunUntilIdle();
  EXPECT_GE(frames, static_cast<int>(0.23f * 30));
  EXPECT_FALSE(camera->Orthographic());
  EXPECT_NEAR(camera->FieldOfView(), 60.0f, kEps);
  ExpectNear(ct->Position(), start, 1e-3f);
  EXPECT_NEAR(std::fabs(Quat::Dot(ct->Rotation(), rot)), 1.0f, 1e-6f);
  EXPECT_EQ(checks, std::vector<bool>{false});
}

TEST_F(FocusCameraTest, AnInstantProjectionSwitchFlipsAtOnce) {
  focus->ProjectionSwitchSettings().SetSwitchMode(CameraProjectionSwitchMode::Instant);
  focus->PerformProjectionSwitch();
  EXPECT_TRUE(camera->Orthographic());
  EXPECT_FALSE(focus->IsDoingProjectionSwitch());
  EXPECT_EQ(checks, std::vector<bool>{true});
  EXPECT_EQ(refits, 1);
  focus->PerformProjectionSwitch();
  EXPECT_FALSE(camera->Orthographic());
  EXPECT_EQ(checks, (std::vector<bool>{true, false}));
  EXPECT_EQ(refits, 2);
  EXPECT_EQ(switched, 2);
}

TEST_F(FocusCameraTest, ARotationSwitchEndsAtTheTargetRotation) {
  struct Case {
    CameraRotationSwitchMode mode;
    CameraRotationSwitchType type;
  };
  const Case cases[] = {
      {CameraRotationSwitchMode::Smooth, CameraRotationSwitchType::InPlace},
      {CameraRotationSwitchMode::Smooth, CameraRotationSwitchType::AroundFocusPoint},
      {CameraRotationSwitchMode::Constant, CameraRotationSwitchType::InPlace},
      {CameraRotationSwitchMode::Constant, CameraRotationSwitchType::AroundFocusPoint},
      {CameraRotationSwitchMode::Instant, CameraRotationSwitchType::InPlace},
      {CameraRotationSwitchMode::Instant, CameraRotationSwitchType::AroundFocusPoint},
  };
  // Looking from +X towards the centre, as the +X cone of the scene gizmo asks.
  const Quaternion target = Quat::LookRotation(Vector3(-1, 0, 0), Vector3(0, 1, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + "/" + std::to_string(static_cast<int>(c.type)));
    ct->SetPositionAndRotation(Vector3(0, 0, -10), Quat::Identity());
    focus->SetFocusPoint(Vector3(0.0f));
    switched = 0;
    focus->RotationSwitchSettings().SetSwitchMode(c.mode);
    focus->RotationSwitchSettings().SetSwitchType(c.type);
    focus->PerformRotationSwitch(target);
    const int frames = RunUntilIdle();
    if (c.mode == CameraRotationSwitchMode::Constant) EXPECT_LE(frames, 10) << "0.3 s at 30 frames a second";
    EXPECT_GT(std::fabs(Quat::Dot(ct->Rotation(), target)), 0.999999f);
    EXPECT_FALSE(focus->IsDoingRotationSwitch());
    EXPECT_EQ(switched, 1);
    if (c.type == CameraRotationSwitchType::InPlace) ExpectNear(ct->Position(), Vector3(0, 0, -10));
    else {
      ExpectNear(focus->GetFocusPoint(), Vector3(0.0f), 1e-3f);
      ExpectNear(ct->Position(), Vector3(10, 0, 0), 1e-3f);
    }
  }
}

TEST_F(FocusCameraTest, TheControllerRunsOnlyWithAMouseDeviceAndWithoutAVeto) {
  // The kit's device is a touch device: held keys and buttons move nothing.
  Input::SetKeyboardPresent(true);
  Input::Key(KeyCode::W, true);
  Input::MouseButton(1, true);
  const Vector3 before = ct->Position();
  app.RunFrames(3);
  ExpectNear(ct->Position(), before);

  // The kit's loop answers Yes while no gizmo is dragged.
  EXPECT_TRUE(focus->CanCameraProcessInput());
  focus->CanProcessInput.Clear();
  EXPECT_TRUE(focus->CanCameraProcessInput()) << "nobody listens";
  EventToken silent = focus->CanProcessInput.Subscribe([](YesNoAnswer&) {});
  EXPECT_FALSE(focus->CanCameraProcessInput()) << "somebody listens and says nothing";
  EventToken yes = focus->CanProcessInput.Subscribe([](YesNoAnswer& a) { a.Yes(); });
  EXPECT_TRUE(focus->CanCameraProcessInput());
  focus->CanProcessInput.Subscribe([](YesNoAnswer& a) { a.No(); });
  EXPECT_FALSE(focus->CanCameraProcessInput()) << "one No outweighs";
  focus->CanProcessInput.Clear();
  focus->Settings().SetCanProcessInput(false);
  EXPECT_FALSE(focus->CanCameraProcessInput());
  focus->Settings().SetCanProcessInput(true);
  focus->PerformProjectionSwitch();
  EXPECT_FALSE(focus->CanCameraProcessInput()) << "not while a switch animates";
  (void)silent;
  (void)yes;
}

TEST_F(FocusCameraTest, TheControllersMotions) {
  Input::SetKeyboardPresent(true);
  const float dt = 1.0f / 30.0f;

  // W with the right button flies forward at the move speed; the focus
  // point stays, so its offset shrinks.
  Input::Key(KeyCode::W, true);
  Input::MouseButton(1, true);
  app.Step();
  focus->HandleMouseAndKeyboardInput();
  ExpectNear(ct->Position(), Vector3(0, 0, -10 + 6.0f * dt));
  EXPECT_TRUE(focus->IsMovingForward());
  EXPECT_NEAR(focus->FocusPointOffset(), 10 - 6.0f * dt, kEps);
  Input::Key(KeyCode::W, false);
  Input::MouseButton(1, false);
  app.Step();
  focus->HandleMouseAndKeyboardInput();  // released: the acceleration resets
  EXPECT_FALSE(focus->IsMovingForward());

  // Orbit about the focus point keeps the distance and looks at it.
  ct->SetPositionAndRotation(Vector3(0, 0, -10), Quat::Identity());
  focus->SetFocusPoint(Vector3(0.0f));
  focus->Orbit(0.0f, 90.0f);
  ExpectNear(ct->Position(), Vector3(-10, 0, 0), 1e-3f);
  ExpectNear(ct->Forward(), Vector3(1, 0, 0), 1e-4f);
  ExpectNear(focus->GetFocusPoint(), Vector3(0.0f), 1e-3f);
  // On its focus point the camera has nothing to look at: it keeps its turn.
  const Quaternion turned = ct->Rotation();
  focus->SetFocusPoint(ct->Position() + ct->Forward() * 1e-6f);
  focus->Orbit(0.0f, 0.0f);
  EXPECT_GT(std::fabs(Quat::Dot(ct->Rotation(), turned)), 0.99999f);

  // Look around turns in place.
  const Vector3 here = ct->Position();
  focus->LookAround(0.0f, 90.0f);
  ExpectNear(ct->Position(), here);
  ExpectNear(ct->Forward(), Vector3(0, 0, -1), 1e-4f);

  // Pan moves along the camera's right and up axes by the pointer motion
  // times the zoom factor, against the pointer.
  ct->SetPositionAndRotation(Vector3(0, 0, -10), Quat::Identity());
  Vector2 pan = focus->CalculatePanAmount(1.0f, 0.0f);
  EXPECT_LT(pan.x, 0.0f);
  EXPECT_EQ(pan.y, 0.0f);
  focus->Pan(pan.x, pan.y);
  ExpectNear(ct->Position(), Vector3(pan.x, 0, -10));

  // An orthographic zoom stops 0.001 before the focus point.
  ct->SetPositionAndRotation(Vector3(0, 0, -10), Quat::Identity());
  focus->SetFocusPoint(Vector3(0.0f));
  camera->SetOrthographic(true);
  focus->Zoom(100.0f);
  ExpectNear(ct->Position(), Vector3(0, 0, -0.001f), 1e-5f);
  ExpectNear(focus->GetFocusPoint(), Vector3(0.0f), 1e-5f);
  EXPECT_GE(camera->OrthographicSize(), 1e-4f);
}

TEST(CameraSettingsRecords, SettersClampToTheirMinimums) {
  CameraMoveSettings move;
  move.SetMoveSpeed(0);
  EXPECT_FLOAT_EQ(move.MoveSpeed(), 0.1f);
  move.SetAccelerationRate(-1);
  EXPECT_FLOAT_EQ(move.AccelerationRate(), 0.0f);
  CameraPanSettings pan;
  pan.SetStandardPanSensitivity(0);
  EXPECT_FLOAT_EQ(pan.Sensitivity(), 0.001f);
  pan.SetPanMode(CameraPanMode::Smooth);
  EXPECT_FLOAT_EQ(pan.Sensitivity(), 0.7f);
  CameraRotationSwitchSettings rotation;
  rotation.SetConstantSwitchDurationInSeconds(0);
  EXPECT_FLOAT_EQ(rotation.ConstantSwitchDurationInSeconds(), 0.1f);
  CameraProjectionSwitchSettings projection;
  projection.SetTransitionDurationInSeconds(0);
  EXPECT_FLOAT_EQ(projection.TransitionDurationInSeconds(), 0.01f);
  CameraFocusSettings focus;
  focus.SetSmoothTime(0);
  EXPECT_FLOAT_EQ(focus.SmoothTime(), 1e-4f);
  CameraHotkeys keys;
  EXPECT_EQ(keys.Orbit.Name(), "Orbit");
  EXPECT_TRUE(keys.Orbit.LAlt() && keys.Orbit.RMouseButton() && !keys.Orbit.UseStrictModifierCheck());
  EXPECT_EQ(keys.MoveDown.Key(), KeyCode::Q);
}

}  // namespace
