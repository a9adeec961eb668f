/*
 * Checks the flat, pixel-space shapes by putting questions to them and by drawing them. Hit tests
 * run from a table: a row builds a fresh shape through Make, configures it and probes one point.
 * Further tests call setters and read back the values, points and rectangles that follow from
 * them. The tests on the Shapes2DDraw fixture work through an orthographic camera, and those that
 * render inspect the calls the device recorded, with Pixel turning vertices back into pixels.
 * Recorded calls pile up, so a test clears them wherever the next batch has to be read alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "gizmo/geometry/shapes/arc_shape_2d.h"
#include "gizmo/geometry/shapes/circle_shape_2d.h"
#include "gizmo/geometry/shapes/cone_shape_2d.h"
#include "gizmo/geometry/shapes/eq_triangle_2d.h"
#include "gizmo/geometry/render/mesh_pool.h"
#include "gizmo/geometry/shapes/polygon_shape_2d.h"
#include "gizmo/geometry/shapes/quad_shape_2d.h"
#include "gizmo/geometry/shapes/right_ang_triangle_2d.h"
#include "gizmo/geometry/shapes/segment_shape_2d.h"
#include "shape_test_util.h"

using namespace tv;
using tv::test::ExpectVec;

namespace {

// One row of the hit table. It holds a factory instead of a shape, so rows of different types
// share one array and no state leaks from one row to the next.
struct HitCase {
  const char* name;
  std::function<std::unique_ptr<Shape2D>()> make;
  Vector2 point;
  bool hit;
};

// Wraps a setup callback into a factory. T appears in no parameter, so the caller must name it,
// while F is deduced. The setup sees the concrete type, and the result is then handed over as a
// Shape2D.
template <typename T, typename F>
std::function<std::unique_ptr<Shape2D>()> Make(F setup) {
  return [setup] {
    auto s = std::make_unique<T>();
    setup(*s);
    return std::unique_ptr<Shape2D>(std::move(s));
  };
}

// Gives a 10 by 10 square in the winding SetClockwisePoints is fed with. Callers pass the same
// closed value on as that method's second argument, so the flag and the point list agree.
std::vector<Vector2> Square(bool closed) {
  // Clockwise with y up: top-left, top-right, bottom-right, bottom-left.
  std::vector<Vector2> p = {{0, 10}, {10, 10}, {10, 0}, {0, 0}};
  // A closed outline repeats its first point, giving five points for four edges; an open one has
  // just the four corners.
  if (closed) p.push_back(p[0]);
  return p;
}

TEST(Shapes2D, HitTestsGoThroughTheirMathsWithTheirTolerances) {
  auto quad = [](QuadShape2D& q) {
    q.SetCenter({10, 10});
    q.SetSize({4, 4});
  };
  // Generic, so one lambda serves quad, circle and polygon.
  auto onBorder = [](auto& s) { s.SetPtContainMode(Shape2DPtContainMode::OnBorder); };
  // Arcs start at (1, 0) and positive angles turn counter-clockwise. The point (0.5, -0.5) lies at
  // 315 degrees, outside both the 90 and the 270 degree arc. Forcing the short way turns 270 into
  // 90 degrees clockwise, which covers that point and gives up (-0.5, -0.3) at about 211 degrees.
  // The right triangle is bounded by x + y = 10, so (2, 2) is in and (6, 6) is out.
  const HitCase cases[] = {
      {"quad inside", Make<QuadShape2D>(quad), {11.9f, 10}, true},
      {"quad outside", Make<QuadShape2D>(quad), {12.4f, 10}, false},
      {"quad size tolerance", Make<QuadShape2D>([&](QuadShape2D& q) { quad(q), q.SetSizeEps({1, 1}); }), {12.4f, 10}, true},
      {"quad border", Make<QuadShape2D>([&](QuadShape2D& q) { quad(q), onBorder(q), q.SetWireEps(1); }), {10, 12.5f}, true},
      {"quad border centre", Make<QuadShape2D>([&](QuadShape2D& q) { quad(q), onBorder(q), q.SetWireEps(1); }), {10, 10}, false},
      {"turned quad", Make<QuadShape2D>([&](QuadShape2D& q) { quad(q), q.SetSize({10, 2}), q.SetRotationDegrees(90); }), {10, 14}, true},
      {"circle inside", Make<CircleShape2D>([](CircleShape2D& c) { c.SetRadius(5); }), {3, 3}, true},
      {"circle radius tolerance", Make<CircleShape2D>([](CircleShape2D& c) { c.SetRadius(5), c.SetRadiusEps(1); }), {5.5f, 0}, true},
      {"circle border", Make<CircleShape2D>([&](CircleShape2D& c) { c.SetRadius(5), onBorder(c), c.SetWireEps(0.5f); }), {0, 5.4f}, true},
      {"circle border centre", Make<CircleShape2D>([&](CircleShape2D& c) { c.SetRadius(5), onBorder(c), c.SetWireEps(0.5f); }), {0, 0}, false},
      {"quarter arc in", Make<ArcShape2D>([](ArcShape2D& a) { a.SetArcData({1, 0}, 1), a.SetDegreeAngleFromStart(90); }), {0.5f, 0.5f}, true},
      {"quarter arc out", Make<ArcShape2D>([](ArcShape2D& a) { a.SetArcData({1, 0}, 1), a.SetDegreeAngleFromStart(90); }), {0.5f, -0.5f}, false},
      {"long arc", Make<ArcShape2D>([](ArcShape2D& a) { a.SetArcData({1, 0}, 1), a.SetDegreeAngleFromStart(270); }), {0.5f, -0.5f}, false},
      {"long arc far side", Make<ArcShape2D>([](ArcShape2D& a) { a.SetArcData({1, 0}, 1), a.SetDegreeAngleFromStart(270); }), {-0.5f, -0.3f}, true},
      {"forced short arc", Make<ArcShape2D>([](ArcShape2D& a) { a.SetArcData({1, 0}, 1), a.SetDegreeAngleFromStart(270), a.SetForceShortestArc(true); }), {0.5f, -0.5f}, true},
      {"forced short arc far side", Make<ArcShape2D>([](ArcShape2D& a) { a.SetArcData({1, 0}, 1), a.SetDegreeAngleFromStart(270), a.SetForceShortestArc(true); }), {-0.5f, -0.3f}, false},
      {"polygon inside", Make<PolygonShape2D>([](PolygonShape2D& p) { p.SetClockwisePoints(Square(true), true); }), {5, 5}, true},
      {"polygon outside", Make<PolygonShape2D>([](PolygonShape2D& p) { p.SetClockwisePoints(Square(true), true); }), {11, 5}, false},
      {"empty polygon", Make<PolygonShape2D>([](PolygonShape2D&) {}), {0, 0}, false},
      {"two-point polygon", Make<PolygonShape2D>([](PolygonShape2D& p) { p.SetClockwisePoints({{0, 0}, {10, 0}}, false); }), {5, 0}, false},
      {"polygon thin border", Make<PolygonShape2D>([&](PolygonShape2D& p) { p.SetClockwisePoints(Square(true), true), onBorder(p), p.SetWireEps(0.5f); }), {5, 10.3f}, true},
      {"polygon thick band", Make<PolygonShape2D>([&](PolygonShape2D& p) {
         p.SetClockwisePoints(Square(true), true), onBorder(p);
         // No wire tolerance is set here: the point 3 units above the top edge counts because the
         // thick band itself reaches it.
         p.BorderRenderDesc()->SetBorderType(Shape2DBorderType::Thick);
       }), {5, 13}, true},
      {"polygon thick band inside", Make<PolygonShape2D>([&](PolygonShape2D& p) {
         p.SetClockwisePoints(Square(true), true), onBorder(p);
         // The band leaves the middle of the polygon free, so a point deep inside is not on the
         // border.
         p.BorderRenderDesc()->SetBorderType(Shape2DBorderType::Thick);
       }), {5, 5}, false},
      {"cone", Make<ConeShape2D>([](ConeShape2D&) {}), {0, 7}, true},
      {"cone beside", Make<ConeShape2D>([](ConeShape2D&) {}), {10, 10}, false},
      {"segment near", Make<SegmentShape2D>([](SegmentShape2D& s) { s.SetEndPoint({10, 0}), s.SetPtOnSegmentEps(1); }), {5, 0.9f}, true},
      {"segment far", Make<SegmentShape2D>([](SegmentShape2D& s) { s.SetEndPoint({10, 0}), s.SetPtOnSegmentEps(1); }), {5, 1.1f}, false},
      {"eq triangle", Make<EqTriangle2D>([](EqTriangle2D& t) { t.SetSideLength(10); }), {0, 1}, true},
      {"eq triangle apex side", Make<EqTriangle2D>([](EqTriangle2D& t) { t.SetSideLength(10); }), {3, 4}, false},
      {"eq triangle tolerance", Make<EqTriangle2D>([](EqTriangle2D& t) { t.SetSideLength(10), t.SetAreaEps(2); }), {3, 4}, true},
      {"right triangle", Make<RightAngTriangle2D>([](RightAngTriangle2D& t) { t.SetXLength(10), t.SetYLength(10); }), {2, 2}, true},
      {"right triangle past hypotenuse", Make<RightAngTriangle2D>([](RightAngTriangle2D& t) { t.SetXLength(10), t.SetYLength(10); }), {6, 6}, false},
  };
  // The temporary shape lives until the end of the full expression, long enough for ContainsPoint.
  // The row name identifies a failure, since the rows share this one line.
  for (const auto& c : cases) EXPECT_EQ(c.make()->ContainsPoint(c.point), c.hit) << c.name;
}

TEST(Shapes2D, SettersStoreWhatTheirRulesSay) {
  QuadShape2D q;
  // Rotation wraps by whole turns but keeps its sign: 370 becomes 10, while -30 stays -30 and does
  // not turn into 330.
  q.SetRotationDegrees(370);
  EXPECT_FLOAT_EQ(q.RotationDegrees(), 10);
  q.SetRotationDegrees(-30);
  EXPECT_FLOAT_EQ(q.RotationDegrees(), -30);
  // A negative size is stored as its absolute value.
  q.SetSize({-4, 2});
  EXPECT_EQ(q.Size(), Vector2(4, 2));

  CircleShape2D c;
  // Point counts have a floor: 4 for the circle, 3 for the arc.
  c.SetNumBorderPoints(2);
  EXPECT_EQ(c.NumBorderPoints(), 4);
  ArcShape2D a;
  a.SetNumBorderPoints(2);
  EXPECT_EQ(a.NumBorderPoints(), 3);
  // The arc angle wraps like a rotation, keeping its sign: -400 + 360 = -40.
  a.SetDegreeAngleFromStart(-400);
  EXPECT_FLOAT_EQ(a.DegreeAngleFromStart(), -40);

  SegmentShape2D s;
  s.SetStartPoint({1, 1});
  // A negative length also loses its sign, so the end lands at 1 + 2 = 3 on x and does not flip to
  // the other side of the start.
  s.SetLength(-2);
  EXPECT_FLOAT_EQ(s.Length(), 2);
  ExpectVec(s.EndPoint(), {3, 1});
  // With start and end equal there is no direction to normalise; the rule is a zero vector, not
  // NaN.
  s.SetEndPoint({1, 1});
  EXPECT_FLOAT_EQ(s.Length(), 0);
  ExpectVec(s.Direction(), {0, 0});

  ConeShape2D cone;
  // Setting the tip moves the whole cone. The untouched height is 15, so the base centre follows
  // to 100 - 15 = 85.
  cone.SetTip({0, 100});
  ExpectVec(cone.BaseCenter(), {0, 85});
  cone.SetRotationDegrees(90);
  // After the 90 degree turn the cone's left points down, so the base centre sits one base radius,
  // 15, above the base-left point.
  cone.SetBaseLeft({0, 0});
  ExpectVec(cone.BaseLeft(), {0, 0});
  ExpectVec(cone.BaseCenter(), {0, 15});

  PolygonShape2D p;
  p.BorderRenderDesc()->SetThickness(-3);
  EXPECT_FLOAT_EQ(p.BorderRenderDesc()->Thickness(), 3);
}

TEST(Shapes2D, ArcOriginKeepsTheStartsDirectionAndRadius) {
  ArcShape2D a;
  // The start is (2, 0) at radius 2 round the origin (0, 0). Moving the origin to (10, 10) must
  // carry the start along, to (12, 10), and not re-aim it from the new origin.
  a.SetArcData({2, 0}, 2);
  a.SetDegreeAngleFromStart(90);
  a.SetOrigin({10, 10});
  ExpectVec(a.StartPoint(), {12, 10});
  ExpectVec(a.EndPoint(), {10, 12});
  // A negative radius puts the start on the far side; moving the origin
  // keeps it there.
  a.SetRadius(-2);
  ExpectVec(a.StartPoint(), {8, 10});
  // Two moves in a row show that the flipped side is not flipped back by a later SetOrigin: 0 - 2
  // = -2, then 1 - 2 = -1.
  a.SetOrigin({0, 0});
  ExpectVec(a.StartPoint(), {-2, 0});
  a.SetOrigin({1, 0});
  ExpectVec(a.StartPoint(), {-1, 0});
}

TEST(Shapes2D, ExtentPointsAndRectangles) {
  QuadShape2D q;
  q.SetCenter({10, 10});
  q.SetSize({4, 2});
  // The turn makes the quad's own right point up and its top point left. Right is thus 10 + 4/2 =
  // 12 on y, and Top is 10 - 2/2 = 9 on x.
  q.SetRotationDegrees(90);
  ExpectVec(q.GetExtentPoint(Shape2DExtentPoint::Right), {10, 12});
  ExpectVec(q.GetExtentPoint(Shape2DExtentPoint::Top), {9, 10});
  // A value outside the enum yields the zero vector.
  ExpectVec(q.GetExtentPoint(static_cast<Shape2DExtentPoint>(7)), {0, 0});
  // Turned by 90 degrees, the 4 by 2 quad fills a rectangle 2 wide and 4 high.
  Rect r = q.GetEncapsulatingRect();
  EXPECT_NEAR(r.width, 2, 1e-4f);
  EXPECT_NEAR(r.height, 4, 1e-4f);
  EXPECT_NEAR(q.GetSizeAlongDirection({0, 1}), 4, 1e-4f);
  q.AlignWidth({1, 0});
  EXPECT_NEAR(q.RotationDegrees(), 0, 1e-3f);
  q.AlignWidth({0, -1});
  ExpectVec(q.Right(), {0, -1});

  // A turned circle still fits in its rectangle.
  CircleShape2D c;
  // The limits stay 5 - 2 = 3 and 5 + 2 = 7. Boxing a square turned by 45 degrees would give about
  // 2.83 for the half size instead of 2.
  c.SetCenter({5, 5});
  c.SetRadius(2);
  c.SetRotationDegrees(45);
  Rect cr = c.GetEncapsulatingRect();
  EXPECT_FLOAT_EQ(cr.xMin(), 3);
  EXPECT_FLOAT_EQ(cr.yMax(), 7);

  PolygonShape2D p;
  // The polygon's extent points are taken from its bounds: for this square they are the middles of
  // the sides.
  p.SetClockwisePoints(Square(false), false);
  ExpectVec(p.GetExtentPoint(Shape2DExtentPoint::Left), {0, 5});
  ExpectVec(p.GetExtentPoint(Shape2DExtentPoint::Top), {5, 10});
  PolygonShape2D copy;
  // CopyPoints carries the open or closed state along with the points, and copying an empty
  // polygon empties the target.
  copy.CopyPoints(p);
  EXPECT_EQ(copy.GetPoints(), p.GetPoints());
  EXPECT_FALSE(copy.IsClosed());
  copy.CopyPoints(PolygonShape2D());
  EXPECT_EQ(copy.NumPoints(), 0);

  ArcShape2D a;
  a.SetArcData({1, 0}, 1);
  a.SetDegreeAngleFromStart(90);
  Rect ar = a.GetEncapsulatingRect();
  EXPECT_NEAR(ar.xMin(), 0, 1e-4f);
  EXPECT_NEAR(ar.yMax(), 1, 1e-4f);
}

TEST(Shapes2D, EqTriangleMovesWithItsPointsAndCentroid) {
  EqTriangle2D t;
  t.SetSideLength(2);
  Vector2 top = t.GetPoint(EqTrianglePoint::Top);
  // Setting one corner shifts the whole triangle and leaves its shape alone, so the centroid moves
  // by the same (5, 0).
  t.SetPoint(EqTrianglePoint::Top, top + Vector2(5, 0));
  ExpectVec(t.Centroid(), {5, 0});
  // The move survives a rebuild of the points.
  t.SetRotationDegrees(0);
  ExpectVec(t.GetPoint(EqTrianglePoint::Top), top + Vector2(5, 0));
  t.SetCentroid({0, 0});
  ExpectVec(t.GetPoint(EqTrianglePoint::Top), top);
  // An edge vector runs from the first named corner to the second.
  ExpectVec(t.GetEdge(EqTriangleEdge::LeftTop), top - t.GetPoint(EqTrianglePoint::Left));
  ExpectVec(t.GetEdgeMidPoint(EqTriangleEdge::RightLeft), {0, -t.CentroidAltitude()});
}

// Recorded vertices are viewport fractions of a 200 by 100 pixel screen. With the camera showing
// 10 units over the 100 pixels of height, one world unit is 10 pixels, which the expected numbers
// below rely on.
class Shapes2DDraw : public test::DrawFixture {
protected:
  void SetUp() override {
    DrawFixture::SetUp();
    cam->SetOrthographic(true);  // 10 world units over 100 pixels
    Begin();
  }
  // Screen pixel of a recorded viewport vertex.
  Vector2 Pixel(const Vector3& v) const { return {v.x * 200.0f, v.y * 100.0f}; }
};

TEST_F(Shapes2DDraw, QuadIsTheUnitQuadJustBeyondTheNearPlane) {
  QuadShape2D q;
  q.SetCenter({100, 50});
  q.SetSize({40, 20});
  q.SetRotationDegrees(30);
  q.RenderArea(*cam);
  q.RenderBorder(*cam);
  auto draws = Meshes();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0]->mesh_id, MeshPool::Get().UnitQuadXY()->Id());
  EXPECT_EQ(draws[1]->mesh_id, MeshPool::Get().UnitWireQuadXY()->Id());
  // Pixel (100, 50) is the middle of the screen, hence x and y of 0. The 40 by 20 pixel size
  // becomes 4 by 2 world units.
  Matrix4x4 expected = Mat4::TRS({0, 0, -10 + 0.31f}, Quat::AngleAxis(30, {0, 0, 1}), {4, 2, 1});
  test::ExpectMat(draws[0]->model, expected);
  test::ExpectMat(draws[1]->model, expected);
}

TEST_F(Shapes2DDraw, CircleScalesItsCachedUnitOutline) {
  CircleShape2D c;
  c.SetCenter({100, 50});
  c.SetRadius(10);
  // The count includes the closing point: five points are four 90 degree steps, so four segments
  // with 8 line vertices, and four triangles with 12 vertices.
  c.SetNumBorderPoints(5);
  c.RenderBorder(*cam);
  auto lines = ImmediatePositions(PrimitiveType::Lines);
  ASSERT_EQ(lines.size(), 8u);
  ExpectVec(Pixel(lines[0]), {100, 60}, 1e-3f);  // top
  ExpectVec(Pixel(lines[1]), {110, 50}, 1e-3f);  // clockwise
  device.ClearCalls();
  // Moving the circle after its first draw shows that the cached outline does not hold the old
  // centre.
  c.SetCenter({20, 20});
  c.RenderArea(*cam);
  auto tris = ImmediatePositions(PrimitiveType::Triangles);
  ASSERT_EQ(tris.size(), 12u);
  ExpectVec(Pixel(tris[0]), {20, 20}, 1e-3f);
  ExpectVec(Pixel(tris[1]), {20, 30}, 1e-3f);
}

TEST_F(Shapes2DDraw, ArcBordersFollowTheirFlagsAndTheShortWay) {
  ArcShape2D a;
  a.SetOrigin({100, 50});
  a.SetArcData({110, 50}, 10);
  a.SetDegreeAngleFromStart(270);
  a.SetForceShortestArc(true);
  // Three points over the short 90 degree arc give two triangles, 6 vertices, the last of which is
  // the arc's end.
  a.SetNumBorderPoints(3);
  a.RenderArea(*cam);
  auto tris = ImmediatePositions(PrimitiveType::Triangles);
  ASSERT_EQ(tris.size(), 6u);
  ExpectVec(Pixel(tris[5]), {100, 40}, 1e-3f);  // the 90-degree arc to the same end point
  ExpectVec(a.EndPoint(), {100, 40}, 1e-3f);

  device.ClearCalls();
  // The extremities are the two radii, drawn as separate calls; the second vertex of each is the
  // outer end.
  a.BorderRenderDesc()->SetBorderFlags(ArcShape2D::BorderRenderFlags::ExtremitiesBorder);
  a.RenderBorder(*cam);
  auto calls = Immediate();
  ASSERT_EQ(calls.size(), 2u);
  ExpectVec(Pixel(calls[0]->positions[1]), {110, 50}, 1e-3f);
  ExpectVec(Pixel(calls[1]->positions[1]), {100, 40}, 1e-3f);
  device.ClearCalls();
  a.BorderRenderDesc()->SetBorderFlags(ArcShape2D::BorderRenderFlags::ArcBorder);
  a.RenderBorder(*cam);
  // Three points make an open run of two segments, so 4 line vertices.
  EXPECT_EQ(ImmediatePositions(PrimitiveType::Lines).size(), 4u);
}

TEST_F(Shapes2DDraw, ThickBorderIsRebuiltForNewPoints) {
  PolygonShape2D p;
  p.BorderRenderDesc()->SetBorderType(Shape2DBorderType::Thick);
  p.BorderRenderDesc()->SetThickness(2);
  p.SetClockwisePoints(Square(true), true);
  // This first draw makes the shape build its band for the old points; the second draw has to show
  // a new one.
  p.RenderBorder(*cam);
  auto first = ImmediatePositions(PrimitiveType::Triangles);
  ASSERT_EQ(first.size(), 4u * 6u);  // four edge quads
  device.ClearCalls();
  std::vector<Vector2> moved;
  for (auto v : Square(true)) moved.push_back(v + Vector2(50, 20));
  p.SetClockwisePoints(moved, true);
  p.RenderBorder(*cam);
  auto second = ImmediatePositions(PrimitiveType::Triangles);
  ASSERT_EQ(second.size(), first.size());
  // Comparing the same vertex of both draws checks the shift without depending on which corner
  // comes first.
  ExpectVec(Pixel(second[0]) - Pixel(first[0]), {50, 20}, 1e-3f);
  EXPECT_FALSE(p.ContainsPoint({5, 5}));  // the old square is gone
  EXPECT_TRUE(p.ContainsPoint({55, 25}));
  p.SetPtContainMode(Shape2DPtContainMode::OnBorder);
  // The moved square ends at y = 30, so 31 lies within the band of thickness 2.
  EXPECT_TRUE(p.ContainsPoint({55, 31}));  // on the band above the moved square

  device.ClearCalls();
  p.BorderRenderDesc()->SetFillMode(PolygonShape2D::ThickBorderFillMode::Border);
  p.RenderBorder(*cam);
  EXPECT_EQ(Immediate().size(), 2u);  // the outline and the offset outline
}

TEST_F(Shapes2DDraw, SphereBorderPolygonIsTheScreenSilhouette) {
  PolygonShape2D p;
  // A sphere of radius 1 at 10 pixels per unit gives the radius of 10 expected below.
  p.MakeSphereBorder({0, 0, 0}, 1, 12, *cam);
  EXPECT_TRUE(p.IsClosed());
  ASSERT_EQ(p.NumPoints(), 12);
  // Orthographic: the silhouette is the unit circle, 10 pixels round the
  // screen centre.
  for (const Vector2& s : p.GetPoints()) EXPECT_NEAR(glm::length(s - Vector2(100, 50)), 10.0f, 1e-2f);
  EXPECT_TRUE(p.ContainsPoint({100, 50}));
}

}  // namespace
