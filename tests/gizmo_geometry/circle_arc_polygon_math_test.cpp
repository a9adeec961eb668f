/*
 * Checks ray casts, containment, border tests and extent calculations for flat circles, arcs and
 * polygons against answers worked out by hand. Most tests walk a table whose rows hold an input,
 * its tolerances and the expected result, and a loop picks the matching query. Small builder
 * functions pack the tolerances into the type each shape takes. The shapes mostly lie in the plane
 * z = 0, so a ray along Z meets them face on and its hit distance is its starting height, while a
 * ray along X runs edge-on and depends on a tolerance slab.
 */
#include <gtest/gtest.h>

#include "gizmo/geometry/maths/arc_math.h"
#include "gizmo/geometry/maths/circle_math.h"
#include "gizmo/geometry/maths/polygon_math.h"
#include "tests/gizmo_geometry/test_util.h"

namespace tv {
namespace {

using test::Near;

// Takes the tolerances in the order radius, extrude, wire. They are all floats, so swapped
// arguments would still compile.
CircleEpsilon CircleEps(float radius, float extrude, float wire) {
  CircleEpsilon e;
  e.SetRadiusEps(radius);
  e.SetExtrudeEps(extrude);
  e.SetWireEps(wire);
  return e;
}
// The area tolerance comes first and the rest default to 0: ArcEps(0, 0.1f) sets up only a slab,
// ArcEps(0, 0, 0.05f) only a wire width.
ArcEpsilon ArcEps(float area, float extrude = 0, float wire = 0) {
  ArcEpsilon e;
  e.SetAreaEps(area);
  e.SetExtrudeEps(extrude);
  e.SetWireEps(wire);
  return e;
}
// The second argument is the wire tolerance here, not the extrude one as in ArcEps. Tests that
// need an extrude tolerance on a polygon call SetExtrudeEps themselves.
PolygonEpsilon PolyEps(float area, float wire = 0, float thick = 0) {
  PolygonEpsilon e;
  e.SetAreaEps(area);
  e.SetWireEps(wire);
  e.SetThickWireEps(thick);
  return e;
}

// Unit circle at the origin with normal +Z.
TEST(CircleMath, RaycastTable) {
  struct Case {
    const char* name;
    Ray ray;
    CircleEpsilon eps;
    bool wire;
    bool hit;
    // Expected distance along the ray. Rows that miss list 0 because a failed cast writes 0 to t.
    float t;
  };
  // Tolerances move the entry point as well as the verdict. Edge-on from x = -3, the disc's slab
  // starts at x = -1, so t = 2; the ring's starts at -1.05 because of WireEps, so t = 1.95. In the
  // last row the normalised direction has z of about 0.0995, just over 0.09, so the plane crossing
  // decides, and that is at the centre, where a ring is empty.
  const Case cases[] = {
      {"disc face on", Ray({0.5f, 0, -3}, {0, 0, 1}), {}, false, true, 3},
      {"disc rim exactly", Ray({1, 0, -3}, {0, 0, 1}), {}, false, true, 3},
      {"outside the disc", Ray({1.05f, 0, -3}, {0, 0, 1}), {}, false, false, 0},
      {"RadiusEps grows the disc", Ray({1.05f, 0, -3}, {0, 0, 1}), CircleEps(0.1f, 0, 0), false, true, 3},
      {"plane behind the origin", Ray({0, 0, -3}, {0, 0, -1}), {}, false, false, 0},
      {"edge-on disc with a slab", Ray({-3, 0, 0.05f}, {1, 0, 0}), CircleEps(0, 0.1f, 0), false, true, 2},
      {"edge-on disc without a slab", Ray({-3, 0, 0}, {1, 0, 0}), {}, false, false, 0},
      {"ring: near the rim", Ray({0.97f, 0, -3}, {0, 0, 1}), CircleEps(0, 0, 0.05f), true, true, 3},
      {"ring: the centre is empty", Ray({0, 0, -3}, {0, 0, 1}), CircleEps(0, 0, 0.05f), true, false, 0},
      {"ring edge-on through its centre: the slab covers the disc", Ray({-3, 0, 0}, {1, 0, 0}),
       CircleEps(0, 0.1f, 0.05f), true, true, 1.95f},
      {"ring just tilted past 0.09: no slab", Ray({-0.5f, 0, -0.05f}, {1, 0, 0.1f}), CircleEps(0, 0.1f, 0.05f),
       true, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at a value that no row expects, so a cast that left t untouched would fail the
    // distance check.
    float t = -1;
    bool hit = c.wire ? CircleMath::RaycastWire(c.ray, t, {0, 0, 0}, 1, {0, 0, 1}, c.eps)
                      : CircleMath::Raycast(c.ray, t, {0, 0, 0}, 1, {0, 0, 1}, c.eps);
    EXPECT_EQ(hit, c.hit);
    EXPECT_NEAR(t, c.t, 1e-4f);
  }
}

TEST(CircleMath, ContainmentBorderAndExtents) {
  // The tolerances all differ, so each check shows which one it rests on: 0.1 in the plane, 0.2
  // along the normal, 0.05 around the rim.
  const CircleEpsilon eps = CircleEps(0.1f, 0.2f, 0.05f);
  EXPECT_TRUE(CircleMath::Contains3DPoint({1.05f, 0, 0.15f}, true, {0, 0, 0}, 1, {0, 0, 1}, eps));
  EXPECT_FALSE(CircleMath::Contains3DPoint({1.05f, 0, 0.25f}, true, {0, 0, 0}, 1, {0, 0, 1}, eps));
  // With the flag off the height is ignored: z = 5 passes because the in-plane distance 1.05 is
  // within 1 + 0.1.
  EXPECT_TRUE(CircleMath::Contains3DPoint({1.05f, 0, 5}, false, {0, 0, 0}, 1, {0, 0, 1}, eps));
  EXPECT_FALSE(CircleMath::Contains3DPoint({1.15f, 0, 0}, false, {0, 0, 0}, 1, {0, 0, 1}, eps));
  EXPECT_TRUE(CircleMath::Contains2DPoint({0, 1.1f}, {0, 0}, 1, eps));
  EXPECT_FALSE(CircleMath::Contains2DPoint({0, 1.11f}, {0, 0}, 1, eps));
  EXPECT_TRUE(CircleMath::Is2DPointOnBorder({0.96f, 0}, {0, 0}, 1, eps));
  EXPECT_FALSE(CircleMath::Is2DPointOnBorder({0.9f, 0}, {0, 0}, 1, eps));
  // RadiusEps does not widen the border: 1.06 is within 1 + 0.1 but past 1 + 0.05.
  EXPECT_FALSE(CircleMath::Is2DPointOnBorder({1.06f, 0}, {0, 0}, 1, eps));

  auto pts = CircleMath::Calc3DExtentPoints({1, 1, 1}, 2, Quat::Identity());
  ASSERT_EQ(pts.size(), 4u);
  EXPECT_TRUE(Near(pts[0], {1, 3, 1}));   // top
  EXPECT_TRUE(Near(pts[1], {3, 1, 1}));   // right
  EXPECT_TRUE(Near(pts[2], {1, -1, 1}));  // bottom
  EXPECT_TRUE(Near(pts[3], {-1, 1, 1}));  // left
  auto pts2 = CircleMath::Calc2DExtentPoints({0, 0}, 1, 90);
  ASSERT_EQ(pts2.size(), 4u);
  EXPECT_TRUE(Near(pts2[0], {-1, 0}));  // the top turned a quarter counter-clockwise
  // The order turns with the circle, so index 1 is still its right point, moved from (1, 0) to (0,
  // 1).
  EXPECT_TRUE(Near(pts2[1], {0, 1}));
}

// Whole turns are added or removed until the sweep is at most half a turn: 270 - 360 = -90, -200 +
// 360 = 160, -450 + 360 = -90. Both 180 and 540 come out as +180, not -180.
TEST(ArcMath, ShortAngleConversion) {
  const struct {
    float in, out;
  } cases[] = {{90, 90}, {180, 180}, {270, -90}, {-200, 160}, {540, 180}, {-90, -90}, {720, 0}, {-450, -90}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_NEAR(ArcMath::ConvertToSh3DArcAngle({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, c.in), c.out, 1e-3f);
    // The 2D arc has another centre, (2, 2), yet must give the same answer: only the angle
    // matters, not the position.
    EXPECT_NEAR(ArcMath::ConvertToSh2DArcAngle({2, 2}, {3, 2}, c.in), c.out, 1e-3f);
  }
}

// Arcs from (1, 0, 0) about +Z around the origin, radius 1.
TEST(ArcMath, SectorContainmentTable) {
  struct Case {
    const char* name;
    Vector3 point;
    float degrees;
    ArcEpsilon eps;
    bool inside;
  };
  // AreaEps widens the straight edges as well as the rim: (0.5, -0.05) is 0.05 below the start
  // edge and (0.75, 0.75) is about 1.061 from the centre, both within 0.1. A sweep of 270 leaves
  // out the fourth quadrant, which is exactly what a sweep of -90 covers.
  const Case cases[] = {
      {"quarter: inside", {0.5f, 0.5f, 0}, 90, {}, true},
      {"quarter: below the start edge", {0.5f, -0.5f, 0}, 90, {}, false},
      {"quarter: near the start edge with AreaEps", {0.5f, -0.05f, 0}, 90, ArcEps(0.1f), true},
      {"quarter: past the rim", {0.75f, 0.75f, 0}, 90, {}, false},
      {"quarter: past the rim within AreaEps", {0.75f, 0.75f, 0}, 90, ArcEps(0.1f), true},
      {"negative quarter", {0.5f, -0.5f, 0}, -90, {}, true},
      {"long 270: the excluded wedge", {0.5f, -0.5f, 0}, 270, {}, false},
      {"long 270: third quadrant", {-0.5f, -0.5f, 0}, 270, {}, true},
      {"long 270: near an edge of the wedge with AreaEps", {0.5f, -0.05f, 0}, 270, ArcEps(0.1f), true},
      {"long 270: outside the rim", {-0.8f, -0.8f, 0}, 270, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The magnitude decides, so -90 goes to the Sh functions just as 90 does.
    const bool isLong = std::fabs(c.degrees) > 180;
    bool inside = isLong ? ArcMath::LgArcContains3DPoint(c.point, false, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, c.degrees, c.eps)
                         : ArcMath::ShArcContains3DPoint(c.point, false, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, c.degrees, c.eps);
    EXPECT_EQ(inside, c.inside);
    // The 2D tests agree on the points lifted to z = 0.
    Vector2 p2(c.point.x, c.point.y);
    // These calls take no normal. A positive angle turns counter-clockwise, as it does about +Z in
    // 3D, so one expected column serves both.
    bool inside2 = isLong ? ArcMath::LgArcContains2DPoint(p2, {0, 0}, {1, 0}, c.degrees, c.eps)
                          : ArcMath::ShArcContains2DPoint(p2, {0, 0}, {1, 0}, c.degrees, c.eps);
    EXPECT_EQ(inside2, c.inside);
  }
  // The plane check.
  EXPECT_FALSE(ArcMath::ShArcContains3DPoint({0.5f, 0.5f, 0.2f}, true, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 90,
                                             ArcEps(0, 0.1f)));
  // The same point 0.05 off the plane instead of 0.2; the ExtrudeEps of 0.1 lies between the two.
  EXPECT_TRUE(ArcMath::ShArcContains3DPoint({0.5f, 0.5f, 0.05f}, true, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 90,
                                            ArcEps(0, 0.1f)));
}

TEST(ArcMath, WireTable) {
  const ArcEpsilon eps = ArcEps(0, 0, 0.05f);
  struct Case {
    const char* name;
    Vector3 point;
    float degrees;
    bool on;
  };
  // The wire is the curved rim plus both straight edges to the centre. (0.4, 0.4) is 0.4 from
  // either edge and about 0.434 from the rim, so it is off the wire, while (0.02, -0.5) is 0.02
  // from the edge where the 270 sweep ends.
  const Case cases[] = {
      {"short: on the rim", {0.7071f, 0.7071f, 0}, 90, true},
      {"short: rim outside the sweep", {0.7071f, -0.7071f, 0}, 90, false},
      {"short: on the start edge", {0.5f, 0.02f, 0}, 90, true},
      {"short: on the end edge", {0.02f, 0.5f, 0}, 90, true},
      {"short: inside, away from the wire", {0.4f, 0.4f, 0}, 90, false},
      {"long: rim in the swept part", {-0.7071f, -0.7071f, 0}, 270, true},
      {"long: rim in the excluded wedge", {0.7071f, -0.7071f, 0}, 270, false},
      {"long: on the end edge", {0.02f, -0.5f, 0}, 270, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool on = std::fabs(c.degrees) > 180
                  ? ArcMath::Is3DPointOnLgArcWire(c.point, false, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, c.degrees, eps)
                  : ArcMath::Is3DPointOnShArcWire(c.point, false, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, c.degrees, eps);
    EXPECT_EQ(on, c.on);
  }
}

TEST(ArcMath, RaycastsAndSlabBoxes) {
  float t = -1;
  // Face on.
  EXPECT_TRUE(ArcMath::RaycastShArc(Ray({0.5f, 0.5f, -2}, {0, 0, 1}), t, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 90));
  EXPECT_NEAR(t, 2, 1e-4f);
  EXPECT_FALSE(ArcMath::RaycastShArc(Ray({0.5f, -0.5f, -2}, {0, 0, 1}), t, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 90));
  // The miss has replaced the 2 left by the cast before it.
  EXPECT_EQ(t, 0);
  // The short cast reduces 270 to -90: the fourth quadrant.
  EXPECT_TRUE(ArcMath::RaycastShArc(Ray({0.5f, -0.5f, -2}, {0, 0, 1}), t, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 270));
  EXPECT_TRUE(ArcMath::RaycastLgArc(Ray({-0.5f, -0.5f, -2}, {0, 0, 1}), t, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 270));
  // The short cast above hits with these same arguments; here the point lies in the wedge that the
  // full 270 sweep leaves out.
  EXPECT_FALSE(ArcMath::RaycastLgArc(Ray({0.5f, -0.5f, -2}, {0, 0, 1}), t, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 270));
  EXPECT_TRUE(ArcMath::RaycastShArcWire(Ray({0.7071f, 0.7071f, -2}, {0, 0, 1}), t, {0, 0, 0}, {1, 0, 0}, {0, 0, 1},
                                        90, ArcEps(0, 0, 0.05f)));
  // The target is on the circle of radius 1 but outside the sweep, where there is no wire.
  EXPECT_FALSE(ArcMath::RaycastLgArcWire(Ray({0.7071f, -0.7071f, -2}, {0, 0, 1}), t, {0, 0, 0}, {1, 0, 0},
                                         {0, 0, 1}, 270, ArcEps(0, 0, 0.05f)));

  // Edge-on: the slab box decides and gives its entry distance.
  const ArcEpsilon slab = ArcEps(0, 0.1f);
  // The box is aligned with the chord and reaches beyond the quarter sector, so the ray is stopped
  // at x = -0.5, before the sector itself begins at x = 0.
  EXPECT_TRUE(ArcMath::RaycastShArc(Ray({-3, 0.5f, 0.05f}, {1, 0, 0}), t, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 90, slab));
  EXPECT_NEAR(t, 2.5f, 1e-4f);  // the box's corner at (-0.5, 0.5)
  // Without ExtrudeEps there is no slab, and a ray parallel to the plane has no crossing to
  // report.
  EXPECT_FALSE(ArcMath::RaycastShArc(Ray({-3, 0.5f, 0.05f}, {1, 0, 0}), t, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 90));

  // The short slab box is as deep as the radius plus the tolerance, wherever the arc is.
  const ArcEpsilon grow = ArcEps(0.1f, 0.05f);
  // Each tolerance counts on both sides: depth 1 + 2 * 0.1 = 1.2, thickness 2 * 0.05 = 0.1, width
  // 1.4142 for the chord plus 0.2.
  OBB near = ArcMath::CalcSh3DArcOBB({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 90, grow);
  OBB far = ArcMath::CalcSh3DArcOBB({100, 50, 20}, {101, 50, 20}, {0, 0, 1}, 90, grow);
  EXPECT_NEAR(near.Size().z, 1.2f, 1e-4f);
  EXPECT_NEAR(far.Size().z, 1.2f, 1e-3f);
  EXPECT_NEAR(near.Size().y, 0.1f, 1e-5f);
  EXPECT_NEAR(near.Size().x, 0.2f + 2 * 0.7071f, 1e-3f);
  // The long box spans the diameter.
  OBB lg = ArcMath::CalcLg3DArcOBB({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 270, grow);
  EXPECT_NEAR(lg.Size().x, 2.2f, 1e-4f);
  // Depth is measured along the arc's middle direction: 1 forward to the rim, 0.7071 back to the
  // end points, which lie 135 degrees to either side of the middle, and 0.1 of tolerance at both
  // ends.
  EXPECT_NEAR(lg.Size().z, 0.2f + 1 + 0.7071f, 1e-3f);
}

TEST(ArcMath, DegenerateArcsAreNeverHit) {
  float t = -1;
  // A start point equal to the centre gives neither a radius nor a start direction, so even a ray
  // straight through that point misses.
  EXPECT_FALSE(ArcMath::RaycastShArc(Ray({0, 0, -2}, {0, 0, 1}), t, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, 90));
  EXPECT_FALSE(ArcMath::RaycastLgArc(Ray({0, 0, -2}, {0, 0, 1}), t, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, 270));
  // Here the radius is 1 but the normal is zero, so there is no plane to cast against.
  EXPECT_FALSE(ArcMath::RaycastShArc(Ray({0.5f, 0.5f, -2}, {0, 0, 1}), t, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, 90));
  // AreaEps does not turn a zero-radius arc into a small disc: its own centre stays outside.
  EXPECT_FALSE(ArcMath::ShArcContains3DPoint({0, 0, 0}, false, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, 90, ArcEps(0.1f)));
}

// The closed unit square, clockwise in the y-up XY plane, in 3D and 2D.
const std::vector<Vector3> kSquare3 = {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}};
// Keep the points in step with kSquare3, because the containment table expects one answer from
// both lists.
const std::vector<Vector2> kSquare2 = {{0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}};

TEST(PolygonMath, ContainmentTable) {
  // Clockwise in the y-up XY plane means the normal for the 3D edge walk is -Z.
  const Vector3 n(0, 0, -1);
  struct Case {
    Vector2 p;
    PolygonEpsilon eps;
    bool inside;
  };
  // A point exactly on an edge is inside. (1.05, 0.5) is 0.05 out, so an AreaEps of 0.1 takes it
  // in; (-0.2, 0.5) is 0.2 out and stays outside.
  const Case cases[] = {
      {{0.5f, 0.5f}, {}, true}, {{1, 0.5f}, {}, true}, {{1.05f, 0.5f}, {}, false}, {{1.05f, 0.5f}, PolyEps(0.1f), true},
      {{-0.2f, 0.5f}, PolyEps(0.1f), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.p.x << ", " << c.p.y);
    EXPECT_EQ(PolygonMath::Contains2DPoint(c.p, kSquare2, true, c.eps), c.inside);
    // The flag before the points turns on the plane check, the one after them says that the list
    // is closed. With z = 0 the point is on the plane, so the check passes even with an ExtrudeEps
    // of 0.
    EXPECT_EQ(PolygonMath::Contains3DPoint({c.p, 0}, true, kSquare3, true, n, c.eps), c.inside);
  }
  // The same square open (without the repeated point).
  std::vector<Vector2> open2(kSquare2.begin(), kSquare2.end() - 1);
  EXPECT_TRUE(PolygonMath::Contains2DPoint({0.5f, 0.5f}, open2, false));
  EXPECT_FALSE(PolygonMath::Contains2DPoint({0.5f, 1.5f}, open2, false));
  // The plane check.
  PolygonEpsilon extrude;
  extrude.SetExtrudeEps(0.1f);
  EXPECT_FALSE(PolygonMath::Contains3DPoint({0.5f, 0.5f, 0.2f}, true, kSquare3, true, n, extrude));
  EXPECT_TRUE(PolygonMath::Contains3DPoint({0.5f, 0.5f, 0.2f}, false, kSquare3, true, n, extrude));
}

TEST(PolygonMath, TooFewPointsAnswerNo) {
  const Vector3 n(0, 0, -1);
  // A closed list spends one entry on repeating its first point, so three entries would leave only
  // two corners.
  const std::vector<Vector3> tri3 = {{0, 1, 0}, {1, 0, 0}, {0, 0, 0}};
  // Left unset because its value is read only after the cast that is expected to hit.
  float t;
  // Three points flagged closed: too few for every 3D query.
  EXPECT_FALSE(PolygonMath::Contains3DPoint({0.2f, 0.2f, 0}, false, tri3, true, n));
  EXPECT_FALSE(PolygonMath::Raycast(Ray({0.2f, 0.2f, -1}, {0, 0, 1}), t, tri3, true, n));
  EXPECT_FALSE(PolygonMath::Is3DPointOnBorder({0, 0.5f, 0}, false, tri3, true, n, PolyEps(0, 0.1f)));
  // Flagged open they make a triangle.
  EXPECT_TRUE(PolygonMath::Contains3DPoint({0.2f, 0.2f, 0}, false, tri3, false, n));
  EXPECT_TRUE(PolygonMath::Raycast(Ray({0.2f, 0.2f, -1}, {0, 0, 1}), t, tri3, false, n));
  EXPECT_NEAR(t, 1, 1e-5f);
  // (0, 0.5, 0) lies on the edge from the last point back to the first, so an open list must still
  // be given its closing edge.
  EXPECT_TRUE(PolygonMath::Is3DPointOnBorder({0, 0.5f, 0}, false, tri3, false, n, PolyEps(0, 0.1f)));
  // Fewer than three 2D points contain nothing (not even with a tolerance).
  EXPECT_FALSE(PolygonMath::Contains2DPoint({0, 0}, {}, false, PolyEps(1)));
  // The query point equals one of the two vertices and is still not inside.
  EXPECT_FALSE(PolygonMath::Contains2DPoint({0, 0}, {{0, 0}, {1, 0}}, false, PolyEps(1)));
}

TEST(PolygonMath, BordersAndRaycast) {
  const Vector3 n(0, 0, -1);
  const PolygonEpsilon wire = PolyEps(0, 0.05f);
  // 0.97 is 0.03 below the top edge, within the 0.05; 0.9 in the next check is 0.1 below it.
  EXPECT_TRUE(PolygonMath::Is2DPointOnBorder({0.5f, 0.97f}, kSquare2, true, wire));
  EXPECT_FALSE(PolygonMath::Is2DPointOnBorder({0.5f, 0.9f}, kSquare2, true, wire));
  // Without the plane check the point is projected first.
  EXPECT_TRUE(PolygonMath::Is3DPointOnBorder({0.5f, 0.97f, 3}, false, kSquare3, true, n, wire));

  // Thick border: the band between the square and its outline 0.2 outside.
  const std::vector<Vector2> thick = {{-0.2f, 1.2f}, {1.2f, 1.2f}, {1.2f, -0.2f}, {-0.2f, -0.2f}, {-0.2f, 1.2f}};
  EXPECT_TRUE(PolygonMath::Is2DPointOnThickBorder({0.5f, 1.1f}, kSquare2, thick, true));
  EXPECT_TRUE(PolygonMath::Is2DPointOnThickBorder({1.1f, 0.5f}, kSquare2, thick, true));
  EXPECT_FALSE(PolygonMath::Is2DPointOnThickBorder({0.5f, 0.5f}, kSquare2, thick, true));
  EXPECT_FALSE(PolygonMath::Is2DPointOnThickBorder({0.5f, 1.25f}, kSquare2, thick, true));
  // The point is 0.05 beyond the outer outline, and the ThickWireEps that takes it in is negative.
  EXPECT_TRUE(PolygonMath::Is2DPointOnThickBorder({0.5f, 1.25f}, kSquare2, thick, true, PolyEps(0, 0, -0.1f)));
  std::vector<Vector2> shorter(thick.begin(), thick.end() - 1);
  // Lists of different lengths, 5 and 4 entries, give no, although the point lies in the band.
  EXPECT_FALSE(PolygonMath::Is2DPointOnThickBorder({0.5f, 1.1f}, kSquare2, shorter, true));

  float t;
  // This ray runs along the normal while the triangle rays above ran against it. Both hit, so the
  // facing does not matter.
  EXPECT_TRUE(PolygonMath::Raycast(Ray({0.5f, 0.5f, 2}, {0, 0, -1}), t, kSquare3, true, n));
  EXPECT_NEAR(t, 2, 1e-5f);
  EXPECT_FALSE(PolygonMath::Raycast(Ray({1.5f, 0.5f, 2}, {0, 0, -1}), t, kSquare3, true, n));
  // No edge-on slab for polygons.
  PolygonEpsilon extrude;
  extrude.SetExtrudeEps(0.5f);
  // The ray stays 0.01 from the plane, well within the ExtrudeEps of 0.5, and still misses.
  EXPECT_FALSE(PolygonMath::Raycast(Ray({-2, 0.5f, 0.01f}, {1, 0, 0}), t, kSquare3, true, n, extrude));
}

}  // namespace
}  // namespace tv
