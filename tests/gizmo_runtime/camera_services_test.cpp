// The camera's view volume, the focus camera's visible objects, the
// viewport list, the camera background and object bounds.
#include <gtest/gtest.h>

#include <cmath>

#include "gizmo/runtime/app/gyrex_app.h"
#include "gizmo/runtime/camera/camera_view_volume.h"
#include "gizmo/runtime/camera/gx_camera_background.h"
#include "gizmo/runtime/camera/gx_camera_viewports.h"
#include "gizmo/runtime/camera/gx_focus_camera.h"
#include "gizmo/runtime/core/gx_gizmos_engine.h"
#include "gizmo/runtime/objects/object_bounds.h"
#include "platform/app.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/gl.h"
#include "platform/render/light.h"
#include "platform/render/mesh.h"
#include "platform/render/recording_device.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/screen.h"
#include "tests/common/expect_near.h"

using namespace tv;
using test::ExpectNear;

namespace {

// Common ground for the tests below: a current scene, a 200 x 200 screen and one camera at the
// origin looking along +Z. GoogleTest builds a new fixture for every test, so objects that one
// test adds do not reach the next through the scene.
struct CameraScene : ::testing::Test {
  Scene scene;
  Camera* camera = nullptr;
  void SetUp() override {
    Log::SetQuiet(true);
    Screen::SetSize(200, 200);
    scene.MakeCurrent();
    SceneObject* cam = scene.CreateObject("Camera");
    camera = cam->AddComponent<Camera>();
    // Set explicitly so that the widths and heights of the view volume are equal in the
    // expectations.
    camera->SetAspect(1.0f);
  }
  // A cube of side 1 with its centre at the given position, which is local to the parent if there
  // is one. The object belongs to the scene, so callers do not free it.
  SceneObject* Cube(const std::string& name, const Vector3& at, Transform* parent = nullptr) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->GetTransform()->SetLocalPosition(at);
    o->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreateCube());
    return o;
  }
};

using ViewVolume = CameraScene;

TEST_F(ViewVolume, TheFrustumsCornersPlanesAndBoxes) {
  // A yaw of 90 degrees turns the camera's forward from +Z to +X and its left to +Z, which the
  // expectations below rely on.
  camera->GetTransform()->SetPositionAndRotation(Vector3(1, 2, 3), Quat::Euler(0, 90, 0));
  CameraViewVolume v(*camera);
  // Near 0.3, far 1000, field of view 60, aspect 1 (the far plane comes
  // from the single-precision view-projection matrix: within 0.05 %).
  const float farSide = 2.0f * 1000.0f * std::tan(30.0f * kDeg2Rad);
  EXPECT_NEAR(v.FarPlaneSize().x, farSide, 0.5f);
  EXPECT_NEAR(v.FarPlaneSize().y, farSide, 0.5f);
  EXPECT_NEAR(v.NearPlaneSize().y, 2.0f * 0.3f * std::tan(30.0f * kDeg2Rad), 1e-3f);
  const Vector3 forward(1, 0, 0);
  // The box reaches from the near to the far plane: its middle is at (0.3 + 1000) / 2 = 500.15 and
  // its depth is 1000 - 0.3 = 999.7.
  ExpectNear(v.WorldOBB().Center(), Vector3(1, 2, 3) + forward * 500.15f, 0.05f);
  EXPECT_NEAR(v.WorldOBB().Size().z, 999.7f, 0.05f);
  // Corners on their planes, far top left up and to the camera's left.
  Vector3 farMid = (v.FarTopLeft() + v.FarBottomRight()) * 0.5f;
  ExpectNear(farMid, Vector3(1, 2, 3) + forward * 1000.0f, 0.5f);
  EXPECT_GT(v.FarTopLeft().y, farMid.y);
  EXPECT_GT(glm::dot(v.FarTopLeft() - farMid, Vector3(0, 0, 1)), 0.0f) << "the camera's left is +Z here";
  EXPECT_NEAR(v.NearPlane().GetDistanceToPoint(v.NearTopLeft()), 0.0f, 1e-3f);
  EXPECT_EQ(v.GetNearPlanePoints().size(), 4u);
  EXPECT_TRUE(v.WorldAABB().ContainsPoint(Vector3(1, 2, 3) + forward * 10.0f));

  // Boxes: inside, behind, straddling the left plane.
  EXPECT_TRUE(v.CheckAABB(AABB(Vector3(11, 2, 3), Vector3(1.0f))));
  // The camera stands at x = 1 and looks along +X, so x = -5 is behind it.
  EXPECT_FALSE(v.CheckAABB(AABB(Vector3(-5, 2, 3), Vector3(1.0f))));
  // Half the view's width at depth 10, about 5.77. A box centred there straddles the left plane
  // and counts as visible. Two units further out its centre is 1.73 from the plane, more than the
  // 0.68 that a unit box reaches towards it.
  const float edge = 10.0f * std::tan(30.0f * kDeg2Rad);
  EXPECT_TRUE(v.CheckAABB(AABB(Vector3(11, 2, 3 + edge), Vector3(1.0f))));
  EXPECT_FALSE(v.CheckAABB(AABB(Vector3(11, 2, 3 + edge + 2), Vector3(1.0f))));
  EXPECT_TRUE(CameraViewVolume::CheckAABB(*camera, AABB(Vector3(11, 2, 3), Vector3(1.0f))));

  // A degenerate camera (near on far) still gives defined corners.
  camera->SetNearClipPlane(5.0f);
  // With near equal to far, the usual projection matrix divides by far - near = 0. The corners
  // must not pick up infinities or NaN from that.
  camera->SetFarClipPlane(5.0f);
  CameraViewVolume flat(*camera);
  for (const Vector3& p : flat.WorldPoints()) EXPECT_TRUE(Vec3::IsFinite(p));
}

// An index that answers overlaps with the objects it was given.
struct ListedIndex final : KitSceneIndex {
  std::vector<SceneObject*> objects;
  // Counts the overlap queries, so that a test can tell a cached answer from a new one.
  int queries = 0;
  void RegisterHoverableSceneEntityContainer(IHoverableSceneEntityContainer*) override {}
  void Update_SystemCall() override {}
  std::vector<SceneObject*> GetSceneObjects() override { return objects; }
  // Ignores the box and hands back the whole list. Anything missing from the focus camera's answer
  // was therefore removed by the focus camera itself.
  bool OverlapBox(const OBB&, std::vector<SceneObject*>& out) override {
    ++queries;
    out = objects;
    return !out.empty();
  }
};

// The camera at z = -10 looks along +Z: Ahead at 0 and the light at the origin are in view, Behind
// at -20 is not. The index offers all three, so the test covers the filtering as well as the
// cache.
TEST_F(CameraScene, TheFocusCameraSeesTheIndexedObjectsInItsViewUntilItMoves) {
  Application app(scene);
  camera->GetTransform()->SetPosition(Vector3(0, 0, -10));
  auto* index = scene.CreateObject("Index")->AddComponent<ListedIndex>();
  SceneObject* ahead = Cube("Ahead", Vector3(0, 0, 0));
  SceneObject* behind = Cube("Behind", Vector3(0, 0, -20));
  SceneObject* light = scene.CreateObject("Light");
  light->AddComponent<Light>();
  index->objects = {ahead, behind, light};
  auto* focus = scene.CreateObject("GxFocusCamera")->AddComponent<GxFocusCamera>(camera);
  app.RunFrames(1);

  std::vector<SceneObject*> seen;
  focus->GetVisibleObjects(seen);
  EXPECT_EQ(seen, (std::vector<SceneObject*>{ahead, light})) << "an object without volume counts by its small box";
  focus->GetVisibleObjects(seen);
  // Two calls but one query: the second answer came from the cache.
  EXPECT_EQ(index->queries, 1) << "cached while the camera stands";

  // The camera turns round: the cache is rebuilt in the next update.
  camera->GetTransform()->SetRotation(Quat::Euler(0, 180, 0));
  app.RunFrames(1);
  // No GyrexApp exists in this scene, so the test calls the update by hand; the cache is rebuilt
  // there, after the camera has moved.
  focus->Update_SystemCall();
  focus->GetVisibleObjects(seen);
  // Turned by 180 degrees, the camera at -10 looks along -Z and has Behind 10 units in front of
  // it; the other two drop out.
  EXPECT_EQ(seen, std::vector<SceneObject*>{behind});
  EXPECT_EQ(index->queries, 2);
  // A destroyed object is not handed out from the cache.
  scene.Destroy(behind);
  // The frame after Destroy lets the scene finish removing the object before the list is read
  // again.
  app.RunFrames(1);
  focus->GetVisibleObjects(seen);
  EXPECT_TRUE(seen.empty());
}

// Follows one shared viewport list through adding, changing focus, a refused change and removal,
// and counts the events on the way. The engine and the focus camera sit under the GyrexApp object,
// and a frame runs before the list is used.
TEST_F(CameraScene, TheViewportListAndTheFocusCameraChange) {
  Application app(scene);
  SceneObject* kitObj = scene.CreateObject("GyrexApp");
  kitObj->AddComponent<GyrexApp>();
  auto* engine = scene.CreateObject("Engine", kitObj->GetTransform())->AddComponent<GxGizmosEngine>();
  auto* focus = scene.CreateObject("GxFocusCamera", kitObj->GetTransform())->AddComponent<GxFocusCamera>(camera);
  Camera* second = scene.CreateObject("Second")->AddComponent<Camera>();
  app.RunFrames(1);

  GxCameraViewports& vp = GxCameraViewports::Get();
  int added = 0, removed = 0;
  // Pairs of old and new focus camera, in the order in which the events arrive.
  std::vector<std::pair<Camera*, Camera*>> changes;
  EventToken a = vp.CameraAdded.Subscribe([&](Camera&) { ++added; });
  EventToken r = vp.CameraRemoved.Subscribe([&](Camera&) { ++removed; });
  EventToken c = vp.FocusCameraChanged.Subscribe([&](Camera* o, Camera* n) { changes.emplace_back(o, n); });

  vp.AddCamera(second, Rect(0.5f, 0, 0.5f, 1));
  vp.AddCamera(second);
  // The second AddCamera of the same camera is ignored: no new entry, no event, and the rectangle
  // from the first call stays.
  EXPECT_EQ(vp.NumCameras(), 1);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(second->GetRect().x, 0.5f);
  EXPECT_TRUE(engine->IsRenderCamera(*second)) << "the kit draws gizmos into an added viewport";

  // With one camera in the list, 0 is the valid index; -1 and 1 lie just outside and must neither
  // change the focus nor raise an event.
  vp.SetFocusCamera(-1);
  vp.SetFocusCamera(1);
  EXPECT_TRUE(changes.empty());
  vp.SetFocusCamera(0);
  EXPECT_EQ(focus->TargetCamera(), second);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], std::make_pair(camera, second));

  // A focus camera busy with a switch refuses; the event names it unchanged.
  vp.AddCamera(camera);
  // Starts the switch. No frame runs afterwards, so it is still under way when the focus change is
  // asked for.
  focus->PerformProjectionSwitch();
  vp.SetFocusCamera(camera);
  EXPECT_EQ(focus->TargetCamera(), second);
  // The event fires even though the change was refused, with the same camera as old and new. A
  // listener therefore has to compare the two before it acts.
  EXPECT_EQ(changes.back(), std::make_pair(second, second));

  vp.RemoveCamera(scene.CreateObject("Unlisted")->AddComponent<Camera>());
  // CameraRemoved does not prove that the camera was listed, and the list's count stays as it was.
  EXPECT_EQ(removed, 1) << "removing an unlisted camera still tells";
  vp.RemoveCamera(second);
  vp.RemoveCamera(camera);
  EXPECT_EQ(vp.NumCameras(), 0);
  // Leaving the list also takes the camera out of the engine's render cameras.
  EXPECT_FALSE(engine->IsRenderCamera(*second));
  // The handlers capture local variables by reference, so they have to be unsubscribed before the
  // test ends; an event raised later would write to variables that no longer exist.
  vp.CameraAdded.Unsubscribe(a);
  vp.CameraRemoved.Unsubscribe(r);
  vp.FocusCameraChanged.Unsubscribe(c);
}

TEST_F(CameraScene, TheBackgroundQuadFillsTheFarPlane) {
  RecordingDevice device(200, 200);
  // The recording device takes the place of a real one and keeps the calls for inspection. It is a
  // local variable, so the current device is set back to null at the end.
  RenderDevice::SetCurrent(&device);
  camera->GetTransform()->SetPosition(Vector3(0, 0, -10));
  camera->SetFarClipPlane(100.0f);
  auto* bk = scene.CreateObject("Background")->AddComponent<GxCameraBackground>();
  Camera* own = scene.CreateObject("Own")->AddComponent<Camera>();
  Camera* skipped = scene.CreateObject("Skipped")->AddComponent<Camera>();
  bk->AddRenderIgnoreCamera(skipped);
  // Adding the same camera twice leaves one entry.
  bk->AddRenderIgnoreCamera(skipped);
  EXPECT_EQ(bk->GetAllRenderIgnoreCameras().size(), 1u);

  // Renders the background for one camera and returns the mesh draws it made. The recorded calls
  // are cleared after BeginCamera, so that nothing recorded during camera setup is counted.
  auto meshDraws = [&](Camera& c) {
    GL::BeginCamera(c);
    device.ClearCalls();
    bk->Render_SystemCall(c);
    GL::EndCamera();
    return device.CallsOf(RecordedCall::Kind::Mesh);
  };
  EXPECT_TRUE(meshDraws(*camera).empty()) << "hidden by default";
  bk->Settings().SetIsVisible(true);
  bk->Settings().SetGradientOffset(2.0f);
  // The offset of 2 is clamped to 1, the value that the draw must then carry.
  EXPECT_EQ(bk->Settings().GradientOffset(), 1.0f);
  auto draws = meshDraws(*camera);
  ASSERT_EQ(draws.size(), 1u);
  // The far plane's height at distance 100 with a field of view of 60 degrees, 115.47, plus a
  // margin of 0.01. With aspect 1 the width is the same.
  const float side = 2.0f * 100.0f * std::tan(30.0f * kDeg2Rad) + 0.01f;
  EXPECT_NEAR(draws[0]->Float("_FarPlaneHeight"), side, 1e-2f);
  EXPECT_NEAR(draws[0]->Float("_GradientOffset"), 1.0f, 1e-6f);
  EXPECT_EQ(draws[0]->ColorOf("_FirstColor"), bk->Settings().FirstColor());
  // The quad lies 98 units ahead of the camera, 2 short of the far plane, so that it is not
  // clipped away.
  ExpectNear(Mat4::GetPosition(draws[0]->model), Vector3(0, 0, -10 + 98.0f));
  ExpectNear(Mat4::GetLossyScale(draws[0]->model), Vector3(side, side, 1), 1e-2f);
  EXPECT_TRUE(meshDraws(*skipped).empty());

  // A camera's own settings win; removing them falls back to the default.
  auto hidden = std::make_shared<CameraBackgroundSettings>();
  // Newly made settings are invisible. The default settings are visible by now, so an empty result
  // shows that the camera's own settings were used.
  bk->SetCameraBkSettings(own, hidden);
  EXPECT_TRUE(meshDraws(*own).empty());
  bk->SetCameraBkSettings(own, nullptr);
  EXPECT_EQ(meshDraws(*own).size(), 1u);
  RenderDevice::SetCurrent(nullptr);
}

TEST_F(CameraScene, ObjectBoundsByKind) {
  using namespace ObjectBounds;
  // The second value is the box size given to objects without a volume of their own; the first
  // picks the kinds of object that count.
  const QueryConfig meshesAndSprites{7, Vector3(0.01f)};
  const QueryConfig smallBoxes{kAllSceneObjectTypes, Vector3(0.01f)};

  SceneObject* empty = scene.CreateObject("Empty");
  empty->GetTransform()->SetPosition(Vector3(1, 2, 3));
  AABB e = CalcWorldAABB(*empty, DefaultQConfig);
  // Under the default configuration an empty object has a valid box of zero size at its position.
  // Under meshesAndSprites it does not count, and the result is invalid. Callers have to check
  // IsValid before using the box.
  EXPECT_TRUE(e.IsValid());
  ExpectNear(e.Center(), Vector3(1, 2, 3));
  ExpectNear(e.Size(), Vector3(0.0f));
  EXPECT_FALSE(CalcWorldAABB(*empty, meshesAndSprites).IsValid());
  EXPECT_FALSE(CalcWorldOBB(*empty, meshesAndSprites).IsValid());

  SceneObject* noMesh = scene.CreateObject("NoMesh");
  noMesh->AddComponent<MeshFilter>();
  // A MeshFilter without a mesh is still no volume: the box is invalid, not zero-sized.
  EXPECT_FALSE(CalcModelAABB(*noMesh, DefaultQConfig, SceneObjectType::Mesh).IsValid());
  EXPECT_FALSE(CalcMeshWorldAABB(*noMesh).IsValid());

  SceneObject* cam = scene.CreateObject("Cam");
  cam->AddComponent<Camera>();
  cam->GetTransform()->SetLocalScale(Vector3(2, 3, 4));
  // The small box follows the object's scale: 0.01 times (2, 3, 4).
  ExpectNear(CalcWorldAABB(*cam, smallBoxes).Size(), Vector3(0.02f, 0.03f, 0.04f), 1e-6f);

  // A turned, scaled cube: the OBB keeps the turn, the AABB encloses it.
  SceneObject* cube = Cube("Cube", Vector3(5, 0, 0));
  cube->GetTransform()->SetRotation(Quat::Euler(0, 45, 0));
  cube->GetTransform()->SetLocalScale(Vector3(2.0f));
  OBB ob = CalcWorldOBB(*cube, meshesAndSprites);
  ExpectNear(ob.Size(), Vector3(2.0f));
  // The absolute value is needed because q and -q describe the same rotation.
  EXPECT_GT(std::fabs(Quat::Dot(ob.Rotation(), Quat::Euler(0, 45, 0))), 0.9999f);
  // A square of side 2 turned by 45 degrees is 2 * sqrt(2), about 2.83, wide on X and Z. The turn
  // is about Y, so the height stays 2.
  ExpectNear(GetMeshWorldAABB(*cube).Size(), Vector3(2.0f * std::sqrt(2.0f), 2.0f, 2.0f * std::sqrt(2.0f)));

  // A sprite of 200 x 100 pixels at 100 pixels a unit.
  SceneObject* sprite = scene.CreateObject("Sprite");
  auto tex = std::make_shared<Texture2D>(200, 100);
  sprite->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Create(tex, Rect(0, 0, 200, 100)));
  sprite->GetTransform()->SetPosition(Vector3(0, 1, 0));
  AABB sb = CalcWorldAABB(*sprite, meshesAndSprites);
  ASSERT_TRUE(sb.IsValid());
  // 200 / 100 by 100 / 100 units, and no depth because a sprite is flat.
  ExpectNear(sb.Size(), Vector3(2, 1, 0));
  ExpectNear(sb.Center(), Vector3(0, 1, 0));
  EXPECT_TRUE(CalcSpriteWorldOBB(*sprite).IsValid());
  EXPECT_FALSE(CalcSpriteModelAABB(*cube).IsValid());

  // An empty root with a unit cube one unit to its right.
  SceneObject* root = scene.CreateObject("Root");
  Cube("Child", Vector3(1, 0, 0), root->GetTransform());
  AABB h = CalcHierarchyModelAABB(*root, DefaultQConfig);
  // The empty root adds its own point at the origin to the child's span of 0.5 to 1.5 on X. The
  // union runs from 0 to 1.5, with its centre at 0.75 instead of the child's 1.
  ExpectNear(h.Center(), Vector3(0.75f, 0, 0));
  ExpectNear(h.Size(), Vector3(1.5f, 1, 1));
  root->GetTransform()->SetPosition(Vector3(0, 10, 0));
  ExpectNear(CalcHierarchyWorldAABB(*root, DefaultQConfig).Center(), Vector3(0.75f, 10, 0));
  EXPECT_TRUE(CalcHierarchyWorldOBB(*root, DefaultQConfig).IsValid());

  // Unions: nothing that counts gives an invalid box and a zero rectangle.
  EXPECT_FALSE(CalcObjectCollectionWorldAABB({empty, noMesh}, meshesAndSprites).IsValid());
  // The screen rectangle has no validity flag; zero width and height are the sign that nothing
  // counted.
  Rect zero = CalcScreenRect(*empty, *camera, meshesAndSprites);
  EXPECT_EQ(zero.width, 0.0f);
  EXPECT_EQ(zero.height, 0.0f);
  // Null entries are skipped. The sprite covers x from -1 to 1 and y from 0.5 to 1.5, which puts
  // (-0.9, 1.4, 0) inside the union.
  AABB both = CalcObjectCollectionWorldAABB({empty, cube, nullptr, sprite}, meshesAndSprites);
  ASSERT_TRUE(both.IsValid());
  EXPECT_TRUE(both.ContainsPoint(Vector3(5, 0, 0)) && both.ContainsPoint(Vector3(-0.9f, 1.4f, 0)));
  EXPECT_FALSE(both.ContainsPoint(Vector3(1, 2, 3))) << "the empty object does not count, not even at the origin";
  // Root itself has no volume here. The point is the centre of its child, one unit to the right of
  // the root at y = 10, so the children are included.
  EXPECT_TRUE(CalcHierarchyCollectionWorldAABB({root, cube}, meshesAndSprites).ContainsPoint(Vector3(1, 10, 0)));
}

}  // namespace
