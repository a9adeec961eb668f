/*
 * Checks 2D ray casts against a line, and ray casts, containment and projection for segments. The
 * casts run through tables of hand-worked distances, and SegEps supplies the tolerances that give
 * a segment its thickness.
 */
#include <gtest/gtest.h>

#include "gizmo/geometry/maths/plane_math.h"
#include "gizmo/geometry/maths/segment_math.h"
#include "tests/gizmo_geometry/test_util.h"

namespace tv {
namespace {

TEST(PlaneMath, Raycast2DTable) {
  struct Case {
    Vector2 origin, dir;
    bool hit;
    float t;
  };
  // The line x = 2 with normal +X.
  const Case cases[] = {
      {{0, 0}, {1, 0}, true, 2},
      {{0, 0}, {-1, 0}, false, -2},  // pointing away: negative t stored
      {{0, 0}, {0, 1}, false, 0},    // parallel
      {{2, 5}, {1, 0}, true, 0},     // starts on the line
      {{0, 0}, {0.6f, 0.8f}, true, 2.0f / 0.6f},
  };
  for (const auto& c : cases) {
    // Starts at a value no case expects, so a miss that left t unwritten would fail.
    float t = -99;
    EXPECT_EQ(PlaneMath::Raycast2D(c.origin, c.dir, {1, 0}, {2, 0}, t), c.hit);
    // In the slanted case x grows by 0.6 per unit of length, so covering the 2 units to the line
    // takes 2 / 0.6, about 3.33.
    EXPECT_NEAR(t, c.t, 1e-5f);
  }
}

// The two tolerances are independent: the first thickens the segment for ray casts, the second for
// point tests.
SegmentEpsilon SegEps(float raycast, float onSegment) {
  SegmentEpsilon e;
  e.SetRaycastEps(raycast);
  e.SetPtOnSegmentEps(onSegment);
  return e;
}

TEST(SegmentMath, RaycastTable) {
  // Segment (0, 0, 0) -> (2, 0, 0) with a capsule radius of 0.1.
  const test::RayCase cases[] = {
      {"across the middle", Ray({1, 5, 0}, {0, -1, 0}), true, 4.9f},
      {"round end beyond the end point", Ray({2.05f, 5, 0}, {0, -1, 0}), true, 5 - std::sqrt(0.0075f)},
      {"misses", Ray({1, 5, 0.2f}, {0, -1, 0}), false, 0},
      {"along the axis towards the start", Ray({-5, 0, 0}, {1, 0, 0}), true, 4.9f},
      // The start sphere is asked before the end sphere, so the farther
      // start is reported.
      {"along the axis from beyond the end", Ray({3, 0, 0}, {-1, 0, 0}), true, 2.9f},
  };
  test::ExpectRayCases(cases, [](const Ray& ray, float& t) {
    // At x = 2.05 the ray meets the end sphere 0.05 off its centre, where the surface is sqrt(0.1
    // * 0.1 - 0.05 * 0.05) = sqrt(0.0075) high.
    return SegmentMath::Raycast(ray, t, {0, 0, 0}, {2, 0, 0}, SegEps(0.1f, 0));
  });
}

TEST(SegmentMath, PointOnSegmentAndProjection) {
  EXPECT_TRUE(SegmentMath::Is3DPointOnSegment({1, 0.05f, 0}, {0, 0, 0}, {2, 0, 0}, SegEps(0, 0.1f)));
  // The tolerance applies past the ends too: 0.2 beyond the end point is more than 0.1, although
  // the point lies on the segment's line.
  EXPECT_FALSE(SegmentMath::Is3DPointOnSegment({2.2f, 0, 0}, {0, 0, 0}, {2, 0, 0}, SegEps(0, 0.1f)));
  EXPECT_TRUE(SegmentMath::Is3DPointOnSegment({2, 0, 0}, {0, 0, 0}, {2, 0, 0}));
  EXPECT_TRUE(SegmentMath::Is2DPointOnSegment({-0.05f, 0}, {0, 0}, {2, 0}, SegEps(0, 0.1f)));
  EXPECT_FALSE(SegmentMath::Is2DPointOnSegment({1, 0.2f}, {0, 0}, {2, 0}, SegEps(0, 0.1f)));

  // The projection is onto the endless line and is not clamped, so x = 3 stays beyond the end at x
  // = 1.
  EXPECT_TRUE(test::Near(SegmentMath::ProjectPtOnSegment({3, 1, 0}, {0, 0, 0}, {1, 0, 0}), {3, 0, 0}));
  EXPECT_TRUE(test::Near(SegmentMath::ProjectPtOnSegment({0.5f, 2, 7}, {0, 0, 0}, {1, 0, 0}), {0.5f, 0, 0}));
}

}  // namespace
}  // namespace tv
