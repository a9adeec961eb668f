/*
 * Checks the generators of 2D and 3D outline points: circles, arcs, offset polygon borders, the
 * quads between two borders, and arcs projected onto a polygon. Expected points are written out by
 * hand and compared in order, so a change of start point or direction fails as well as a wrong
 * position. Closed outlines repeat their first point at the end, and SignedArea2 relies on that.
 * The border tests chain the functions as a caller would: the offset border is made first and then
 * paired with its source polygon to form quads.
 */
#include "gizmo/geometry/maths/outline_points.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/gizmo_geometry/test_util.h"

namespace tv {
namespace {

using test::Near;
using PrimitiveFactory::PolyBorderDirection;

void ExpectPoints(const std::vector<Vector2>& got, const std::vector<Vector2>& want, float eps = 1e-4f) {
  // The sizes are asserted first because the loop below indexes both lists by got's length.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(Near(got[i], want[i], eps)) << "point " << i;
}

// Twice the signed area; negative for clockwise points in a y-up frame.
float SignedArea2(const std::vector<Vector2>& p) {
  float a = 0;
  // Sums over neighbouring points only, so the list must end with its first point or the closing
  // edge is left out. The unit square (0, 1), (1, 1), (1, 0), (0, 0), (0, 1) gives -1 - 1 + 0 + 0
  // = -2.
  for (size_t i = 0; i + 1 < p.size(); ++i) a += p[i].x * p[i + 1].y - p[i + 1].x * p[i].y;
  return a;
}

TEST(OutlinePoints, CirclesRunClockwiseFromTheTopAndClose) {
  const float s = 0.8660254f;
  // Two points can't enclose anything, so the count is raised to a triangle plus its closing
  // point, with corners 120 degrees apart.
  ExpectPoints(PrimitiveFactory::Generate2DCircleBorderPointsCW({0, 0}, 1, 2), {{0, 1}, {s, -0.5f}, {-s, -0.5f}, {0, 1}});
  auto c = PrimitiveFactory::Generate2DCircleBorderPointsCW({10, 20}, 2, 9);
  // Nine points are eight steps of 45 degrees, since the last repeats the first; index 2 is
  // therefore the quarter turn.
  ASSERT_EQ(c.size(), 9u);
  EXPECT_TRUE(Near(c[0], {10, 22}));
  EXPECT_TRUE(Near(c[2], {12, 20}));  // a quarter on: to the right
  EXPECT_TRUE(Near(c[8], c[0]));
  EXPECT_LT(SignedArea2(c), 0.0f);

  // Five points make four quarter turns, starting along the up vector and moving towards the right
  // vector, which is +Z here.
  auto c3 = PrimitiveFactory::Generate3DCircleBorderPoints({0, 0, 5}, 2, {0, 0, 1}, {0, 1, 0}, 5);
  ASSERT_EQ(c3.size(), 5u);
  EXPECT_TRUE(Near(c3[0], {0, 2, 5}));
  EXPECT_TRUE(Near(c3[1], {0, 0, 7}));  // along right
  EXPECT_TRUE(Near(c3[4], c3[0]));
}

TEST(OutlinePoints, ArcsShortLongAndForcedShort) {
  const float h = 0.70710678f;
  struct Case {
    const char* name;
    float degrees;
    bool forceShort;
    int numPoints;
    std::vector<Vector2> want;
  };
  const Case cases[] = {
      {"quarter", 90, false, 3, {{1, 0}, {h, h}, {0, 1}}},
      {"long 270", 270, false, 4, {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}},
      {"270 forced short", 270, true, 3, {{1, 0}, {h, -h}, {0, -1}}},
      {"450 is 90", 450, false, 3, {{1, 0}, {h, h}, {0, 1}}},
      {"clockwise quarter", -90, false, 2, {{1, 0}, {0, -1}}},
      {"one point", 90, false, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Angles are counter-clockwise, and the points include both ends, so 90 degrees in three
    // points steps by 45. Forcing 270 to the short way gives -90. A single point can't span an arc
    // and yields an empty list.
    ExpectPoints(PrimitiveFactory::Generate2DArcBorderPoints({0, 0}, {1, 0}, c.degrees, c.forceShort, c.numPoints),
                 c.want);
  }
  // Around another origin, the radius kept.
  ExpectPoints(PrimitiveFactory::Generate2DArcBorderPoints({5, 5}, {5, 7}, 90, false, 2), {{5, 7}, {3, 5}});

  // 3D: origin and start are projected onto the plane first; turns about its
  // normal.
  Plane xz(Vector3(0, 1, 0), Vector3(0.0f));
  // The radius is measured after projection: origin and start become (0, 0, 0) and (2, 0, 0),
  // giving 2 and not the slanted distance of about 2.83.
  auto a3 = PrimitiveFactory::Generate3DArcBorderPoints({0, 3, 0}, {2, 1, 0}, xz, 270, true, 3);
  ASSERT_EQ(a3.size(), 3u);
  EXPECT_TRUE(Near(a3[0], {2, 0, 0}));
  EXPECT_TRUE(Near(a3[2], {0, 0, 2}));  // -90 about +Y turns +X to +Z
}

TEST(OutlinePoints, OffsetOutlineOfPolygons) {
  // The points run clockwise, which is what defines the outer side. Each corner moves to where its
  // two shifted edges meet, so (1, 1) becomes (1.1, 1.1) at a distance of 0.1 from both edges.
  const std::vector<Vector2> square = {{0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}};
  ExpectPoints(PrimitiveFactory::Generate2DPolyBorderPointsCW(square, PolyBorderDirection::Outward, 0.1f, true),
               {{-0.1f, 1.1f}, {1.1f, 1.1f}, {1.1f, -0.1f}, {-0.1f, -0.1f}, {-0.1f, 1.1f}});
  ExpectPoints(PrimitiveFactory::Generate2DPolyBorderPointsCW(square, PolyBorderDirection::Inward, 0.1f, true),
               {{0.1f, 0.9f}, {0.9f, 0.9f}, {0.9f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.9f}});
  // Open: the two ends are offset along their own edges' normals.
  const std::vector<Vector2> open = {{0, 1}, {1, 1}, {1, 0}};
  ExpectPoints(PrimitiveFactory::Generate2DPolyBorderPointsCW(open, PolyBorderDirection::Outward, 0.1f, false),
               {{0, 1.1f}, {1.1f, 1.1f}, {1.1f, 0}});
  // Too few points.
  EXPECT_TRUE(PrimitiveFactory::Generate2DPolyBorderPointsCW({{0, 1}, {1, 1}, {0, 1}}, PolyBorderDirection::Outward,
                                                              0.1f, true)
                  .empty());
  EXPECT_TRUE(
      PrimitiveFactory::Generate2DPolyBorderPointsCW({{0, 1}, {1, 1}}, PolyBorderDirection::Outward, 0.1f, false).empty());
}

TEST(OutlinePoints, CornersBetweenParallelEdgesAreDroppedWithoutReadingPastTheEnd) {
  // (1, 1) lies between two collinear edges; (2, 1) and (3, 1) too: the rays
  // of the dropped corners start from the last point kept.
  const std::vector<Vector2> flatTop = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {3, 0}, {0, 0}, {0, 1}};
  auto out = PrimitiveFactory::Generate2DPolyBorderPointsCW(flatTop, PolyBorderDirection::Outward, 0.1f, true);
  // Parallel edges have no single meeting point, so two of the seven points vanish and five are
  // left.
  ExpectPoints(out, {{-0.1f, 1.1f}, {3.1f, 1.1f}, {3.1f, -0.1f}, {-0.1f, -0.1f}, {-0.1f, 1.1f}});
  // The lists now differ in length: no border quads.
  EXPECT_TRUE(PrimitiveFactory::Generate2DPolyBorderQuadsCW(flatTop, out, PolyBorderDirection::Outward, true).empty());
}

TEST(OutlinePoints, BorderQuadsWindTheSameOnEitherSide) {
  const std::vector<Vector2> square = {{0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}};
  auto outer = PrimitiveFactory::Generate2DPolyBorderPointsCW(square, PolyBorderDirection::Outward, 0.1f, true);
  auto quads = PrimitiveFactory::Generate2DPolyBorderQuadsCW(square, outer, PolyBorderDirection::Outward, true);
  ASSERT_EQ(quads.size(), 16u);
  // An outward quad goes to the border first and an inward one along the polygon first. The swap
  // is what keeps both clockwise.
  ExpectPoints({quads.begin(), quads.begin() + 4}, {square[0], outer[0], outer[1], square[1]});
  auto inner = PrimitiveFactory::Generate2DPolyBorderPointsCW(square, PolyBorderDirection::Inward, 0.1f, true);
  auto inQuads = PrimitiveFactory::Generate2DPolyBorderQuadsCW(square, inner, PolyBorderDirection::Inward, true);
  ASSERT_EQ(inQuads.size(), 16u);
  ExpectPoints({inQuads.begin(), inQuads.begin() + 4}, {square[0], square[1], inner[1], inner[0]});
  for (size_t q = 0; q < 16; q += 4) {
    std::vector<Vector2> a(quads.begin() + q, quads.begin() + q + 4), b(inQuads.begin() + q, inQuads.begin() + q + 4);
    // The quads are stored as four corners, so the first is added again to close them for
    // SignedArea2.
    a.push_back(a[0]), b.push_back(b[0]);
    EXPECT_LT(SignedArea2(a), 0.0f);
    EXPECT_LT(SignedArea2(b), 0.0f);
  }
  // An open polygon has no quad for its closing edge.
  const std::vector<Vector2> open = {{0, 1}, {1, 1}, {1, 0}};
  auto openBorder = PrimitiveFactory::Generate2DPolyBorderPointsCW(open, PolyBorderDirection::Outward, 0.1f, false);
  // Three open points have two edges, hence two quads of four points.
  EXPECT_EQ(PrimitiveFactory::Generate2DPolyBorderQuadsCW(open, openBorder, PolyBorderDirection::Outward, false).size(),
            8u);
}

TEST(OutlinePoints, ArcRaysCutThePolygonBorder) {
  const std::vector<Vector2> square = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
  auto arc = PrimitiveFactory::Generate2DArcBorderPoints({0, 0}, {0.5f, 0}, 90, false, 3);
  // The arc's points are at 0, 45 and 90 degrees. The middle ray runs exactly through the corner
  // (1, 1), where two edges meet, and must still add just one point.
  ExpectPoints(PrimitiveFactory::ProjectArcPointsOnPoly2DBorder({0, 0}, arc, square), {{1, 0}, {1, 1}, {0, 1}});
  // From outside the polygon, a ray that meets no edge adds nothing.
  auto away = PrimitiveFactory::ProjectArcPointsOnPoly2DBorder({5, 0}, {{6, 0}, {4, 0}}, square);
  // The ray towards (6, 0) leaves the square behind. The one towards (4, 0) crosses it twice, and
  // the nearer crossing, at x = 1, is kept.
  ExpectPoints(away, {{1, 0}});
  EXPECT_TRUE(PrimitiveFactory::ProjectArcPointsOnPoly2DBorder({0, 0}, {{1, 0}}, square).empty());
}

}  // namespace
}  // namespace tv
