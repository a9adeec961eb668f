/*
 * Checks QuadMath against hand-worked quads: solid and wire ray casts, point containment in 3D and
 * 2D, border distance, corner order and the enclosing box. Ray cases sit in a table that one loop
 * runs, with a flag per row choosing the solid or the wire cast. Tolerances travel in a
 * QuadEpsilon record.
 */
#include "gizmo/geometry/maths/quad_math.h"

#include <gtest/gtest.h>

#include "tests/gizmo_geometry/test_util.h"

namespace tv {
namespace {

using test::Near;

QuadEpsilon QuadEps(float widthEps, float extrudeEps, float wireEps = 0) {
  QuadEpsilon e;
  e.SetWidthEps(widthEps);
  e.SetExtrudeEps(extrudeEps);
  e.SetWireEps(wireEps);
  return e;
}

// Unit quad at the origin facing +Z (right +X, up +Y).
TEST(QuadMath, RaycastTable) {
  struct Case {
    const char* name;
    Ray ray;
    QuadEpsilon eps;
    bool wire;
    bool hit;
    float t;
  };
  // The edge-on rows use a slab reaching 0.1 to each side of the plane: a ray from x = -5 enters
  // it at x = -0.5, so t = 4.5. In the dot 0.08 row the ray covers 0.1 in x along a direction of
  // length sqrt(1.0064), and t is a true distance, hence the product. Both tilted rays move away
  // from the plane z = 0, so only the slab could give them a hit.
  const Case cases[] = {
      {"face on", Ray({0, 0, -5}, {0, 0, 1}), {}, false, true, 5},
      {"from behind", Ray({0.2f, 0.3f, 5}, {0, 0, -1}), {}, false, true, 5},
      {"exactly on the edge", Ray({0.5f, 0, -5}, {0, 0, 1}), {}, false, true, 5},
      {"just outside", Ray({0.5001f, 0, -5}, {0, 0, 1}), {}, false, false, 0},
      {"WidthEps grows it", Ray({0.6f, 0, -5}, {0, 0, 1}), QuadEps(0.4f, 0), false, true, 5},
      {"plane behind the origin", Ray({0, 0, -5}, {0, 0, -1}), {}, false, false, 0},
      {"edge-on: the slab box face it enters", Ray({-5, 0, 0.05f}, {1, 0, 0}), QuadEps(0, 0.1f), false, true, 4.5f},
      {"edge-on with no extrude tolerance", Ray({-5, 0, 0.05f}, {1, 0, 0}), {}, false, false, 0},
      {"edge-on, outside the slab", Ray({-5, 0, 0.15f}, {1, 0, 0}), QuadEps(0, 0.1f), false, false, 0},
      {"nearly edge-on (dot 0.08) takes the slab", Ray({-0.6f, 0, 0.05f}, {1, 0, 0.08f}), QuadEps(0, 0.1f), false,
       true, 0.1f * std::sqrt(1.0064f)},
      {"dot 0.1 never takes the slab", Ray({-0.6f, 0, 0.05f}, {1, 0, 0.1f}), QuadEps(0, 0.1f), false, false, 0},
      {"wire: near the right edge", Ray({0.48f, 0.1f, -5}, {0, 0, 1}), QuadEps(0, 0, 0.05f), true, true, 5},
      {"wire: the middle is empty", Ray({0, 0, -5}, {0, 0, 1}), QuadEps(0, 0, 0.05f), true, false, 0},
      {"wire: outside beyond the tolerance", Ray({0.56f, 0, -5}, {0, 0, 1}), QuadEps(0, 0, 0.05f), true, false, 0},
      {"wire edge-on: hit across the whole area", Ray({-5, 0, 0.05f}, {1, 0, 0}), QuadEps(0, 0.1f, 0.01f), true,
       true, 4.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at -1, which no row expects, so a miss row passes only if the cast itself writes 0 to
    // t.
    float t = -1;
    bool hit = c.wire ? QuadMath::RaycastWire(c.ray, t, {0, 0, 0}, 1, 1, {1, 0, 0}, {0, 1, 0}, c.eps)
                      : QuadMath::Raycast(c.ray, t, {0, 0, 0}, 1, 1, {1, 0, 0}, {0, 1, 0}, c.eps);
    EXPECT_EQ(hit, c.hit);
    EXPECT_NEAR(t, c.t, 1e-4f);
  }
}

TEST(QuadMath, ContainmentAndBorderTable) {
  // 3D: the unit quad; a default record is exact.
  EXPECT_TRUE(QuadMath::Contains3DPoint({0.5f, 0.5f, 0}, true, {0, 0, 0}, 1, 1, {1, 0, 0}, {0, 1, 0}));
  EXPECT_FALSE(QuadMath::Contains3DPoint({0.500001f, 0, 0}, true, {0, 0, 0}, 1, 1, {1, 0, 0}, {0, 1, 0}));
  // With the flag false the distance from the plane is ignored, so a point 5 units in front still
  // counts.
  EXPECT_TRUE(QuadMath::Contains3DPoint({0, 0, 5}, false, {0, 0, 0}, 1, 1, {1, 0, 0}, {0, 1, 0}));
  EXPECT_FALSE(QuadMath::Contains3DPoint({0, 0, 0.15f}, true, {0, 0, 0}, 1, 1, {1, 0, 0}, {0, 1, 0}, QuadEps(0, 0.1f)));
  EXPECT_TRUE(QuadMath::Contains3DPoint({0, 0, 0.05f}, true, {0, 0, 0}, 1, 1, {1, 0, 0}, {0, 1, 0}, QuadEps(0, 0.1f)));

  // 2D: a 2 x 1 quad turned by 90 degrees stands upright.
  EXPECT_TRUE(QuadMath::Contains2DPoint({0, 0.9f}, {0, 0}, 2, 1, 90.0f));
  // After the turn the width of 2 runs along Y (half 1) and the height of 1 along X (half 0.5), so
  // 0.9 fits only along Y.
  EXPECT_FALSE(QuadMath::Contains2DPoint({0.9f, 0}, {0, 0}, 2, 1, 90.0f));
  QuadEpsilon grow;
  grow.SetSizeEps({0, 1});
  EXPECT_TRUE(QuadMath::Contains2DPoint({0.9f, 0}, {0, 0}, 2, 1, 90.0f, grow));

  // Border of the unscaled quad within |WireEps|: 4 x 4 at (10, 10), tolerance 1.
  QuadEpsilon wire = QuadEps(0, 0, 1);
  wire.SetSizeEps({10, 10});  // size tolerance does not move the border
  // The top border is at y = 12, so 12.5 is 0.5 away and 13.5 is 1.5 away; the centre is 2 from
  // every side.
  EXPECT_TRUE(QuadMath::Is2DPointOnBorder({10, 12.5f}, {10, 10}, 4, 4, 0.0f, wire));
  EXPECT_FALSE(QuadMath::Is2DPointOnBorder({10, 10}, {10, 10}, 4, 4, 0.0f, wire));
  EXPECT_FALSE(QuadMath::Is2DPointOnBorder({10, 13.5f}, {10, 10}, 4, 4, 0.0f, wire));
  EXPECT_TRUE(QuadMath::Is2DPointOnBorder({12.5f, 10}, {10, 10}, 4, 4, {1, 0}, {0, 1}, wire));
}

TEST(QuadMath, CornersAndSlab) {
  Vector2 right, up;
  QuadMath::Calc2DQuadRightUp(90.0f, right, up);
  EXPECT_TRUE(Near(right, {0, 1}));
  EXPECT_TRUE(Near(up, {-1, 0}));

  // Corners run top left, top right, bottom right, bottom left; here x spans 0 to 2 and y spans -1
  // to 3.
  auto c2 = QuadMath::Calc2DQuadCornerPoints({1, 1}, {2, 4}, 0.0f);
  ASSERT_EQ(c2.size(), 4u);
  EXPECT_TRUE(Near(c2[0], {0, 3}));
  EXPECT_TRUE(Near(c2[1], {2, 3}));
  EXPECT_TRUE(Near(c2[2], {2, -1}));
  EXPECT_TRUE(Near(c2[3], {0, -1}));

  Quaternion r = Quat::AngleAxis(90, {0, 1, 0});  // right becomes -Z
  auto c3 = QuadMath::Calc3DQuadCornerPoints({0, 0, 0}, {2, 2}, r);
  ASSERT_EQ(c3.size(), 4u);
  EXPECT_TRUE(Near(c3[0], {0, 1, 1}));
  EXPECT_TRUE(Near(c3[1], {0, 1, -1}));
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(Near(QuadMath::Calc3DQuadCorner({0, 0, 0}, {2, 2}, r, static_cast<QuadCorner>(i)), c3[i]));
  // A corner value of 7 falls back to the last corner, bottom left.
  EXPECT_TRUE(Near(QuadMath::Calc3DQuadCorner({0, 0, 0}, {2, 2}, r, static_cast<QuadCorner>(7)), c3[3]));

  QuadEpsilon eps = QuadEps(0.2f, 0.05f);
  eps.SetHeightEps(0.4f);
  OBB box = QuadMath::Calc3DQuadOBB({1, 2, 3}, {2, 3}, r, eps);
  EXPECT_TRUE(box.IsValid());
  EXPECT_TRUE(Near(box.Center(), {1, 2, 3}));
  // Width and height grow by their tolerance once, 2 + 0.2 and 3 + 0.4, while the extrude
  // tolerance counts for both sides, 2 * 0.05.
  EXPECT_TRUE(Near(box.Size(), {2.2f, 3.4f, 0.1f}));
  EXPECT_TRUE(test::SameRotation(box.Rotation(), r));
}

}  // namespace
}  // namespace tv
