// Colliders and ray casts in 3D and 2D.
#include <gtest/gtest.h>

#include "platform/physics.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/scene.h"

using namespace tv;

namespace {

// The Physics queries take no scene argument and look at the current one, so SetUp must make this
// fresh scene current before a test casts anything.
struct PhysicsFixture : ::testing::Test {
  Scene scene;
  void SetUp() override { scene.MakeCurrent(); }
  SphereCollider* Sphere(const char* name, Vector3 at, float r, int layer = 0) {
    SceneObject* o = scene.CreateObject(name);
    o->SetLayer(layer);
    o->GetTransform()->SetPosition(at);
    auto* s = o->AddComponent<SphereCollider>();
    s->radius = r;
    return s;
  }
};

// Starts at z = -10 and runs along +z, so a sphere of radius 1 at the origin is met at z = -1,
// after 9 units.
const Ray kForward(Vector3(0, 0, -10), Vector3(0, 0, 1));

}  // namespace

TEST_F(PhysicsFixture, NearestHitAndWhatIsSkipped) {
  // Far is created before Near, so a cast that returned the first collider it found, and not the
  // closest, would fail here.
  auto* far = Sphere("Far", {0, 0, 5}, 1);
  auto* near = Sphere("Near", {0, 0, 0}, 1, 8);
  // Spans x from 4 to 6 and so stays off the ray at x = 0. That is why RaycastAll counts two hits
  // and not three.
  Sphere("Beside", {5, 0, 0}, 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kForward, hit));
  EXPECT_EQ(hit.collider, near);
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
  EXPECT_NEAR(hit.point.z, -1.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  EXPECT_EQ(Physics::RaycastAll(kForward).size(), 2u);

  // One way to change the scene, how to take it back, and the collider the cast must then return,
  // with nullptr for a miss.
  struct Case {
    const char* name;
    std::function<void()> change, undo;
    Collider* expect;
  };
  const std::vector<Case> cases = {
      {"layer mask", [] {}, [] {}, far},  // cast with the Default layer only
      {"inactive object", [&] { near->Owner()->SetActive(false); }, [&] { near->Owner()->SetActive(true); }, far},
      {"disabled collider", [&] { near->SetEnabled(false); }, [&] { near->SetEnabled(true); }, far},
      {"trigger is hit", [&] { near->SetIsTrigger(true); }, [&] { near->SetIsTrigger(false); }, near},
      {"beyond the distance", [] {}, [] {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    // Mask 1 has only bit 0 set, for layer 0. Near is on layer 8, which is bit 256, so the cast
    // passes through it and reaches Far.
    uint32_t mask = std::string(c.name) == "layer mask" ? 1u : Physics::kDefaultRaycastLayers;
    // 8.5 stops short of Near's surface at 9, and Far's surface is at 14, so nothing is in reach.
    float dist = std::string(c.name) == "beyond the distance" ? 8.5f : Physics::kInfinity;
    RaycastHit h;
    bool got = Physics::Raycast(kForward, h, dist, mask);
    EXPECT_EQ(got ? h.collider : nullptr, c.expect);
    // The rows share the same two spheres, so each change has to be undone or the next row would
    // start with Near still switched off.
    c.undo();
  }
  // Near stays a trigger to the end of the test. The table showed that a default cast hits
  // triggers, so the last cast below passes Near by because of where it starts.
  near->SetIsTrigger(true);
  EXPECT_TRUE(Physics::Raycast(kForward, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, far);
  // A ray that starts inside a sphere does not hit it.
  EXPECT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider, far);
}

TEST_F(PhysicsFixture, BoxCapsuleAndMeshShapes) {
  SceneObject* box = scene.CreateObject("Box");
  box->GetTransform()->SetPosition({0, 0, 0});
  // The default box has edges of 1, which the scale doubles. Its front face is then at z = -1, 9
  // units from the ray's start.
  box->GetTransform()->SetLocalScale({2, 2, 2});
  box->AddComponent<BoxCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kForward, hit));
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  // The shapes of this test all stand on the same ray, so each must be gone before the next is
  // cast at.
  scene.DestroyImmediate(box);

  SceneObject* cap = scene.CreateObject("Capsule");
  auto* c = cap->AddComponent<CapsuleCollider>();
  c->radius = 0.5f;
  c->height = 4.0f;  // along y: from -2 to 2
  // The straight part of the capsule ends at y = 1.5, so 1.8 is 0.3 up the cap. The surface there
  // is sqrt(0.25 - 0.09) = 0.4 in front of the axis, which gives a distance of 9.6. A plain
  // cylinder would give 9.5.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 1.8f, -10}, {0, 0, 1}), hit));
  EXPECT_GT(hit.distance, 9.5f);  // on the round cap
  EXPECT_FALSE(Physics::Raycast(Ray({0, 2.6f, -10}, {0, 0, 1}), hit));
  scene.DestroyImmediate(cap);

  // A quad facing -Z: hit from the front only.
  SceneObject* quad = scene.CreateObject("Quad");
  quad->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreateQuad());
  quad->AddComponent<MeshCollider>();
  scene.RunCreation();
  ASSERT_TRUE(Physics::Raycast(kForward, hit));
  EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
  EXPECT_GE(hit.triangleIndex, 0);
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 10}, {0, 0, -1}), hit));
}

TEST_F(PhysicsFixture, ABoxOnARendererFitsItsBounds) {
  SceneObject* o = scene.CreateObject("Prop");
  auto mesh = Mesh::CreateCube();
  Bounds b = mesh->GetBounds();
  o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  o->AddComponent<MeshRenderer>();
  o->GetTransform()->SetLocalScale({3, 3, 3});
  auto* box = o->AddComponent<BoxCollider>();
  scene.RunCreation();
  // The fitted size is in local units: it equals the mesh bounds even though the object is scaled
  // by 3.
  EXPECT_EQ(box->Size(), b.size());
  EXPECT_EQ(box->Center(), b.center);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kForward, hit));
  // The scale comes in at the cast. Half the depth times 3 is 1.5 times the depth, so a cube with
  // edges of 1 would be hit at 8.5.
  EXPECT_NEAR(hit.distance, 10.0f - 1.5f * b.size().z, 1e-4f);

  // A size set before waking is kept.
  SceneObject* o2 = scene.CreateObject("Prop2");
  o2->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  o2->AddComponent<MeshRenderer>();
  auto* box2 = o2->AddComponent<BoxCollider>();
  // Set before RunCreation, which is where the first box got its size from the mesh. The fitting
  // must leave this one alone.
  box2->SetSize({5, 5, 5});
  scene.RunCreation();
  EXPECT_EQ(box2->Size(), Vector3(5, 5, 5));
}

TEST_F(PhysicsFixture, TwoDimensionalCasts) {
  SceneObject* a = scene.CreateObject("Box2D");
  a->GetTransform()->SetPosition({5, 0, 0});
  auto* box = a->AddComponent<BoxCollider2D>();
  box->size = {2, 2};
  SceneObject* b = scene.CreateObject("Circle");
  b->GetTransform()->SetPosition({10, 0, 0});
  b->SetLayer(9);
  auto* circle = b->AddComponent<CircleCollider2D>();
  circle->radius = 1;

  // The box covers x from 4 to 6 and the circle x from 9 to 11, so a ray along +x meets the box
  // first, at 4.
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, box);
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}).size(), 2u);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, Physics::kInfinity, 1u << 9).collider, circle);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3.0f));
  a->SetActive(false);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, circle);
  a->SetActive(true);
  // Starting inside: distance 0.
  hit = Physics2D::Raycast({5, 0}, {0, 1});
  EXPECT_EQ(hit.collider, box);
  // This differs from the 3D sphere above, which a ray starting inside it does not hit.
  EXPECT_EQ(hit.distance, 0.0f);
  EXPECT_EQ(Physics2D::OverlapPoint({10.5f, 0.5f}), circle);
  // A 3D ray through the plane of the colliders.
  hit = Physics2D::GetRayIntersection(Ray({10, 0, -5}, {0, 0, 1}));
  EXPECT_EQ(hit.collider, circle);
  EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
}

// Each scene keeps its own colliders; destroyed ones and templates' are in
// no registry.
TEST_F(PhysicsFixture, CollidersBelongToTheirSceneAndLeaveItWhenDestroyed) {
  SphereCollider* here = Sphere("Here", {0, 0, 0}, 1);
  SceneObject* tmpl = scene.CreateTemplate("Template");
  tmpl->AddComponent<SphereCollider>();
  SceneObject* copy = scene.Instantiate(tmpl);
  auto* box = scene.CreateObject("Box2D")->AddComponent<BoxCollider2D>();
  // The vectors are compared in order, so the colliders must be listed as they were created. The
  // template's collider is left out while its copy's is in.
  EXPECT_EQ(Physics::ActiveColliders(), (std::vector<Collider*>{here, copy->GetComponent<SphereCollider>()}));
  EXPECT_EQ(Physics2D::ActiveColliders(), std::vector<Collider2D*>{box});

  Scene other;
  other.MakeCurrent();
  EXPECT_TRUE(Physics::ActiveColliders().empty());
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(kForward, hit));
  // Counted at once, with no RunCreation in between.
  other.CreateObject("There")->AddComponent<SphereCollider>();
  EXPECT_EQ(Physics::ActiveColliders().size(), 1u);

  scene.MakeCurrent();
  scene.DestroyImmediate(copy);
  scene.DestroyImmediate(box->Owner());
  // Only queues the collider. The copy was destroyed at once, so the one collider still counted is
  // this one, until ApplyDestroys runs.
  scene.Destroy(here);
  EXPECT_EQ(Physics::ActiveColliders().size(), 1u) << "a pending destroy still counts until it applies";
  scene.ApplyDestroys();
  EXPECT_TRUE(Physics::ActiveColliders().empty());
  EXPECT_TRUE(Physics2D::ActiveColliders().empty());
  EXPECT_FALSE(Physics::Raycast(kForward, hit));
}
