// The scene orientation gizmo as the kit makes it at start: its look and
// viewport, the cones that fade along the view, taps that turn the camera
// or switch its projection, the label's cross-fade and missing labels.
#include <gtest/gtest.h>

#include <cmath>

#include "gizmo/geometry/render/texture_pool.h"
#include "gizmo/runtime/camera/gx_focus_camera.h"
#include "gizmo/sliders/scene_gizmo/scene_gizmo.h"
#include "tests/gizmo_sliders/slider_fixture.h"

using namespace tv;

namespace {

// Builds a small app with one scene camera and lets the engine create the orientation gizmo for
// it, then checks that gizmo through taps and camera turns. The gizmo has its own camera in a
// corner viewport, which copies the scene camera's rotation and projection during updates; a tap
// on a part acts back on the scene camera through the focus camera. Changes to the look or to the
// camera therefore need a frame before they can be read. The fixture tests first assert that the
// gizmo was found, because the helpers dereference it. Sizes, label fading, label lookup and a
// gizmo camera without a scene camera are tested without the fixture.
struct SceneGizmoTest : ::testing::Test {
  Scene scene;
  Application app{scene};
  test::AfterPassRenderer renderer;
  Camera* camera = nullptr;
  GxGizmosEngine* engine = nullptr;
  GxFocusCamera* focus = nullptr;
  SceneGizmo* sceneGizmo = nullptr;

  void SetUp() override {
    Log::SetQuiet(true);
    // The corner positions expected further down are worked out from this size.
    Screen::SetSize(1080, 1920);
    app.SetRenderer(&renderer);
    SceneObject* cam = scene.CreateObject("Camera");
    camera = cam->AddComponent<Camera>();
    cam->GetTransform()->SetPosition(Vector3(0, 0, -10));
    SceneObject* kit = scene.CreateObject("GyrexApp");
    kit->AddComponent<GyrexApp>();
    scene.CreateObject("GxInputDevice", kit->GetTransform())->AddComponent<GxInputDevice>();
    engine = scene.CreateObject("GxGizmosEngine", kit->GetTransform())->AddComponent<GxGizmosEngine>();
    // The maker is registered before the first frame runs, because the engine creates the gizmo
    // when it starts.
    AddSceneGizmoMaker(*engine);
    focus = scene.CreateObject("GxFocusCamera", kit->GetTransform())->AddComponent<GxFocusCamera>(camera);
    // Instant switching leaves no animation to wait for, so the result of a tap can be read after
    // the few frames that Tap runs.
    focus->RotationSwitchSettings().SetSwitchMode(CameraRotationSwitchMode::Instant);
    focus->ProjectionSwitchSettings().SetSwitchMode(CameraProjectionSwitchMode::Instant);
    Frames(2);
    // The cast gives null when the engine has no gizmo for this camera or one of another type.
    // Tests assert on the pointer before using it.
    sceneGizmo = dynamic_cast<SceneGizmo*>(engine->GetSceneGizmoByCamera(*camera));
  }
  void Frames(int n) { app.RunFrames(n); }
  Camera& GizmoCamera() { return *sceneGizmo->SceneGizmoCamera(); }
  // A finger down and up at the part's screen point in the gizmo camera.
  void Tap(const Vector3& world) {
    // The parts are seen by the gizmo camera, so the world point goes through that camera. The
    // scene camera would give a different pixel.
    Vector3 s = GizmoCamera().WorldToScreenPoint(world);
    Input::FingerDown(1, Vector2(s.x, s.y));
    // The press gets a frame of its own, so that down and up are not both delivered in the same
    // update.
    Frames(1);
    Input::FingerUp(1, Vector2(s.x, s.y));
    Frames(2);
  }
  void LookAlong(const Vector3& forward, const Vector3& up) {
    camera->GetTransform()->SetRotation(Quat::LookRotation(forward, up));
  }
};

TEST(SceneGizmoLook, SizesFollowTheScreenSize) {
  SceneGizmoLookAndFeel look;
  EXPECT_EQ(look.ScreenCorner(), SceneGizmoScreenCorner::TopRight);
  EXPECT_FLOAT_EQ(look.MidCapLookAndFeel().BoxWidth(), 1.01f);
  // The default size is 90 pixels, and 180 doubles the parts with it: the box goes from 1.01 to
  // 2.02.
  look.SetScreenSize(180);
  EXPECT_FLOAT_EQ(look.MidCapLookAndFeel().BoxDepth(), 2.02f);
  EXPECT_FLOAT_EQ(look.GetAxisCapLookAndFeel(1, AxisSign::Negative).ConeHeight(), 3.3f);
  EXPECT_FLOAT_EQ(look.GetAxisCapLookAndFeel(2, AxisSign::Positive).ConeRadius(), 1.0f);
  EXPECT_FLOAT_EQ(look.AxisLabelScreenSize(), 20.0f);
  // The size has a floor of 2, so 1 is raised to it.
  look.SetScreenSize(1);
  EXPECT_FLOAT_EQ(look.ScreenSize(), 2.0f);
  look.SetMidCapType(GizmoCap3DType::Cone);
  EXPECT_EQ(look.MidCapType(), GizmoCap3DType::Box);
  look.SetMidCapType(GizmoCap3DType::Sphere);
  EXPECT_EQ(look.MidCapType(), GizmoCap3DType::Sphere);
  EXPECT_TRUE(test::SameColor(look.GetAxisCapColor(0, AxisSign::Positive), GxSystemValues::XAxisColor()));
  // A positive cone has its axis colour, while the negative one is drawn in the neutral centre
  // colour.
  EXPECT_TRUE(test::SameColor(look.GetAxisCapColor(0, AxisSign::Negative), GxSystemValues::CenterAxisColor()));
  EXPECT_THROW(look.GetAxisCapLookAndFeel(3, AxisSign::Positive), std::out_of_range);
  EXPECT_THROW(look.GetAxisCapLookAndFeel(-1, AxisSign::Negative), std::out_of_range);
}

TEST(SceneGizmoLabel, CrossFadeEasesTheTwoLabels) {
  struct Case {
    float progress, source, destination;
  };
  // The weight is smoothstep, 3p² - 2p³. At p = 0.25 it is 0.1875 - 0.03125 = 0.15625, so the
  // labels get about 0.591 and 0.109. The two alphas add up to 0.7 at each of these points.
  for (const Case& c : {Case{0.0f, 0.7f, 0.0f}, Case{0.5f, 0.35f, 0.35f}, Case{1.0f, 0.0f, 0.7f},
                        Case{0.25f, 0.7f * (1 - 0.15625f), 0.7f * 0.15625f}}) {
    auto [source, destination] = SceneGizmoCamPrjSwitchLabel::CrossFadeAlphas(0.7f, c.progress);
    EXPECT_NEAR(source, c.source, 1e-5f) << c.progress;
    EXPECT_NEAR(destination, c.destination, 1e-5f) << c.progress;
  }
}

TEST_F(SceneGizmoTest, TheViewportSitsInTheLooksCorner) {
  ASSERT_TRUE(sceneGizmo);
  SceneGizmoLookAndFeel& look = *EngineSceneGizmoLookAndFeel(*engine);
  EXPECT_EQ(&sceneGizmo->LookAndFeel(), &look);
  const float label = SceneGizmoLookAndFeel::CalculateMaxPrjSwitchLabelRectSize().y;
  // With a height of 0 the raised bottom-left case could not be told from an unraised one.
  ASSERT_GT(label, 0.0f);
  struct Case {
    SceneGizmoScreenCorner corner;
    bool labelShown;
    float x, y;
  };
  // Screen y grows upwards. With a 90 pixel viewport the right edge gives x = 1080 - 90 = 990 and
  // the top gives y = 1920 - 90 = 1830. In a bottom corner the viewport is lifted by the label's
  // height plus 1 pixel to leave room below it, and drops to 0 when the label is hidden.
  const Case cases[] = {{SceneGizmoScreenCorner::TopRight, true, 990, 1830},
                        {SceneGizmoScreenCorner::TopLeft, true, 0, 1830},
                        {SceneGizmoScreenCorner::BottomLeft, true, 0, label + 1},
                        {SceneGizmoScreenCorner::BottomRight, false, 990, 0}};
  for (const Case& c : cases) {
    look.SetScreenCorner(c.corner);
    look.SetCamPrjSwitchLabelVisible(c.labelShown);
    Frames(1);
    Rect r = GizmoCamera().PixelRect();
    EXPECT_NEAR(r.x, c.x, 0.5f) << static_cast<int>(c.corner);
    EXPECT_NEAR(r.y, c.y, 0.5f) << static_cast<int>(c.corner);
    EXPECT_NEAR(r.width, 90.0f, 0.5f);
  }
  // The gizmo camera follows the scene camera's rotation and projection.
  LookAlong({1, 0, 0}, {0, 1, 0});
  camera->SetOrthographic(true);
  Frames(1);
  EXPECT_TRUE(test::Near(GizmoCamera().GetTransform()->Forward(), {1, 0, 0}, 1e-4f));
  // The gizmo camera stays 5 units behind the origin along its own view: -5 * (1, 0, 0). The scene
  // camera's position has no part in it.
  EXPECT_TRUE(test::Near(GizmoCamera().GetTransform()->Position(), {-5, 0, 0}, 1e-3f));
  EXPECT_TRUE(GizmoCamera().Orthographic());
  EXPECT_GT(GizmoCamera().Depth(), camera->Depth());
}

TEST_F(SceneGizmoTest, ConesAlongTheViewFadeAndCannotBeTouched) {
  ASSERT_TRUE(sceneGizmo);
  SceneGizmoAxisCap& py = *sceneGizmo->AxisCap(1, AxisSign::Positive);
  SceneGizmoAxisCap& px = *sceneGizmo->AxisCap(0, AxisSign::Positive);
  // The up hint is +Z because +Y is parallel to this view and would not define a rotation.
  LookAlong({0, -1, 0}, {0, 0, 1});  // straight down
  Frames(1);
  EXPECT_EQ(py.Transition().TransitionState(), ColorTransition::State::FadingOut);
  // Touch is refused as soon as the fade starts, even though the cone can still be seen.
  EXPECT_FALSE(py.Cap().IsHoverable());
  Frames(8);  // past 0.2 s
  EXPECT_NEAR(py.CurrentColor().a, 0.0f, 1e-4f);
  // Both cones of the axis fade, the one facing the camera and the one facing away, since the
  // absolute value of the dot product decides.
  EXPECT_NEAR(sceneGizmo->AxisCap(1, AxisSign::Negative)->CurrentColor().a, 0.0f, 1e-4f);
  EXPECT_FALSE(py.Cap().IsHoverable());
  EXPECT_TRUE(px.Cap().IsHoverable());
  EXPECT_NEAR(px.CurrentColor().a, 1.0f, 1e-4f);
  // A tap on the faded cone does nothing.
  Quaternion before = camera->GetTransform()->Rotation();
  Tap(py.Position());
  EXPECT_TRUE(test::Near(camera->GetTransform()->Forward(), before * Vector3(0, 0, 1), 1e-4f));

  // Normalized, the view's y is -0.3 / 1.044, about -0.29, so the Y cones are no longer along the
  // view.
  LookAlong({0, -0.3f, 1}, {0, 1, 0});  // |dot| well below 0.91
  Frames(1);
  EXPECT_EQ(py.Transition().TransitionState(), ColorTransition::State::FadingIn);
  EXPECT_FALSE(py.Cap().IsHoverable());
  Frames(8);
  EXPECT_NEAR(py.CurrentColor().a, 1.0f, 1e-4f);
  // Touch comes back only after the fade in has finished, and one more frame is allowed for that
  // after the alpha has reached 1.
  Frames(1);
  EXPECT_TRUE(py.Cap().IsHoverable());
}

TEST_F(SceneGizmoTest, TapsTurnTheCameraAlongTheConeOrSwitchTheProjection) {
  ASSERT_TRUE(sceneGizmo);
  // The length is about 1.118, which makes the components about 0.27, 0.36 and 0.89. All are under
  // the 0.91 limit, so no cone fades and each can be tapped.
  LookAlong({0.3f, -0.4f, 1}, {0, 1, 0});  // every cone in sight
  Frames(2);
  struct Case {
    int axis;
    AxisSign sign;
    Vector3 forward;
  };
  // The camera ends up on the side of the tapped cone, looking back at the centre, so the forward
  // vector is the opposite of the cone's direction.
  const Case cases[] = {{0, AxisSign::Positive, {-1, 0, 0}},
                        {2, AxisSign::Negative, {0, 0, 1}},
                        {1, AxisSign::Positive, {0, -1, 0}}};  // along the vertical: another up hint
  for (const Case& c : cases) {
    Tap(sceneGizmo->AxisCap(c.axis, c.sign)->Position());
    Vector3 forward = camera->GetTransform()->Forward();
    // A view along the up hint could yield a rotation full of NaN, so this is checked apart from
    // the direction.
    EXPECT_TRUE(test::IsFinite(forward));
    EXPECT_TRUE(test::Near(forward, c.forward, 1e-3f)) << c.axis;
    // After a turn the tapped cone lies along the view and fades out. The oblique view is restored
    // and given time to fade back in, or the next tap could land on a cone that refuses touch.
    LookAlong({0.3f, -0.4f, 1}, {0, 1, 0});
    Frames(2);  // the cones fade back in
    Frames(8);
  }
  ASSERT_FALSE(camera->Orthographic());
  Tap(sceneGizmo->MidCap()->Position());
  EXPECT_TRUE(camera->Orthographic());
  // The label below the viewport switches back.
  const QuadShape2D& label = sceneGizmo->PrjSwitchLabel()->Quad();
  Rect viewport = GizmoCamera().PixelRect();
  EXPECT_LT(label.Center().y, viewport.y);
  EXPECT_NEAR(label.Center().x, viewport.x + viewport.width * 0.5f, 0.5f);
  // The label's centre is already a screen point, so Tap, which takes a world point through the
  // gizmo camera, cannot be used here.
  Input::FingerDown(1, label.Center());
  Frames(1);
  Input::FingerUp(1, label.Center());
  Frames(2);
  EXPECT_FALSE(camera->Orthographic());
}

TEST(SceneGizmoLabels, AMissingLabelIsNoneAndLoggedOnce) {
  // The log is emptied first so that the count covers just the two lookups below.
  Log::Clear();
  EXPECT_FALSE(SceneGizmoLabelTexture(nullptr, "NoSuchLabel"));
  EXPECT_FALSE(SceneGizmoLabelTexture(nullptr, "NoSuchLabel"));
  int lines = 0;
  // The comparison adds 1 for each line that names the label. The second lookup must return
  // nothing again without adding a line.
  for (const LogLine& l : Log::Lines()) lines += l.text.find("NoSuchLabel") != std::string::npos;
  EXPECT_EQ(lines, 1);
  // The shipped labels are there.
  EXPECT_GT(SceneGizmoLookAndFeel::CalculateMaxPrjSwitchLabelRectSize().x, 0.0f);
  EXPECT_TRUE(TexturePool::Get().XAxisLabel());
}

TEST(SceneGizmoCamera, WithoutASceneCameraItStaysPut) {
  Scene scene;
  Application app{scene};
  GxSceneGizmoCamera* gizmoCamera = scene.CreateObject("SceneGizmoCamera")->AddComponent<GxSceneGizmoCamera>();
  app.RunFrames(1);
  ASSERT_TRUE(gizmoCamera->GetCamera());
  gizmoCamera->SetSceneCamera(nullptr);
  Rect before = gizmoCamera->GetCamera()->PixelRect();
  // The update is called directly with no scene camera set. It must return without touching the
  // viewport or moving the object.
  gizmoCamera->Update_SystemCall();
  EXPECT_EQ(gizmoCamera->GetCamera()->PixelRect(), before);
  EXPECT_TRUE(test::Near(gizmoCamera->WorldPosition(), Vector3(0.0f)));
  EXPECT_EQ(gizmoCamera->GetCamera()->CullingMask(), 0u);
}

}  // namespace
