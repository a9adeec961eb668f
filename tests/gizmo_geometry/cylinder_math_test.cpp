/*
 * Checks ray casts with and without caps, point containment and extent points of a cylinder given
 * by two axis points and a radius. One table covers chosen rays with hand-computed distances, and
 * a second test compares many generated rays with a march that relies on ContainsPoint. The cast
 * and containment therefore have to describe the same solid.
 */
#include "gizmo/geometry/maths/cylinder_math.h"

#include <gtest/gtest.h>

#include "tests/gizmo_geometry/shape_math_oracle.h"
#include "tests/gizmo_geometry/test_util.h"

namespace tv {
namespace {

using test::Near;

CylinderEpsilon CylEps(float radiusEps, float vertEps) {
  CylinderEpsilon e;
  e.SetRadiusEps(radiusEps);
  e.SetVertEps(vertEps);
  return e;
}

// Unit-radius cylinder from (0, 0, 0) to (0, 1, 0) unless a case says otherwise.
struct RayCase {
  const char* name;
  Ray ray;
  CylinderEpsilon eps;
  bool hit;
  float t;
  // Defaulted and placed last, so only rows that change the axis have to spell it out.
  Vector3 p0{0, 0, 0}, p1{0, 1, 0};
};

TEST(CylinderMath, RaycastTable) {
  // The nearest valid surface wins, cap or wall. From (0, 2, 0) the ray drops 0.83205 per unit, so
  // it meets the top cap after 1 / 0.83205, about 1.2, before it could reach the far wall. With
  // RadiusEps 0.5 the radius is 1.5, and at z = 1.2 the wall is at x = -0.9, so t = 4.1.
  const RayCase cases[] = {
      {"side entry", Ray({-5, 0.5f, 0}, {1, 0, 0}), {}, true, 4.0f},
      {"down the axis, exactly parallel: no hit, caps included", Ray({0, 5, 0}, {0, -1, 0}), {}, false, 0},
      {"slightly tilted through the top cap", Ray({0, 5, 0}, {0.01f, -1, 0}), {}, true, 4.0f / 0.99995f},
      {"starts inside the infinite cylinder above it: the cap entry, not the far wall",
       Ray({0, 2, 0}, {1, -1.5f, 0}), {}, true, 1.0f / 0.832050f},
      {"enters the side, then crosses the top cap: the side", Ray({-2, 0.5f, 0}, {1, 0.4f, 0}), {}, true,
       std::sqrt(1.16f)},
      {"passes above", Ray({-5, 1.5f, 0}, {1, 0, 0}), {}, false, 0},
      {"VertEps lengthens the cylinder", Ray({-5, 1.5f, 0}, {1, 0, 0}), CylEps(0, 0.6f), true, 4.0f},
      {"RadiusEps widens it", Ray({-5, 0.5f, 1.2f}, {1, 0, 0}), CylEps(0.5f, 0), true, 4.1f},
      {"just outside the widened radius", Ray({-5, 0.5f, 1.6f}, {1, 0, 0}), CylEps(0.5f, 0), false, 0},
      {"from inside: the exit", Ray({0, 0.5f, 0}, {1, 0, 0}), {}, true, 1.0f},
      {"behind the origin", Ray({5, 0.5f, 0}, {1, 0, 0}), {}, false, 0},
      {"coincident axis points, no VertEps", Ray({-5, 0, 0}, {1, 0, 0}), {}, false, 0, {0, 0, 0}, {0, 0, 0}},
      {"coincident axis points with VertEps: still no axis", Ray({-5, 0, 0}, {1, 0, 0}), CylEps(0, 0.5f), false, 0,
       {0, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    float t = -1.0f;
    EXPECT_EQ(CylinderMath::Raycast(c.ray, t, c.p0, c.p1, 1.0f, c.eps), c.hit);
    EXPECT_NEAR(t, c.t, 1e-4f);
  }
}

TEST(CylinderMath, RaycastNoCapsIgnoresCaps) {
  float t = -1;
  // The tilted ray that hits the top cap in the table above. It moves sideways by only 0.01 per
  // unit of drop, so it does not reach the wall within the cylinder's height.
  EXPECT_FALSE(CylinderMath::RaycastNoCaps(Ray({0, 5, 0}, {0.01f, -1, 0}), t, {0, 0, 0}, {0, 1, 0}, 1.0f));
  EXPECT_EQ(t, 0.0f);
  EXPECT_TRUE(CylinderMath::RaycastNoCaps(Ray({-5, 0.5f, 0}, {1, 0, 0}), t, {0, 0, 0}, {0, 1, 0}, 1.0f));
  EXPECT_NEAR(t, 4.0f, 1e-5f);
  // From inside the side wall is the exit; the explicit height limits the range.
  EXPECT_TRUE(CylinderMath::RaycastNoCaps(Ray({0, 0.5f, 0}, {1, 0, 0}), t, {0, 0, 0}, {0, 1, 0}, 1.0f));
  EXPECT_NEAR(t, 1.0f, 1e-5f);
  // The height of 0.4 is measured from the first axis point and replaces the axis length of 1, so
  // a ray at y = 0.5 passes above.
  EXPECT_FALSE(CylinderMath::RaycastNoCaps(Ray({-5, 0.5f, 0}, {1, 0, 0}), t, {0, 0, 0}, {0, 1, 0}, 1.0f, 0.4f));
}

// Every hit is the first surface crossing along the ray; a miss crosses nothing.
TEST(CylinderMath, RaycastMatchesRayMarching) {
  const Vector3 p0(0.2f, -0.5f, 0.1f), p1(0.6f, 1.2f, -0.3f);
  const float radius = 0.7f;
  // Both lambdas use the same axis, radius and default tolerances; a difference between them would
  // move one surface and show up as a mismatch. The slanted axis keeps the check from relying on
  // world axes.
  auto inside = [&](const Vector3& p) { return CylinderMath::ContainsPoint(p, p0, p1, radius); };
  auto cast = [&](const Ray& ray, float& t) { return CylinderMath::Raycast(ray, t, p0, p1, radius); };
  int hits = 0;
  ASSERT_NO_FATAL_FAILURE(test::ExpectCastsMatchMarching(test::SeededRays(300, 3.0f, 1.2f), cast, inside, 12.0f, hits));
}

TEST(CylinderMath, ContainsPointAndExtents) {
  struct Case {
    Vector3 point;
    CylinderEpsilon eps;
    bool inside;
  };
  // Each tolerance works in its own direction: VertEps extends both ends, RadiusEps only the wall.
  const Case cases[] = {
      {{1, 0.5f, 0}, {}, true},           // on the wall
      {{0, 1.05f, 0}, {}, false},         // above the top
      {{0, 1.05f, 0}, CylEps(0, 0.1f), true},
      {{0, -0.05f, 0}, CylEps(0, 0.1f), true},
      {{1.1f, 0.5f, 0}, CylEps(0.2f, 0), true},
      {{1.1f, 0.5f, 0}, {}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(CylinderMath::ContainsPoint(c.point, {0, 0, 0}, {0, 1, 0}, 1.0f, c.eps), c.inside);
  // An explicit height overrides the axis length.
  EXPECT_FALSE(CylinderMath::ContainsPoint({0, 0.8f, 0}, {0, 0, 0}, {0, 1, 0}, 1.0f, 0.5f));

  auto pts = CylinderMath::CalcExtentPoints({1, 2, 3}, 2.0f, Quat::Identity());
  ASSERT_EQ(pts.size(), 4u);
  // With no rotation the order is +X, -Z, -X, +Z, each 2 away from the centre.
  EXPECT_TRUE(Near(pts[0], {3, 2, 3}));
  EXPECT_TRUE(Near(pts[1], {1, 2, 1}));
  EXPECT_TRUE(Near(pts[2], {-1, 2, 3}));
  EXPECT_TRUE(Near(pts[3], {1, 2, 5}));
}

}  // namespace
}  // namespace tv
