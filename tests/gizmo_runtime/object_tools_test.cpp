// Object-to-object and surface snapping, cloning, spawning, pooling,
// alignment, root placement and unique names.
#include <gtest/gtest.h>

#include "gizmo/runtime/grid/gx_scene_grid.h"
#include "gizmo/runtime/objects/object_bounds.h"
#include "gizmo/runtime/objects/object_cloning.h"
#include "gizmo/runtime/objects/object_placement.h"
#include "gizmo/runtime/objects/object_snap.h"
#include "scene_fixture.h"
#include "tests/gizmo_geometry/test_util.h"

using namespace tv;
using test::Near;
using test::SameRotation;

namespace {

struct ObjectToolsTest : test::SceneFixture {
  // A layer mask of -1 has all bits set and so admits every layer. Tests narrow this config from
  // there.
  Object2ObjectSnap::Config SnapConfig(float radius) {
    Object2ObjectSnap::Config c;
    c.DestinationLayers = -1;
    c.SnapRadius = radius;
    return c;
  }
  // Measures the lowest point over the whole hierarchy, counting mesh objects only, so it stays
  // right for a tilted box, where the position alone would not tell.
  float Bottom(const SceneObject& root) {
    ObjectBounds::QueryConfig q;
    q.ObjectTypes = static_cast<uint32_t>(SceneObjectType::Mesh);
    return ObjectBounds::CalcHierarchyWorldAABB(root, q).Min().y;
  }
};

TEST_F(ObjectToolsTest, SnapsAFaceOntoTheNearestFaceOfANeighbour) {
  SceneObject* source = Cube("Source", Vector3(0, 0, 0));
  SceneObject* dest = Cube("Dest", Vector3(1.25f, 0.125f, 0));
  Frames(1);
  // The default configuration never snaps.
  EXPECT_EQ(Object2ObjectSnap::Snap(*source, Object2ObjectSnap::DefaultConfig).FailReason(),
            Object2ObjectSnap::SnapFailReson::NoDestinationFound);
  // A gap of 0.25 (and 0.125 up) is closed: the faces meet corner on corner.
  Object2ObjectSnap::SnapResult r = Object2ObjectSnap::Snap(*source, SnapConfig(0.5f));
  ASSERT_TRUE(r.Success());
  // The offset is 0.25 along x and 0.125 along y: sqrt(0.0625 + 0.015625) is about 0.28, within
  // the radius of 0.5.
  EXPECT_NEAR(r.SnapDistance(), std::sqrt(0.078125f), 1e-5f);
  EXPECT_TRUE(Near(source->GetTransform()->Position(), Vector3(0.25f, 0.125f, 0)));
  // A destination exactly at the radius is not taken; ignored or masked ones neither.
  source->GetTransform()->SetPosition(Vector3(0, 0.125f, 0));
  // With the source raised to y 0.125 only the gap in x is left, exactly 0.25, which makes it a
  // clean probe of the radius limit.
  Frames(1);
  EXPECT_FALSE(Object2ObjectSnap::CalculateSnapResult(*source, SnapConfig(0.25f)).Success());
  // CalculateSnapResult only reports and leaves the source where it is. The checks that follow,
  // and the two-root snap, count on it still being at x 0.
  EXPECT_TRUE(Object2ObjectSnap::CalculateSnapResult(*source, SnapConfig(0.2501f)).Success());
  Object2ObjectSnap::Config c = SnapConfig(0.5f);
  c.IgnoreDestObjects = {dest};
  EXPECT_FALSE(Object2ObjectSnap::CalculateSnapResult(*source, c).Success());
  c = SnapConfig(0.5f);
  // Clears bit 0, the layer the cubes are on, and leaves all the others set.
  c.DestinationLayers = ~1;
  EXPECT_FALSE(Object2ObjectSnap::CalculateSnapResult(*source, c).Success());

  // Two roots move together by the vector of the one that found a destination.
  SceneObject* other = Cube("Other", Vector3(0, 2, 0));
  Frames(1);
  Object2ObjectSnap::SnapResult both = Object2ObjectSnap::Snap({source, other}, SnapConfig(0.5f));
  ASSERT_TRUE(both.Success());
  EXPECT_TRUE(Near(source->GetTransform()->Position(), Vector3(0.25f, 0.125f, 0)));
  EXPECT_TRUE(Near(other->GetTransform()->Position(), Vector3(0.25f, 2, 0)));
}

TEST_F(ObjectToolsTest, AreaMatchingPrefersTheFaceOfTheSameSize) {
  SceneObject* source = Cube("Source", Vector3(0, 0, 0));
  // Nearer: a wide slab above. Further: a cube of the same size to the right.
  Cube("Slab", Vector3(0, 0.6f, 0), Vector3(3, 0.1f, 3));
  SceneObject* twin = Cube("Twin", Vector3(1.3f, 0, 0));
  Frames(1);
  Object2ObjectSnap::Config c = SnapConfig(0.6f);
  Object2ObjectSnap::SnapResult plain = Object2ObjectSnap::CalculateSnapResult(*source, c);
  ASSERT_TRUE(plain.Success());
  // The slab's underside is at 0.6 - 0.05 = 0.55 and the cube's top at 0.5. Without area matching
  // the smallest distance wins.
  EXPECT_NEAR(plain.SnapDistance(), 0.05f, 1e-4f);
  c.Prefs = Object2ObjectSnap::TryMatchArea;
  // A negative tolerance is stored by its size, as the next check shows.
  c.SetAreaMatchEps(-1e-3f);
  EXPECT_FLOAT_EQ(c.AreaMatchEps(), 1e-3f);
  Object2ObjectSnap::SnapResult matched = Object2ObjectSnap::CalculateSnapResult(*source, c);
  ASSERT_TRUE(matched.Success());
  // The slab's large face has an area of 9 against the cube's 1, so it drops out. The twin's left
  // face is at 1.3 - 0.5 = 0.8, a distance of 0.3 from the source's right face at 0.5.
  EXPECT_NEAR(matched.SnapDistance(), 0.3f, 1e-4f);
  EXPECT_NEAR(matched.SnapDestination().x, twin->GetTransform()->Position().x - 0.5f, 1e-4f);
}

TEST_F(ObjectToolsTest, SourceLimitsAndSnapAreas) {
  SceneObject* root = Cube("Root", Vector3(0.0f));
  // With the root this makes 100 objects, the largest hierarchy accepted. The extra child added
  // below is the 101st.
  for (int i = 0; i < 99; ++i) scene.CreateObject("Part", root->GetTransform());
  Object2ObjectSnap::Config c = SnapConfig(0.5f);
  // Checks only that the limit was not the reason. There is no neighbour here to snap to, so
  // success is not expected.
  EXPECT_NE(Object2ObjectSnap::CalculateSnapResult(*root, c).FailReason(),
            Object2ObjectSnap::SnapFailReson::MaxObjectsExceeded);
  scene.CreateObject("OneMore", root->GetTransform());
  EXPECT_EQ(Object2ObjectSnap::Snap(*root, c).FailReason(), Object2ObjectSnap::SnapFailReson::MaxObjectsExceeded);
  // An object with nothing to measure fails as a source, which is a different reason from finding
  // no destination.
  EXPECT_EQ(Object2ObjectSnap::CalculateSnapResult(*scene.CreateObject("Empty"), c).FailReason(),
            Object2ObjectSnap::SnapFailReson::InvalidSourceObjects);

  // A sprite has no front or back area; a cube has all six.
  SceneObject* sprite = SpriteObject("Sprite", Vector3(0.0f), 2.0f, 1.0f);
  Object2ObjectSnapData* spriteData = Object2ObjectSnapDataDb::Get().GetObject2ObjectSnapData(sprite);
  ASSERT_NE(spriteData, nullptr);
  EXPECT_FALSE(spriteData->GetWorldSnapAreaBounds(BoxFace::Front).IsValid());
  EXPECT_FALSE(spriteData->GetWorldSnapAreaBounds(BoxFace::Back).IsValid());
  EXPECT_TRUE(spriteData->GetWorldSnapAreaBounds(BoxFace::Left).IsValid());
  SceneObject* cube = Cube("Cube", Vector3(5, 0, 0), Vector3(2, 1, 1));
  Object2ObjectSnapData* cubeData = Object2ObjectSnapDataDb::Get().GetObject2ObjectSnapData(cube);
  ASSERT_NE(cubeData, nullptr);
  EXPECT_EQ(cubeData->GetAllWorldSnapAreaBounds().size(), 6u);
  // The front face spans x and y, so a cube scaled to 2 x 1 x 1 gives 2 x 1 = 2.
  EXPECT_NEAR(cubeData->GetWorldSnapAreaDesc(BoxFace::Front).Area, 2.0f, 1e-3f);
  // The cache forgets destroyed objects.
  const size_t cached = Object2ObjectSnapDataDb::Get().Count();
  scene.Destroy(cube);
  // The cache is counted only after a frame has run since the destroy, and exactly one entry must
  // be gone.
  Frames(1);
  EXPECT_EQ(Object2ObjectSnapDataDb::Get().Count(), cached - 1);
}

TEST_F(ObjectToolsTest, SitsHierarchiesOnTheGridAndOnMeshes) {
  auto* grid = scene.CreateObject("GxSceneGrid", kit->Owner()->GetTransform())->AddComponent<GxSceneGrid>();
  SceneObject* box = Cube("Box", Vector3(3, 2, 0));
  // Turned by 45 degrees the box stands on an edge, about 0.707 below its centre. A snap that used
  // half its side length would leave the bottom too low.
  box->GetTransform()->SetRotation(Quat::Euler(0, 0, 45));
  ObjectSurfaceSnap::SnapConfig c;
  c.SurfaceType = ObjectSurfaceSnap::Type::SceneGrid;
  c.SurfaceHitPlane = grid->WorldPlane();
  c.SurfaceHitNormal = grid->Normal();
  c.OffsetFromSurface = 0.5f;
  ObjectSurfaceSnap::SnapResult r = ObjectSurfaceSnap::SnapHierarchy(*box, c);
  ASSERT_TRUE(r.Success);
  EXPECT_NEAR(Bottom(*box), 0.5f, 1e-4f);
  // Aligned, the box stands upright on the grid.
  c.AlignAxis = true;
  c.OffsetFromSurface = 0.0f;
  ASSERT_TRUE(ObjectSurfaceSnap::SnapHierarchy(*box, c).Success);
  EXPECT_TRUE(Near(box->GetTransform()->Up(), Vector3(0, 1, 0)));
  // Upright again, half the side of 1 separates the centre from the plane.
  EXPECT_NEAR(box->GetTransform()->Position().y, 0.5f, 1e-4f);

  // Nothing to show: the position goes straight onto the plane.
  SceneObject* empty = scene.CreateObject("Empty");
  empty->GetTransform()->SetPosition(Vector3(1, 4, 1));
  // Only the height changes: y goes from 4 to the plane's 0 plus 0.25, while x and z stay.
  // AlignAxis is still on from above and does no harm to an object without bounds.
  c.OffsetFromSurface = 0.25f;
  ASSERT_TRUE(ObjectSurfaceSnap::SnapHierarchy(*empty, c).Success);
  EXPECT_TRUE(Near(empty->GetTransform()->Position(), Vector3(1, 0.25f, 1)));

  // On a floor mesh whose top is y = -1, by a ray down from the box.
  SceneObject* floor = Cube("Floor", Vector3(0, -1.5f, 0), Vector3(20, 1, 20));
  Frames(1);
  ObjectSurfaceSnap::SnapConfig m;
  m.SurfaceType = ObjectSurfaceSnap::Type::Mesh;
  m.SurfaceObject = floor;
  m.SurfaceHitNormal = Vector3(0, 1, 0);
  // The plane goes through y = -1 to agree with the floor's top, which is -1.5 + 0.5.
  m.SurfaceHitPlane = Plane(Vector3(0, 1, 0), Vector3(0, -1, 0));
  box->GetTransform()->SetPositionAndRotation(Vector3(2, 3, 1), Quat::Euler(30, 0, 0));
  ASSERT_TRUE(ObjectSurfaceSnap::SnapHierarchy(*box, m).Success);
  // No offset was set in this config, so the lowest corner of the tilted box should touch the
  // floor's top itself.
  EXPECT_NEAR(Bottom(*box), -1.0f, 1e-3f);
  m.AlignAxis = true;
  ASSERT_TRUE(ObjectSurfaceSnap::SnapHierarchy(*box, m).Success);
  EXPECT_TRUE(Near(box->GetTransform()->Up(), Vector3(0, 1, 0), 1e-3f));
  EXPECT_NEAR(Bottom(*box), -1.0f, 1e-3f);
}

TEST_F(ObjectToolsTest, AFailedSurfaceSnapPutsTheRootBack) {
  // Aligned on a terrain mesh that the ray down never meets.
  SceneObject* box = Cube("Box", Vector3(0, 2, 0));
  const Quaternion turn = Quat::Euler(0, 0, 30);
  box->GetTransform()->SetRotation(turn);
  // Spans x from 99.5 to 100.5, so a ray straight down from the box at x 0 cannot meet it.
  SceneObject* far = Cube("Far", Vector3(100, 0, 0));
  Frames(1);
  ObjectSurfaceSnap::SnapConfig c;
  c.SurfaceType = ObjectSurfaceSnap::Type::TerrainMesh;
  c.SurfaceObject = far;
  c.AlignAxis = true;
  EXPECT_FALSE(ObjectSurfaceSnap::SnapHierarchy(*box, c).Success);
  // Aligning changes the rotation, so a failed snap has to restore that along with the position.
  // The 30 degree turn makes a forgotten restore visible.
  EXPECT_TRUE(SameRotation(box->GetTransform()->Rotation(), turn));
  EXPECT_TRUE(Near(box->GetTransform()->Position(), Vector3(0, 2, 0)));
}

TEST_F(ObjectToolsTest, SitOffsetAndEmbedVector) {
  const Plane ground(Vector3(0, 1, 0), Vector3(0.0f));
  // The box's bottom is at -0.2 - 0.5 = -0.7, so it must rise by 0.7. In the next check the bottom
  // is at 2.5 and belongs at 0.5, so the offset is -2: boxes are lowered as well as raised.
  EXPECT_TRUE(Near(ObjectSurfaceSnap::CalculateSitOnSurfaceOffset(AABB(Vector3(0, -0.2f, 0), Vector3(1.0f)), ground, 0),
                   Vector3(0, 0.7f, 0)));
  EXPECT_TRUE(Near(ObjectSurfaceSnap::CalculateSitOnSurfaceOffset(OBB(Vector3(0, 3, 0), Vector3(1.0f)), ground, 0.5f),
                   Vector3(0, -2.0f, 0)));
  SceneObject* floor = Cube("Floor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
  Frames(1);
  // One point 0.3 above the floor, one inside it.
  std::vector<Vector3> points{Vector3(0, 0.3f, 0), Vector3(1, -0.2f, 0)};
  // The floor's top is at y 0. The point at 0.3 sets the distance, and the one at -0.2 is already
  // inside and asks for no move, so all the points shift by 0.3 along the given direction.
  EXPECT_TRUE(Near(ObjectSurfaceSnap::CalculateEmbedVector(points, floor, Vector3(0, -1, 0),
                                                           ObjectSurfaceSnap::Type::Mesh),
                   Vector3(0, -0.3f, 0)));
  // Embedding has no meaning for this surface type here, and the result is exactly zero even
  // though an object was passed.
  EXPECT_EQ(ObjectSurfaceSnap::CalculateEmbedVector(points, floor, Vector3(0, -1, 0),
                                                    ObjectSurfaceSnap::Type::SceneGrid),
            Vector3(0.0f));
}

TEST_F(ObjectToolsTest, ClonesWithTheChosenParts) {
  SceneObject* parent = scene.CreateObject("Parent");
  parent->GetTransform()->SetPosition(Vector3(10, 0, 0));
  SceneObject* root = Cube("Root", Vector3(1, 2, 3));
  root->GetTransform()->SetRotation(Quat::Euler(0, 90, 0));
  root->GetTransform()->SetLocalScale(Vector3(2.0f));
  ObjectCloning::Config c;
  c.Parent = parent->GetTransform();
  // Only the position is taken over. The source's 90 degree turn and scale of 2 are there to show
  // up if they leak into the clone.
  c.TransformFlags = ObjectCloning::Position;
  c.Layer = 6;
  SceneObject* clone = ObjectCloning::CloneHierarchy(root, c);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->Name(), "Root");
  EXPECT_EQ(clone->Layer(), 6);
  EXPECT_EQ(clone->GetTransform()->Parent(), parent->GetTransform());
  // This is the world position: the parent at x 10 must not shift the clone to x 11.
  EXPECT_TRUE(Near(clone->GetTransform()->Position(), Vector3(1, 2, 3)));
  EXPECT_TRUE(SameRotation(clone->GetTransform()->Rotation(), Quat::Identity()));
  EXPECT_TRUE(Near(clone->GetTransform()->LossyScale(), Vector3(1.0f)));
  // A null root is skipped without leaving an empty slot, while a root listed twice is cloned
  // twice.
  EXPECT_EQ(ObjectCloning::CloneHierarchies({root, nullptr, root}, ObjectCloning::DefaultConfig).size(), 2u);
}

TEST_F(ObjectToolsTest, SpawnsInFrontOfTheCamera) {
  // A cube of side 4 / sqrt(3) has a bounding radius of 2.
  const float side = 4.0f / std::sqrt(3.0f);
  SceneObject* source = Cube("Source", Vector3(50, 0, 0), Vector3(side));
  camera->SetNearClipPlane(0.3f);
  SceneObject* spawned = ObjectSpawnUtil::SpawnInFrontOfCamera(source, *camera, 1.0f);
  ASSERT_NE(spawned, nullptr);
  // The copy's centre is 4 in front of the camera at z -10, twice its bounding radius.
  EXPECT_TRUE(Near(spawned->GetTransform()->Position(), Vector3(0, 0, -6), 1e-4f));
  // No size: it just clears the near plane.
  spawned = ObjectSpawnUtil::SpawnInFrontOfCamera(source, *camera, 0.0f);
  // -10 + 0.3 for the near plane + 2 for the radius = -7.7.
  EXPECT_TRUE(Near(spawned->GetTransform()->Position(), Vector3(0, 0, -7.7f), 1e-4f));
  // A wall behind catches the copy: it sits against the wall's front face.
  scene.DestroyImmediate(spawned);
  // The first copy is no longer held by a variable, so it is found by the name it shares with the
  // source. A copy left in front of the camera could be caught in place of the wall.
  for (SceneObject* o : scene.RootObjects())
    if (o != source && o->Name() == "Source") scene.DestroyImmediate(o);
  Cube("Wall", Vector3(0, 0, 0), Vector3(20, 20, 1));
  Frames(1);
  spawned = ObjectSpawnUtil::SpawnInFrontOfCamera(source, *camera, 1.0f);
  // The wall's front face is at z -0.5 and half the copy's side is about 1.155, giving about
  // -1.655. The wall decides the spot even though it lies beyond the free position at -6.
  EXPECT_NEAR(spawned->GetTransform()->Position().z, -0.5f - side / 2, 1e-3f);
  EXPECT_EQ(ObjectSpawnUtil::SpawnInFrontOfCamera(nullptr, *camera, 1.0f), nullptr);
}

TEST_F(ObjectToolsTest, PoolGrowsOnDemand) {
  SceneObject* source = scene.CreateObject("Bullet");
  ObjectPool pool(source, 10, ObjectPool::GrowMode::ByAmount);
  // Building the pool makes no copies; they come with the first request.
  EXPECT_EQ(pool.NumPooled(), 0u);
  for (int v : {0, -5}) {
    pool.SetGrowAmount(v);
    // Amounts below 1 are raised to 1, so a request on an exhausted pool can still grow it.
    EXPECT_EQ(pool.GrowAmount(), 1);
  }
  pool.SetGrowAmount(50);
  SceneObject* first = pool.GetPooledObject();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->ActiveSelf());
  // The first request makes the whole batch of 50 and hands out one. The next 49 must use up the
  // rest without another growth.
  EXPECT_EQ(pool.NumPooled(), 50u);
  for (int i = 0; i < 49; ++i) ASSERT_NE(pool.GetPooledObject(), nullptr);
  EXPECT_EQ(pool.NumPooled(), 50u);
  // A destroyed copy is skipped, an unused one handed out again.
  pool.MarkAsUnused(first);
  // The other 49 are still in use, so the returned copy is the only one free and no growth is
  // needed.
  EXPECT_EQ(pool.GetPooledObject(), first);
  ObjectPool fixed(source, 0, ObjectPool::GrowMode::None);
  // An empty pool that may not grow answers with null, so callers in this mode must check the
  // result.
  EXPECT_EQ(fixed.GetPooledObject(), nullptr);
  ObjectPool single(source, 0, ObjectPool::GrowMode::Increment);
  SceneObject* parent = scene.CreateObject("Parent");
  // Set before the first request so that the copy is made under this parent.
  single.SetPooledObjectsParent(parent->GetTransform());
  SceneObject* a = single.GetPooledObject();
  EXPECT_EQ(a->GetTransform()->Parent(), parent->GetTransform());
  scene.DestroyImmediate(a);
  EXPECT_NE(single.GetPooledObject(), nullptr);
  // Each request grew the pool by one. The destroyed copy is skipped when handing out but still
  // counts, hence 2.
  EXPECT_EQ(single.NumPooled(), 2u);
}

TEST_F(ObjectToolsTest, AlignsToPlanesAndPlacesRoots) {
  SceneObject* parent = Cube("Parent", Vector3(1, 3, 1));
  SceneObject* child = Cube("Child", Vector3(1, 5, 1), Vector3(1.0f), parent->GetTransform());
  EXPECT_EQ(ObjectAlign::AlignToWorldPlane({}, Plane()), ObjectAlign::Result::Err_NoObjects);
  // The child is listed along with its parent, yet it must move only once, with the parent. Moved
  // a second time it would end at y -3 instead of 1.
  ASSERT_EQ(ObjectAlign::AlignToWorldPlane({child, parent}, Plane(Vector3(0, 1, 0), 0.0f)),
            ObjectAlign::Result::Success);
  // The hierarchy box runs from y 2.5 to 5.5: its centre 4 goes to 0.
  EXPECT_TRUE(Near(parent->GetTransform()->Position(), Vector3(1, -1, 1)));
  EXPECT_TRUE(Near(child->GetTransform()->Position(), Vector3(1, 1, 1)));
  // X aligns on the plane x = origin.x.
  ObjectAlign::AlignToWorldAxis({parent}, Axis::X, Vector3(4, 0, 0));
  // Both cubes share the same x, so the hierarchy's centre and the parent's position arrive at 4
  // together.
  EXPECT_NEAR(parent->GetTransform()->Position().x, 4.0f, 1e-5f);

  const Quaternion r = Quat::Euler(0, 90, 0);
  // Finds where the root must stand for the hierarchy's centre, not its pivot, to land on the
  // target. The centre is 1 above the root, so 2 at scale 2, and the turn about y leaves it there:
  // the root goes to (0, 8, 0). The result holds only if this same rotation and scale are then
  // applied.
  Vector3 p = ObjectPositionCalculator::CalculateRootPosition(*parent, Vector3(0, 10, 0), Vector3(2.0f), r);
  parent->GetTransform()->SetPositionAndRotation(p, r);
  parent->GetTransform()->SetLocalScale(Vector3(2.0f));
  ObjectBounds::QueryConfig q;
  EXPECT_TRUE(Near(ObjectBounds::CalcHierarchyWorldOBB(*parent, q).Center(), Vector3(0, 10, 0), 1e-4f));
}

TEST_F(ObjectToolsTest, UniqueNames) {
  EXPECT_EQ(UniqueNameGen::Generate("Cube", {}), "Cube");
  // Numbers are tried upwards from 0: Cube and Cube0 are taken, so Cube1 is the first free name.
  EXPECT_EQ(UniqueNameGen::Generate("Cube", {"Cube", "Cube0"}), "Cube1");
  // A numbered name in the list does not matter while the plain name itself is free.
  EXPECT_EQ(UniqueNameGen::Generate("Cube", {"Cube0", "Sphere"}), "Cube");
}

}  // namespace
