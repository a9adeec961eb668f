// The XZ grid: cells, ray casts, steps, snaps to a mesh under the pointer
// and the two fading passes it draws.
#include <gtest/gtest.h>

#include <climits>

#include "gizmo/runtime/grid/gx_scene_grid.h"
#include "platform/render/device.h"
#include "platform/render/gl.h"
#include "platform/render/recording_device.h"
#include "scene_fixture.h"
#include "tests/gizmo_geometry/test_util.h"

using namespace tv;
using test::Near;

namespace {

struct GridTest : test::SceneFixture {
  GxSceneGrid* grid = nullptr;
  void SetUp() override {
    SceneFixture::SetUp();
    grid = scene.CreateObject("GxSceneGrid", kit->Owner()->GetTransform())->AddComponent<GxSceneGrid>();
    Input::SetKeyboardPresent(true);
  }
};

TEST_F(GridTest, CellsOfPointsAndRayHits) {
  XZGridCell cell = grid->CellFromWorldPoint(Vector3(2.5f, 0, -0.5f));
  EXPECT_EQ(cell.XIndex, 2);
  EXPECT_EQ(cell.ZIndex, -1);
  EXPECT_TRUE(Near(cell.Min, Vector3(2, 0, -1)));
  EXPECT_TRUE(Near(cell.Max, Vector3(3, 0, 0)));
  EXPECT_TRUE(Near(cell.Center(), Vector3(2.5f, 0, -0.5f)));
  std::vector<Vector3> points = cell.GetCenterAndCorners();
  ASSERT_EQ(points.size(), 5u);
  EXPECT_TRUE(Near(points[2], Vector3(2, 0, 0)));
  EXPECT_TRUE(Near(points[4], Vector3(3, 0, -1)));

  // Far points clamp their indices instead of overflowing.
  XZGridCell far = grid->CellFromWorldPoint(Vector3(1e30f, 0, -1e30f));
  EXPECT_EQ(far.XIndex, INT_MAX);
  EXPECT_EQ(far.ZIndex, INT_MIN);

  // Larger cells, a raised and turned grid.
  grid->Settings().SetCellSizeX(0.0f);
  EXPECT_FLOAT_EQ(grid->Settings().CellSizeX(), 0.01f);
  grid->Settings().SetCellSizeX(2.0f);
  grid->SetYOffset(2.0f);
  float t = 0.0f;
  ASSERT_TRUE(grid->Raycast(Ray(Vector3(0, 5, 0), Vector3(0, -1, 0)), t));
  EXPECT_NEAR(t, 3.0f, 1e-5f);
  EXPECT_FALSE(grid->Raycast(Ray(Vector3(0, 5, 0), Vector3(0, 1, 0)), t));
  EXPECT_EQ(grid->CellFromWorldPoint(Vector3(-0.5f, 2, 3.5f)).XIndex, -1);
  grid->Settings().SetRotationAngles(Vector3(90, 0, 0));
  EXPECT_TRUE(Near(grid->Normal(), Vector3(0, 0, 1)));
  EXPECT_NEAR(grid->WorldPlane().GetDistanceToPoint(Vector3(3, 1, 2)), 0.0f, 1e-5f);
}

TEST_F(GridTest, StepsOnItsHotkeysOnlyWhileVisible) {
  grid->Settings().SetUpDownStep(0.0f);
  EXPECT_FLOAT_EQ(grid->Settings().UpDownStep(), 1e-4f);
  grid->Settings().SetUpDownStep(0.5f);
  Input::Key(KeyCode::RightBracket, true);
  Frames(1);
  EXPECT_FLOAT_EQ(grid->YOffset(), 0.5f);
  Frames(1);  // held, not pressed again
  EXPECT_FLOAT_EQ(grid->YOffset(), 0.5f);
  Input::Key(KeyCode::RightBracket, false);
  Input::Key(KeyCode::LeftBracket, true);
  Frames(1);
  EXPECT_FLOAT_EQ(grid->YOffset(), 0.0f);
  Input::Key(KeyCode::LeftBracket, false);
  Frames(1);
  grid->Settings().SetIsVisible(false);
  grid->MoveUp();
  Input::Key(KeyCode::RightBracket, true);
  Frames(1);
  EXPECT_FLOAT_EQ(grid->YOffset(), 0.0f);
}

TEST_F(GridTest, SnapsToTheMeshUnderThePointerWithAlt) {
  // A box from y 1 to 3 straight ahead of the camera.
  Cube("Box", Vector3(0, 2, 0), Vector3(1, 2, 1));
  Frames(1);
  const Vector2 onBox = ScreenOf(Vector3(0, 2.5f, -0.5f));
  // A click without Alt changes nothing; with Alt the grid takes the hit's height.
  Input::FingerDown(1, onBox);
  Frames(1);
  Input::FingerUp(1, onBox);
  Frames(1);
  EXPECT_FLOAT_EQ(grid->YOffset(), 0.0f);
  Input::Key(KeyCode::LeftAlt, true);
  Frames(20);
  Input::FingerDown(1, onBox);
  Frames(1);
  EXPECT_NEAR(grid->YOffset(), 2.5f, 1e-3f);
  Input::FingerUp(1, onBox);
  Frames(1);
  // A second tap soon after is a double tap: the box's top corner, hidden or not.
  grid->Settings().SetIsVisible(false);
  Input::FingerDown(1, onBox);
  Frames(1);
  EXPECT_NEAR(grid->YOffset(), 3.0f, 1e-4f);
  Input::FingerUp(1, onBox);
  Frames(1);
}

TEST_F(GridTest, FadesBetweenCellsTenTimesApart) {
  // 25 units away: 10-unit cells at 75/90 of the alpha, 100-unit cells at 15/90.
  GxSceneGrid::FadePasses f = GxSceneGrid::CalcFadePasses(25.0f, 0.4f);
  EXPECT_FLOAT_EQ(f.CellScale, 10.0f);
  EXPECT_NEAR(f.FineAlpha, 0.4f * 75 / 90, 1e-6f);
  EXPECT_NEAR(f.CoarseAlpha, 0.4f * 15 / 90, 1e-6f);
  // Half a unit away: t is 9.5 / 9, so the coarse pass is slightly negative.
  f = GxSceneGrid::CalcFadePasses(0.5f, 0.4f);
  EXPECT_FLOAT_EQ(f.CellScale, 1.0f);
  EXPECT_NEAR(f.FineAlpha, 0.4f * 9.5f / 9, 1e-6f);
  EXPECT_NEAR(f.CoarseAlpha, 0.4f * (1 - 9.5f / 9), 1e-6f);
  // At 10 only the 10-unit cells show.
  f = GxSceneGrid::CalcFadePasses(10.0f, 0.4f);
  EXPECT_FLOAT_EQ(f.CellScale, 10.0f);
  EXPECT_NEAR(f.FineAlpha, 0.4f, 1e-6f);
}

TEST_F(GridTest, DrawsTwoFadingPassesExceptForIgnoredCameras) {
  RecordingDevice device(200, 200);
  RenderDevice::SetCurrent(&device);
  camera->GetTransform()->SetPosition(Vector3(0, 25, -10));
  auto draws = [&](Camera& c) {
    GL::BeginCamera(c);
    device.ClearCalls();
    grid->Render_SystemCall(c);
    GL::EndCamera();
    return device.CallsOf(RecordedCall::Kind::Mesh);
  };
  auto passes = draws(*camera);
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_NEAR(passes[0]->Float("_CellSizeX"), 10.0f, 1e-5f);
  EXPECT_NEAR(passes[0]->ColorOf("_LineColor").a, 0.4f * 75 / 90, 1e-3f);
  EXPECT_NEAR(passes[1]->Float("_CellSizeZ"), 100.0f, 1e-4f);
  EXPECT_NEAR(passes[1]->ColorOf("_LineColor").a, 0.4f * 15 / 90, 1e-3f);
  // The quad lies on the grid plane under the view volume.
  EXPECT_NEAR(Mat4::GetPosition(passes[0]->model).y, 0.0f, 1e-4f);

  grid->AddRenderIgnoreCamera(camera);
  EXPECT_TRUE(draws(*camera).empty());
  grid->RemoveRenderIgnoreCamera(camera);
  grid->LookAndFeel().SetUseCellFading(false);
  passes = draws(*camera);
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_NEAR(passes[0]->Float("_CellSizeX"), 1.0f, 1e-5f);
  RenderDevice::SetCurrent(nullptr);
}

}  // namespace
