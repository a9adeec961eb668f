/*
 * Checks triangle ray casts, containment, corner construction and the enclosing box against values
 * worked out by hand. The cast and containment tables share one right triangle in the z = 0 plane
 * and run their 3D calls a second time with the corners reordered, so a result that depends on
 * winding fails. TriEps supplies the tolerances, and the degenerate test uses generous ones on
 * triangles without area. No state passes from one test to the next.
 */
#include "gizmo/geometry/maths/triangle_math.h"

#include <gtest/gtest.h>

#include "tests/gizmo_geometry/test_util.h"

namespace tv {
namespace {

using test::Near;

// The arguments are all floats, so a swapped pair still compiles: area widens the outline within
// the plane, extrude thickens it along the normal, wire is the reach around the edges.
TriangleEpsilon TriEps(float area, float extrude, float wire) {
  TriangleEpsilon e;
  e.SetAreaEps(area);
  e.SetExtrudeEps(extrude);
  e.SetWireEps(wire);
  return e;
}

const Vector3 kP0(0, 0, 0), kP1(1, 0, 0), kP2(0, 1, 0);

TEST(TriangleMath, RaycastTable) {
  struct Case {
    const char* name;
    Ray ray;
    TriangleEpsilon eps;
    bool wire;
    bool hit;
    float t;
  };
  // The edge-on rays run parallel to the plane at z = 0.05, so they can meet nothing but the slab.
  // At y = 0.2 it starts at x = -0.2, which is 4.8 from x = -5.
  const Case cases[] = {
      {"face on", Ray({0.2f, 0.2f, -5}, {0, 0, 1}), {}, false, true, 5},
      {"beyond the hypotenuse", Ray({0.6f, 0.6f, -5}, {0, 0, 1}), {}, false, false, 0},
      {"AreaEps reaches past the hypotenuse", Ray({0.55f, 0.5f, -5}, {0, 0, 1}), TriEps(0.1f, 0, 0), false, true, 5},
      // The slab box covers the triangle's rectangle in the frame of its
      // longest edge: at y = 0.2 it starts on the line x + y = 0.
      {"edge-on slab", Ray({-5, 0.2f, 0.05f}, {1, 0, 0}), TriEps(0, 0.1f, 0), false, true, 4.8f},
      {"edge-on without extrude tolerance", Ray({-5, 0.2f, 0.05f}, {1, 0, 0}), {}, false, false, 0},
      {"wire near the bottom edge", Ray({0.5f, 0.02f, -5}, {0, 0, 1}), TriEps(0, 0, 0.05f), true, true, 5},
      {"wire: the inside is empty", Ray({0.2f, 0.2f, -5}, {0, 0, 1}), TriEps(0, 0, 0.05f), true, false, 0},
      {"wire edge-on: the same slab", Ray({-5, 0.2f, 0.05f}, {1, 0, 0}), TriEps(0, 0.1f, 0.01f), true, true, 4.8f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting at -1 proves that a miss writes 0 instead of leaving t alone.
    float t = -1;
    bool hit = c.wire ? TriangleMath::RaycastWire(c.ray, t, kP0, kP1, kP2, c.eps)
                      : TriangleMath::Raycast(c.ray, t, kP0, kP1, kP2, c.eps);
    EXPECT_EQ(hit, c.hit);
    EXPECT_NEAR(t, c.t, 1e-4f);
    // The winding does not matter.
    float t2 = -1;
    bool hit2 = c.wire ? TriangleMath::RaycastWire(c.ray, t2, kP0, kP2, kP1, c.eps)
                       : TriangleMath::Raycast(c.ray, t2, kP0, kP2, kP1, c.eps);
    EXPECT_EQ(hit2, c.hit);
    EXPECT_NEAR(t2, c.t, 1e-4f);
  }
}

TEST(TriangleMath, DegenerateTrianglesHoldNothingAndAreNeverHit) {
  // Non-zero tolerances, so the misses below come from the missing area and not from a zero reach.
  const TriangleEpsilon eps = TriEps(0.1f, 0.1f, 0.1f);
  const Vector3 tris[][3] = {
      {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},  // collinear
      {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}},  // one point
  };
  for (const auto& tri : tris) {
    float t = -1;
    // This ray crosses the collinear triangle's line at x = 0.5 and the next two run along it, yet
    // none may hit.
    EXPECT_FALSE(TriangleMath::Raycast(Ray({0.5f, 0, -5}, {0, 0, 1}), t, tri[0], tri[1], tri[2], eps));
    EXPECT_EQ(t, 0.0f);
    EXPECT_FALSE(TriangleMath::Raycast(Ray({-5, 0, 0}, {1, 0, 0}), t, tri[0], tri[1], tri[2], eps));
    EXPECT_FALSE(TriangleMath::RaycastWire(Ray({-5, 0, 0}, {1, 0, 0}), t, tri[0], tri[1], tri[2], eps));
    EXPECT_FALSE(TriangleMath::Contains3DPoint(tri[0], false, tri[0], tri[1], tri[2], eps));
    EXPECT_FALSE(TriangleMath::Contains2DPoint({tri[0].x, tri[0].y}, {tri[0].x, tri[0].y}, {tri[1].x, tri[1].y},
                                               {tri[2].x, tri[2].y}, eps));
  }
}

TEST(TriangleMath, ContainmentTable) {
  struct Case {
    Vector3 point;
    bool checkOnPlane;
    TriangleEpsilon eps;
    bool inside;
  };
  const Case cases[] = {
      {{0.55f, 0.5f, 0}, true, TriEps(0.1f, 0, 0), true},  // 0.035 outside the hypotenuse
      {{0.6f, 0.6f, 0}, true, TriEps(0.1f, 0, 0), false},
      {{0.5f, 0.5f, 0}, true, {}, true},                  // on the hypotenuse
      {{0.2f, 0.2f, 0.05f}, true, {}, false},             // off the plane
      {{0.2f, 0.2f, 0.05f}, true, TriEps(0, 0.1f, 0), true},
      {{0.2f, 0.2f, 3}, false, {}, true},
      {{-0.05f, 0.5f, 0}, true, TriEps(0.1f, 0, 0), true},
      {{-0.15f, 0.5f, 0}, true, TriEps(0.1f, 0, 0), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TriangleMath::Contains3DPoint(c.point, c.checkOnPlane, kP0, kP1, kP2, c.eps), c.inside)
        << c.point.x << " " << c.point.y << " " << c.point.z;
    EXPECT_EQ(TriangleMath::Contains3DPoint(c.point, c.checkOnPlane, kP2, kP1, kP0, c.eps), c.inside);
  }
  EXPECT_TRUE(TriangleMath::Contains2DPoint({0.55f, 0.5f}, {0, 0}, {1, 0}, {0, 1}, TriEps(0.1f, 0, 0)));
  EXPECT_FALSE(TriangleMath::Contains2DPoint({0.6f, 0.6f}, {0, 0}, {1, 0}, {0, 1}, TriEps(0.1f, 0, 0)));
}

TEST(TriangleMath, CornerPointsAndSlabBox) {
  EXPECT_FLOAT_EQ(TriangleMath::EqTriangleAltFactor(), 0.8660254f);
  EXPECT_NEAR(TriangleMath::GetEqTriangleAltitude(2), 1.7320508f, 1e-6f);
  EXPECT_NEAR(TriangleMath::GetEqTriangleCentroidAltitude(2), 0.5773503f, 1e-6f);

  // Corners come left, apex, right around the centroid: the altitude of 1.732 splits into 0.577
  // below and 1.155 above.
  auto eq = TriangleMath::CalcEqTriangle3DPoints({0, 0, 0}, 2, Quat::Identity());
  ASSERT_EQ(eq.size(), 3u);
  EXPECT_TRUE(Near(eq[0], {-1, -0.5773503f, 0}));
  EXPECT_TRUE(Near(eq[1], {0, 1.1547005f, 0}));
  EXPECT_TRUE(Near(eq[2], {1, -0.5773503f, 0}));
  auto eq2 = TriangleMath::CalcEqTriangle2DPoints({1, 0}, 2, Quat::AngleAxis(90, {0, 0, 1}));
  EXPECT_TRUE(Near(eq2[1], {1 - 1.1547005f, 0}));  // the apex turned to -X

  EXPECT_FLOAT_EQ(TriangleMath::CalcRATriangleHypotenuse(3, 4), 5.0f);
  EXPECT_FLOAT_EQ(TriangleMath::CalcRATriangleHypotenuse({3, 4}), 5.0f);
  EXPECT_FLOAT_EQ(TriangleMath::CalcRATriangleAltitude({3, 4}), 2.4f);
  // Zero legs give a zero hypotenuse to divide by; the result has to be 0, not NaN.
  EXPECT_EQ(TriangleMath::CalcRATriangleAltitude({0, 0}), 0.0f);

  // The order is right angle, end of the Y leg, end of the X leg. Unturned they are (0, 0), (0,
  // 1), (2, 0); 90 degrees takes +Y to -X and +X to +Y.
  auto ra = TriangleMath::CalcRATriangle2DPoints({0, 0}, 2, 1, 90.0f);
  EXPECT_TRUE(Near(ra[0], {0, 0}));
  EXPECT_TRUE(Near(ra[1], {-1, 0}));
  EXPECT_TRUE(Near(ra[2], {0, 2}));
  auto ra3 = TriangleMath::CalcRATriangle3DPoints({1, 1, 1}, 2, 3, Quat::Identity());
  EXPECT_TRUE(Near(ra3[1], {1, 4, 1}));
  EXPECT_TRUE(Near(ra3[2], {3, 1, 1}));

  // Built on the longest edge (the hypotenuse), AreaEps to spare.
  OBB box = TriangleMath::Calc3DTriangleOBB(kP0, kP1, kP2, {0, 0, 1}, TriEps(0.1f, 0.05f, 0));
  // The hypotenuse's midpoint (0.5, 0.5) moves inward by half the altitude of 0.7071, which is
  // 0.25 on both axes. X spans the altitude, Y the normal and Z the hypotenuse, with the tolerance
  // added on both sides.
  EXPECT_TRUE(Near(box.Center(), {0.25f, 0.25f, 0}));
  EXPECT_TRUE(Near(box.Size(), {0.2f + 0.7071068f, 0.1f, 0.2f + 1.4142136f}));
  EXPECT_TRUE(Near(box.Rotation() * Vector3(0, 0, 1), {-0.7071068f, 0.7071068f, 0}));
}

}  // namespace
}  // namespace tv
