/*
 * Checks corner points, ray casts and containment for triangular prisms and pyramids, and boxes,
 * extents and ray casts for tori. Tables hold distances worked out by hand for simple placements.
 * The marching tests then send seeded rays at a turned shape and compare each cast with the first
 * surface crossing found through an inside test. An error common to the cast and the inside test
 * could pass the marching, so the tables are what pin down the actual shape.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gizmo/geometry/maths/cylinder_math.h"
#include "gizmo/geometry/maths/prism_math.h"
#include "gizmo/geometry/maths/pyramid_math.h"
#include "gizmo/geometry/maths/torus_math.h"
#include "tests/gizmo_geometry/shape_math_oracle.h"
#include "tests/gizmo_geometry/test_util.h"

namespace tv {
namespace {

using test::Near;

// ------------------------------------------------------------------ prism

TEST(PrismMath, CornerPointsInLocalOrderThenPlaced) {
  // The sizes are base width and depth, top width and depth, then height. The base is listed left,
  // right, tip but the top left, tip, right, so point i + 3 does not lie above point i for the
  // last two.
  auto p = PrismMath::CalcTriangPrismCornerPoints({0, 0, 0}, 2, 4, 1, 2, 3, Quat::Identity());
  ASSERT_EQ(p.size(), 6u);
  const Vector3 want[] = {{-1, 0, -2}, {1, 0, -2}, {0, 0, 2}, {-0.5f, 3, -1}, {0, 3, 1}, {0.5f, 3, -1}};
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Near(p[i], want[i])) << i;
  // Turned a quarter about +Y and moved: local +X becomes world -Z.
  auto q = PrismMath::CalcTriangPrismCornerPoints({5, 1, 0}, 2, 4, 1, 2, 3, Quat::AngleAxis(90, {0, 1, 0}));
  // The rotation comes before the move: (1, 0, -2) turns into (-2, 0, -1) and ends up at (3, 1,
  // -1).
  EXPECT_TRUE(Near(q[1], Vector3(5, 1, 0) + Quat::AngleAxis(90, {0, 1, 0}) * Vector3(1, 0, -2)));
}

// A 2 x 2 x 2 prism (base and top alike) standing at the origin.
TEST(PrismMath, RaycastTable) {
  const Quaternion rot = Quat::Identity();
  struct Case {
    const char* name;
    Ray ray;
    float bw, bd, tw, td, h;
    bool hit;
    float t;
  };
  const Case cases[] = {
      {"front face", Ray({0, 0.5f, -5}, {0, 0, 1}), 2, 2, 2, 2, 2, true, 4},
      {"through the front face and out of the back edge: the front", Ray({0, 1, -5}, {0, 0, 1}), 2, 2, 2, 2, 2, true,
       4},
      {"from above through the top", Ray({0, 5, 0}, {0, -1, 0}), 2, 2, 2, 2, 2, true, 3},
      {"from below through the base", Ray({0, -5, 0}, {0, 1, 0}), 2, 2, 2, 2, 2, true, 5},
      {"from the back through the slanted side", Ray({0.9f, 0.5f, 5}, {0, 0, -1}), 2, 2, 2, 2, 2, true, 5.8f},
      {"in the box, beside the triangle", Ray({0.9f, 5, 0.9f}, {0, -1, 0}), 2, 2, 2, 2, 2, false, 0},
      {"negative widths and depths count as their sizes", Ray({0, 0.5f, -5}, {0, 0, 1}), -2, -2, -2, -2, 2, true, 4},
      {"zero height", Ray({0, 0, -5}, {0, 0, 1}), 2, 2, 2, 2, 0, false, 0},
      {"zero top width", Ray({0, 0.5f, -5}, {0, 0, 1}), 2, 2, 0, 2, 2, false, 0},
      {"from inside: the face ahead", Ray({0, 1, 0}, {0, 0, -1}), 2, 2, 2, 2, 2, true, 1},
      {"pointing away", Ray({0, 0.5f, -5}, {0, 0, -1}), 2, 2, 2, 2, 2, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A miss must set t to 0, which the starting value of -1 makes visible.
    float t = -1;
    EXPECT_EQ(PrismMath::RaycastTriangular(c.ray, t, {0, 0, 0}, c.bw, c.bd, c.tw, c.td, c.h, rot), c.hit);
    // For the slanted side, the edge runs from (1, -1) to (0, 1) in x and z. At x = 0.9 it is at z
    // = -0.8, which is 5.8 from the start at z = 5.
    EXPECT_NEAR(t, c.t, 1e-4f);
  }
}

// Every hit is the first surface crossing; the shape is a frustum with planar
// faces (top half the base in both directions).
TEST(PrismMath, RaycastMatchesRayMarching) {
  const Vector3 base(0.3f, -0.4f, 0.2f);
  const Quaternion rot = Quat::Euler(20, 40, 10);
  // The inside test must get the same sizes and rotation as the cast below, or the two would
  // describe different prisms.
  auto inside = [&](const Vector3& p) { return PrismMath::ContainsPoint(p, base, 2, 1.6f, 1, 0.8f, 1.5f, rot); };
  auto cast = [&](const Ray& ray, float& t) {
    return PrismMath::RaycastTriangular(ray, t, base, 2, 1.6f, 1, 0.8f, 1.5f, rot);
  };
  int hits = 0;
  // An ASSERT inside the helper leaves the helper alone, so the wrapper is needed to stop this
  // test as well.
  ASSERT_NO_FATAL_FAILURE(test::ExpectCastsMatchMarching(test::SeededRays(300, 3.0f, 0.8f), cast, inside, 12.0f, hits));
  // Rays that all missed would match the marching trivially, so a fair number of hits is demanded.
  EXPECT_GT(hits, 50);
}

TEST(PrismMath, ContainmentTolerance) {
  PrismEpsilon eps;
  eps.SetPtContainEps(0.1f);
  // Front face at z = -1 for a 2 x 2 base.
  EXPECT_TRUE(PrismMath::ContainsPoint({0, 1, -1.05f}, {0, 0, 0}, 2, 2, 2, 2, 2, Quat::Identity(), eps));
  // The point is 0.15 in front of the face, past the tolerance of 0.1, while the one before is
  // just 0.05 away. The next line shows that the default tolerance is smaller than 0.05.
  EXPECT_FALSE(PrismMath::ContainsPoint({0, 1, -1.15f}, {0, 0, 0}, 2, 2, 2, 2, 2, Quat::Identity(), eps));
  EXPECT_FALSE(PrismMath::ContainsPoint({0, 1, -1.05f}, {0, 0, 0}, 2, 2, 2, 2, 2, Quat::Identity()));
  EXPECT_TRUE(PrismMath::ContainsPoint({0, 2.05f, 0}, {0, 0, 0}, 2, 2, 2, 2, 2, Quat::Identity(), eps));
  EXPECT_FALSE(PrismMath::ContainsPoint({0, -0.15f, 0}, {0, 0, 0}, 2, 2, 2, 2, 2, Quat::Identity(), eps));
}

// ---------------------------------------------------------------- pyramid

TEST(PyramidMath, BaseCornersAndRaycastTable) {
  // Width runs along X and depth along Z about the base centre: with centre x = 1, width 2 and
  // depth 4, x is 0 or 2 and z is -2 or 2.
  auto c = PyramidMath::CalcBaseCornerPoints({1, 0, 0}, 2, 4, Quat::Identity());
  ASSERT_EQ(c.size(), 4u);
  EXPECT_TRUE(Near(c[0], {2, 0, 2}));
  EXPECT_TRUE(Near(c[1], {2, 0, -2}));
  EXPECT_TRUE(Near(c[2], {0, 0, -2}));
  EXPECT_TRUE(Near(c[3], {0, 0, 2}));

  // Base 2 x 2 at the origin, tip at (0, 2, 0).
  const test::RayCase cases[] = {
      {"tip from above", Ray({0, 5, 0}, {0, -1, 0}), true, 3},
      {"base from below", Ray({0.5f, -3, 0.5f}, {0, 1, 0}), true, 3},
      {"side at half height", Ray({0, 1, -5}, {0, 0, 1}), true, 4.5f},
      {"above the tip", Ray({0, 2.5f, -5}, {0, 0, 1}), false, 0},
      {"past the corner", Ray({0.9f, 1.5f, -5}, {0, 0, 1}), false, 0},
      {"from inside: only the faces ahead", Ray({0, 0.5f, 0}, {0, 0, 1}), true, 0.75f},
      {"from inside, downwards: the base", Ray({0, 0.5f, 0}, {0, -1, 0}), true, 0.5f},
  };
  test::ExpectRayCases(cases, [](const Ray& ray, float& t) {
    // The half width shrinks evenly from 1 at the base to 0 at the tip: 0.5 at height 1, hence 4.5
    // from z = -5, and 0.75 at height 0.5. At height 1.5 it is 0.25, so x = 0.9 passes beside the
    // pyramid.
    return PyramidMath::Raycast(ray, t, {0, 0, 0}, 2, 2, 2, Quat::Identity());
  });
}

TEST(PyramidMath, RaycastMatchesRayMarching) {
  const Vector3 base(-0.2f, -0.5f, 0.1f);
  const Quaternion rot = Quat::Euler(-30, 15, 25);
  // Width and depth differ, so mixing up the two axes in either function would show as a mismatch.
  auto inside = [&](const Vector3& p) { return PyramidMath::ContainsPoint(p, base, 1.8f, 1.2f, 1.6f, rot); };
  auto cast = [&](const Ray& ray, float& t) { return PyramidMath::Raycast(ray, t, base, 1.8f, 1.2f, 1.6f, rot); };
  int hits = 0;
  ASSERT_NO_FATAL_FAILURE(
      test::ExpectCastsMatchMarching(test::SeededRays(300, 3.0f, 0.7f, 777u), cast, inside, 12.0f, hits));
  EXPECT_GT(hits, 50);
}

TEST(PyramidMath, ContainmentTolerance) {
  PyramidEpsilon eps;
  eps.SetPtContainEps(0.1f);
  EXPECT_TRUE(PyramidMath::ContainsPoint({0, 1, 0}, {0, 0, 0}, 2, 2, 2, Quat::Identity()));
  EXPECT_FALSE(PyramidMath::ContainsPoint({0, 2.05f, 0}, {0, 0, 0}, 2, 2, 2, Quat::Identity()));
  EXPECT_TRUE(PyramidMath::ContainsPoint({0, -0.05f, 0}, {0, 0, 0}, 2, 2, 2, Quat::Identity(), eps));
  EXPECT_FALSE(PyramidMath::ContainsPoint({0, -0.15f, 0}, {0, 0, 0}, 2, 2, 2, Quat::Identity(), eps));
  // Next to the front face at height 1 (the face is at z = -0.5 there).
  EXPECT_FALSE(PyramidMath::ContainsPoint({0, 1, -0.6f}, {0, 0, 0}, 2, 2, 2, Quat::Identity()));
  // The point is 0.05 from the face along Z and a little less when measured square to the sloping
  // face, so it is within 0.1 either way.
  EXPECT_TRUE(PyramidMath::ContainsPoint({0, 1, -0.55f}, {0, 0, 0}, 2, 2, 2, Quat::Identity(), eps));
}

// ------------------------------------------------------------------ torus

TEST(TorusMath, BoxesExtentsAndSphere) {
  // The enclosing sphere reaches to the outer rim, core radius plus tube radius.
  EXPECT_FLOAT_EQ(TorusMath::CalcSphereRadius(1, 0.25f), 1.25f);
  AABB model = TorusMath::CalcCylModelAABB(1, 0.1f, 0.2f);
  EXPECT_TRUE(Near(model.Center(), {0, 0, 0}));
  // The horizontal tube radius of 0.1 widens the ring to 2 * (1 + 0.1) = 2.2, and the vertical one
  // of 0.2 makes it 0.4 high.
  EXPECT_TRUE(Near(model.Size(), {2.2f, 0.4f, 2.2f}));
  // Turned a quarter about +X: the thin axis becomes Z.
  AABB turned = TorusMath::CalcCylAABB({1, 2, 3}, 1, 0.1f, 0.2f, Quat::AngleAxis(90, {1, 0, 0}));
  EXPECT_TRUE(Near(turned.Center(), {1, 2, 3}));
  EXPECT_TRUE(Near(turned.Size(), {2.2f, 2.2f, 0.4f}));
  auto e = TorusMath::Calc3DHrzExtentPoints({0, 1, 0}, 1, 0.5f, Quat::Identity());
  ASSERT_EQ(e.size(), 4u);
  // The four points go round the outer rim in the order -X, +Z, +X, -Z, at radius 1 + 0.5 and at
  // the height of the centre.
  EXPECT_TRUE(Near(e[0], {-1.5f, 1, 0}));
  EXPECT_TRUE(Near(e[1], {0, 1, 1.5f}));
  EXPECT_TRUE(Near(e[2], {1.5f, 1, 0}));
  EXPECT_TRUE(Near(e[3], {0, 1, -1.5f}));
}

// Core radius 1, tube 0.2 about +Y at the origin: the ring spans radii 0.8
// to 1.2 and heights -0.2 to 0.2.
TEST(TorusMath, RaycastTable) {
  const test::RayCase cases[] = {
      {"outer wall", Ray({-5, 0, 0}, {1, 0, 0}), true, 3.8f},
      {"exactly parallel to the axis over the ring: a miss", Ray({1, 5, 0}, {0, -1, 0}), false, 0},
      {"slightly tilted over the ring: the top cap", Ray({1, 5, 0}, {0.001f, -1, 0}), true, 4.8f},
      {"down the hole: a miss", Ray({0.1f, 5, 0}, {0.01f, -1, 0}), false, 0},
      {"through the hole's cap to the inner wall", Ray({0, 0.5f, 0}, Vector3(1, -0.5f, 0)), true,
       0.8f * std::sqrt(1.25f)},
      {"from the centre: the inner wall", Ray({0, 0, 0}, {1, 0, 0}), true, 0.8f},
      {"passes above", Ray({-5, 0.3f, 0}, {1, 0, 0}), false, 0},
  };
  test::ExpectRayCases(
      cases, [](const Ray& ray, float& t) { return TorusMath::Raycast(ray, t, {0, 0, 0}, 1, 0.2f, Quat::Identity()); },
      1e-3f);
  // The tube tolerance thickens the ring.
  TorusEpsilon eps;
  eps.SetTubeRadiusEps(0.15f);
  float t;
  EXPECT_TRUE(TorusMath::Raycast(Ray({-5, 0.3f, 0}, {1, 0, 0}), t, {0, 0, 0}, 1, 0.2f, Quat::Identity(), eps));
  // The tube grows from 0.2 to 0.35, so the ray at height 0.3 now hits, and the outer wall at 1.35
  // is 3.65 from the start.
  EXPECT_NEAR(t, 3.65f, 1e-3f);
}

// Against a ray-marched ring (outer cylinder minus the hole), both kinds.
TEST(TorusMath, RaycastMatchesRayMarching) {
  const Vector3 c(0.2f, 0.1f, -0.3f);
  const Quaternion rot = Quat::Euler(35, 10, -20);
  const Vector3 up = rot * Vector3(0, 1, 0);
  for (bool cylindrical : {false, true}) {
    SCOPED_TRACE(cylindrical ? "cylindrical" : "round");
    // H is the tube's horizontal half width and V its vertical one. The round kind takes a single
    // radius, so both must be equal there, while the cylindrical kind uses two values to show a
    // swap.
    const float core = 1.0f, H = cylindrical ? 0.3f : 0.25f, V = cylindrical ? 0.15f : 0.25f;
    auto inside = [&](const Vector3& p) {
      if (!CylinderMath::ContainsPoint(p, c - up * V, c + up * V, core + H)) return false;
      Vector3 d = p - c;
      // Removing the part along the axis leaves the distance from the axis. A point inside the
      // outer cylinder but nearer than core - H is in the hole and not in the ring.
      Vector3 flat = d - up * glm::dot(d, up);
      return glm::length(flat) >= core - H;
    };
    auto cast = [&](const Ray& ray, float& t) {
      return cylindrical ? TorusMath::RaycastCylindrical(ray, t, c, core, H, V, rot)
                         : TorusMath::Raycast(ray, t, c, core, H, rot);
    };
    int hits = 0;
    // Run once per kind; a fatal failure in the first ends the test before the second is tried.
    ASSERT_NO_FATAL_FAILURE(
        test::ExpectCastsMatchMarching(test::SeededRays(400, 2.5f, 1.3f, 4242u), cast, inside, 10.0f, hits));
    EXPECT_GT(hits, 50);
  }
}

}  // namespace
}  // namespace tv
