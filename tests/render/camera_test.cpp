#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/screen.h"

using namespace tv;

namespace {

class CameraTest : public ::testing::Test {
protected:
  void SetUp() override {
    scene.MakeCurrent();
    Screen::SetSize(200, 100);
    obj = scene.CreateObject("Cam");
    cam = obj->AddComponent<Camera>();
    obj->GetTransform()->SetPosition({1, 2, -10});
  }
  Scene scene;
  SceneObject* obj = nullptr;
  Camera* cam = nullptr;
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, PointsAheadLandInTheViewportCentreWithTheirDepth) {
  for (bool ortho : {false, true}) {
    cam->SetOrthographic(ortho);
    Vector3 s = cam->WorldToScreenPoint({1, 2, -4});
    ExpectNear(s, {100, 50, 6});
    cam->SetRect(Rect(0.5f, 0, 0.5f, 1));
    ExpectNear(cam->WorldToScreenPoint({1, 2, -4}), {150, 50, 6});
    cam->SetRect(Rect(0, 0, 1, 1));
  }
}

TEST_F(CameraTest, PerspectiveAndOrthographicProjectionsPlaceOffAxisPoints) {
  cam->SetFieldOfView(90);  // tan(45) = 1: at depth 5 the view is 10 high, 20 wide
  ExpectNear(cam->WorldToViewportPoint({1 + 10, 2 + 5, -5}), {1, 1, 5});
  ExpectNear(cam->WorldToViewportPoint({1 - 5, 2, -5}), {0.25f, 0.5f, 5});
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(2);  // 4 high, 8 wide at every depth
  ExpectNear(cam->WorldToViewportPoint({1 + 4, 2 - 2, 30}), {1, 0, 40});
  // Turned to look along +X: world +Z is then to the camera's left.
  obj->GetTransform()->SetRotation(Quat::Euler(0, 90, 0));
  ExpectNear(cam->WorldToViewportPoint({11, 2, -10 + 2}), {0.25f, 0.5f, 10});
}

// A picture rectangle puts the centred picture on part of the viewport: its
// middle and corners land on the rectangle's, rays follow it, and a camera
// drawing into a texture keeps the centred picture.
TEST_F(CameraTest, APictureRectanglePlacesTheCentredPictureOnPartOfTheScreen) {
  cam->SetFieldOfView(90);  // at depth 5 the picture is 10 high, 20 wide
  for (bool ortho : {false, true}) {
    cam->SetOrthographic(ortho);
    cam->SetOrthographicSize(5);
    cam->SetPictureRect(Rect(0.5f, 0.25f, 0.4f, 0.4f));
    ExpectNear(cam->WorldToViewportPoint({1, 2, -5}), {0.7f, 0.45f, 5});
    ExpectNear(cam->WorldToViewportPoint({1 + 10, 2 + 5, -5}), {0.9f, 0.65f, 5});
    ExpectNear(cam->WorldToViewportPoint({1 - 10, 2 - 5, -5}), {0.5f, 0.25f, 5});
    Ray r = cam->ScreenPointToRay(Vector2(0.7f * 200, 0.45f * 100));
    ExpectNear(r.direction, {0, 0, 1});
    Vector3 w = cam->ScreenToWorldPoint({30, 90, 7});
    ExpectNear(cam->WorldToScreenPoint(w), {30, 90, 7}, 1e-2f);
    // Frustum planes take in what the widened view shows.
    Bounds wide({1 - 14, 2, -5}, {1, 1, 1});
    EXPECT_TRUE(Camera::TestPlanesAABB(cam->FrustumPlanes(), wide));
  }
  cam->SetOrthographic(false);
  cam->SetTargetTexture(std::make_shared<RenderTexture>(64, 32));
  ExpectNear(cam->WorldToViewportPoint({1, 2, -5}), {0.5f, 0.5f, 5});
  cam->SetTargetTexture(nullptr);
  cam->SetPictureRect(Rect(0, 0, 0, 0));  // an empty one is the whole viewport
  EXPECT_EQ(cam->PictureRect(), Rect(0, 0, 1, 1));
}

TEST_F(CameraTest, ScreenAndWorldConversionsRoundTrip) {
  obj->GetTransform()->SetRotation(Quat::Euler(20, -35, 5));
  cam->SetRect(Rect(0.1f, 0.2f, 0.6f, 0.7f));
  for (bool ortho : {false, true}) {
    cam->SetOrthographic(ortho);
    for (Vector3 sp : {Vector3(10, 20, 3), Vector3(150, 80, 25), Vector3(60, 40, 0.5f)}) {
      Vector3 w = cam->ScreenToWorldPoint(sp);
      ExpectNear(cam->WorldToScreenPoint(w), sp, 2e-3f * std::max(1.0f, sp.z));
      Ray r = cam->ScreenPointToRay(sp);
      // The ray passes the point and starts on the near plane.
      Vector3 to = w - r.origin;
      ExpectNear(Vec3::Normalize(to), r.direction, 1e-3f);
      EXPECT_NEAR(cam->WorldToScreenPoint(r.origin).z, cam->NearClipPlane(), 1e-3f);
    }
  }
}

TEST_F(CameraTest, FrustumPlanesPointInwardInOrder) {
  auto p = cam->FrustumPlanes();
  Vector3 inside(1, 2, 0);
  for (const Plane& pl : p) EXPECT_GT(pl.GetDistanceToPoint(inside), 0);
  EXPECT_GT(p[0].normal.x, 0.1f);   // left plane faces right
  EXPECT_LT(p[1].normal.x, -0.1f);  // right plane faces left
  EXPECT_GT(p[2].normal.y, 0.1f);   // bottom faces up
  EXPECT_LT(p[3].normal.y, -0.1f);  // top faces down
  ExpectNear(p[4].normal, {0, 0, 1});
  ExpectNear(p[5].normal, {0, 0, -1});
  EXPECT_NEAR(p[4].GetDistanceToPoint({0, 0, -10 + 0.3f}), 0, 1e-3f);
  EXPECT_FALSE(Camera::TestPlanesAABB(p, Bounds({1, 2, -20}, {1, 1, 1})));  // behind
  EXPECT_TRUE(Camera::TestPlanesAABB(p, Bounds({1, 2, -10}, {2, 2, 2})));   // straddles near
  EXPECT_TRUE(Camera::TestPlanesAABB(p, Bounds({1, 2, 50}, {1, 1, 1})));
}

TEST_F(CameraTest, FarRectangleMatchesTheFieldOfView) {
  Screen::SetSize(100, 100);
  cam->SetFieldOfView(60);
  cam->SetNearClipPlane(0.3f);
  cam->SetFarClipPlane(1000);
  Vector3 tl = cam->ViewportToWorldPoint({0, 1, 1000});
  Vector3 br = cam->ViewportToWorldPoint({1, 0, 1000});
  EXPECT_NEAR(br.x - tl.x, 1154.7f, 0.5f);
  EXPECT_NEAR(tl.y - br.y, 1154.7f, 0.5f);
}

TEST_F(CameraTest, PixelRectFollowsTheTargetAndClampsTheViewport) {
  EXPECT_EQ(cam->PixelRect(), Rect(0, 0, 200, 100));
  EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);
  cam->SetRect(Rect(0.5f, 0.5f, 1, 1));
  EXPECT_EQ(cam->PixelRect(), Rect(100, 50, 100, 50));
  cam->SetTargetTexture(std::make_shared<RenderTexture>(64, 32));
  cam->SetRect(Rect(0, 0, 0.5f, 1));
  EXPECT_EQ(cam->PixelRect(), Rect(0, 0, 32, 32));
  EXPECT_EQ(cam->PixelHeight(), 32);
  cam->SetPixelRect(Rect(16, 0, 48, 16));
  EXPECT_EQ(cam->GetRect(), Rect(0.25f, 0, 0.75f, 0.5f));
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraAndAllAreInDepthOrder) {
  EXPECT_EQ(Camera::Main(), nullptr);
  auto* a = scene.CreateObject("A")->AddComponent<Camera>();
  auto* b = scene.CreateObject("B")->AddComponent<Camera>();
  a->Owner()->SetTag("MainCamera");
  b->Owner()->SetTag("MainCamera");
  a->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), b);
  a->SetEnabled(true);
  EXPECT_EQ(Camera::Main(), a);
  a->SetDepth(5);
  b->SetDepth(-1);
  auto all = Camera::AllCameras();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], b);
  EXPECT_EQ(all[1], cam);
  EXPECT_EQ(all[2], a);
}

}  // namespace
