#include "gizmo/geometry/helpers/camera_ex.h"

#include <gtest/gtest.h>

#include "gizmo/geometry/helpers/material_ex.h"
#include "gizmo/geometry/helpers/scene_object_ex.h"
#include "gizmo/geometry/helpers/sprite_ex.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/screen.h"
#include "tests/gizmo_geometry/test_util.h"

namespace tv {
namespace {

using test::Near;

// A camera at the origin looking along +Z on a 1000 x 1000 screen.
class CameraExTest : public ::testing::Test {
protected:
  Scene scene;
  Camera* camera = nullptr;
  Transform* t = nullptr;
  void SetUp() override {
    scene.MakeCurrent();
    Screen::SetSize(1000, 1000);
    SceneObject* o = scene.CreateObject("camera");
    t = o->GetTransform();
    camera = o->AddComponent<Camera>();
    camera->SetFieldOfView(60);
  }
};

TEST_F(CameraExTest, ZoomFactorInPerspectiveAndOrthographic) {
  // depth 10 / (1000 x 0.046 x 90 / 60).
  EXPECT_NEAR(CameraEx::EstimateZoomFactor(*camera, {0, 0, 10}), 0.14493f, 1e-5f);
  // Off the axis the depth stays 10, the straight distance grows.
  EXPECT_NEAR(CameraEx::EstimateZoomFactor(*camera, {6, 0, 10}), 0.14493f, 1e-5f);
  EXPECT_GT(CameraEx::EstimateZoomFactorSpherical(*camera, {6, 0, 10}), 0.14493f + 1e-3f);
  // Behind the camera: negative.
  EXPECT_LT(CameraEx::EstimateZoomFactor(*camera, {0, 0, -10}), 0.0f);
  EXPECT_LT(CameraEx::GetPointZDistance(*camera, {0, 0, -10}), 0.0f);

  camera->SetOrthographic(true);
  camera->SetOrthographicSize(5);
  for (const Vector3& p : {Vector3(0, 0, 10), Vector3(3, -2, 500), Vector3(0, 0, -4)}) {
    EXPECT_NEAR(CameraEx::EstimateZoomFactor(*camera, p), 10.0f / 71.0f, 1e-5f);
    EXPECT_NEAR(CameraEx::EstimateZoomFactorSpherical(*camera, p), 10.0f / 71.0f, 1e-5f);
  }
  EXPECT_NEAR(CameraEx::ScreenToEstimatedWorldSize(*camera, {0, 0, 10}, 100), 1.0f, 1e-5f);

  // No pixels: 0 rather than a division by zero.
  camera->SetRect(Rect(0, 0, 1, 0));
  EXPECT_EQ(CameraEx::EstimateZoomFactor(*camera, {0, 0, 10}), 0.0f);
  camera->SetOrthographic(false);
  EXPECT_EQ(CameraEx::EstimateZoomFactor(*camera, {0, 0, 10}), 0.0f);
  EXPECT_EQ(CameraEx::ScreenToEstimatedWorldSize(*camera, {0, 0, 10}, 100), 0.0f);
}

TEST_F(CameraExTest, FrustumConversionsRoundTrip) {
  const float h = CameraEx::GetFrustumHeightFromDistance(*camera, 10);
  EXPECT_NEAR(h, 2 * 10 * std::tan(30 * kDeg2Rad), 1e-4f);
  EXPECT_NEAR(CameraEx::GetFrustumDistanceFromHeight(*camera, h), 10, 1e-4f);
  EXPECT_NEAR(CameraEx::GetFOVFromDistanceAndHeight(*camera, h, 10), 60, 1e-3f);
  camera->SetAspect(2);
  EXPECT_NEAR(CameraEx::GetFrustumWidthFromDistance(*camera, 10), 2 * h, 1e-4f);
  // Perspective: 2 x distance x tan(fov / 2) at the point's depth, per pixel.
  EXPECT_NEAR(CameraEx::ScreenToEstimatedWorldSize(*camera, {1, 1, 10}, 1000), h, 1e-4f);
}

TEST_F(CameraExTest, VolumeBoxesNearPlaneAndFarPoints) {
  t->SetPosition({1, 2, 3});
  camera->SetNearClipPlane(1);
  camera->SetFarClipPlane(11);
  camera->SetAspect(1);
  const float h = 2 * 11 * std::tan(30 * kDeg2Rad);
  AABB frustum = CameraEx::CalculateVolumeAABB(*camera);
  EXPECT_TRUE(Near(frustum.Min(), {1 - h / 2, 2 - h / 2, 3}));
  EXPECT_TRUE(Near(frustum.Max(), {1 + h / 2, 2 + h / 2, 14}));

  camera->SetOrthographic(true);
  camera->SetOrthographicSize(2);
  AABB ortho = CameraEx::CalculateVolumeAABB(*camera);
  EXPECT_TRUE(Near(ortho.Min(), {-1, 0, 4}));
  EXPECT_TRUE(Near(ortho.Max(), {3, 4, 14}));

  EXPECT_TRUE(Near(CameraEx::GetFarMidPoint(*camera), {1, 2, 14}));
  EXPECT_TRUE(Near(CameraEx::GetFarMidOrthoTop(*camera), {1, 4, 14}));
  EXPECT_NEAR(CameraEx::GetOrthoFOV(*camera), 2 * std::atan2(2.0f, 11.0f) * kRad2Deg, 1e-3f);
  EXPECT_FALSE(CameraEx::IsPointInFrontNearPlane(*camera, {1, 2, 3.5f}));
  EXPECT_TRUE(CameraEx::IsPointInFrontNearPlane(*camera, {1, 2, 4.5f}));
}

TEST_F(CameraExTest, FacingTestsAndSphereSilhouette) {
  // A face at (5, 0, 10) whose normal points back along -Z faces the camera.
  EXPECT_TRUE(CameraEx::IsPointFacingCamera(*camera, {5, 0, 10}, {0, 0, -1}));
  // Perspective tests against the view ray: at x = -5 a normal of +X faces
  // the eye; orthographic tests against the forward axis only.
  EXPECT_FALSE(CameraEx::IsPointFacingCamera(*camera, {-5, 0, 10}, {-1, 0, 0}));
  EXPECT_TRUE(CameraEx::IsPointFacingCamera(*camera, {-5, 0, 10}, {1, 0, 0}));
  camera->SetOrthographic(true);
  EXPECT_FALSE(CameraEx::IsPointFacingCamera(*camera, {-5, 0, 10}, {1, 0, 0}));
  // Orthographic: the plain extents.
  const Sphere s({0, 0, 5}, 2);
  auto flat = CameraEx::GetVisibleSphereExtents(*camera, s);
  ASSERT_EQ(flat.size(), 4u);
  EXPECT_TRUE(Near(flat[0], {-2, 0, 5}));
  EXPECT_TRUE(Near(flat[1], {0, 2, 5}));
  // Perspective: each point on the sphere, its radius at right angles to
  // the view ray through the plain extent point, on the same side.
  camera->SetOrthographic(false);
  auto seen = CameraEx::GetVisibleSphereExtents(*camera, s);
  ASSERT_EQ(seen.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(glm::length(seen[i] - s.Center()), 2, 1e-4f);
    EXPECT_NEAR(glm::dot(seen[i] - s.Center(), flat[i] - Vector3(0.0f)), 0, 1e-3f);
    EXPECT_GT(glm::dot(seen[i] - s.Center(), flat[i] - s.Center()), 0.0f);
  }
  EXPECT_LT(seen[0].z, 5.0f);  // pulled towards the camera
}

TEST_F(CameraExTest, ScreenConversionsAndSlicePlanes) {
  // Screen and world agree both ways at the depth of a point.
  const Vector3 p(1, 0.5f, 8), q(-2, 1, 8);
  auto screen = CameraEx::ConvertWorldToScreenPoints(*camera, {p, q});
  ASSERT_EQ(screen.size(), 2u);
  EXPECT_TRUE(Near(screen[0], Vector2(camera->WorldToScreenPoint(p))));
  Vector2 d2 = Vector3Ex::ConvertDirTo2D(p, q, *camera);
  EXPECT_TRUE(Near(d2, screen[1] - screen[0]));
  EXPECT_TRUE(Near(Vector2Ex::ConvertDirTo3D(screen[0], screen[1], p, *camera), q - p, 1e-3f));
  EXPECT_TRUE(Near(Vector2Ex::ConvertDirTo3D(d2, p, *camera), q - p, 1e-3f));

  // The slice plane holds the axis and faces the camera as far as it can.
  Plane slice = PlaneEx::GetCameraFacingAxisSlicePlane({0, 0, 10}, {1, 0, 0}, *camera);
  EXPECT_NEAR(slice.GetDistanceToPoint({0, 0, 10}), 0, 1e-5f);
  EXPECT_NEAR(slice.GetDistanceToPoint({7, 0, 10}), 0, 1e-5f);
  EXPECT_NEAR(std::fabs(glm::dot(slice.normal, Vector3(0, 0, 1))), 1, 1e-5f);
  // An axis along the view falls back to the camera's right direction.
  Plane along = PlaneEx::GetCameraFacingAxisSlicePlane({0, 0, 10}, {0, 0, 1}, *camera);
  EXPECT_NEAR(glm::length(along.normal), 1, 1e-5f);
  EXPECT_NEAR(glm::dot(along.normal, Vector3(0, 0, 1)), 0, 1e-5f);
  // A zero axis has no plane.
  Plane none = PlaneEx::GetCameraFacingAxisSlicePlane({0, 0, 10}, {0, 0, 0}, *camera);
  EXPECT_TRUE(Near(none.normal, {0, 0, 0}));
  EXPECT_EQ(none.distance, 0.0f);

  // A box's screen rectangle holds every projected corner.
  AABB box({0, 0, 10}, {2, 2, 2});
  Rect r = box.GetScreenRectangle(*camera);
  for (const Vector2& c : box.GetScreenCornerPoints(*camera)) {
    EXPECT_GE(c.x, r.xMin() - 1e-3f);
    EXPECT_LE(c.x, r.xMax() + 1e-3f);
    EXPECT_GE(c.y, r.yMin() - 1e-3f);
    EXPECT_LE(c.y, r.yMax() + 1e-3f);
  }
  EXPECT_TRUE(r.Contains(Vector2(camera->WorldToScreenPoint({0, 0, 10}))));
  EXPECT_EQ(box.GetScreenCenterAndCornerPoints(*camera).size(), 9u);
  EXPECT_FALSE(CameraEx::IsCurrent(*camera));
}

TEST_F(CameraExTest, SceneObjectKindsAndMeshes) {
  auto mesh = Mesh::CreateCube();
  SceneObject* both = scene.CreateObject("both");
  both->AddComponent<MeshFilter>();  // no mesh
  both->AddComponent<SkinnedMeshRenderer>()->SetSharedMesh(mesh);
  EXPECT_EQ(SceneObjectEx::GetMesh(*both), mesh.get());
  EXPECT_EQ(SceneObjectEx::GetSceneObjectType(*both), SceneObjectType::Mesh);
  EXPECT_EQ(SceneObjectEx::GetMeshRenderer(*both), both->GetComponent<SkinnedMeshRenderer>());

  SceneObject* camLight = scene.CreateObject("camera and light");
  camLight->AddComponent<Light>();
  camLight->AddComponent<Camera>();
  EXPECT_EQ(SceneObjectEx::GetSceneObjectType(*camLight), SceneObjectType::Camera);
  SceneObject* light = scene.CreateObject("light", camLight->GetTransform());
  light->AddComponent<Light>();
  EXPECT_EQ(SceneObjectEx::GetSceneObjectType(*light), SceneObjectType::Light);
  SceneObject* empty = scene.CreateObject("empty", camLight->GetTransform());
  EXPECT_EQ(SceneObjectEx::GetSceneObjectType(*empty), SceneObjectType::Empty);
  EXPECT_EQ(SceneObjectEx::GetMesh(*empty), nullptr);

  EXPECT_FALSE(SceneObjectEx::HierarchyHasMesh(*camLight));
  EXPECT_TRUE(SceneObjectEx::HierarchyHasObjectsOfType(*camLight, static_cast<uint32_t>(SceneObjectType::Light)));
  EXPECT_FALSE(SceneObjectEx::HierarchyHasObjectsOfType(*camLight, static_cast<uint32_t>(SceneObjectType::Mesh)));
  SceneObject* child = scene.CreateObject("mesh child", camLight->GetTransform());
  child->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  EXPECT_TRUE(SceneObjectEx::HierarchyHasMesh(*camLight));
  EXPECT_EQ(SceneObjectEx::GetMeshObjectsInHierarchy(*camLight), std::vector<SceneObject*>{child});
  // Inactive descendants do not count.
  child->SetActive(false);
  EXPECT_FALSE(SceneObjectEx::HierarchyHasMesh(*camLight));

  // A sprite comes after a mesh and before a camera.
  auto tex = std::make_shared<Texture2D>(4, 4);
  SceneObject* sprited = scene.CreateObject("sprite", camLight->GetTransform());
  sprited->AddComponent<Camera>();
  auto* sr = sprited->AddComponent<SpriteRenderer>();
  EXPECT_EQ(SceneObjectEx::GetSceneObjectType(*sprited), SceneObjectType::Camera);  // no sprite yet
  sr->SetSprite(Sprite::Create(tex, Rect(0, 0, 4, 4)));
  EXPECT_EQ(SceneObjectEx::GetSceneObjectType(*sprited), SceneObjectType::Sprite);
  EXPECT_TRUE(SceneObjectEx::HierarchyHasSprite(*camLight));
  EXPECT_EQ(SceneObjectEx::GetSpriteObjectsInHierarchy(*camLight), std::vector<SceneObject*>{sprited});
}

// A 4 x 2 pixel sprite, 2 pixels a unit, pivot at its centre: pixel columns
// 0 and 1 are clear, 2 and 3 opaque.
TEST_F(CameraExTest, SpriteBoxesAndPixelTransparency) {
  auto tex = std::make_shared<Texture2D>(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, Color(1, 1, 1, x < 2 ? 0.0f : 1.0f));
  SceneObject* o = scene.CreateObject("sprite");
  o->GetTransform()->SetPosition({10, 0, 0});
  auto* sr = o->AddComponent<SpriteRenderer>();
  EXPECT_FALSE(SpriteRendererEx::GetModelSpaceAABB(*sr).IsValid());
  EXPECT_TRUE(SpriteRendererEx::IsPixelFullyTransparent(*sr, {10, 0, 0}));  // no sprite
  sr->SetSprite(Sprite::Create(tex, Rect(0, 0, 4, 2), {0.5f, 0.5f}, 2.0f));
  AABB box = SpriteRendererEx::GetModelSpaceAABB(*sr);
  EXPECT_TRUE(Near(box.Size(), Vector3(2, 1, 0)));
  EXPECT_TRUE(Near(SpriteRendererEx::GetWorldCenterPoint(*sr), Vector3(10, 0, 0)));
  auto world = SpriteEx::GetWorldVerts(*sr->GetSprite(), *o->GetTransform());
  ASSERT_EQ(world.size(), 4u);
  EXPECT_TRUE(Near(world[0], Vector3(9, -0.5f, 0)));

  struct Case {
    Vector3 world;
    bool transparent;
  };
  const Case cases[] = {
      {{9.2f, 0, 0}, true},     // column 0
      {{10.6f, 0.2f, 3}, false},  // column 3, in front of the sprite's plane
      {{10.1f, -0.3f, 0}, false},  // column 2
      {{11.5f, 0, 0}, true},    // outside the box
  };
  for (const auto& c : cases)
    EXPECT_EQ(SpriteRendererEx::IsPixelFullyTransparent(*sr, c.world), c.transparent) << c.world.x;
  // Unreadable pixels count as shown.
  tex->Apply(false, true);
  EXPECT_FALSE(SpriteRendererEx::IsPixelFullyTransparent(*sr, {9.2f, 0, 0}));
}

TEST(MaterialEx, RenderStateProperties) {
  Material m(Shaders::kGxSimpleColor);
  MaterialEx::SetZWriteEnabled(m, true);
  EXPECT_EQ(m.GetInt("_ZWrite"), 1);
  MaterialEx::SetZTestEnabled(m, true);
  EXPECT_EQ(m.GetInt("_ZTest"), 4);
  MaterialEx::SetZTestEnabled(m, false);
  EXPECT_EQ(m.GetInt("_ZTest"), 8);
  MaterialEx::SetZTestLess(m);
  EXPECT_EQ(m.GetInt("_ZTest"), 2);
  MaterialEx::SetCullModeFront(m);
  EXPECT_EQ(m.GetInt("_CullMode"), 1);
  MaterialEx::SetCullModeOff(m);
  EXPECT_EQ(m.GetInt("_CullMode"), 0);
  MaterialEx::SetStencilCmpNotEqual(m);
  EXPECT_EQ(m.GetInt("_StencilComp"), 6);
  MaterialEx::SetColor(m, Color(0.5f, 0, 0, 1));
  EXPECT_EQ(m.GetColor("_Color"), Color(0.5f, 0, 0, 1));
}

}  // namespace
}  // namespace tv
