/*
 * Calls the procedural mesh builders with small literal sizes and reads back the vertices,
 * indices, normals and colours, then checks the pool that hands out shared unit meshes. Three of
 * the tests run a table of named lambdas through one loop, so a new shape is covered by adding a
 * row. The builder tests keep their meshes in locals and share only the colour constant. The pool
 * is reached through Get() and outlives a single call, so its test destroys a pooled mesh and
 * fetches it again to see the replacement.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "gizmo/geometry/meshes/box_mesh.h"
#include "gizmo/geometry/meshes/circle_mesh.h"
#include "gizmo/geometry/meshes/cylinder_mesh.h"
#include "gizmo/geometry/meshes/line_mesh.h"
#include "gizmo/geometry/render/mesh_pool.h"
#include "gizmo/geometry/meshes/prism_mesh.h"
#include "gizmo/geometry/meshes/pyramid_mesh.h"
#include "gizmo/geometry/meshes/quad_mesh.h"
#include "gizmo/geometry/meshes/sphere_mesh.h"
#include "gizmo/geometry/meshes/torus_mesh.h"
#include "gizmo/geometry/meshes/triangle_mesh.h"
#include "shape_test_util.h"

using namespace tv;
using tv::test::ExpectVec;

namespace {

// At namespace scope, so the lambdas in the tables can use it with an empty capture list.
const Color kRed = Color::Red();
using Build = std::function<std::shared_ptr<Mesh>()>;

// The index count is in entries, not primitives: 48 line indices are 24 segments, while a strip of
// 200 indices draws 199.
struct CountCase {
  std::string name;
  Build build;
  int vertices;
  int indices;
  MeshTopology topology;
};

TEST(MeshBuilders, VertexAndIndexCountsAndTopology) {
  // Grids have one more vertex than cells each way: the sphere's 30 by 30 cells need 31 * 31 = 961
  // vertices and 30 * 30 * 6 = 5400 indices. The circle is a centre plus 200 rim points, which
  // span 199 triangles, or 597 indices. The cylinder asked for 2 slices and 0 stacks has the
  // counts of 3 slices and 1 stack: 4 * 2 = 8 vertices and 3 * 6 = 18 indices. The torus counts
  // its rings directly, so 10 rings leave 9 gaps.
  const CountCase cases[] = {
      {"box", [] { return BoxMesh::CreateBox(1, 2, 3, kRed); }, 24, 36, MeshTopology::Triangles},
      {"wire box", [] { return BoxMesh::CreateWireBox(1, 2, 3, kRed); }, 24, 48, MeshTopology::Lines},
      {"circle", [] { return CircleMesh::CreateCircleXY(1, 200, kRed); }, 201, 597, MeshTopology::Triangles},
      {"wire circle", [] { return CircleMesh::CreateWireCircleXY(1, 200, kRed); }, 200, 200, MeshTopology::LineStrip},
      {"unit cone", [] { return CylinderMesh::CreateCylinder(1, 0, 1, 30, 30, 1, 1, kRed); }, 31 * 31 + 2 * 2 * 31,
       30 * 30 * 6 + 2 * 30 * 6, MeshTopology::Triangles},
      {"2 slices, 0 stacks", [] { return CylinderMesh::CreateCylinder(1, 1, 1, 2, 0, 0, 0, kRed); }, 2 * 4, 3 * 6,
       MeshTopology::Triangles},
      {"sphere", [] { return SphereMesh::CreateSphere(1, 30, 30, kRed); }, 961, 5400, MeshTopology::Triangles},
      {"torus", [] { return TorusMesh::CreateTorus(Vector3(0.0f), 1, 0.2f, 10, 6, kRed); }, 60, 9 * 5 * 6,
       MeshTopology::Triangles},
      {"cylindrical torus", [] { return TorusMesh::CreateCylindricalTorus(Vector3(0.0f), 1, 0.2f, 0.1f, 10, kRed); },
       80, 9 * 24, MeshTopology::Triangles},
      {"pyramid", [] { return PyramidMesh::CreatePyramid(Vector3(0.0f), 1, 1, 1, kRed); }, 16, 18,
       MeshTopology::Triangles},
      {"wire pyramid", [] { return PyramidMesh::CreateWirePyramid(Vector3(0.0f), 1, 1, 1, kRed); }, 5, 16,
       MeshTopology::Lines},
      {"prism", [] { return PrismMesh::CreateTriangularPrism(Vector3(0.0f), 1, 1, 1, 1, 1, kRed); }, 18, 24,
       MeshTopology::Triangles},
      {"wire prism", [] { return PrismMesh::CreateWireTriangularPrism(Vector3(0.0f), 1, 1, 1, 1, 1, kRed); }, 6, 18,
       MeshTopology::Lines},
      {"quad xy", [] { return QuadMesh::CreateQuadXY(1, 1, kRed); }, 4, 6, MeshTopology::Triangles},
      {"wire quad", [] { return QuadMesh::CreateWireQuadXY(Vector3(0.0f), {1, 1}, kRed); }, 4, 8, MeshTopology::Lines},
      {"axes", [] { return LineMesh::CreateCoordSystemAxesLines(1, kRed); }, 4, 6, MeshTopology::Lines},
      {"line", [] { return LineMesh::CreateLine({0, 0, 0}, {1, 0, 0}, kRed); }, 2, 2, MeshTopology::Lines},
      {"eq triangle", [] { return TriangleMesh::CreateEqXY(Vector3(0.0f), 1, kRed); }, 3, 3, MeshTopology::Triangles},
      {"wire eq triangle", [] { return TriangleMesh::CreateWireEqXY(Vector3(0.0f), 1, kRed); }, 3, 4,
       MeshTopology::LineStrip},
      {"right triangle", [] { return TriangleMesh::CreateRightAngledTriangleXY(Vector3(0.0f), 1, 1, kRed); }, 3, 3,
       MeshTopology::Triangles},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = c.build();
    // An ASSERT leaves the whole test, so a null mesh also ends the cases after it; the lines
    // below dereference the pointer.
    ASSERT_TRUE(m);
    EXPECT_EQ(m->VertexCount(), c.vertices);
    EXPECT_EQ(static_cast<int>(m->GetIndices(0).size()), c.indices);
    EXPECT_EQ(m->GetTopology(0), c.topology);
    EXPECT_TRUE(m->IsReadable());
    // The size must match first, or the loop over the colours would pass on an empty list.
    ASSERT_EQ(static_cast<int>(m->Colors().size()), c.vertices);
    for (const Color& col : m->Colors()) EXPECT_EQ(col, kRed);
  }
}

// A refused size or count comes back as a null pointer, not as an empty mesh, so callers have to
// check the result. Compare the sphere, which refuses 2 slices, with the cylinder in the count
// table, which still builds with 2.
TEST(MeshBuilders, TooSmallInputsGiveNoMesh) {
  const std::pair<const char*, Build> cases[] = {
      {"thin box", [] { return BoxMesh::CreateBox(1, 1, 0.00005f, kRed); }},
      {"thin wire box", [] { return BoxMesh::CreateWireBox(0.00005f, 1, 1, kRed); }},
      {"tiny circle", [] { return CircleMesh::CreateCircleXY(0.00005f, 20, kRed); }},
      {"3-point circle", [] { return CircleMesh::CreateWireCircleXY(1, 3, kRed); }},
      {"2-slice sphere", [] { return SphereMesh::CreateSphere(1, 2, 5, kRed); }},
      {"1-stack sphere", [] { return SphereMesh::CreateSphere(1, 5, 1, kRed); }},
      {"2-ring torus", [] { return TorusMesh::CreateTorus(Vector3(0.0f), 1, 1, 2, 10, kRed); }},
      {"thin torus", [] { return TorusMesh::CreateTorus(Vector3(0.0f), 1, 0.00005f, 10, 10, kRed); }},
      {"2-slice cyl torus", [] { return TorusMesh::CreateCylindricalTorus(Vector3(0.0f), 1, 1, 1, 2, kRed); }},
      {"flat quad", [] { return QuadMesh::CreateQuadXZ(1, 0.00005f, kRed); }},
      {"short axes", [] { return LineMesh::CreateCoordSystemAxesLines(0.00005f, kRed); }},
      {"thin right triangle", [] { return TriangleMesh::CreateWireRightAngledTriangleXY(Vector3(0.0f), 1, 0, kRed); }},
  };
  // EXPECT keeps going after a failure, so one run names every builder that wrongly made a mesh.
  for (const auto& [name, build] : cases) EXPECT_EQ(build(), nullptr) << name;
}

TEST(MeshBuilders, SmallSizesAreRaisedWhereTheBuilderSaysSo) {
  // A flat pyramid gets height 1e-4.
  auto pyramid = PyramidMesh::CreateWirePyramid(Vector3(0.0f), 1, 1, 0, kRed);
  ASSERT_TRUE(pyramid);
  // Vertex 4 is the apex, after the four base corners. The tolerance is far below 1e-4 because the
  // default one would also accept a height of 0.
  ExpectVec(pyramid->Vertices()[4], {0, 1e-4f, 0}, 1e-7f);
  // The unit cone's top ring has radius 1e-4.
  auto cone = CylinderMesh::CreateCylinder(1, 0, 1, 30, 30, 1, 1, kRed);
  ASSERT_TRUE(cone);
  // The side comes first as 31 rows of 31 vertices, so index 30 * 31 = 930 is the first vertex of
  // the last row, at y = 1.
  const Vector3& topRing = cone->Vertices()[30 * 31];
  // The distance from the Y axis is the ring's radius; it is small but not zero, although the
  // builder was given 0.
  EXPECT_NEAR(std::hypot(topRing.x, topRing.z), 1e-4f, 1e-7f);
  EXPECT_FLOAT_EQ(topRing.y, 1.0f);
}

TEST(MeshBuilders, LayoutsFollowTheirFrames) {
  auto sphere = SphereMesh::CreateSphere(1, 30, 30, kRed);
  // The first row of the sphere sits at the +Y pole.
  ExpectVec(sphere->Vertices()[0], {0, 1, 0});
  auto circle = CircleMesh::CreateCircleXY(2, 200, kRed);
  for (const Vector3& n : circle->Normals()) ExpectVec(n, {0, 0, 1});
  ExpectVec(circle->Vertices()[1], {0, 2, 0});    // the rim starts at the top
  ExpectVec(circle->Vertices()[200], {0, 2, 0});  // and closes there
  EXPECT_GT(circle->Vertices()[2].x, 0.0f);       // clockwise seen from -Z
  auto wireEq = TriangleMesh::CreateWireEqXY(Vector3(0.0f), 1, kRed);
  // The strip closes by repeating index 0, which is why the count table has 4 indices for 3
  // vertices.
  EXPECT_EQ(wireEq->GetIndices(0), (std::vector<uint32_t>{0, 1, 2, 0}));
  auto quad = QuadMesh::CreateQuadXY(2, 4, kRed);
  // The quad is centred on the origin, so width 2 and height 4 put vertex 0 at (-1, -2) and the
  // opposite corner, vertex 2, at (1, 2).
  ExpectVec(quad->Vertices()[0], {-1, -2, 0});
  ExpectVec(quad->Vertices()[2], {1, 2, 0});
  // The quad faces -Z, the opposite of the circle's normals above.
  ExpectVec(quad->Normals()[0], {0, 0, -1});
  ASSERT_EQ(quad->UV().size(), 4u);
  EXPECT_EQ(quad->UV()[1], Vector2(0, 1));
  auto cylTorus = TorusMesh::CreateCylindricalTorus(Vector3(0.0f), 1, 0.2f, 0.1f, 5, kRed);
  // 5 rings of 8 vertices make 40, so index 8 starts ring 1. The last ring lies on the first,
  // which leaves 4 steps of 90 degrees.
  ASSERT_EQ(cylTorus->UV2().size(), 40u);
  EXPECT_NEAR(cylTorus->UV2()[8].x, 1.0f, 1e-5f);  // ring 1 at 90 degrees: (sin, cos) = (1, 0)
  EXPECT_NEAR(cylTorus->UV2()[8].y, 0.0f, 1e-5f);
}

// Every solid triangle's winding agrees with its vertices' normals (front
// faces clockwise in the engine's left-handed frame), except the circle,
// whose normals are +Z by definition.
TEST(MeshBuilders, SolidWindingsAgreeWithTheirNormals) {
  const std::pair<const char*, Build> cases[] = {
      {"box", [] { return BoxMesh::CreateBox(1, 2, 3, kRed); }},
      {"cylinder", [] { return CylinderMesh::CreateCylinder(1, 1, 2, 12, 3, 2, 2, kRed); }},
      {"sphere", [] { return SphereMesh::CreateSphere(1, 12, 8, kRed); }},
      {"torus", [] { return TorusMesh::CreateTorus(Vector3(0.0f), 1, 0.3f, 24, 12, kRed); }},
      {"cylindrical torus", [] { return TorusMesh::CreateCylindricalTorus(Vector3(0.0f), 1, 0.2f, 0.1f, 24, kRed); }},
      {"pyramid", [] { return PyramidMesh::CreatePyramid(Vector3(0.0f), 1, 2, 1, kRed); }},
      {"prism", [] { return PrismMesh::CreateTriangularPrism(Vector3(0.0f), 1, 1, 1, 1, 1, kRed); }},
      {"quad xz", [] { return QuadMesh::CreateQuadXZ(1, 1, kRed); }},
      {"eq triangle", [] { return TriangleMesh::CreateEqXY(Vector3(0.0f), 1, kRed); }},
  };
  for (const auto& [name, build] : cases) {
    SCOPED_TRACE(name);
    auto m = build();
    const auto& v = m->Vertices();
    const auto& n = m->Normals();
    const auto& idx = m->GetIndices(0);
    // Counting the triangles that were really tested keeps a mesh made only of slivers from
    // passing.
    int bad = 0, checked = 0;
    // Writing the bound as i + 2 < size avoids subtracting from an unsigned size, which would wrap
    // on an empty list.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      // The cross product of two edges is perpendicular to the triangle, and its direction follows
      // the index order. For (0,0,0), (0,1,0), (1,1,0) it is (0,0,-1), towards a viewer at -Z who
      // sees those corners run clockwise.
      Vector3 g = glm::cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]]);
      if (glm::length(g) < 1e-6f) continue;  // sliver at a pole or seam
      ++checked;
      // The sum is not divided by 3, because only the sign of the dot product matters.
      Vector3 avg = n[idx[i]] + n[idx[i + 1]] + n[idx[i + 2]];
      // A dot of exactly 0 counts as bad too, so missing directions (zero normals) fail.
      if (glm::dot(g, avg) <= 0.0f) ++bad;
    }
    EXPECT_GT(checked, 0);
    EXPECT_EQ(bad, 0);
  }
}

// With ring and tube radius both 1, stepping back from a vertex by its normal must land on the
// tube's centre line. The outermost vertex (3, 2, 3) with normal (1, 0, 0) leads to (2, 2, 3),
// which is 1 from the centre (1, 2, 3) and level with it.
TEST(MeshBuilders, RoundTorusNormalsAreTubeNormals) {
  Vector3 c(1, 2, 3);
  auto m = TorusMesh::CreateTorus(c, 1, 1, 16, 12, kRed);  // a horn torus, as in the pool
  const auto& v = m->Vertices();
  const auto& n = m->Normals();
  for (size_t i = 0; i < v.size(); ++i) {
    // Unit length is needed for the step below to be exactly one tube radius.
    EXPECT_NEAR(glm::length(n[i]), 1.0f, 1e-4f);
    // The tube's centre line point below the vertex, one tube radius away.
    Vector3 onRing = v[i] - n[i];
    Vector3 radial = onRing - c;
    EXPECT_NEAR(radial.y, 0.0f, 1e-4f);
    EXPECT_NEAR(std::hypot(radial.x, radial.z), 1.0f, 1e-4f);
  }
}

TEST(MeshPoolTest, UnitMeshesAreSharedAndRebuiltWhenDestroyed) {
  auto& pool = MeshPool::Get();
  auto first = pool.UnitBox();
  ASSERT_TRUE(first);
  EXPECT_EQ(pool.UnitBox(), first);
  // The test still holds the pointer, so the mesh object stays allocated and its address cannot be
  // reused; the inequality below therefore proves that a new mesh was made.
  first->Destroy();
  auto second = pool.UnitBox();
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->IsAlive());
  EXPECT_NE(second, first);
  EXPECT_EQ(pool.UnitBox(), second);

  // The unit sizes the shapes rely on.
  EXPECT_EQ(pool.UnitCircleXY()->VertexCount(), 201);
  // 30 slices put no rim vertex on +Z: the nearest lies 6 degrees off it.
  ExpectVec(pool.UnitCone()->GetBounds().max(), {1, 1, std::cos(glm::radians(6.0f))}, 1e-3f);
  // Slices are 12 degrees wide and start on the X axis, so the rim vertices nearest to Z are at 84
  // and 96 degrees. cos(6 degrees) is about 0.9945, and the tolerance of 1e-3 tells that from 1.
  ExpectVec(pool.UnitCylinder()->GetBounds().min(), {-1, 0, -std::cos(glm::radians(6.0f))}, 1e-3f);
  // Only the extent is compared here, not where the mesh sits.
  ExpectVec(pool.UnitPyramid()->GetBounds().size(), {1, 1, 1});
  ExpectVec(pool.UnitQuadXY()->GetBounds().size(), {1, 1, 0});
  // The pooled tori have 80 rings: 80 points round the tube here, 8 in the cylindrical one.
  EXPECT_EQ(pool.UnitTorus()->VertexCount(), 80 * 80);
  EXPECT_EQ(pool.UnitCylindricalTorus()->VertexCount(), 8 * 80);
  ExpectVec(pool.UnitSegmentX()->Vertices()[1], {1, 0, 0});
  ExpectVec(pool.UnitRightAngledTriangleXY()->Vertices()[1], {0, 1, 0});
}

}  // namespace
