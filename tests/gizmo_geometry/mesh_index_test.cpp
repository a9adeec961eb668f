/*
 * Checks the tree-backed mesh queries, the wrapper and chunk databases and the vertex chunks
 * against expected results worked out by hand or by brute force. Small meshes come from MakeMesh,
 * BoxMesh and TriangleSoup, and are wrapped and then queried with rays and boxes. The random cases
 * compare the wrapper with a plain scan over the same data, so the scan helpers must stay simple
 * enough to be right by inspection. The wrappers copy mesh data when they are created, so a test
 * that edits a mesh does so before Create or calls SetDirty afterwards. Both databases are shared
 * by the whole process, and their tests clear them so that counts start from zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>

#include "gizmo/geometry/maths/box_math.h"
#include "gizmo/geometry/index/gx_mesh.h"
#include "gizmo/geometry/index/gx_mesh_db.h"
#include "gizmo/geometry/index/mesh_tree.h"
#include "gizmo/geometry/index/mesh_vertex_chunk.h"
#include "gizmo/geometry/maths/triangle_math.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/screen.h"
#include "tests/gizmo_geometry/avatar_mesh.h"
#include "tests/gizmo_geometry/test_util.h"

namespace tv {
namespace {

using test::Near;

std::shared_ptr<Mesh> MakeMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
  auto mesh = std::make_shared<Mesh>("test mesh");
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(indices));
  return mesh;
}

// A closed box of 12 triangles, wound clockwise seen from outside (the
// engine's front faces), centre c, size s.
std::shared_ptr<Mesh> BoxMesh(const Vector3& c = Vector3(0.0f), const Vector3& s = Vector3(1.0f)) {
  auto cube = Mesh::CreateCube();
  std::vector<Vector3> v = cube->Vertices();
  // The scale is applied about the origin before the shift to c. A corner at 0.5 with s = 4 lands
  // at 2, which gives the 3.0 hit distance in SetDirtyReadsTheMeshAgain. An odd number of negative
  // components in s would mirror the box and turn its front faces inwards.
  for (Vector3& p : v) p = c + p * s;
  return MakeMesh(v, cube->GetTriangles());
}

// Random triangles scattered in a box, from a fixed seed.
std::shared_ptr<Mesh> TriangleSoup(int count, unsigned seed) {
  // The standard fixes the generator's sequence, but not how the distribution maps it to floats,
  // nor the order in which the constructor arguments below are evaluated. A seed therefore repeats
  // within one build, while another toolchain may give different triangles, so tests must not rely
  // on exact positions.
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> at(-5, 5), off(-1.2f, 1.2f);
  std::vector<Vector3> v;
  std::vector<uint32_t> idx;
  for (int i = 0; i < count; ++i) {
    Vector3 c(at(rng), at(rng), at(rng));
    for (int k = 0; k < 3; ++k) {
      // The index is taken before the vertex is pushed, so it names the vertex about to be added.
      // No two triangles share a vertex here: 1500 triangles give 4500 vertices.
      idx.push_back(static_cast<uint32_t>(v.size()));
      v.push_back(c + Vector3(off(rng), off(rng), off(rng)));
    }
  }
  return MakeMesh(v, idx);
}

// The nearest front-facing triangle hit in world space, by scanning every
// triangle of the mesh placed by the matrix (which must not mirror).
struct ScanHit {
  // Stays -1 when nothing was hit; distance has a meaning only when this is 0 or more.
  int triangle = -1;
  float distance = 0;
};
ScanHit ScanClosest(const Mesh& mesh, const Matrix4x4& m, const Ray& ray) {
  ScanHit best;
  float bestT = std::numeric_limits<float>::max();
  const auto& v = mesh.Vertices();
  const auto idx = mesh.GetTriangles();
  // Written as i + 2 < size rather than i < size - 2, because the unsigned subtraction would wrap
  // round on an empty index list. Leftover indices that make no whole triangle are ignored.
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    Vector3 a = Mat4::MultiplyPoint3x4(m, v[idx[i]]), b = Mat4::MultiplyPoint3x4(m, v[idx[i + 1]]),
            c = Mat4::MultiplyPoint3x4(m, v[idx[i + 2]]);
    // The normal is taken from the corners after they are placed, so uneven scale needs no special
    // handling. A mirroring matrix would flip its sign and swap front and back faces, hence the
    // precondition above.
    Vector3 n = glm::cross(b - a, c - a);
    // The cross product's length is twice the triangle's area, so slivers with a length of 1e-5 or
    // less are skipped as degenerate. A dot product of zero or more means the ray meets the back
    // of the face or runs along it.
    if (glm::length(n) <= 1e-5f || glm::dot(ray.direction, n) >= 0) continue;
    float t;
    // The strict comparison keeps the lower triangle index when two distances are equal. The tree
    // may visit triangles in another order, which is why ExpectRaycastsMatchScan accepts a
    // different index at the same distance.
    if (TriangleMath::Raycast(ray, t, a, b, c) && t < bestT) {
      bestT = t;
      best = {static_cast<int>(i / 3), t};
    }
  }
  return best;
}

// Rays from around the mesh's bounds towards points inside them.
std::vector<Ray> RaysAt(const Bounds& b, int count, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(-1, 1);
  // The added 1 keeps the start points spread out even for bounds of zero size. Starts fill a
  // whole cube around the centre, so some may lie inside the mesh and test that surfaces behind
  // the ray are ignored.
  const float reach = glm::length(b.extents) * 3 + 1;
  std::vector<Ray> rays;
  for (int i = 0; i < count; ++i) {
    Vector3 from = b.center + Vector3(u(rng), u(rng), u(rng)) * reach;
    Vector3 to = b.center + Vector3(u(rng), u(rng), u(rng)) * b.extents;
    rays.emplace_back(from, to - from);
  }
  return rays;
}

void ExpectRaycastsMatchScan(GxMesh& gx, const Mesh& mesh, const Matrix4x4& m, int rays, unsigned seed) {
  Bounds world = mesh.GetBounds();
  // Only the centre is moved; the extents stay those of the model, without the matrix's rotation
  // or scale. That is enough, since the bounds merely aim the rays and both sides of the
  // comparison get the same ray.
  world.center = Mat4::MultiplyPoint3x4(m, world.center);
  int hits = 0;
  for (const Ray& ray : RaysAt(world, rays, seed)) {
    std::optional<MeshRayHit> hit = gx.Raycast(ray, m);
    ScanHit want = ScanClosest(mesh, m, ray);
    // A failed ASSERT returns from this helper, not from the test that called it, so a second call
    // in the same test still runs.
    ASSERT_EQ(hit.has_value(), want.triangle >= 0);
    if (!hit) continue;
    ++hits;
    // The tolerance grows with distance because float error does: a hit 20 units away may differ
    // by 0.002, while anything nearer than 1 is held to 0.0001.
    const float tol = 1e-4f * std::max(1.0f, want.distance);
    // Two triangles at the same distance (a shared edge) may swap.
    if (hit->HitTriangleIndex != want.triangle) {
      EXPECT_NEAR(hit->HitEnter, want.distance, tol) << "triangle " << hit->HitTriangleIndex << " vs " << want.triangle;
    } else {
      EXPECT_NEAR(hit->HitEnter, want.distance, tol);
    }
    // Ties the distance to the point: HitEnter must be measured along the world ray even when the
    // matrix scales the mesh.
    EXPECT_TRUE(Near(hit->HitPoint, ray.GetPoint(hit->HitEnter), 1e-3f * std::max(1.0f, want.distance)));
    EXPECT_LT(glm::dot(hit->HitNormal, ray.direction), 0.0f);
    EXPECT_NEAR(glm::length(hit->HitNormal), 1.0f, 1e-4f);
  }
  // Without this, rays that all missed would agree with the scan and the test would pass having
  // compared no hit. For 300 rays, more than 30 must hit.
  EXPECT_GT(hits, rays / 10) << "the rays should hit something";
}

TEST(MeshTree, RaycastFindsTheNearestFrontFaceLikeAScan) {
  auto mesh = TriangleSoup(1500, 99);
  auto gx = GxMesh::Create(mesh.get());
  ASSERT_TRUE(gx);
  EXPECT_FALSE(gx->IsTreeBuilt());
  // The scale is uneven but positive on all three axes, as ScanClosest needs a matrix that does
  // not mirror.
  const Matrix4x4 placed = Mat4::TRS({3, -1, 2}, Quat::Euler(30, 60, 10), {1.5f, 0.5f, 2});
  ExpectRaycastsMatchScan(*gx, *mesh, Matrix4x4(1.0f), 300, 1);
  EXPECT_TRUE(gx->IsTreeBuilt()) << "the first query builds the tree";
  // The same wrapper is asked again under another matrix, so nothing from the first placement may
  // linger in the tree.
  ExpectRaycastsMatchScan(*gx, *mesh, placed, 300, 2);
}

TEST(MeshTree, RaycastOnTheAvatarBodyMeshMatchesAScan) {
  test::AvatarMesh avatar = test::LoadAvatarBodyMesh(TOLVANE_DEFAULT_ASSETS_DIR, TOLVANE_SHARED_ASSETS);
  // The asset may be absent on a machine, so the test is skipped instead of failing.
  if (!avatar.mesh) GTEST_SKIP() << "no avatar file";
  SCOPED_TRACE(avatar.source);
  auto gx = GxMesh::Create(avatar.mesh.get());
  ASSERT_TRUE(gx);
  // Guards against a file that loads but holds next to nothing, on which the comparison would
  // prove little.
  EXPECT_GT(gx->NumTriangles(), 100);
  ExpectRaycastsMatchScan(*gx, *avatar.mesh, Mat4::TRS({0.5f, 0, 1}, Quat::Euler(0, 180, 0), Vector3(1.0f)), 400, 3);
}

TEST(MeshTree, BackFacesDegenerateTrianglesAndScaledDistances) {
  auto box = BoxMesh();
  auto gx = GxMesh::Create(box.get());
  ASSERT_TRUE(gx);
  // From outside: the near face at 4.5.
  auto hit = gx->Raycast(Ray({0, 0, -5}, {0, 0, 1}), Matrix4x4(1.0f));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->HitEnter, 4.5f, 1e-5f);
  EXPECT_TRUE(Near(hit->HitNormal, {0, 0, -1}));
  // From inside only back faces lie ahead.
  EXPECT_FALSE(gx->Raycast(Ray({0, 0, 0}, {0, 0, 1}), Matrix4x4(1.0f)));
  // Scale 2: world distance twice the model one.
  hit = gx->Raycast(Ray({0, 0, -5}, {0, 0, 1}), Mat4::TRS({0, 0, 0}, Quat::Identity(), Vector3(2.0f)));
  ASSERT_TRUE(hit);
  // The scaled near face is at z = -1, so the distance from z = -5 is 4. In model space the ray
  // runs from -2.5 to -0.5, a length of 2, which has to be doubled on the way back.
  EXPECT_NEAR(hit->HitEnter, 4.0f, 1e-5f);
  EXPECT_TRUE(Near(hit->HitPoint, {0, 0, -1}));
  // A singular matrix has no model space: no hit.
  EXPECT_FALSE(gx->Raycast(Ray({0, 0, -5}, {0, 0, 1}), Mat4::TRS({0, 0, 0}, Quat::Identity(), {1, 0, 1})));

  // Collinear corners: zero normal, never hit, even head on.
  auto flat = MakeMesh({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
  auto gxFlat = GxMesh::Create(flat.get());
  // A degenerate triangle does not make the mesh invalid: the wrapper is created and the triangle
  // merely can't be hit.
  ASSERT_TRUE(gxFlat);
  MeshTriangle tri = gxFlat->GetTriangle(0);
  // Normalising a zero-length cross product would give NaN; a zero vector is expected instead.
  EXPECT_TRUE(Near(tri.Normal(), {0, 0, 0}));
  EXPECT_FALSE(gxFlat->Raycast(Ray({0, 0, -1}, {0, 0, 1}), Matrix4x4(1.0f)));
  EXPECT_FALSE(gxFlat->Raycast(Ray({0, 1, 0}, {0, -1, 0}), Matrix4x4(1.0f)));
}

TEST(MeshTree, TrianglesCopyTheMeshData) {
  // Two triangles form a unit square and share the edge between vertices 1 and 2. The second is
  // listed as 2, 1, 3, so its corner 0 is vertex 2 and its corner 1 is vertex 1, at (0, 1, 0).
  auto mesh = MakeMesh({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}}, {0, 1, 2, 2, 1, 3});
  auto gx = GxMesh::Create(mesh.get());
  ASSERT_TRUE(gx);
  EXPECT_EQ(gx->NumTriangles(), 2);
  MeshTriangle t = gx->GetTriangle(1);
  EXPECT_EQ(t.TriangleIndex(), 1);
  EXPECT_EQ(t.VertIndex0(), 2);
  EXPECT_EQ(t.GetVertIndex(2), 3);
  EXPECT_TRUE(Near(t.Vertex1(), {0, 1, 0}));
  // Clockwise seen from -Z: the normal points at -Z.
  EXPECT_TRUE(Near(t.Normal(), {0, 0, -1}));
  // Valid indices are 0 and 1 here; one past the end and negative ones both throw.
  EXPECT_THROW(gx->GetTriangle(2), std::out_of_range);
  EXPECT_THROW(gx->GetTriangle(-1), std::out_of_range);
  EXPECT_TRUE(Near(gx->AABB().Center(), {0.5f, 0.5f, 0}));
}

TEST(MeshTree, OverlapVertsListsEachInsideVertexOnceLikeAScan) {
  auto mesh = TriangleSoup(300, 5);
  // Share vertices between triangles: index every corner through a pool of 200.
  std::vector<uint32_t> idx = mesh->GetTriangles();
  // The soup has 900 vertices, and folding the indices (450 becomes 50) leaves vertices 200 to 899
  // in the mesh with no triangle using them. The three corners of a triangle remain distinct, as
  // they were consecutive numbers.
  for (uint32_t& i : idx) i %= 200;
  mesh->SetTriangles(idx);
  auto gx = GxMesh::Create(mesh.get());
  ASSERT_TRUE(gx);
  // The expected result is built from the indices in use and not from the vertex list, so a query
  // that also returned unreferenced vertices would fail the size check.
  std::set<uint32_t> used(idx.begin(), idx.end());

  const MeshTransform pose({1, 2, 3}, Quat::Euler(10, 20, 30), {2, 1, 0.5f});
  std::mt19937 rng(8);
  std::uniform_real_distribution<float> at(-6, 6), size(0.5f, 6);
  std::vector<Vector3> verts;
  int nonEmpty = 0;
  for (int k = 0; k < 100; ++k) {
    OBB box(Vector3(at(rng), at(rng), at(rng)) + Vector3(1, 2, 3), Vector3(size(rng), size(rng), size(rng)),
            Quat::Euler(at(rng) * 30, at(rng) * 30, 0));
    // The same vector is passed for all 100 boxes, so the call must replace its contents;
    // appending would break the size check from the second non-empty box on.
    bool any = gx->OverlapVerts(box, pose, verts);
    std::vector<Vector3> want;
    for (uint32_t i : used) {
      Vector3 w = pose.TransformPoint(mesh->Vertices()[i]);
      // Under uneven scale a turned box becomes a skewed shape in model space, which an OBB can't
      // represent exactly. The scan therefore tests against the converted box, as a containment
      // test in world space could disagree near the faces.
      OBB model = pose.InverseTransformOBB(box);
      if (BoxMath::ContainsPoint(mesh->Vertices()[i], model.Center(), model.Size(), model.Rotation())) want.push_back(w);
    }
    ASSERT_EQ(any, !want.empty());
    ASSERT_EQ(verts.size(), want.size()) << "box " << k;
    for (const Vector3& w : want) {
      // The order of the returned vertices is not part of the contract, so they are matched by
      // position. Together with the equal sizes this catches missing and surplus entries.
      bool found = std::any_of(verts.begin(), verts.end(), [&](const Vector3& v) { return Near(v, w, 1e-4f); });
      EXPECT_TRUE(found);
    }
    nonEmpty += any;
  }
  EXPECT_GT(nonEmpty, 10);
}

TEST(MeshTree, SharedVerticesInModelBoxesAreListedOnce) {
  auto box = BoxMesh();
  auto gx = GxMesh::Create(box.get());
  ASSERT_TRUE(gx);
  std::vector<Vector3> verts;
  // The corner (0.5, 0.5, 0.5) is shared by three faces (and several vertices
  // of the cube's own list sit there): every listed vertex index once.
  ASSERT_TRUE(gx->OverlapModelVerts(AABB({0.5f, 0.5f, 0.5f}, {0.2f, 0.2f, 0.2f}), verts));
  // Collects indices, not positions: vertices that coincide at the corner count separately, so the
  // result may hold the same position several times. The other corners are a whole unit away and
  // outside the query box.
  std::set<int> indicesNear;
  for (size_t i = 0; i < box->Vertices().size(); ++i)
    if (glm::length(box->Vertices()[i] - Vector3(0.5f)) < 1e-4f) indicesNear.insert(static_cast<int>(i));
  EXPECT_EQ(verts.size(), indicesNear.size());
  for (const Vector3& v : verts) EXPECT_TRUE(Near(v, {0.5f, 0.5f, 0.5f}));
  // A query that finds nothing must also empty the output vector, which still holds the corner
  // from the call before.
  EXPECT_FALSE(gx->OverlapModelVerts(AABB({3, 3, 3}, {1, 1, 1}), verts));
  EXPECT_TRUE(verts.empty());
  // A mirrored instance still finds the vertex (the model box is never negative).
  EXPECT_TRUE(gx->OverlapVerts(OBB({-0.5f, 0.5f, 0.5f}, {0.2f, 0.2f, 0.2f}), MeshTransform({0, 0, 0}, Quat::Identity(), {-1, 1, 1}), verts));
}

// ----------------------------------------------------------- wrappers, db

TEST(GxMesh, RefusesUnreadableMeshesAndBadIndices) {
  EXPECT_FALSE(GxMesh::Create(nullptr));
  auto locked = BoxMesh();
  locked->UploadMeshData(true);
  EXPECT_FALSE(GxMesh::Create(locked.get()));

  // Indices left past the end after the vertex list shrank.
  auto broken = BoxMesh();
  // Four vertices remain while the triangle list still refers to the later ones of the cube.
  std::vector<Vector3> fewer(broken->Vertices().begin(), broken->Vertices().begin() + 4);
  broken->SetVertices(fewer);
  // Cleared first so that the message found below must come from this Create call.
  Log::Clear();
  EXPECT_FALSE(GxMesh::Create(broken.get()));
  EXPECT_TRUE(Log::Contains("triangle index"));

  // Re-reading a wrapper whose mesh broke empties it instead of reading past the end.
  auto mesh = BoxMesh();
  auto gx = GxMesh::Create(mesh.get());
  ASSERT_TRUE(gx);
  // The tree is built beforehand so that SetDirty has an existing tree to throw away, not just a
  // triangle list.
  gx->BuildTree();
  mesh->SetVertices(fewer);
  EXPECT_FALSE(gx->SetDirty());
  EXPECT_EQ(gx->NumTriangles(), 0);
  EXPECT_FALSE(gx->Raycast(Ray({0, 0, -5}, {0, 0, 1}), Matrix4x4(1.0f)));
}

TEST(GxMesh, SetDirtyReadsTheMeshAgain) {
  auto mesh = BoxMesh();
  auto gx = GxMesh::Create(mesh.get());
  ASSERT_TRUE(gx);
  auto hit = gx->Raycast(Ray({0, 0, -5}, {0, 0, 1}), Matrix4x4(1.0f));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->HitEnter, 4.5f, 1e-5f);
  // Copied data: a change to the mesh is not seen until SetDirty.
  auto bigger = BoxMesh(Vector3(0.0f), Vector3(4.0f));
  // Both boxes come from the same cube, so the vertex count is unchanged and the old indices still
  // fit.
  mesh->SetVertices(bigger->Vertices());
  EXPECT_NEAR(gx->Raycast(Ray({0, 0, -5}, {0, 0, 1}), Matrix4x4(1.0f))->HitEnter, 4.5f, 1e-5f);
  EXPECT_TRUE(gx->SetDirty());
  // SetDirty drops the tree without rebuilding it; the next raycast does that, and finds the near
  // face at z = -2, 3 units from the ray's start.
  EXPECT_FALSE(gx->IsTreeBuilt());
  EXPECT_NEAR(gx->Raycast(Ray({0, 0, -5}, {0, 0, 1}), Matrix4x4(1.0f))->HitEnter, 3.0f, 1e-5f);
  EXPECT_TRUE(Near(gx->AABB().Size(), {4, 4, 4}));
}

// The database is one instance for the whole process, so entries made by earlier tests would upset
// the counts. Clearing before and after each test gives an empty start and leaves behind no
// entries for meshes that died with the test.
class GxMeshDbTest : public ::testing::Test {
protected:
  void SetUp() override { GxMeshDb::Get().Clear(); }
  void TearDown() override { GxMeshDb::Get().Clear(); }
};

TEST_F(GxMeshDbTest, OneWrapperPerMeshDroppedWithTheMesh) {
  GxMeshDb& db = GxMeshDb::Get();
  EXPECT_EQ(db.GetGxMesh(nullptr), nullptr);
  auto a = BoxMesh();
  GxMesh* wa = db.GetGxMesh(a.get());
  ASSERT_NE(wa, nullptr);
  EXPECT_EQ(db.GetGxMesh(a.get()), wa);
  EXPECT_TRUE(db.Contains(a.get()));
  EXPECT_TRUE(db.Contains(wa));
  EXPECT_EQ(db.Count(), 1u);

  // An unreadable mesh is not stored and is asked for again.
  auto locked = BoxMesh();
  locked->UploadMeshData(true);
  EXPECT_EQ(db.GetGxMesh(locked.get()), nullptr);
  EXPECT_FALSE(db.Contains(locked.get()));
  EXPECT_EQ(db.Count(), 1u);

  // A destroyed mesh loses its entry; a new mesh gets its own wrapper.
  a->Destroy();
  // The shared_ptr still holds the object after Destroy, so its address can be used as a key here.
  // The entry must go because the mesh is marked destroyed, not because its memory was freed.
  EXPECT_FALSE(db.Contains(a.get()));
  EXPECT_EQ(db.GetGxMesh(a.get()), nullptr);
  auto b = BoxMesh({0, 0, 0}, Vector3(2.0f));
  GxMesh* wb = db.GetGxMesh(b.get());
  ASSERT_NE(wb, nullptr);
  EXPECT_EQ(wb->EngineMesh(), b.get());
  // The count would be 2 if the entry of the destroyed mesh were still there. The pointer wa must
  // not be used from here on.
  EXPECT_EQ(db.Count(), 1u) << "the stale entry was swept";
  EXPECT_NEAR(wb->Raycast(Ray({0, 0, -5}, {0, 0, 1}), Matrix4x4(1.0f))->HitEnter, 4.0f, 1e-5f);

  // A mesh freed without Destroy is swept too.
  {
    // The block's end frees the mesh, leaving no valid pointer to look it up with, so the sweep is
    // checked through the count.
    auto c = BoxMesh();
    ASSERT_NE(db.GetGxMesh(c.get()), nullptr);
    EXPECT_EQ(db.Count(), 2u);
  }
  db.RemoveDestroyedMeshes();
  EXPECT_EQ(db.Count(), 1u);

  // The mesh is still alive here: the notice alone removes the entry, and a later request wraps
  // the mesh afresh.
  db.OnMeshWillBeDestroyed(b.get());
  EXPECT_FALSE(db.Contains(b.get()));
  // SetMeshDirty drops an entry that can no longer be wrapped.
  GxMesh* again = db.GetGxMesh(b.get());
  ASSERT_NE(again, nullptr);
  b->UploadMeshData(true);
  db.SetMeshDirty(b.get());
  EXPECT_FALSE(db.Contains(b.get()));
}

TEST_F(GxMeshDbTest, CompilerBuildsTreesOfObjectsWithMeshes) {
  Scene scene;
  scene.MakeCurrent();
  auto mesh = BoxMesh();
  SceneObject* filtered = scene.CreateObject("filtered");
  filtered->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  SceneObject* skinned = scene.CreateObject("skinned");
  auto skin = BoxMesh();
  skinned->AddComponent<MeshFilter>();  // without a mesh: the skinned one counts
  skinned->AddComponent<SkinnedMeshRenderer>()->SetSharedMesh(skin);
  SceneObject* empty = scene.CreateObject("empty");
  SceneObject* locked = scene.CreateObject("locked");
  auto lockedMesh = BoxMesh();
  lockedMesh->UploadMeshData(true);
  locked->AddComponent<MeshFilter>()->SetSharedMesh(lockedMesh);

  struct Source : IGxSceneObjectSource {
    std::vector<SceneObject*> objects;
    std::vector<SceneObject*> GetSceneObjects() override { return objects; }
  } source;
  // Covers a plain mesh, a skinned one, an object with no mesh, an unreadable mesh and a null
  // entry. The last three must be passed over without stopping the compile, which leaves two
  // wrappers in the database.
  source.objects = {filtered, skinned, empty, locked, nullptr};
  GxMeshCompiler::CompileEntireScene(source);
  GxMeshDb& db = GxMeshDb::Get();
  ASSERT_TRUE(db.Contains(mesh.get()));
  // Creating a wrapper does not build its tree, so a built tree shows that the compiler did it.
  EXPECT_TRUE(db.GetGxMesh(mesh.get())->IsTreeBuilt());
  ASSERT_TRUE(db.Contains(skin.get()));
  EXPECT_TRUE(db.GetGxMesh(skin.get())->IsTreeBuilt());
  EXPECT_EQ(db.Count(), 2u);
  EXPECT_FALSE(GxMeshCompiler::CompileForObject(*empty));
  EXPECT_FALSE(GxMeshCompiler::CompileForObject(*locked));
  EXPECT_TRUE(GxMeshCompiler::CompileForObject(*filtered));
}

// ------------------------------------------------------------ vertex chunks

TEST(MeshVertexChunk, CellIndexOfFloatsThatAreNotIntegers) {
  // Converting a NaN or an out-of-range float to int is undefined in C++, so the function has to
  // choose these results itself. Both infinities go to the lowest int, whereas a large finite
  // value such as 3e10 is clamped to the end on its own side.
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(VertexChunkCellIndex(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(VertexChunkCellIndex(inf), std::numeric_limits<int>::min());
  EXPECT_EQ(VertexChunkCellIndex(-inf), std::numeric_limits<int>::min());
  EXPECT_EQ(VertexChunkCellIndex(3e10f), std::numeric_limits<int>::max());
  EXPECT_EQ(VertexChunkCellIndex(-3e10f), std::numeric_limits<int>::min());
  EXPECT_EQ(VertexChunkCellIndex(-2.0f), -2);
  EXPECT_EQ(VertexChunkCellIndex(7.0f), 7);
}

TEST(MeshVertexChunk, CellsOfHalfTheBoundsFromTheModelOrigin) {
  // Bounds size (4, 2, 2): cells 2 x 1 x 1 wide.
  auto mesh = MakeMesh({{-2, -1, -1}, {-1.5f, 0.5f, 0.5f}, {1, 0, 0}, {1.9f, 0.9f, 0.9f}, {2, 1, 1}, {-0.1f, 0, 0}},
                       {0, 1, 2, 3, 4, 5});
  MeshVertexChunkCollection chunks;
  ASSERT_TRUE(chunks.FromMesh(mesh.get()));
  EXPECT_EQ(chunks.GetMesh(), mesh.get());
  // Cells in first-use order: (-1,-1,-1), (-1,0,0), (0,0,0), (1,1,1).
  ASSERT_EQ(chunks.Count(), 4);
  EXPECT_EQ(chunks[0].VertexCount(), 1);
  EXPECT_EQ(chunks[1].VertexCount(), 2);  // (-1.5, 0.5, 0.5) and (-0.1, 0, 0)
  EXPECT_EQ(chunks[2].VertexCount(), 2);  // (1, 0, 0) and (1.9, 0.9, 0.9)
  EXPECT_EQ(chunks[3].VertexCount(), 1);
  EXPECT_TRUE(Near(chunks[1][1], {-0.1f, 0, 0}));
  // A chunk's box encloses its vertices and not its cell: x from 1 to 1.9 has its centre at 1.45,
  // whereas the cell from 0 to 2 would give 1.
  EXPECT_TRUE(Near(chunks[2].ModelSpaceAABB().Center(), {1.45f, 0.45f, 0.45f}));

  // A flat mesh (zero height at y = 3): every vertex in the same y cell.
  auto flat = MakeMesh({{0, 3, 0}, {1, 3, 0}, {0, 3, 1}, {-1, 3, -1}}, {0, 1, 2, 0, 2, 3});
  // The collection is reused, so a successful FromMesh must replace the earlier chunks.
  ASSERT_TRUE(chunks.FromMesh(flat.get()));
  int vertices = 0;
  for (const MeshVertexChunk& c : chunks) vertices += c.VertexCount();
  // Vertices 0 and 2 appear twice in the index list, yet each vertex must land in exactly one
  // chunk.
  EXPECT_EQ(vertices, 4);
  EXPECT_LE(chunks.Count(), 4);
  for (const MeshVertexChunk& c : chunks) EXPECT_FLOAT_EQ(c.ModelSpaceAABB().Size().y, 0.0f);

  // Unreadable or missing meshes make nothing and leave the collection as it was.
  auto locked = BoxMesh();
  locked->UploadMeshData(true);
  const int before = chunks.Count();
  EXPECT_FALSE(chunks.FromMesh(locked.get()));
  EXPECT_FALSE(chunks.FromMesh(nullptr));
  EXPECT_EQ(chunks.Count(), before);
}

// Sets up a 200 x 200 screen and a camera at z = -10, in front of meshes lying near z = 0. The
// tests get their screen points from ScreenOf, through the same camera the chunks use, so no pixel
// values are written down.
class ChunkScreenTest : public ::testing::Test {
protected:
  Scene scene;
  Camera* camera = nullptr;
  void SetUp() override {
    scene.MakeCurrent();
    Screen::SetSize(200, 200);
    SceneObject* cam = scene.CreateObject("camera");
    cam->GetTransform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
  }
  Vector2 ScreenOf(const Vector3& p) const { return Vector2(camera->WorldToScreenPoint(p)); }
};

TEST_F(ChunkScreenTest, ClosestVertexHoveredAndClosestChunks) {
  auto mesh = MakeMesh({{-2, 0, 0}, {-1.5f, 0.2f, 0}, {1.2f, 0, 0}, {2, 0.5f, 0}, {1.8f, -0.3f, 0}, {-1.8f, -0.2f, 0}},
                       {0, 1, 5, 2, 3, 4});
  MeshVertexChunkCollection chunks;
  ASSERT_TRUE(chunks.FromMesh(mesh.get()));
  // Cells 2 wide in x and 0.4 in y: (-1, 0), (0, 0), (1, 1), (0, -1), (-1, -1).
  ASSERT_EQ(chunks.Count(), 5);
  const Matrix4x4 world = Mat4::TRS({0, 1, 0}, Quat::Identity(), Vector3(1.0f));

  // The chunk nearest a point right of the centre on screen is a right one.
  const Vector2 right = ScreenOf({2.5f, 1.5f, 0});
  const MeshVertexChunk* near = chunks.GetWorldVertChunkClosestToScreenPt(right, world, *camera);
  ASSERT_NE(near, nullptr);
  EXPECT_GT(near->ModelSpaceAABB().Center().x, 0.0f);
  // ... and its vertex nearest that point, in world space.
  Vector3 v = near->GetWorldVertClosestToScreenPt(world, *camera, right);
  // The matrix lifts the mesh by 1, so the model vertex (2, 0.5, 0) is returned at y = 1.5.
  EXPECT_TRUE(Near(v, {2, 1.5f, 0}));

  // Hovering a vertex's screen point finds the chunks whose screen box covers it.
  auto hovered = chunks.GetWorldChunksHoveredByPoint(ScreenOf({-1.75f, 1.1f, 0}), world, *camera);
  // In model space the point is (-1.75, 0.1), inside the box from (-2, 0) to (-1.5, 0.2). The
  // other chunk on the left holds one vertex, so its box has no area to hover.
  ASSERT_EQ(hovered.size(), 1u);
  EXPECT_LT(hovered[0]->ModelSpaceAABB().Center().x, 0.0f);
  EXPECT_TRUE(chunks.GetWorldChunksHoveredByPoint(ScreenOf({0, 20, 0}), world, *camera).empty());

  // One vertex: that vertex, whatever the point.
  MeshVertexChunk single({{0.5f, 0.5f, 0.5f}}, mesh.get());
  EXPECT_TRUE(Near(single.GetWorldVertClosestToScreenPt(world, *camera, {-1000, 5000}), {0.5f, 1.5f, 0.5f}));
  MeshVertexChunk none({}, mesh.get());
  // An empty chunk answers with the zero vector, which a caller can't tell from a vertex at the
  // origin.
  EXPECT_TRUE(Near(none.GetWorldVertClosestToScreenPt(world, *camera, {0, 0}), {0, 0, 0}));
  MeshVertexChunkCollection empty;
  EXPECT_EQ(empty.GetWorldVertChunkClosestToScreenPt(right, world, *camera), nullptr);
}

TEST(MeshVertexChunkCollectionDb, MadeOnFirstRequestDroppedWithTheMesh) {
  auto& db = MeshVertexChunkCollectionDb::Get();
  // No fixture clears this shared database, so the test does it at both ends. The call here also
  // covers a run in which an earlier ASSERT returned before the last line.
  db.Clear();
  auto mesh = BoxMesh();
  // Asking whether a collection exists must not create one; Item does that.
  EXPECT_FALSE(db.HasChunkCollectionForMesh(mesh.get()));
  MeshVertexChunkCollection* c = db.Item(mesh.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(db[mesh.get()], c);
  EXPECT_TRUE(db.HasChunkCollectionForMesh(mesh.get()));

  auto locked = BoxMesh();
  locked->UploadMeshData(true);
  EXPECT_EQ(db.Item(locked.get()), nullptr);
  EXPECT_FALSE(db.HasChunkCollectionForMesh(locked.get()));

  mesh->Destroy();
  EXPECT_FALSE(db.HasChunkCollectionForMesh(mesh.get()));
  EXPECT_EQ(db.Item(mesh.get()), nullptr);
  auto other = BoxMesh();
  ASSERT_NE(db.Item(other.get()), nullptr);
  // Only the collection of the new mesh is left: the destroyed mesh's entry is gone and the
  // unreadable mesh never got one.
  EXPECT_EQ(db.Count(), 1u);
  other->UploadMeshData(true);
  db.SetMeshDirty(other.get());
  EXPECT_FALSE(db.HasChunkCollectionForMesh(other.get()));
  db.Clear();
}

}  // namespace
}  // namespace tv
