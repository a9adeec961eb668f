/*
 * Checks ray casts, point containment and base extent points of a solid cone given by base centre,
 * radius, height and rotation. The tables pair each input with a hand-computed answer, and
 * separate tests fix two special rules: which surface a cast reports, and what a cone without
 * height does.
 */
#include "gizmo/geometry/maths/cone_math.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/gizmo_geometry/test_util.h"

namespace tv {
namespace {

ConeEpsilon ConeEps(float hrz, float vert) {
  ConeEpsilon e;
  e.SetHrzEps(hrz);
  e.SetVertEps(vert);
  return e;
}

// Base at the origin, radius 1, height 2, axis +Y unless a case turns it.
TEST(ConeMath, RaycastTable) {
  struct Case {
    const char* name;
    Ray ray;
    ConeEpsilon eps;
    bool hit;
    float t;
    // Last and defaulted, so only a row that turns the cone has to name it.
    Quaternion rotation = Quat::Identity();
  };
  // The radius shrinks from 1 to 0 over height 2, so it is 0.5 at y = 1 and a ray from x = -5 hits
  // at 4.5. Above the tip the cone equation continues as a mirrored cone: at y = 2.05 its radius
  // is 0.025, giving 4.975 once VertEps admits that height.
  const Case cases[] = {
      {"up through the base disc", Ray({0, -5, 0}, {0, 1, 0}), {}, true, 5},
      {"side at half height", Ray({-5, 1, 0}, {1, 0, 0}), {}, true, 4.5f},
      {"down the axis: the base disc wins over the tip", Ray({0, 5, 0}, {0, -1, 0}), {}, true, 5},
      {"above the tip: the box pre-test misses", Ray({-5, 2.05f, 0}, {1, 0, 0}), {}, false, 0},
      {"just above the tip within VertEps", Ray({-5, 2.05f, 0}, {1, 0, 0}), ConeEps(0, 0.1f), true, 4.975f},
      {"nearest root on the mirrored upper cone", Ray({-1, 3.5f, 0}, {1, -1, 0}), {}, false, 0},
      {"the same root within a large VertEps", Ray({-1, 3.5f, 0}, {1, -1, 0}), ConeEps(0, 1.2f), true,
       0.5f * std::sqrt(2.0f)},
      {"HrzEps plays no part in the cast", Ray({-5, 1.52f, 0.3f}, {1, 0, 0}), ConeEps(0.5f, 0), false, 0},
      {"passes beside", Ray({-5, 0.5f, 0.9f}, {1, 0, 0}), {}, false, 0},
      {"turned cone (axis -X), ray from above", Ray({-1, 5, 0}, {0, -1, 0}), {}, true, 4.5f,
       Quat::AngleAxis(90, {0, 0, 1})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    float t = -1;
    EXPECT_EQ(ConeMath::Raycast(c.ray, t, {0, 0, 0}, 1.0f, 2.0f, c.rotation, c.eps), c.hit);
    EXPECT_NEAR(t, c.t, 1e-4f);
  }
}

TEST(ConeMath, BaseDiscWinsOverANearerSideHit) {
  // The ray enters the side near the top, then leaves through the base.
  Ray ray({-0.6f, 3, 0}, {0.2f, -1, 0});
  // Proves that the side is crossed first: at 2.04 the ray is already inside, near (-0.2, 1), well
  // before it reaches the base.
  ASSERT_TRUE(ConeMath::ContainsPoint(ray.GetPoint(2.04f), {0, 0, 0}, 1.0f, 2.0f, Quat::Identity()));
  float t;
  EXPECT_TRUE(ConeMath::Raycast(ray, t, {0, 0, 0}, 1.0f, 2.0f, Quat::Identity()));
  // The direction has length sqrt(1.04) before normalising, and falling from y = 3 to the base
  // takes 3 such steps, about 3.06.
  EXPECT_NEAR(t, 3.0f * std::sqrt(1.04f), 1e-4f);
}

TEST(ConeMath, ZeroHeightIsNeverHitAndHoldsNothing) {
  float t = -1;
  EXPECT_FALSE(ConeMath::Raycast(Ray({0, -5, 0}, {0, 1, 0}), t, {0, 0, 0}, 1.0f, 0.0f, Quat::Identity(),
                                 ConeEps(0.1f, 0.1f)));
  // The miss resets t, and the tolerances do not give a flat cone any thickness.
  EXPECT_EQ(t, 0.0f);
  EXPECT_FALSE(ConeMath::Raycast(Ray({-5, 0, 0}, {1, 0, 0}), t, {0, 0, 0}, 1.0f, 0.0f, Quat::Identity()));
  EXPECT_FALSE(ConeMath::ContainsPoint({0, 0, 0}, {0, 0, 0}, 1.0f, 0.0f, Quat::Identity(), ConeEps(0.1f, 0.1f)));
}

TEST(ConeMath, ContainsPointTable) {
  struct Case {
    Vector3 point;
    ConeEpsilon eps;
    bool inside;
  };
  // An HrzEps of 0.15 widens the radius at half height to 0.65, enough for 0.6.
  const Case cases[] = {
      {{0.5f, 0, 0}, {}, true},       // on the base disc
      {{0, 2, 0}, {}, true},          // the tip
      {{0.6f, 1, 0}, {}, false},      // radius 0.5 at half height
      {{0.6f, 1, 0}, ConeEps(0.15f, 0), true},
      {{0, -0.05f, 0}, {}, false},
      {{0, -0.05f, 0}, ConeEps(0, 0.1f), true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ConeMath::ContainsPoint(c.point, {0, 0, 0}, 1.0f, 2.0f, Quat::Identity(), c.eps), c.inside)
        << c.point.x << " " << c.point.y;

  auto pts = ConeMath::CalcConeBaseExtentPoints({0, 1, 0}, 2.0f, Quat::AngleAxis(90, {0, 1, 0}));
  ASSERT_EQ(pts.size(), 4u);
  // Right is +X turned about +Y by 90 degrees: -Z; look is +X.
  EXPECT_TRUE(test::Near(pts[0], {0, 1, -2}));
  // The order is right, minus look, minus right, look.
  EXPECT_TRUE(test::Near(pts[1], {-2, 1, 0}));
  EXPECT_TRUE(test::Near(pts[2], {0, 1, 2}));
  EXPECT_TRUE(test::Near(pts[3], {2, 1, 0}));
}

}  // namespace
}  // namespace tv
