// The touch camera (orbit, pan, pinch, UI and freeze guards, reset), the
// split viewports, the hidden-UI double tap and the stored quality level.
#include "gizmo/runtime/camera/gx_focus_camera.h"
#include "platform/app_services.h"
#include "platform/input_route.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "stage/shell/panel_switcher.h"
#include "tests/stage/stage_fixture.h"

namespace tv::test {
namespace {

constexpr float kEps = 1e-3f;

// A gizmo handle as the input route's gizmo stage sees it: it takes the
// fingers that begin within its radius of the screen point.
struct HandleAt final : Component {
  Vector2 at;
  float radius = 60;
  EventToken token = 0;
  void OnEnable() override {
    token = InputRoute::Register(InputStage::Gizmo, this, [this](InputFrame& in) {
      for (const Touch& t : Input::Touches())
        if (t.phase == TouchPhase::Began && Vec2::Distance(t.position, at) <= radius) in.TakePointer(t.fingerId);
    });
  }
  void OnDisable() override { InputRoute::Unregister(token); }
};

struct CameraTest : StageTest {
  // The app's stage once the camera has framed the start character, and
  // where it starts: a point on the stage beside the panels, one on the
  // stage panel, the camera's distance, target and zoom value.
  StageScene& Start() {
    StageScene& s = StageTest::Start();
    s.FinishLoads();
    EXPECT_TRUE(s.RunUntil([] { return AppStatic::CharSceneObject.Get() != nullptr; })) << "the start character";
    s.Frames(12);  // the camera frames a new character while its pose settles
    kStage = s.StagePoint();
    kOnPanel = s.PanelPoint();
    startDistance = s.camera->cameraDistance;
    startTarget = s.camera->cameraTarget;
    startZoom = s.zoom->Value();
    return s;
  }
  StageScene& Begin() {
    StageScene& s = Start();
    s.Frames(1);
    return s;
  }
  Vector2 kStage, kOnPanel;
  float startDistance = 0, startZoom = 0;
  Vector3 startTarget{0.0f};
  void Gesture(StageScene& s) {
    while (InputGestures::PendingFrames() > 0) s.Frames(1);
    s.Frames(1);
  }
  Transform* Cam(StageScene& s) { return s.camera->GetTransform(); }
};

TEST_F(CameraTest, OneFingerOrbitsByAFixedRatePerPixelAndPansInPanMode) {
  StageScene& s = Begin();
  MainCameraHandler& h = *s.camera;
  ASSERT_NEAR(h.cameraDistance, startDistance, kEps);
  Vector3 start_angle = h.cameraAngle;

  // 100 px right lowers the horizontal angle by 15 degrees; 100 px up raises
  // the vertical one by 15. The press frame itself moves nothing.
  InputGestures::Drag(kStage, kStage + Vector2(100, 0), 10);
  Gesture(s);
  EXPECT_NEAR(std::fmod(h.cameraAngle.y - start_angle.y - 360.0f, 360.0f), -15.0f, kEps);
  EXPECT_NEAR(h.cameraAngle.x, start_angle.x, kEps);
  InputGestures::Drag(kStage, kStage + Vector2(0, 100), 10);
  Gesture(s);
  EXPECT_NEAR(h.cameraAngle.x - start_angle.x, 15.0f, kEps);
  EXPECT_NEAR(glm::length(Cam(s)->Position() - h.cameraTarget), startDistance, kEps) << "orbiting keeps the distance";
  Vector3 e = Quat::EulerAngles(Cam(s)->Rotation());
  EXPECT_NEAR(std::fmod(e.x + 360.0f, 360.0f), 360.0f - 15.0f, 0.01f) << "pitch applied with the angle's sign";

  // Pan: the target moves against the finger by the world distance the
  // finger covered at the camera's distance; the rotation stays.
  h.ChangeCameraMovementToPan();
  Quaternion rot = Cam(s)->Rotation();
  Vector3 target = h.cameraTarget;
  Camera* c = s.camera->MainCamera.Get();
  Vector3 a = c->ScreenToWorldPoint(Vector3(kStage.x, kStage.y, startDistance));
  Vector3 b = c->ScreenToWorldPoint(Vector3(kStage.x + 80, kStage.y, startDistance));
  InputGestures::Drag(kStage, kStage + Vector2(80, 0), 8);
  Gesture(s);
  Vector3 moved = h.cameraTarget - target;
  EXPECT_NEAR(glm::length(moved + (b - a)), 0.0f, 1e-3f);
  EXPECT_GT(glm::length(moved), 0.05f);
  EXPECT_NEAR(glm::dot(Cam(s)->Rotation(), rot), 1.0f, 1e-5f);
}

TEST_F(CameraTest, APressWithoutMotionKeepsATurnedCamera) {
  // Pitch and yaw other than zero, where the kit's scene gizmo leaves the
  // camera: reading the orbit angles back with the wrong sign would mirror
  // the camera on the first touch.
  Start();
  GxFocusCamera* kit = GxFocusCamera::Get();
  ASSERT_NE(kit, nullptr);
  Transform* cam = stage->camera->GetTransform();
  Quaternion rot = Quat::Euler(Vector3(20, 150, 0));
  kit->PerformRotationSwitch(rot);
  ASSERT_TRUE(stage->RunUntil([&] { return !kit->IsDoingRotationSwitch(); }));
  stage->Frames(2);
  ASSERT_NEAR(std::fabs(glm::dot(cam->Rotation(), rot)), 1.0f, 1e-5f);
  Vector3 pos = cam->Position();
  InputGestures::Drag(kStage, kStage, 4);
  Gesture(*stage);
  EXPECT_NEAR(glm::length(cam->Position() - pos), 0.0f, kEps);
  EXPECT_NEAR(std::fabs(glm::dot(cam->Rotation(), rot)), 1.0f, 1e-5f);
}

TEST_F(CameraTest, PinchZoomsWithinTheSliderRange) {
  struct Case {
    float start, from, to, want;
  };
  // Slider range 1 to 20, 0.01 per pixel.
  for (Case c : {Case{6, 100, 200, 5}, Case{6, 200, 100, 7}, Case{6, 150, 150, 6}, Case{2, 10, 230, 1},
                 Case{19.5f, 230, 10, 20}}) {
    StageScene& s = Begin();
    s.zoom->SetValue(c.start);
    InputGestures::Pinch(kStage, c.from, c.to, 10);
    Gesture(s);
    EXPECT_NEAR(s.zoom->Value(), c.want, 1e-3f) << c.from << " -> " << c.to;
    EXPECT_NEAR(glm::length(Cam(s)->Position() - s.camera->cameraTarget), c.want, 1e-3f);
  }
}

TEST_F(CameraTest, TouchesOverTheUIOrAGizmoOrWhileFrozenMoveNothing) {
  enum class Guard { OverUI, OnGizmo, Frozen };
  for (Guard g : {Guard::OverUI, Guard::OnGizmo, Guard::Frozen}) {
    StageScene& s = Begin();
    Vector3 pos = Cam(s)->Position();
    Vector2 at = g == Guard::OverUI ? kOnPanel : kStage;
    if (g == Guard::Frozen) s.camera->StopMainCameraMotion();
    if (g == Guard::OnGizmo) s.scene.CreateObject("Handle")->AddComponent<HandleAt>()->at = kStage;
    // A drag that starts on the panel or a gizmo never orbits, even once it
    // is elsewhere.
    InputGestures::Drag(at, at + Vector2(250, 40), 10);
    Gesture(s);
    InputGestures::Pinch(at, 100, 200, 10);
    Gesture(s);
    EXPECT_NEAR(glm::length(Cam(s)->Position() - pos), 0.0f, kEps) << static_cast<int>(g);
    EXPECT_NEAR(s.zoom->Value(), startZoom, kEps);
  }
  // Unfrozen, the same drag moves the camera.
  stage->camera->StartMainCameraMotion();
  Vector3 pos = Cam(*stage)->Position();
  InputGestures::Drag(kStage, kStage + Vector2(250, 40), 10);
  Gesture(*stage);
  EXPECT_GT(glm::length(Cam(*stage)->Position() - pos), 0.1f);
}

TEST_F(CameraTest, ResetBringsBackTheStartPose) {
  StageScene& s = Begin();
  Vector3 pos = Cam(s)->Position();
  Quaternion rot = Cam(s)->Rotation();
  s.fov->SetValue(45);
  InputGestures::Drag(kStage, kStage + Vector2(-120, 60), 10);
  Gesture(s);
  s.camera->ChangeCameraMovementToPan();
  InputGestures::Drag(kStage, kStage + Vector2(50, 50), 5);
  Gesture(s);
  s.camera->Zoom(2.5f);
  ASSERT_GT(glm::length(Cam(s)->Position() - pos), 0.1f);

  s.camera->ResetMainCameraTransform();
  EXPECT_NEAR(glm::length(Cam(s)->Position() - pos), 0.0f, kEps);
  EXPECT_NEAR(std::fabs(glm::dot(Cam(s)->Rotation(), rot)), 1.0f, 1e-5f);
  EXPECT_NEAR(s.zoom->Value(), startZoom, kEps);
  EXPECT_NEAR(s.fov->Value(), 20.0f, kEps);
  EXPECT_NEAR(s.camera->MainCamera->FieldOfView(), 20.0f, kEps);
  EXPECT_NEAR(glm::length(s.camera->cameraTarget - startTarget), 0.0f, kEps);
}

// A stand-in character: a box 0.5 wide, 1.6 tall and 0.3 deep standing on
// its root, which is at `at` turned `yaw` degrees.
SceneObject* BoxCharacter(Scene& scene, const Vector3& at, float yaw) {
  SceneObject* root = scene.CreateObject("BoxCharacter");
  root->GetTransform()->SetPositionAndRotation(at, Quat::Euler(0, yaw, 0));
  SceneObject* body = scene.CreateObject("Body", root->GetTransform());
  body->GetTransform()->SetLocalPosition(Vector3(0, 0.8f, 0));
  body->GetTransform()->SetLocalScale(Vector3(0.5f, 1.6f, 0.3f));
  body->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreateCube());
  body->AddComponent<MeshRenderer>();
  return root;
}

Bounds BoundsOf(SceneObject* character) { return character->GetComponentInChildren<Renderer>()->WorldBounds(); }

TEST_F(CameraTest, ANewCharacterIsFramedWholeAndCentredUntilTheUserMovesTheCamera) {
  StageScene& s = Begin();
  Camera* c = s.camera->MainCamera.Get();
  // Where a point lies on the camera's picture (beside the app's panels),
  // from 0 to 1 across it.
  auto on_picture = [&](const Vector3& world) {
    Vector3 vp = c->WorldToViewportPoint(world);
    Rect p = c->PictureRect();
    return Vector3((vp.x - p.x) / p.width, (vp.y - p.y) / p.height, vp.z);
  };
  auto centre_of = [&](SceneObject* ch) { return Vector2(on_picture(BoundsOf(ch).center)); };
  auto whole = [&](SceneObject* ch) {
    Bounds b = BoundsOf(ch);
    for (int i = 0; i < 8; ++i) {
      Vector3 corner = b.center + Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1) * b.extents;
      Vector3 vp = on_picture(corner);
      if (vp.x < 0.02f || vp.x > 0.98f || vp.y < 0.02f || vp.y > 0.98f || vp.z <= 0) return false;
    }
    return true;
  };

  SceneObject* first = BoxCharacter(s.scene, Vector3(0.3f, 0, -0.2f), 30.0f);
  AppStatic::CharSceneObject = first;
  s.Frames(12);
  EXPECT_NEAR(glm::length(centre_of(first) - Vector2(0.5f)), 0.0f, 1e-3f);
  EXPECT_TRUE(whole(first));
  // From in front of it, and as the start pose a reset brings back.
  Vector3 facing = first->GetTransform()->Forward();
  Vector3 towards_camera = glm::normalize(c->GetTransform()->Position() - BoundsOf(first).center);
  EXPECT_GT(glm::dot(towards_camera, facing), 0.99f);
  EXPECT_NEAR(glm::length(s.camera->cameraTarget - BoundsOf(first).center), 0.0f, kEps);
  Vector3 framed = Cam(s)->Position();

  // Zooming in and out keeps it in the middle.
  for (float amount : {3.0f, -6.0f}) {
    s.camera->Zoom(amount);
    EXPECT_NEAR(glm::length(centre_of(first) - Vector2(0.5f)), 0.0f, 1e-3f) << amount;
  }
  EXPECT_TRUE(s.camera->CameraTouched());
  // Once the user moved the camera, a new character leaves it where it is.
  Vector3 moved = Cam(s)->Position();
  SceneObject* second = BoxCharacter(s.scene, Vector3(2, 0, 0), 0.0f);
  AppStatic::CharSceneObject = second;
  s.Frames(12);
  EXPECT_NEAR(glm::length(Cam(s)->Position() - moved), 0.0f, kEps);

  s.camera->ResetMainCameraTransform();
  EXPECT_NEAR(glm::length(Cam(s)->Position() - framed), 0.0f, kEps);
  EXPECT_FALSE(s.camera->CameraTouched());
  SceneObject* third = BoxCharacter(s.scene, Vector3(-1, 0, 1), -90.0f);
  AppStatic::CharSceneObject = third;
  s.Frames(12);
  EXPECT_NEAR(glm::length(centre_of(third) - Vector2(0.5f)), 0.0f, 1e-3f);
  EXPECT_TRUE(whole(third));
}

// The picture goes in the middle of the stage area, as large as fits.
TEST(StageViewTest, ThePictureFitsTheMiddleOfTheStageArea) {
  struct Case {
    Rect area;
    Rect picture;
  } cases[] = {
      {Rect(0, 0, 540, 960), Rect(0, 0, 1, 1)},                           // no panels
      {Rect(270, 0, 270, 960), Rect(0.5f, 0.25f, 0.5f, 0.5f)},             // a side panel: width decides
      {Rect(0, 480, 540, 240), Rect(0.375f, 0.5f, 0.25f, 0.25f)},          // a band: height decides
      {Rect(0, 0, 0, 0), Rect(0, 0, 1, 1)},                               // nothing left: the whole screen
  };
  for (const Case& c : cases) {
    Rect r = StageView::PictureRectFor(c.area, 540, 960);
    EXPECT_NEAR(r.x, c.picture.x, 1e-5f);
    EXPECT_NEAR(r.y, c.picture.y, 1e-5f);
    EXPECT_NEAR(r.width, c.picture.width, 1e-5f);
    EXPECT_NEAR(r.height, c.picture.height, 1e-5f);
  }
}

TEST_F(CameraTest, CallsThatNeedACharacterDoNothingWithoutOne) {
  StageScene& s = Begin();
  AppStatic::CharSceneObject = nullptr;
  s.camera->ResetFocusPos();
  s.camera->ShowFocusGizmo();
  s.panels->HandleCharPos(true);
  EXPECT_TRUE(s.panels->CharPosDoneButton->ActiveSelf());
}

TEST_F(CameraTest, SplitViewportsFollowTheScreenShape) {
  StageScene& s = Begin();
  auto* dual = s.scene.FindObjectOfType<DualCameraAdjuster>(true);
  ASSERT_TRUE(dual && dual->SubCamera) << "the settings' split view";
  s.panels->HandleSettings(true);
  s.Frames(1);
  Camera* sub = dual->SubCamera.Get();
  auto same = [](const Rect& r, Rect w) {
    return std::fabs(r.x - w.x) < kEps && std::fabs(r.y - w.y) < kEps && std::fabs(r.width - w.width) < kEps &&
           std::fabs(r.height - w.height) < kEps;
  };
  struct Case {
    int w, h;
    Rect sub;
  };
  for (Case c : {Case{540, 960, Rect(0, 0.5f, 1, 0.5f)}, Case{960, 540, Rect(0.5f, 0, 0.5f, 1)},
                 Case{600, 600, Rect(0, 0.5f, 1, 0.5f)}}) {
    Screen::SetSize(c.w, c.h);
    s.Frames(1);
    EXPECT_TRUE(same(sub->GetRect(), c.sub)) << c.w << "x" << c.h;
  }
}

TEST_F(CameraTest, ADoubleTapWithinTheWindowBringsTheUIBack) {
  struct Case {
    int taps;
    int frames_between;  // 30 frames a second
    bool ui_back;
  };
  for (Case c : {Case{2, 6, true}, Case{3, 2, false}, Case{2, 12, false}, Case{1, 0, false}}) {
    StageScene& s = Begin();
    s.panels->HandleHideUI(true);
    s.Frames(1);
    ASSERT_FALSE(s.panels->NormalPanel->ActiveSelf());
    for (int i = 0; i < c.taps; ++i) {
      InputGestures::Tap(kStage);
      Gesture(s);
      s.Frames(std::max(0, c.frames_between - 3));
    }
    s.Frames(30);
    EXPECT_EQ(s.panels->NormalPanel->ActiveSelf(), c.ui_back) << c.taps << " taps, " << c.frames_between;
    EXPECT_EQ(s.panels->HideUiPanel->ActiveSelf(), !c.ui_back);
  }
}

TEST_F(CameraTest, TheTapThatHidesTheUIIsNotTheFirstOfADoubleTap) {
  StageScene& s = Begin();
  auto* hide = At<Button>("Canvas/Camera/Actions/HideUI");
  ASSERT_TRUE(hide);
  UI::Layout();
  InputGestures::Tap(hide->ScreenRect().center());
  Gesture(s);
  ASSERT_TRUE(s.panels->HideUiPanel->ActiveSelf());
  s.Frames(3);
  InputGestures::Tap(kStage);  // one tap 0.2 s after the button
  Gesture(s);
  s.Frames(30);
  EXPECT_TRUE(s.panels->HideUiPanel->ActiveSelf());
}

TEST_F(CameraTest, TheHiddenUIHintShowsOnTheFirstEntryOnly) {
  for (bool first : {true, false}) {
    StageScene& s = Begin();
    auto* hide = s.panels->HideUiPanel->GetComponent<HideUIController>();
    ASSERT_TRUE(hide && hide->HideUIDialog);
    s.panels->HandleHideUI(true);
    s.Frames(1);
    EXPECT_EQ(hide->HideUIDialog->ActiveSelf(), first);
    EXPECT_EQ(Prefs::GetString("HIDE_UI_DIALOG_KEY"), "HIDE_UI_DIALOG_KEY");
  }
}

TEST_F(CameraTest, TheQualityLevelIsStoredAndRestored) {
  struct Case {
    int stored;  // -1: none
    int want;
  };
  QualityRadioItem* level2 = nullptr;
  for (Case c : {Case{-1, 3}, Case{5, 5}, Case{0, 0}, Case{99, 5}}) {
    if (c.stored >= 0) Prefs::SetInt("QUALITY_LEVEL_KEY", c.stored);
    else Prefs::DeleteKey("QUALITY_LEVEL_KEY");
    Prefs::Save();
    StageScene& s = StageTest::Start();
    s.Frames(1);
    std::vector<QualityRadioItem*> items = s.scene.FindObjectsOfType<QualityRadioItem>(true);
    ASSERT_EQ(items.size(), 6u);
    level2 = items[2];
    EXPECT_EQ(AppServices::QualityLevel(), c.want) << c.stored;
    for (auto* item : items) EXPECT_EQ(item->ThisToggle->IsOn(), item->ThisValue == c.want) << c.stored;
  }
  level2->HandleClick();
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("QUALITY_LEVEL_KEY"), 2);
}

}  // namespace
}  // namespace tv::test
