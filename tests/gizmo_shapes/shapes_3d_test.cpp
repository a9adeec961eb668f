/*
 * Checks the world-space shapes by casting rays at them, reading values back after setters,
 * recording their draw calls and rendering one real frame. Ray tables build a fresh shape per row
 * through Make, and RunHitTable compares hit and distance. The recorded-draw tests depend on a
 * material pass being set beforehand, because the shapes draw with whatever pass is current; the
 * Shapes3DDraw fixture does that in SetUp. The last test sends two shapes through the camera,
 * scene renderer and a headless OpenGL device, then compares pixels at projected world positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "gizmo/geometry/shapes/arc_shape_3d.h"
#include "gizmo/geometry/shapes/box_shape_3d.h"
#include "gizmo/geometry/shapes/circle_shape_3d.h"
#include "gizmo/geometry/shapes/cone_shape_3d.h"
#include "gizmo/geometry/shapes/cyl_torus_shape_3d.h"
#include "gizmo/geometry/shapes/cylinder_shape_3d.h"
#include "gizmo/geometry/shapes/eq_triangle_3d.h"
#include "gizmo/geometry/render/material_pool.h"
#include "gizmo/geometry/render/mesh_pool.h"
#include "gizmo/geometry/shapes/pyramid_shape_3d.h"
#include "gizmo/geometry/shapes/quad_shape_3d.h"
#include "gizmo/geometry/shapes/right_ang_triangle_3d.h"
#include "gizmo/geometry/shapes/segment_shape_3d.h"
#include "gizmo/geometry/shapes/sphere_shape_3d.h"
#include "gizmo/geometry/shapes/torus_shape_3d.h"
#include "gizmo/geometry/shapes/triang_prism_shape_3d.h"
#include "platform/app.h"
#include "platform/image.h"
#include "platform/render/gl_device.h"
#include "platform/render/scene_renderer.h"
#include "shape_test_util.h"

using namespace tv;
using tv::test::ExpectMat;
using tv::test::ExpectVec;

namespace {

// Marks a row whose hit distance is left open, as for the sphere grown by RadiusEps. NaN equals
// nothing, itself included, so it has to be detected with std::isnan.
constexpr float kAnyT = std::numeric_limits<float>::quiet_NaN();

// A row carries a factory, so shapes of different types fit in one table and each row starts from
// default values.
struct HitCase {
  const char* name;
  std::function<std::unique_ptr<Shape3D>()> make;
  Ray ray;
  bool hit;
  float t = kAnyT;  // checked when not NaN
};

// T is named by the caller and F is deduced from the setup callback, which works on the concrete
// type before the shape is passed on as a Shape3D.
template <typename T, typename F>
std::function<std::unique_ptr<Shape3D>()> Make(F setup) {
  return [setup] {
    auto s = std::make_unique<T>();
    setup(*s);
    return std::unique_ptr<Shape3D>(std::move(s));
  };
}

// Runs each row through both Raycast forms. The distance is compared just for hits, so a missed
// ray may leave t as it likes.
void RunHitTable(const std::vector<HitCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto shape = c.make();
    // The expected distances are positive, so a Raycast that reports a hit without writing t fails
    // on this start value.
    float t = -1.0f;
    EXPECT_EQ(shape->Raycast(c.ray, t), c.hit);
    EXPECT_EQ(shape->Raycast(c.ray), c.hit);  // the bool-only form agrees
    if (c.hit && !std::isnan(c.t)) {
      EXPECT_NEAR(t, c.t, 1e-3f);
    }
  }
}

// The direction is +z with unit length, so t is a plain distance: from z = -5 a shape in the XY
// plane is hit at 5.
Ray kDownZ(const Vector3& from) { return Ray(from, {0, 0, 1}); }
Ray kAlongX(const Vector3& from) { return Ray(from, {1, 0, 0}); }

// Half the size is 1, so the edges lie at -1 and 1 on both axes.
void Quad2x2(QuadShape3D& q) { q.SetSize({2, 2}); }
// Takes any angle, not just a quarter turn. The arc lies in the XY plane round the origin, with
// radius 1 and its start on +x; the angle is set last, measured from that start.
void QuarterArc(ArcShape3D& a, float degrees) {
  a.SetArcData(Plane(Vector3(0, 0, 1), Vector3(0.0f)), Vector3(0.0f), {1, 0, 0}, 1);
  a.SetDegreeAngleFromStart(degrees);
}

TEST(Shapes3D, PlanarShapesHitThroughTheirMathsWithTheirTolerances) {
  // Each tolerance is shown by a near miss that it turns into a hit: x = 1.2 is beyond the quad's
  // edge at 1 until WidthEps widens it. A ray running along the plane needs ExtrudeEps, which
  // gives the quad thickness, and then enters at x = -1 after 4 units.
  RunHitTable({
      {"quad centre", Make<QuadShape3D>(Quad2x2), kDownZ({0, 0, -5}), true, 5},
      {"quad beside", Make<QuadShape3D>(Quad2x2), kDownZ({1.2f, 0, -5}), false},
      {"quad grown by WidthEps", Make<QuadShape3D>([](QuadShape3D& q) { Quad2x2(q), q.SetWidthEps(0.5f); }),
       kDownZ({1.2f, 0, -5}), true, 5},
      {"quad edge-on, no extrude", Make<QuadShape3D>(Quad2x2), kAlongX({-5, 0, 0.05f}), false},
      {"quad edge-on slab", Make<QuadShape3D>([](QuadShape3D& q) { Quad2x2(q), q.SetExtrudeEps(0.1f); }),
       kAlongX({-5, 0, 0.05f}), true, 4},
      {"wire-mode quad misses its centre", Make<QuadShape3D>([](QuadShape3D& q) {
         // Wire mode tests just the outline, so the middle of the quad, 1 away from each edge, is
         // a miss with a tolerance of 0.1.
         Quad2x2(q), q.SetWireEps(0.1f), q.SetRaycastMode(Shape3DRaycastMode::Wire);
       }), kDownZ({0, 0, -5}), false},
      {"wire-mode quad hits its edge", Make<QuadShape3D>([](QuadShape3D& q) {
         // The edge is at x = 1 and the ray passes at 1.05, within the 0.1 tolerance on the outer
         // side.
         Quad2x2(q), q.SetWireEps(0.1f), q.SetRaycastMode(Shape3DRaycastMode::Wire);
       }), kDownZ({1.05f, 0, -5}), true, 5},
      {"turned quad", Make<QuadShape3D>([](QuadShape3D& q) {
         Quad2x2(q), q.SetRotation(Quat::AngleAxis(90, {1, 0, 0}));  // now in the XZ plane
       }), Ray({0, 5, 0}, {0, -1, 0}), true, 5},
      {"disc", Make<CircleShape3D>([](CircleShape3D&) {}), kDownZ({0.9f, 0, -5}), true, 5},
      {"beyond the disc", Make<CircleShape3D>([](CircleShape3D&) {}), kDownZ({1.1f, 0, -5}), false},
      {"disc grown by RadiusEps", Make<CircleShape3D>([](CircleShape3D& c) { c.SetRadiusEps(0.2f); }),
       kDownZ({1.1f, 0, -5}), true, 5},
      {"wire-mode ring misses its centre", Make<CircleShape3D>([](CircleShape3D& c) {
         c.SetWireEps(0.05f), c.SetRaycastMode(Shape3DRaycastMode::Wire);
       }), kDownZ({0, 0, -5}), false},
      {"edge-on ring hit across its disc", Make<CircleShape3D>([](CircleShape3D& c) {
         // Seen from the side, the ring is entered at its radius plus the wire tolerance, 1 +
         // 0.05, so t = 5 - 1.05 = 3.95.
         c.SetWireEps(0.05f), c.SetExtrudeEps(0.1f), c.SetRaycastMode(Shape3DRaycastMode::Wire);
       }), kAlongX({-5, 0, 0}), true, 3.95f},
      {"quarter arc inside", Make<ArcShape3D>([](ArcShape3D& a) { QuarterArc(a, 90); }), kDownZ({0.5f, 0.5f, -5}),
       true, 5},
      {"quarter arc outside", Make<ArcShape3D>([](ArcShape3D& a) { QuarterArc(a, 90); }), kDownZ({0.5f, -0.5f, -5}),
       false},
      {"long arc's excluded wedge", Make<ArcShape3D>([](ArcShape3D& a) { QuarterArc(a, 270); }),
       kDownZ({0.5f, -0.5f, -5}), false},
      {"long arc forced short", Make<ArcShape3D>([](ArcShape3D& a) {
         // The probe at (0.5, -0.5) lies at 315 degrees. The 270 degree arc stops before it, while
         // the short way runs from 0 to -90 degrees and covers it.
         QuarterArc(a, 270), a.SetForceShortestArc(true);
       }), kDownZ({0.5f, -0.5f, -5}), true, 5},
      {"forced-short arc leaves the long part", Make<ArcShape3D>([](ArcShape3D& a) {
         // The probe at (-0.5, 0.5) lies at 135 degrees: part of the long arc, lost once the short
         // way is taken.
         QuarterArc(a, 270), a.SetForceShortestArc(true);
       }), kDownZ({-0.5f, 0.5f, -5}), false},
      {"right triangle", Make<RightAngTriangle3D>([](RightAngTriangle3D&) {}), kDownZ({0.2f, 0.2f, -5}), true, 5},
      {"right triangle mirrored in x", Make<RightAngTriangle3D>([](RightAngTriangle3D& r) {
         // The right-angled corner stays put and the x leg runs to the other side, so hits move
         // from x = 0.2 to x = -0.2.
         r.SetXLengthSign(AxisSign::Negative);
       }), kDownZ({-0.2f, 0.2f, -5}), true, 5},
      {"mirrored right triangle left its old side", Make<RightAngTriangle3D>([](RightAngTriangle3D& r) {
         r.SetXLengthSign(AxisSign::Negative);
       }), kDownZ({0.2f, 0.2f, -5}), false},
      {"wire-mode right triangle", Make<RightAngTriangle3D>([](RightAngTriangle3D& r) {
         // The same point hits in solid mode; here it is 0.2 away from both legs, far more than
         // the 0.02 tolerance.
         r.SetWireEps(0.02f), r.SetRaycastMode(Shape3DRaycastMode::Wire);
       }), kDownZ({0.2f, 0.2f, -5}), false},
      {"equilateral triangle", Make<EqTriangle3D>([](EqTriangle3D&) {}), kDownZ({0, 0, -5}), true, 5},
      {"above its apex", Make<EqTriangle3D>([](EqTriangle3D&) {}), kDownZ({0, 0.6f, -5}), false},
      {"segment capsule", Make<SegmentShape3D>([](SegmentShape3D& s) { s.SetRaycastEps(0.1f); }),
       kDownZ({0.5f, 0.05f, -5}), true, 5 - std::sqrt(0.01f - 0.0025f)},
      {"beside the capsule", Make<SegmentShape3D>([](SegmentShape3D& s) { s.SetRaycastEps(0.1f); }),
       kDownZ({0.5f, 0.2f, -5}), false},
  });
}

TEST(Shapes3D, VolumeShapesHitThroughTheirMathsWithTheirTolerances) {
  auto box2 = [](BoxShape3D& b) { b.SetSize({2, 2, 2}); };
  // The base radius keeps its default of 1. At height 0.5 of 2 a quarter of it is gone, leaving
  // 0.75, so the ray from x = -5 hits at 4.25.
  auto cone = [](ConeShape3D& c) { c.SetHeight(2); };
  // The base sits at y = 0, so the body spans 0 to 2 and a ray at 2.1 passes above until VertEps
  // lengthens it. With RadiusEps the radius is 0.7, and a ray at z = 0.6 enters sqrt(0.49 - 0.36)
  // before the axis.
  auto cyl = [](CylinderShape3D& c) { c.SetRadius(0.5f), c.SetHeight(2); };
  auto torus = [](TorusShape3D& t) { t.SetTubeRadius(0.1f); };
  // The ring has a flat, upright outer wall at 1 + 0.1 on x, so t is 3.9 at whatever height within
  // the vertical radius the ray arrives.
  auto cylTorus = [](CylTorusShape3D& t) { t.SetHrzRadius(0.1f), t.SetVertRadius(0.2f); };
  // The sides narrow evenly with height: at y = 0.5 half the width is 0.75, again giving 4.25.
  auto pyramid = [](PyramidShape3D& p) { p.SetBaseWidth(2), p.SetBaseDepth(2), p.SetHeight(2); };
  // The front face is 2 wide at z = -1 and narrows to an edge at z = 1. At x = 0.9 the sloped side
  // is therefore at z = -0.8, and a ray coming from z = 5 travels 5.8 to it.
  auto prism = [](TriangPrismShape3D& p) { p.SetWidth(2), p.SetDepth(2); };
  RunHitTable({
      {"box", Make<BoxShape3D>(box2), kDownZ({0, 0, -5}), true, 4},
      {"beside the box", Make<BoxShape3D>(box2), kDownZ({1.2f, 0, -5}), false},
      {"box grown by WidthEps", Make<BoxShape3D>([&](BoxShape3D& b) { box2(b), b.SetWidthEps(0.5f); }),
       kDownZ({1.2f, 0, -5}), true, 4},
      {"box turned 45 degrees", Make<BoxShape3D>([&](BoxShape3D& b) {
         // The turn brings a corner edge out to sqrt(2), about 1.41, on x, so x = 1.2 now hits;
         // the front face stays at z = -1.
         box2(b), b.SetRotation(Quat::AngleAxis(45, {0, 0, 1}));
       }), kDownZ({1.2f, 0, -5}), true, 4},
      {"cone side", Make<ConeShape3D>(cone), kAlongX({-5, 0.5f, 0}), true, 4.25f},
      {"cone base disc", Make<ConeShape3D>(cone), Ray({0.2f, -5, 0}, {0, 1, 0}), true, 5},
      {"above the cone", Make<ConeShape3D>(cone), kAlongX({-5, 2.1f, 0}), false},
      {"turned cone", Make<ConeShape3D>([&](ConeShape3D& c) { cone(c), c.AlignTip({1, 0, 0}); }),
       Ray({0.5f, 5, 0}, {0, -1, 0}), true, 5 - 0.75f},
      {"cylinder side", Make<CylinderShape3D>(cyl), kAlongX({-5, 1, 0}), true, 4.5f},
      {"above the cylinder", Make<CylinderShape3D>(cyl), kAlongX({-5, 2.1f, 0}), false},
      {"cylinder lengthened by VertEps", Make<CylinderShape3D>([&](CylinderShape3D& c) { cyl(c), c.SetVertEps(0.2f); }),
       kAlongX({-5, 2.1f, 0}), true, 4.5f},
      {"cylinder widened by RadiusEps", Make<CylinderShape3D>([&](CylinderShape3D& c) { cyl(c), c.SetRadiusEps(0.2f); }),
       kAlongX({-5, 1, 0.6f}), true, 5 - std::sqrt(0.49f - 0.36f)},
      {"torus ring", Make<TorusShape3D>(torus), kAlongX({-5, 0, 0}), true, 3.9f},
      {"above the torus", Make<TorusShape3D>(torus), kAlongX({-5, 0.15f, 0}), false},
      {"torus grown by TubeRadiusEps", Make<TorusShape3D>([&](TorusShape3D& t) { torus(t), t.SetTubeRadiusEps(0.1f); }),
       kAlongX({-5, 0.15f, 0}), true, 3.8f},
      {"cylindrical torus", Make<CylTorusShape3D>(cylTorus), kAlongX({-5, 0.15f, 0}), true, 3.9f},
      {"above the cylindrical torus", Make<CylTorusShape3D>(cylTorus), kAlongX({-5, 0.25f, 0}), false},
      {"cylindrical torus raised by its vertical eps", Make<CylTorusShape3D>([&](CylTorusShape3D& t) {
         // 0.2 + 0.1 reaches above the ray at 0.25. The wall is only made taller, so the distance
         // stays 3.9.
         cylTorus(t), t.SetCylVertRadiusEps(0.1f);
       }), kAlongX({-5, 0.25f, 0}), true, 3.9f},
      {"sphere", Make<SphereShape3D>([](SphereShape3D&) {}), kAlongX({-5, 0, 0}), true, 4},
      {"beside the sphere", Make<SphereShape3D>([](SphereShape3D&) {}), kAlongX({-5, 1.05f, 0}), false},
      {"sphere grown by RadiusEps", Make<SphereShape3D>([](SphereShape3D& s) { s.SetRadiusEps(0.1f); }),
       kAlongX({-5, 1.05f, 0}), true},
      {"from inside the sphere", Make<SphereShape3D>([](SphereShape3D&) {}), kAlongX({0, 0, 0}), true, 1},
      {"pyramid base", Make<PyramidShape3D>(pyramid), Ray({0, -5, 0}, {0, 1, 0}), true, 5},
      {"pyramid side", Make<PyramidShape3D>(pyramid), kAlongX({-5, 0.5f, 0}), true, 4.25f},
      {"above the pyramid", Make<PyramidShape3D>(pyramid), kAlongX({-5, 2.1f, 0}), false},
      {"prism front face", Make<TriangPrismShape3D>(prism), kDownZ({0.9f, 0.5f, -5}), true, 4},
      {"prism sloped side from behind", Make<TriangPrismShape3D>(prism), Ray({0.9f, 0.5f, 5}, {0, 0, -1}), true, 5.8f},
      {"flat prism", Make<TriangPrismShape3D>([&](TriangPrismShape3D& p) { prism(p), p.SetHeight(0); }),
       kDownZ({0, 0, -5}), false},
  });
}

TEST(Shapes3D, SettersKeepTheirRules) {
  QuadShape3D q;
  // Sizes and their tolerances drop the sign, component by component.
  q.SetWidth(-3);
  q.SetSizeEps({-0.1f, 0.2f});
  EXPECT_EQ(q.Width(), 3.0f);
  EXPECT_EQ(q.WidthEps(), 0.1f);
  // Placing a corner moves the quad as a whole; the width is checked again to show that it is not
  // stretched.
  q.SetCornerPointPosition(QuadCorner::TopLeft, {10, 10, 10});
  ExpectVec(q.GetCornerPosition(QuadCorner::TopLeft), {10, 10, 10});
  EXPECT_EQ(q.Width(), 3.0f);

  ArcShape3D a;
  // Angles wrap by full turns and keep their sign: 400 becomes 40 and -400 becomes -40.
  QuarterArc(a, 400);
  EXPECT_FLOAT_EQ(a.DegreeAngleFromStart(), 40.0f);
  a.SetDegreeAngleFromStart(-400);
  EXPECT_FLOAT_EQ(a.DegreeAngleFromStart(), -40.0f);
  // Three is the least number of border points the arc accepts.
  a.SetNumBorderPoints(1);
  EXPECT_EQ(a.NumBorderPoints(), 3);
  a.SetDegreeAngleFromStart(270);
  a.SetForceShortestArc(true);
  ExpectVec(a.EndPoint(), {0, -1, 0});  // the end stays 270 degrees on
  // A negative radius puts the start across the origin; moving the origin
  // keeps it there.
  a.SetRadius(-2);
  ExpectVec(a.StartPoint(), {-2, 0, 0});
  // The start follows the origin at an unchanged offset of -2: first 1 - 2 = -1, then 2 - 2 = 0.
  a.SetOrigin({1, 0, 0});
  ExpectVec(a.StartPoint(), {-1, 0, 0});
  a.SetOrigin({2, 0, 0});
  ExpectVec(a.StartPoint(), {0, 0, 0});
  // The box holds the origin even when the border points do not.
  ArcShape3D far;
  far.SetArcData(Plane(Vector3(0, 0, 1), Vector3(0.0f)), {5, 5, 0}, {6, 5, 0}, 1);
  // Over these 10 degrees the border points stay near x = 6, so only the origin can bring the
  // box's minimum down to 5.
  far.SetDegreeAngleFromStart(10);
  AABB box = far.GetAABB();
  EXPECT_LE(box.Min().x, 5.0f + 1e-5f);
  EXPECT_LE(box.Min().y, 5.0f + 1e-5f);

  SegmentShape3D s;
  s.SetEndPoint(s.StartPoint());
  EXPECT_EQ(s.Length(), 0.0f);
  // A segment of zero length has no direction to grow along, so a new length leaves the end on the
  // start.
  s.SetLength(-2);
  ExpectVec(s.EndPoint(), s.StartPoint());
  SegmentShape3D s2;
  // With a direction to follow, the length loses its sign and the end goes forward along the
  // default +x.
  s2.SetLength(-2);
  EXPECT_EQ(s2.Length(), 2.0f);
  ExpectVec(s2.EndPoint(), {2, 0, 0});

  EqTriangle3D e;
  // Moves the triangle without reshaping it.
  e.SetPoint(EqTrianglePoint::Top, {0, 5, 0});
  ExpectVec(e.GetPoint(EqTrianglePoint::Top), {0, 5, 0});
  // The centroid moved with the point: a refresh keeps the triangle there.
  e.SetSideLength(1);
  ExpectVec(e.GetPoint(EqTrianglePoint::Top), {0, 5, 0});
  // A turn through an Align call rebuilds the cached points as well.
  EqTriangle3D f;
  f.SetSideLength(2);
  // Reading a point first fills the cache, so a turn that failed to refresh it would show up in
  // the checks below.
  f.GetPoint(EqTrianglePoint::Top);
  f.AlignUp({1, 0, 0});
  ExpectVec(f.Up(), {1, 0, 0});
  // From the centroid to the apex is the altitude less the part below the centroid, now measured
  // along +x.
  ExpectVec(f.GetPoint(EqTrianglePoint::Top), Vector3(f.Altitude() - f.CentroidAltitude(), 0, 0));
  QuadShape3D flat;
  flat.AlignNormal({0, 1, 0});
  ExpectVec(flat.Normal(), {0, 1, 0});

  BoxShape3D b;
  // This is the identity scaled by 2 (glm takes w first). The box has to store it normalised,
  // otherwise its axes would be scaled as well.
  b.SetRotation(Quaternion(2, 0, 0, 0));
  EXPECT_NEAR(glm::length(b.Rotation()), 1.0f, 1e-6f);
  // The direction has length sqrt(2) on purpose: aligning must not let that length into the
  // rotation.
  b.AlignWidth({0, 1, 1});
  EXPECT_NEAR(glm::length(b.Rotation()), 1.0f, 1e-5f);
  // The world box encloses the turned box.
  BoxShape3D turned;
  turned.SetSize({2, 2, 2});
  turned.SetRotation(Quat::AngleAxis(45, {0, 1, 0}));
  // At 45 degrees half the extent on x and z is cos 45 + sin 45 = sqrt(2); the turn axis y keeps
  // its 1.
  ExpectVec(turned.GetAABB().Max(), {std::sqrt(2.0f), 1, std::sqrt(2.0f)});
  BoxShape3D m;
  // The box does not swap or clamp its corners: passing Max leaves a negative size, unlike the
  // quad, whose width drops its sign.
  m.SetMin({2, -0.5f, -0.5f});  // beyond Max on x
  EXPECT_LT(m.Size().x, 0.0f);
  // The percentage is a fraction, clamped to 0..1 at both ends.
  b.WireRenderDesc()->SetCornerLinePercentage(1.5f);
  EXPECT_EQ(b.WireRenderDesc()->CornerLinePercentage(), 1.0f);
  b.WireRenderDesc()->SetCornerLinePercentage(-1);
  EXPECT_EQ(b.WireRenderDesc()->CornerLinePercentage(), 0.0f);

  ConeShape3D c;
  // Detail counts are raised to a floor: 2 for the cone's axial rings, 0 for the torus slices and
  // the sphere's slice rings.
  c.WireRenderDesc()->SetNumDetailAxialRings(1);
  EXPECT_EQ(c.WireRenderDesc()->NumDetailAxialRings(), 2);
  TorusShape3D t;
  t.WireRenderDesc()->SetNumTubeSlices(-5);
  EXPECT_EQ(t.WireRenderDesc()->NumTubeSlices(), 0);
  SphereShape3D sp;
  sp.WireRenderDesc()->SetNumDetailSliceRings(-1);
  EXPECT_EQ(sp.WireRenderDesc()->NumDetailSliceRings(), 0);

  TriangPrismShape3D p;
  p.SetRotation(Quat::AngleAxis(30, Vector3(1, 1, 0)));
  p.SetHeight(2);
  const Vector3 v(1, 2, 3);
  // Each setter shifts the whole prism until the named point is at v. The tilt set above makes
  // this depend on offsets taken along the prism's own axes, not the world's.
  p.SetMidTip(v), ExpectVec(p.MidTip(), v);
  p.SetFrontCenter(v), ExpectVec(p.FrontCenter(), v);
  p.SetTopCenter(v), ExpectVec(p.TopCenter(), v);
  p.SetCenter(v), ExpectVec(p.Center(), v);
  // The argument is the side length; the depth becomes the triangle's altitude, 2 * sqrt(3) / 2.
  p.MakeEquilateral(2);
  EXPECT_FLOAT_EQ(p.Width(), 2.0f);
  EXPECT_NEAR(p.Depth(), std::sqrt(3.0f), 1e-6f);

  CylinderShape3D cy;
  // The cylinder grows upwards from its base centre: y runs from 1 to 1 + 2, while x and z are 1
  // plus or minus the radius.
  cy.SetBaseCenter({1, 1, 1});
  cy.SetRadius(0.5f);
  cy.SetHeight(2);
  AABB cb = cy.GetAABB();
  ExpectVec(cb.Min(), {0.5f, 1, 0.5f});
  ExpectVec(cb.Max(), {1.5f, 3, 1.5f});
}

// Draws with the current pass: the recorded calls name the pool's unit mesh,
// the shape's matrix and the material the caller set.
class Shapes3DDraw : public test::DrawFixture {
protected:
  void SetUp() override {
    DrawFixture::SetUp();
    material = MaterialPool::Get().GizmoSolidHandle();
    // The colour goes in before SetPass, so the pass in force during the draws carries it.
    material->SetColor("_Color", Color(0.25f, 0.5f, 0.75f, 1));
    material->SetPass(0);
  }
  // The single mesh draw of `draw`.
  const RecordedCall* OneMeshDraw(const std::function<void()>& draw) {
    // Drops the calls of earlier draws, so the count below belongs to this draw alone.
    device.ClearCalls();
    draw();
    auto calls = Meshes();
    EXPECT_EQ(calls.size(), 1u);
    // Null when nothing was drawn, so callers must test the result. Use it before the next
    // OneMeshDraw, which clears the recording.
    return calls.empty() ? nullptr : calls[0];
  }
  std::shared_ptr<Material> material;
};

TEST_F(Shapes3DDraw, SolidShapesDrawTheirUnitMeshWithTheirMatrix) {
  auto& pool = MeshPool::Get();
  // A skewed axis and three different coordinates keep a mixed-up axis or a wrong order of turn
  // and scale from going unnoticed.
  const Quaternion r = Quat::AngleAxis(30, glm::normalize(Vector3(1, 2, 3)));
  const Vector3 p(1, 2, 3);
  BoxShape3D box;
  box.SetCenter(p), box.SetRotation(r), box.SetSize({2, 3, 4});
  ConeShape3D cone;
  cone.SetBaseCenter(p), cone.SetRotation(r), cone.SetBaseRadius(0.5f), cone.SetHeight(2);
  CylinderShape3D cyl;
  cyl.SetBaseCenter(p), cyl.SetRotation(r), cyl.SetRadius(0.5f), cyl.SetHeight(2);
  SphereShape3D sphere;
  sphere.SetCenter(p), sphere.SetRotation(r), sphere.SetRadius(3);
  TorusShape3D torus;
  // A core radius of 4 is the one at which the torus meshes need no scaling, so their rows expect
  // a scale of (1, 1, 1).
  torus.SetCenter(p), torus.SetRotation(r), torus.SetCoreRadius(4);
  CylTorusShape3D cylTorus;
  cylTorus.SetCenter(p), cylTorus.SetRotation(r), cylTorus.SetCoreRadius(4);
  PyramidShape3D pyramid;
  // Width, depth and height go to x, z and y: 2, 3 and 4 appear as the scale (2, 4, 3), and
  // likewise for the prism.
  pyramid.SetBaseCenter(p), pyramid.SetRotation(r), pyramid.SetBaseWidth(2), pyramid.SetBaseDepth(3),
      pyramid.SetHeight(4);
  TriangPrismShape3D prism;
  prism.SetBaseCenter(p), prism.SetRotation(r), prism.SetWidth(2), prism.SetDepth(3), prism.SetHeight(4);
  QuadShape3D quad;
  quad.SetCenter(p), quad.SetRotation(r), quad.SetSize({2, 3});
  CircleShape3D circle;
  circle.SetCenter(p), circle.SetRotation(r), circle.SetRadius(2);
  RightAngTriangle3D tri;
  tri.SetRightAngleCorner(p), tri.SetRotation(r), tri.SetXLength(2), tri.SetYLength(3);
  // The sign ends up in the matrix as a scale of -3 on y, so one unit mesh serves the mirrored
  // triangle too.
  tri.SetYLengthSign(AxisSign::Negative);
  EqTriangle3D eq;
  eq.SetCentroid(p), eq.SetRotation(r), eq.SetSideLength(2);

  // Pairs a draw with the pool mesh and matrix it must produce. The lambdas capture by reference,
  // so the shapes above have to outlive the table.
  struct Case {
    const char* name;
    std::function<void()> draw;
    std::shared_ptr<Mesh> mesh;
    Matrix4x4 matrix;
  };
  // Round shapes scale x and z by the radius and y by the height, as the unit meshes have radius
  // and height 1. The sphere looks the same however it is turned and is drawn with the identity
  // rotation.
  const Case cases[] = {
      {"box", [&] { box.RenderSolid(); }, pool.UnitBox(), Mat4::TRS(p, r, {2, 3, 4})},
      {"cone", [&] { cone.RenderSolid(); }, pool.UnitCone(), Mat4::TRS(p, r, {0.5f, 2, 0.5f})},
      {"cylinder", [&] { cyl.RenderSolid(); }, pool.UnitCylinder(), Mat4::TRS(p, r, {0.5f, 2, 0.5f})},
      {"sphere ignores its rotation", [&] { sphere.RenderSolid(); }, pool.UnitSphere(),
       Mat4::TRS(p, Quat::Identity(), {3, 3, 3})},
      {"torus at the unit mesh's radii", [&] { torus.RenderSolid(); }, pool.UnitTorus(), Mat4::TRS(p, r, {1, 1, 1})},
      {"cylindrical torus", [&] { cylTorus.RenderSolid(); }, pool.UnitCylindricalTorus(), Mat4::TRS(p, r, {1, 1, 1})},
      {"pyramid", [&] { pyramid.RenderSolid(); }, pool.UnitPyramid(), Mat4::TRS(p, r, {2, 4, 3})},
      {"wire pyramid", [&] { pyramid.RenderWire(); }, pool.UnitWirePyramid(), Mat4::TRS(p, r, {2, 4, 3})},
      {"prism", [&] { prism.RenderSolid(); }, pool.UnitTriangularPrism(), Mat4::TRS(p, r, {2, 4, 3})},
      {"wire prism", [&] { prism.RenderWire(); }, pool.UnitWireTriangularPrism(), Mat4::TRS(p, r, {2, 4, 3})},
      {"quad", [&] { quad.RenderSolid(); }, pool.UnitQuadXY(), Mat4::TRS(p, r, {2, 3, 1})},
      {"wire quad, all edges", [&] { quad.RenderWire(); }, pool.UnitWireQuadXY(), Mat4::TRS(p, r, {2, 3, 1})},
      {"circle", [&] { circle.RenderSolid(); }, pool.UnitCircleXY(), Mat4::TRS(p, r, {2, 2, 2})},
      {"wire circle", [&] { circle.RenderWire(); }, pool.UnitWireCircleXY(), Mat4::TRS(p, r, {2, 2, 2})},
      {"right triangle mirrored in y", [&] { tri.RenderSolid(); }, pool.UnitRightAngledTriangleXY(),
       Mat4::TRS(p, r, {2, -3, 1})},
      {"wire right triangle", [&] { tri.RenderWire(); }, pool.UnitWireRightAngledTriangleXY(),
       Mat4::TRS(p, r, {2, -3, 1})},
      {"equilateral triangle", [&] { eq.RenderSolid(); }, pool.UnitEqTriangleXY(), Mat4::TRS(p, r, {2, 2, 1})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RecordedCall* call = OneMeshDraw(c.draw);
    // OneMeshDraw has already reported the wrong count; the remaining rows still run.
    if (!call) continue;
    ASSERT_TRUE(c.mesh);
    EXPECT_EQ(call->mesh_id, c.mesh->Id());
    ExpectMat(call->model, c.matrix);
    // The shader and colour are those from SetUp, which shows that drawing leaves the material
    // choice to the caller.
    EXPECT_EQ(call->shader, "GxStageApp/GizmoSolidHandle");
    EXPECT_EQ(call->ColorOf("_Color"), Color(0.25f, 0.5f, 0.75f, 1));
  }
}

TEST_F(Shapes3DDraw, WireDrawingFollowsFlagsAndModes) {
  auto& pool = MeshPool::Get();
  QuadShape3D quad;
  quad.SetSize({2, 2});
  using QF = QuadShape3D::WireEdgeFlags;
  // The flags are combined through int and cast back to the enum type.
  quad.WireRenderDesc()->SetWireEdgeFlags(static_cast<QF>(static_cast<int>(QF::Top) | static_cast<int>(QF::Left)));
  device.ClearCalls();
  quad.RenderWire();
  auto lines = ImmediatePositions(PrimitiveType::Lines);
  ASSERT_EQ(lines.size(), 4u);  // the top edge, then the left edge
  // The top edge runs left to right and the left edge upwards, two vertices each.
  ExpectVec(lines[0], {-1, 1, 0}), ExpectVec(lines[1], {1, 1, 0});
  ExpectVec(lines[2], {-1, -1, 0}), ExpectVec(lines[3], {-1, 1, 0});
  // A partial outline comes out as immediate lines; the wire mesh serves just the full set of
  // edges.
  EXPECT_TRUE(Meshes().empty());
  quad.WireRenderDesc()->SetWireEdgeFlags(QF::None);
  device.ClearCalls();
  quad.RenderWire();
  EXPECT_TRUE(device.Calls().empty());

  // A torus draws nothing without flags, and tube slices before axial ones.
  TorusShape3D torus;
  torus.SetTubeRadius(0.25f);
  torus.WireRenderDesc()->SetWireFlags(TorusShape3D::WireRenderFlags::None);
  device.ClearCalls();
  torus.RenderWire();
  EXPECT_TRUE(device.Calls().empty());
  torus.WireRenderDesc()->SetWireFlags(TorusShape3D::WireRenderFlags::All);
  torus.WireRenderDesc()->SetNumTubeSlices(4);
  torus.WireRenderDesc()->SetNumAxialSlices(3);
  device.ClearCalls();
  torus.RenderWire();
  auto circles = Meshes();
  // Four tube slices and three axial ones, each a draw of the same unit circle under its own
  // matrix.
  ASSERT_EQ(circles.size(), 7u);
  for (const auto* c : circles) EXPECT_EQ(c->mesh_id, pool.UnitWireCircleXY()->Id());
  // The first tube slice sits on the ring at +Right, one tube radius wide.
  ExpectVec(Mat4::MultiplyPoint(circles[0]->model, {0, 0, 0}), {1, 0, 0});
  ExpectVec(Mat4::MultiplyPoint(circles[0]->model, {0, 1, 0}), {1, 0.25f, 0});  // across the ring
  // The first axial slice lies flat at the tube's top, of core radius.
  ExpectVec(Mat4::MultiplyPoint(circles[4]->model, {1, 0, 0}), {1, 0.25f, 0});
  ExpectVec(Mat4::MultiplyPoint(circles[4]->model, {0, 1, 0}), {0, 0.25f, 1});

  // Arcs: the border, then the two radii.
  ArcShape3D arc;
  QuarterArc(arc, 90);
  arc.SetNumBorderPoints(5);
  device.ClearCalls();
  arc.RenderWire();
  auto calls = Immediate();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0]->positions.size(), 8u);  // 5 points as an open strip
  ASSERT_EQ(calls[1]->positions.size(), 6u);  // origin, start, origin, end as a strip
  // The strip's segments are origin to start, start to origin, origin to end, so vertex 1 is the
  // start and vertex 5 the end.
  ExpectVec(calls[1]->positions[1], {1, 0, 0});
  ExpectVec(calls[1]->positions[5], {0, 1, 0});
  device.ClearCalls();
  arc.RenderSolid();
  // Five border points fan out from the origin into four triangles.
  EXPECT_EQ(ImmediatePositions(PrimitiveType::Triangles).size(), 4u * 3u);

  // Box corners mode: the axes mesh at each corner, pointing inwards, a
  // quarter of half the edge long; the plain wire mode draws the wire box.
  BoxShape3D box;
  box.SetRotation(Quat::AngleAxis(45, {0, 1, 0}));
  box.WireRenderDesc()->SetWireMode(BoxShape3D::WireRenderMode::WireCorners);
  box.WireRenderDesc()->SetCornerLinePercentage(0.25f);
  device.ClearCalls();
  box.RenderWire();
  auto strokes = Meshes();
  ASSERT_EQ(strokes.size(), 8u);
  for (const auto* c : strokes) {
    EXPECT_EQ(c->mesh_id, pool.UnitCoordSystem()->Id());
    Vector3 corner = Mat4::MultiplyPoint(c->model, {0, 0, 0});
    Vector3 tip = Mat4::MultiplyPoint(c->model, {1, 0, 0});
    // Half of the default edge of 1 is 0.5, and a quarter of that is 0.125.
    EXPECT_NEAR(glm::length(tip - corner), 0.125f, 1e-4f);
    // The box is centred on the origin, so a stroke pointing inwards has its tip nearer to it than
    // its corner.
    EXPECT_LT(glm::length(tip), glm::length(corner));
  }
  box.WireRenderDesc()->SetWireMode(BoxShape3D::WireRenderMode::Wire);
  device.ClearCalls();
  box.RenderWire();
  ASSERT_EQ(Meshes().size(), 1u);
  EXPECT_EQ(Meshes()[0]->mesh_id, pool.UnitWireBox()->Id());
  ExpectMat(Meshes()[0]->model, Mat4::TRS({0, 0, 0}, box.Rotation(), {1, 1, 1}));  // the turned box

  // The cone's basic wire: the base circle flat in its base plane, then four
  // lines to the tip.
  ConeShape3D cone;
  cone.SetHeight(2);
  device.ClearCalls();
  cone.RenderWire();
  auto meshes = Meshes();
  ASSERT_EQ(meshes.size(), 1u);
  // The unit circle lies in the XY plane; its +y point has to come out on +z for the circle to lie
  // flat under the cone.
  ExpectVec(Mat4::MultiplyPoint(meshes[0]->model, {0, 1, 0}), {0, 0, 1});
  // An open strip through extent 0, tip, extent 1, tip, ...: every segment
  // ends at the tip.
  auto toTip = ImmediatePositions(PrimitiveType::Lines);
  // Four extents, each followed by the tip, are 8 points: 7 segments, 14 vertices.
  ASSERT_EQ(toTip.size(), 14u);
  for (size_t i = 0; i < toTip.size(); i += 2)
    EXPECT_TRUE(glm::length(toTip[i] - Vector3(0, 2, 0)) < 1e-5f || glm::length(toTip[i + 1] - Vector3(0, 2, 0)) < 1e-5f);
}

// A real frame: a cone cap and a ring, drawn after the camera's scene pass
// with the kit's unlit colour material, land where the camera projects them.
class ShapeDrawer : public Component {
public:
  // May stay empty, in which case the component draws nothing.
  std::function<void()> draw;
  void OnAfterCamera(Camera&) override {
    if (draw) draw();
  }
};

TEST(Shapes3DRender, ConeCapAndRingLandWhereTheCameraSays) {
  std::string why;
  // Machines that cannot create a headless OpenGL context skip the test and print the reason.
  if (!GlDevice::HeadlessAvailable(&why)) GTEST_SKIP() << "no headless OpenGL: " << why;
  Screen::SetSize(128, 128);
  auto device = GlDevice::CreateHeadless();
  // The renderer works on the device by reference, so the device is declared first and destroyed
  // after it.
  SceneRenderer renderer(*device);
  renderer.ApplyQuality(1);
  Scene scene;
  scene.MakeCurrent();
  SceneObject* camObj = scene.CreateObject("Camera");
  Camera* cam = camObj->AddComponent<Camera>();
  cam->SetClearFlags(CameraClearFlags::SolidColor);
  cam->SetBackgroundColor(Color(0, 0, 0, 1));
  // Five units away, half the view height is 5 * tan 30, about 2.89 units, over 64 pixels. That is
  // roughly 22 pixels per unit, so the cap's radius of 0.4 covers about 9 pixels.
  cam->SetFieldOfView(60);
  camObj->GetTransform()->SetPosition({0, 0, -5});

  ConeShape3D cone;  // its base disc faces the camera from the left
  cone.SetBaseCenter({-1.2f, 0, 0});
  cone.SetBaseRadius(0.4f);
  cone.SetHeight(0.8f);
  // The tip points away from the camera at z = -5, which leaves the base disc in view.
  cone.AlignTip({0, 0, 1});
  CircleShape3D ring;  // faces the camera on the right
  ring.SetCenter({1.2f, 0, 0});
  ring.SetRadius(0.5f);
  auto mat = MaterialPool::Get().SimpleColor();
  SceneObject* drawObj = scene.CreateObject("Drawer");
  // Runs later, inside Step, and captures by reference; the shapes and the material live until the
  // end of the test.
  drawObj->AddComponent<ShapeDrawer>()->draw = [&] {
    mat->SetColor("_Color", Color(1, 0, 0, 1));
    mat->SetPass(0);
    cone.RenderSolid();
    mat->SetColor("_Color", Color(0, 1, 0, 1));
    // A colour change takes effect with the next SetPass. Without this call the ring would still
    // be drawn with the red pass.
    mat->SetPass(0);
    ring.RenderWire();
  };

  Application app(scene);
  app.SetRenderer(&renderer);
  // Renders the frame; the pixels can be read back only after it.
  app.Step();
  Image img = renderer.ReadScreen(false);  // rows from the top
  ASSERT_EQ(img.Width(), 128);
  ASSERT_EQ(img.Height(), 128);
  // Projects a world point and reads the pixel there. Screen y grows upwards while image rows
  // count from the top, hence 127 - y; clamping keeps the index within the image.
  auto at = [&](const Vector3& world) {
    Vector3 s = cam->WorldToScreenPoint(world);
    int x = std::clamp(static_cast<int>(std::lround(s.x * 128.0f / Screen::Width())), 0, 127);
    int y = std::clamp(static_cast<int>(std::lround(s.y * 128.0f / Screen::Height())), 0, 127);
    return img.At(x, 127 - y);
  };
  // The limits leave room for slight colour deviations.
  auto isRed = [](Rgba8 p) { return p.r > 200 && p.g < 50 && p.b < 50; };
  auto isBlack = [](Rgba8 p) { return p.r < 20 && p.g < 20 && p.b < 20; };
  // The ring is a thin line that rounding may put one pixel aside, so the 3 by 3 pixels round the
  // projected point are searched and one green pixel is enough.
  auto greenNear = [&](const Vector3& world) {
    Vector3 s = cam->WorldToScreenPoint(world);
    int cx = static_cast<int>(s.x * 128.0f / Screen::Width()), cy = static_cast<int>(s.y * 128.0f / Screen::Height());
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        Rgba8 p = img.At(std::clamp(cx + dx, 0, 127), 127 - std::clamp(cy + dy, 0, 127));
        if (p.g > 200 && p.r < 50) return true;
      }
    return false;
  };
  EXPECT_TRUE(isRed(at({-1.2f, 0, 0}))) << "the cap's centre";
  EXPECT_TRUE(isRed(at({-1.2f, 0.3f, 0}))) << "inside the cap's rim";
  // 0.55 is beyond the cap's radius of 0.4 by about 3 pixels, enough to keep clear of the rim.
  EXPECT_TRUE(isBlack(at({-1.2f, 0.55f, 0}))) << "outside the cap";
  EXPECT_TRUE(greenNear({1.7f, 0, 0})) << "the ring's right";
  EXPECT_TRUE(greenNear({1.2f, 0.5f, 0})) << "the ring's top";
  // The ring is drawn as wire, so its middle must show the background; a filled disc would fail
  // here.
  EXPECT_TRUE(isBlack(at({1.2f, 0, 0}))) << "the ring's hole";
  EXPECT_TRUE(isBlack(at({0, 0, 0}))) << "between them";
}

}  // namespace
