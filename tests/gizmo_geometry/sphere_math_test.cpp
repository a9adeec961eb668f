/*
 * Checks SphereMath on spheres worked out by hand: all three ray cast forms on the same table
 * rows, then point containment and the four extent points.
 */
#include "gizmo/geometry/maths/sphere_math.h"

#include <gtest/gtest.h>

#include "tests/gizmo_geometry/test_util.h"

namespace tv {
namespace {

SphereEpsilon SphEps(float r) {
  SphereEpsilon e;
  e.SetRadiusEps(r);
  return e;
}

TEST(SphereMath, RaycastTable) {
  // t is the first hit in front of the ray; from inside, t, t0 and t1 are all the exit. With
  // RadiusEps the radius is 1.1 and the half chord sqrt(0.1075), about 0.328, so the hits lie near
  // 4.672 and 5.328.
  struct Case {
    const char* name;
    Ray ray;
    SphereEpsilon eps;
    bool hit;
    float t, t0, t1;
  };
  // Unit sphere at the origin.
  const Case cases[] = {
      {"from outside", Ray({-5, 0, 0}, {1, 0, 0}), {}, true, 4, 4, 6},
      {"from inside: the exit", Ray({0, 0, 0}, {1, 0, 0}), {}, true, 1, 1, 1},
      {"behind", Ray({5, 0, 0}, {1, 0, 0}), {}, false, 0, 0, 0},
      {"passes by", Ray({-5, 1.05f, 0}, {1, 0, 0}), {}, false, 0, 0, 0},
      {"RadiusEps reaches it", Ray({-5, 1.05f, 0}, {1, 0, 0}), SphEps(0.1f), true, 5 - std::sqrt(1.21f - 1.1025f),
       5 - std::sqrt(1.21f - 1.1025f), 5 + std::sqrt(1.21f - 1.1025f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No row expects -1, so a miss must write 0 to all three outputs.
    float t = -1, t0 = -1, t1 = -1;
    EXPECT_EQ(SphereMath::Raycast(c.ray, t, {0, 0, 0}, 1.0f, c.eps), c.hit);
    EXPECT_NEAR(t, c.t, 1e-4f);
    EXPECT_EQ(SphereMath::Raycast(c.ray, {0, 0, 0}, 1.0f, c.eps), c.hit);
    EXPECT_EQ(SphereMath::Raycast(c.ray, t0, t1, {0, 0, 0}, 1.0f, c.eps), c.hit);
    EXPECT_NEAR(t0, c.t0, 1e-4f);
    EXPECT_NEAR(t1, c.t1, 1e-4f);
  }
}

TEST(SphereMath, ContainsPointAndExtents) {
  EXPECT_TRUE(SphereMath::ContainsPoint({1.1f, 0, 0}, {0, 0, 0}, 1.0f, SphEps(0.1f)));
  EXPECT_FALSE(SphereMath::ContainsPoint({1.1001f, 0, 0}, {0, 0, 0}, 1.0f, SphEps(0.1f)));
  EXPECT_FALSE(SphereMath::ContainsPoint({1.05f, 0, 0}, {0, 0, 0}, 1.0f));

  // The order is left, up, right, down, each one radius from the centre.
  auto pts = SphereMath::CalcRightUpExtents({0, 0, 1}, 2.0f, {1, 0, 0}, {0, 1, 0});
  ASSERT_EQ(pts.size(), 4u);
  EXPECT_TRUE(test::Near(pts[0], {-2, 0, 1}));
  EXPECT_TRUE(test::Near(pts[1], {0, 2, 1}));
  EXPECT_TRUE(test::Near(pts[2], {2, 0, 1}));
  EXPECT_TRUE(test::Near(pts[3], {0, -2, 1}));
}

}  // namespace
}  // namespace tv
