// The scene index against a brute-force scan of every triangle, its
// registration rules, its filters, destroyed hierarchies and the grid hit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <random>

#include "gizmo/geometry/helpers/sprite_ex.h"
#include "gizmo/runtime/grid/gx_scene_grid.h"
#include "platform/ui.h"
#include "scene_fixture.h"
#include "tests/gizmo_geometry/test_util.h"

using namespace tv;
using test::Near;

namespace {

// Distance to the triangle along the ray, either side (Moller-Trumbore).
std::optional<float> HitTriangle(const Ray& ray, const Vector3& a, const Vector3& b, const Vector3& c) {
  // Solves origin + t * direction = a + u * e1 + v * e2 by Cramer's rule; p serves det and u,
  // while q serves v and t.
  const Vector3 e1 = b - a, e2 = c - a;
  const Vector3 p = glm::cross(ray.direction, e2);
  const float det = glm::dot(e1, p);
  // A ray parallel to the triangle's plane, or a triangle without area, gives a determinant near
  // zero, and the divisions below would blow up. Its sign just tells which side faces the ray, and
  // both sides count.
  if (std::fabs(det) < 1e-9f) return std::nullopt;
  const Vector3 s = ray.origin - a;
  const float u = glm::dot(s, p) / det;
  const Vector3 q = glm::cross(s, e1);
  const float v = glm::dot(ray.direction, q) / det;
  const float t = glm::dot(e2, q) / det;
  // u and v are the weights of b and c, and a has the remaining 1 - u - v, so a negative weight
  // means the ray passes outside. Points exactly on an edge count as hits, and a negative t lies
  // behind the origin.
  if (u < 0 || v < 0 || u + v > 1 || t < 0) return std::nullopt;
  return t;
}

struct Scan {
  SceneObject* object = nullptr;
  float distance = std::numeric_limits<float>::max();
};

// The nearest triangle of every mesh and sprite quad, scanned one by one.
Scan BruteForce(const std::vector<SceneObject*>& objects, const Ray& ray) {
  Scan best;
  auto offer = [&](SceneObject* o, const Vector3& a, const Vector3& b, const Vector3& c) {
    if (auto t = HitTriangle(ray, a, b, c); t && *t < best.distance) best = {o, *t};
  };
  for (SceneObject* o : objects) {
    const Transform& tf = *o->GetTransform();
    if (auto* f = o->GetComponent<MeshFilter>()) {
      const auto& v = f->SharedMesh()->Vertices();
      const std::vector<uint32_t> idx = f->SharedMesh()->GetTriangles();
      for (size_t i = 0; i + 2 < idx.size(); i += 3)
        offer(o, tf.TransformPoint(v[idx[i]]), tf.TransformPoint(v[idx[i + 1]]), tf.TransformPoint(v[idx[i + 2]]));
    } else if (auto* s = o->GetComponent<SpriteRenderer>()) {
      std::vector<Vector3> q = SpriteEx::GetWorldVerts(*s->GetSprite(), tf);
      // These are the four ways to pick three of the quad's four corners, so together they cover
      // it whatever order the corners come in. The overlap does no harm, since just the nearest
      // distance is kept.
      offer(o, q[0], q[1], q[2]);
      offer(o, q[0], q[2], q[3]);
      offer(o, q[0], q[1], q[3]);
      offer(o, q[1], q[2], q[3]);
    }
  }
  return best;
}

struct SceneIndexTest : test::SceneFixture {
  SceneRaycastFilter drawn;
  // Limits the index to the two kinds of object that BruteForce can scan, so that both answer the
  // same question. The types have to be listed: a filter with an empty list hits no object at all.
  SceneIndexTest() { drawn.AllowedObjectTypes = {SceneObjectType::Mesh, SceneObjectType::Sprite}; }
  SceneObject* Nearest(const Ray& ray) {
    SceneRaycastHit hit = index->Raycast(ray, SceneRaycastPrecision::BestFit, &drawn);
    return hit.WasAnObjectHit() ? hit.ObjectHit->HitObject.Get() : nullptr;
  }
};

TEST_F(SceneIndexTest, RayCastsAgreeWithAScanOfEveryTriangle) {
  std::vector<SceneObject*> objects;
  // The fixed seed repeats the same scene on each run of a build, so a failing ray number can be
  // looked up again.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-4.0f, 4.0f), size(0.3f, 1.5f), angle(0.0f, 360.0f);
  for (int i = 0; i < 24; ++i) {
    SceneObject* o = Cube("Cube" + std::to_string(i), Vector3(pos(rng), pos(rng), pos(rng)),
                          Vector3(size(rng), size(rng), size(rng)));
    // Turned boxes fill just part of their axis-aligned bounds, so an index that stopped at those
    // bounds would report hits the scan doesn't.
    o->GetTransform()->SetRotation(Quat::Euler(angle(rng), angle(rng), angle(rng)));
    objects.push_back(o);
  }
  for (int i = 0; i < 4; ++i) {
    SceneObject* s = SpriteObject("Sprite" + std::to_string(i), Vector3(pos(rng), pos(rng), pos(rng)), 1.5f, 1.0f);
    s->GetTransform()->SetRotation(Quat::Euler(0, angle(rng), 0));
    objects.push_back(s);
  }
  // New objects enter the index on the next frame; without this one the casts would have none of
  // them to find.
  Frames(1);
  // Rays from a shell around the scene towards points inside and outside it:
  // some hit cubes, some sprites, some nothing.
  int hits = 0, misses = 0;
  for (int i = 0; i < 300; ++i) {
    // Cube centres lie within 4 * sqrt(3), about 6.9, of the world origin and their corners at
    // most 1.3 further, so a start 20 units out is outside all the cubes. Targets reach 6 on each
    // axis, past the centres' 4, which leaves some rays nothing to hit.
    Vector3 origin = glm::normalize(Vector3(pos(rng), pos(rng), pos(rng))) * 20.0f;
    Vector3 target(pos(rng) * 1.5f, pos(rng) * 1.5f, pos(rng) * 1.5f);
    Ray ray(origin, glm::normalize(target - origin));
    Scan expected = BruteForce(objects, ray);
    SceneRaycastHit got = index->Raycast(ray, SceneRaycastPrecision::BestFit, &drawn);
    ASSERT_EQ(got.WasAnObjectHit(), expected.object != nullptr) << "ray " << i;
    if (!expected.object) {
      ++misses;
      continue;
    }
    ++hits;
    EXPECT_EQ(got.ObjectHit->HitObject.Get(), expected.object) << "ray " << i;
    EXPECT_NEAR(got.ObjectHit->HitEnter, expected.distance, 1e-3f) << "ray " << i;
    EXPECT_TRUE(Near(got.ObjectHit->HitPoint, ray.GetPoint(expected.distance), 1e-3f));
  }
  // Guards the comparison itself: if nearly all rays hit or nearly all missed, agreement would
  // prove little.
  EXPECT_GT(hits, 50);
  EXPECT_GT(misses, 20);
}

TEST_F(SceneIndexTest, RegistersNewDrawableObjectsFromTheNextFrame) {
  SceneObject* cube = Cube("Cube", Vector3(0.0f));
  SceneObject* inactive = Cube("Inactive", Vector3(3, 0, 0));
  inactive->SetActive(false);
  SceneObject* uiObject = scene.CreateObject("Label");
  uiObject->AddComponent<Text>();
  // Drawn just like Cube, but it hangs under the kit's owner, and that keeps it out of the tree.
  SceneObject* kitPart = Cube("KitPart", Vector3(0.0f), Vector3(1.0f), kit->Owner()->GetTransform());
  const SceneTree& tree = index->Tree();
  EXPECT_FALSE(tree.IsObjectRegistered(*cube));
  Frames(1);
  EXPECT_TRUE(tree.IsObjectRegistered(*cube));
  EXPECT_FALSE(tree.IsObjectRegistered(*inactive));
  EXPECT_FALSE(tree.IsObjectRegistered(*uiObject));
  EXPECT_FALSE(tree.IsObjectRegistered(*kitPart));

  // A moved parent carries its child along: the child's leaf is refitted.
  SceneObject* child = Cube("Child", Vector3(0, 0, 0), Vector3(0.5f), cube->GetTransform());
  Frames(1);
  cube->GetTransform()->SetPosition(Vector3(0, 3, 0));
  Frames(1);
  // The cube's front face is at z -0.5 and the child's at -0.25, so the cube is nearer. The next
  // ray passes through the old place, where KitPart still stands: a miss shows that both leaves
  // moved and that KitPart is not found.
  EXPECT_EQ(Nearest(Ray(Vector3(0, 3, -10), Vector3(0, 0, 1))), cube);
  EXPECT_EQ(Nearest(Ray(Vector3(0, 0, -10), Vector3(0, 0, 1))), nullptr);
  std::vector<SceneObject*> found;
  EXPECT_TRUE(index->OverlapBox(OBB(Vector3(0, 3, 0), Vector3(0.1f)), found));
  EXPECT_NE(std::find(found.begin(), found.end(), child), found.end());
}

TEST_F(SceneIndexTest, ADestroyedHierarchyLeavesNothingBehind) {
  // Lets the fixture's own objects register first, so the count rises by just the three made
  // below; Character counts too, though it has no mesh.
  Frames(1);
  const size_t before = index->Tree().NumObjects();
  SceneObject* character = scene.CreateObject("Character");
  SceneObject* body = Cube("Body", Vector3(0, 0, 0), Vector3(1, 2, 1), character->GetTransform());
  Cube("Hand", Vector3(1, 0, 0), Vector3(0.3f), body->GetTransform());
  Frames(1);
  ASSERT_EQ(index->Tree().NumObjects(), before + 3);
  ASSERT_EQ(Nearest(Ray(Vector3(0, 0, -10), Vector3(0, 0, 1))), body);

  scene.Destroy(character);
  Frames(1);
  EXPECT_EQ(index->Tree().NumObjects(), before);
  EXPECT_EQ(Nearest(Ray(Vector3(0, 0, -10), Vector3(0, 0, 1))), nullptr);
  std::vector<SceneObject*> found;
  EXPECT_FALSE(index->OverlapBox(OBB(Vector3(0.0f), Vector3(4.0f)), found));
}

TEST_F(SceneIndexTest, FiltersPrecisionAndVisibility) {
  SceneObject* mesh = Cube("Mesh", Vector3(0, 0, 2));
  SceneObject* empty = scene.CreateObject("Empty");
  empty->GetTransform()->SetPosition(Vector3(0, 0, -2));
  empty->GetTransform()->SetLocalScale(Vector3(1e4f));  // a box of 1 unit
  Frames(1);
  const Ray ray(Vector3(0, 0, -9), Vector3(0, 0, 1));  // clear of the camera

  // Without a filter the nearer box-tested empty wins; meshes only finds the mesh.
  SceneRaycastHit any = index->Raycast(ray, SceneRaycastPrecision::BestFit, nullptr);
  ASSERT_TRUE(any.WasAnObjectHit());
  EXPECT_EQ(any.ObjectHit->HitObject.Get(), empty);
  SceneRaycastFilter meshes;
  meshes.AllowedObjectTypes = {SceneObjectType::Mesh};
  EXPECT_EQ(index->Raycast(ray, SceneRaycastPrecision::BestFit, &meshes).ObjectHit->HitObject.Get(), mesh);
  SceneRaycastFilter none;
  EXPECT_FALSE(index->Raycast(ray, SceneRaycastPrecision::BestFit, &none).WasAnObjectHit());
  // Layers and ignore lists.
  meshes.LayerMask = ~(1 << 3);
  // Layer 3 is the bit cleared in the mask. The new layer counts at once, with no frame in
  // between.
  mesh->SetLayer(3);
  EXPECT_FALSE(index->Raycast(ray, SceneRaycastPrecision::BestFit, &meshes).WasAnObjectHit());
  meshes.LayerMask = -1;
  meshes.IgnoreObjects = {mesh};
  EXPECT_FALSE(index->Raycast(ray, SceneRaycastPrecision::BestFit, &meshes).WasAnObjectHit());

  // Box precision: a turned mesh is hit on its box, with the face towards the ray.
  meshes.IgnoreObjects.clear();
  // Turned 45 degrees about Z, the unit box reaches 0.707 along X, so the ray at x 0.6, which
  // would pass the unturned half width of 0.5, hits it. The front face stays at z 1.5, which is
  // 10.5 from the start at -9.
  mesh->GetTransform()->SetRotation(Quat::Euler(0, 0, 45));
  Frames(1);
  std::vector<SceneObjectRayHit> hits;
  ASSERT_TRUE(index->RaycastAllObjectsSorted(Ray(Vector3(0.6f, 0, -9), Vector3(0, 0, 1)),
                                             SceneRaycastPrecision::Box, &meshes, hits));
  EXPECT_NEAR(hits[0].HitEnter, 10.5f, 1e-4f);
  EXPECT_TRUE(Near(hits[0].HitNormal, Vector3(0, 0, -1)));

  // A renderer nobody drew is not hit, but still overlaps.
  mesh->GetComponent<MeshRenderer>()->SetVisibleFlag(false);
  EXPECT_FALSE(index->Raycast(ray, SceneRaycastPrecision::BestFit, &meshes).WasAnObjectHit());
  std::vector<SceneObject*> found;
  EXPECT_TRUE(index->OverlapBox(OBB(Vector3(0, 0, 2), Vector3(0.2f)), found));
  EXPECT_EQ(found, std::vector<SceneObject*>{mesh});
}

TEST_F(SceneIndexTest, GridHitOnlyWithAVisibleGrid) {
  const Ray down(Vector3(0.5f, 5, 0.5f), Vector3(0, -1, 0));
  EXPECT_FALSE(index->Raycast(down, SceneRaycastPrecision::BestFit, nullptr).WasGridHit());
  auto* grid = scene.CreateObject("GxSceneGrid", kit->Owner()->GetTransform())->AddComponent<GxSceneGrid>();
  grid->SetYOffset(2.0f);
  // The grid answers without a frame after its creation. From y 5 down to the plane at y 2 is 3
  // units, and x 0.5 falls in cell 0.
  SceneRaycastHit hit = index->Raycast(down, SceneRaycastPrecision::BestFit, nullptr);
  ASSERT_TRUE(hit.WasGridHit());
  EXPECT_FALSE(hit.WasAnObjectHit());
  EXPECT_NEAR(hit.GridHit->HitEnter, 3.0f, 1e-5f);
  EXPECT_EQ(hit.GridHit->HitCell.XIndex, 0);
  grid->Settings().SetIsVisible(false);
  EXPECT_FALSE(index->Raycast(down, SceneRaycastPrecision::BestFit, nullptr).WasAnythingHit());
}

TEST_F(SceneIndexTest, BoundsOfTheScenesMeshesAndNoHoverWithoutAPointer) {
  EXPECT_FALSE(index->IsAnyUIElementHovered());
  EXPECT_FALSE(index->CalculateBounds().IsValid());
  Cube("A", Vector3(-1, 0, 0));
  Cube("B", Vector3(2, 0, 0), Vector3(2.0f));
  // No frame has run since the cubes were made, so the bounds do not wait for registration. A
  // spans x -1.5 to -0.5, B spans x 1 to 3 with y and z from -1 to 1, and the result is their
  // union.
  AABB bounds = index->CalculateBounds();
  ASSERT_TRUE(bounds.IsValid());
  EXPECT_TRUE(Near(bounds.Min(), Vector3(-1.5f, -1, -1)));
  EXPECT_TRUE(Near(bounds.Max(), Vector3(3, 1, 1)));
}

TEST_F(SceneIndexTest, AnswersTheVertexSnapDrag) {
  SceneObject* near = Cube("Near", Vector3(0, 0, 0));
  Cube("Aside", Vector3(4, 0, 0));
  Frames(1);
  std::vector<SceneObject*> under;
  index->GetObjectsUnderScreenPoint(*camera, ScreenOf(Vector3(0.3f, 0.3f, 0)), under);
  EXPECT_EQ(under, std::vector<SceneObject*>{near});
  Vector3 hit;
  std::array<Vector3, 5> cell;
  const Ray down(Vector3(2.5f, 5, -0.5f), Vector3(0, -1, 0));
  EXPECT_FALSE(index->RaycastSceneGridCell(down, hit, cell));
  scene.CreateObject("GxSceneGrid", kit->Owner()->GetTransform())->AddComponent<GxSceneGrid>();
  ASSERT_TRUE(index->RaycastSceneGridCell(down, hit, cell));
  // The centre comes first, then the corners. x 2.5 and z -0.5 lie in the cell from (2, 0, -1) to
  // (3, 0, 0), whose far corner is entry 3.
  EXPECT_TRUE(Near(cell[0], Vector3(2.5f, 0, -0.5f)));
  EXPECT_TRUE(Near(cell[3], Vector3(3, 0, 0)));
}

}  // namespace
