// The 2D plane slider and its borders on a gizmo of the kit: sizes in
// screen pixels, hover and colours, plane drags in the scene, rotations with
// their standard and projected arcs, scale drags, the polygon outline of a
// sphere and the thick polygon border.
#include <gtest/gtest.h>

#include "gizmo/sliders/slider2d/gizmo_plane_slider_2d.h"
#include "slider_fixture.h"

using namespace tv;
using test::Draw;
using test::Near;
using test::SameColor;

namespace {

const float kWorldPerPixel = 20.0f * std::tan(glm::radians(30.0f)) / 200.0f;
const Vector2 kCenter(100, 100);  // the origin on the screen

struct PlaneSlider2DFixture : test::SliderFixture {
  std::unique_ptr<GizmoPlaneSlider2D> Slider(GizmoPlane2DType type = GizmoPlane2DType::Quad,
                                             int id = GizmoHandleId::CamXYSlider) {
    auto s = std::make_unique<GizmoPlaneSlider2D>(*gizmo, id);
    s->LookAndFeel().SetPlaneType(type);
    s->SetPosition(kCenter);
    Frames(1);
    return s;
  }
  // The screen distance of each point from the centre.
  static std::vector<float> Radii(const std::vector<Vector2>& points, const Vector2& center) {
    std::vector<float> out;
    for (const Vector2& p : points) out.push_back(glm::length(p - center));
    return out;
  }
};

}  // namespace

TEST_F(PlaneSlider2DFixture, ANewSliderIsAWhiteBorderedQuadOfTwentyFivePixels) {
  auto slider = Slider();
  EXPECT_TRUE(slider->IsVisible());
  EXPECT_TRUE(slider->IsHoverable());
  EXPECT_TRUE(slider->IsBorderVisible());
  EXPECT_TRUE(slider->IsBorderHoverable());
  EXPECT_EQ(slider->DragChannel(), GizmoDragChannel::Offset);
  EXPECT_TRUE(Near(slider->Quad().Size(), {25, 25}));
  EXPECT_TRUE(Near(slider->QuadBorder().BorderQuad().Size(), {25, 25}));
  // Areas first, then the outlines: quad, circle, thin and thick polygon.
  GizmoHandle& handle = slider->Handle();
  ASSERT_EQ(handle.Num2DShapes(), 7);
  EXPECT_EQ(slider->QuadBorder().BorderQuadIndex(), 3);
  EXPECT_EQ(slider->PolygonBorder().ThickBorderPolygonIndex(), 6);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(handle.Is2DShapeVisible(i), i == 0 || i == 3) << i;

  auto draws = [&] { return Record([&] { slider->Render(*camera); }); };
  std::vector<Draw> d = draws();
  ASSERT_EQ(d.size(), 3u);  // the area and the outline filled, then the border
  EXPECT_EQ(d[0].material, Draw::Material::Solid);
  EXPECT_EQ(d[2].material, Draw::Material::Line);
  for (const Draw& x : d) EXPECT_TRUE(SameColor(x.color, {1, 1, 1, 1}));
  EXPECT_EQ(HoverIdAt(Vector2(110, 110)), GizmoHandleId::CamXYSlider);
  EXPECT_EQ(HoverIdAt(Vector2(118, 100)), GizmoHandleId::CamXYSlider);  // the border's 7 pixels
  EXPECT_EQ(HoverIdAt(Vector2(121, 100)), 0);
  PressAt(Vector2(105, 105));
  for (const Draw& x : draws()) EXPECT_TRUE(SameColor(x.color, GxSystemValues::HoveredAxisColor()));
  Release();

  // Pixels, whatever the camera distance; Scale 2 doubles quad and circle.
  camera->GetTransform()->SetPosition({0, 0, -50});
  slider->LookAndFeel().SetScale(2);
  Frames(1);
  EXPECT_TRUE(Near(slider->Quad().Size(), {50, 50}));
  slider->LookAndFeel().SetPlaneType(GizmoPlane2DType::Circle);
  Frames(1);
  EXPECT_NEAR(slider->Circle().Radius(), 24.0f, 1e-5f);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(handle.Is2DShapeVisible(i), i == 1 || i == 4) << i;
}

TEST_F(PlaneSlider2DFixture, AreasAndBordersAreHoverableApart) {
  auto slider = Slider();
  slider->SetHoverable(false);
  EXPECT_EQ(HoverIdAt(Vector2(100, 100)), 0);
  EXPECT_EQ(HoverIdAt(Vector2(112, 100)), GizmoHandleId::CamXYSlider);
  slider->SetBorderHoverable(false);
  EXPECT_EQ(HoverIdAt(Vector2(112, 100)), 0);
  slider->SetHoverable(true);
  slider->SetBorderHoverable(true);
  // A hidden border is not hit and not drawn; Border fill draws only it.
  slider->SetBorderVisible(false);
  EXPECT_EQ(HoverIdAt(Vector2(118, 100)), 0);
  EXPECT_EQ(Record([&] { slider->Render(*camera); }).size(), 1u);
  slider->SetBorderVisible(true);
  slider->LookAndFeel().SetFillMode(GizmoFillMode2D::Border);
  std::vector<Draw> d = Record([&] { slider->Render(*camera); });
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].material, Draw::Material::Line);
}

TEST_F(PlaneSlider2DFixture, AnOffsetDragMovesTheGizmoInTheScreenPlaneInWholeSteps) {
  auto slider = Slider();
  PressAt(Vector2(105, 105));
  ASSERT_TRUE(slider->IsDragged());
  MoveTo(Vector2(125, 95));
  ASSERT_TRUE(slider->IsMoving());
  EXPECT_TRUE(Near(gizmo->Transform().Position3D(), {20 * kWorldPerPixel, -10 * kWorldPerPixel, 0}, 2e-2f));
  Release();

  gizmo->Transform().SetPosition3D({0, 0, 0});
  slider->SetSnapEnabled(true);
  slider->Settings().SetOffsetSnapStepUp(0.5f);
  PressAt(Vector2(105, 105));
  MoveTo(Vector2(105 + 1.4f / kWorldPerPixel, 105 + 0.6f / kWorldPerPixel));
  EXPECT_TRUE(Near(gizmo->Transform().Position3D(), {1, 0.5f, 0}, 1e-4f));
  Release();
}

TEST_F(PlaneSlider2DFixture, ACircleTurnsOnScreenWithItsArcWhileAQuadShowsNone) {
  for (GizmoPlane2DType type : {GizmoPlane2DType::Circle, GizmoPlane2DType::Quad}) {
    SCOPED_TRACE(static_cast<int>(type));
    // Each slider leaves its handle to the gizmo: a second one takes another id.
    auto slider = Slider(type, type == GizmoPlane2DType::Circle ? GizmoHandleId::CamXYSlider : GizmoHandleId::CamZRotation);
    slider->SetDragChannel(GizmoDragChannel::Rotation);
    PressAt(Vector2(108, 100));
    ASSERT_TRUE(slider->IsDragged());
    MoveTo(Vector2(108, 130));
    Frames(1);
    ASSERT_TRUE(slider->IsRotating());
    float angle = slider->TotalDragRotation();
    EXPECT_GT(std::fabs(angle), 5.0f);
    EXPECT_NEAR(std::fabs(glm::axis(gizmo->Transform().Rotation3D()).z), 1.0f, 1e-4f);
    EXPECT_NEAR(slider->RotationDegrees(), angle, 1e-3f);
    bool hasArc = false;
    for (const Draw& d : Record([&] { slider->Render(*camera); }))
      hasArc |= SameColor(d.color, GxSystemValues::GuideFillColor());
    if (type == GizmoPlane2DType::Circle) {
      EXPECT_TRUE(hasArc);
      EXPECT_TRUE(Near(slider->RotationArc().Arc().Origin(), kCenter));
      EXPECT_NEAR(slider->RotationArc().Arc().Radius(), 12.0f, 1e-4f);
      EXPECT_TRUE(Near(slider->Circle().Right(), Shape2DUtil::RightFromDegrees(angle)));
    } else {
      EXPECT_FALSE(hasArc);
      EXPECT_NEAR(slider->Quad().RotationDegrees(), angle, 1e-3f);
    }
    Release();
    gizmo->Transform().SetRotation3D(Quat::Identity());
  }
}

TEST_F(PlaneSlider2DFixture, AScaleDragSizesTheShapesByTheTotalsOnScreen) {
  auto slider = Slider();
  slider->SetDragChannel(GizmoDragChannel::Scale);
  PressAt(Vector2(110, 110));
  MoveTo(Vector2(140, 140));
  Frames(1);
  ASSERT_TRUE(slider->IsScaling());
  float right = slider->TotalDragScaleRight(), up = slider->TotalDragScaleUp();
  ASSERT_GT(right, 1.2f);
  EXPECT_FLOAT_EQ(right, up);
  EXPECT_NEAR(slider->GetRealQuadWidth(), 25.0f * right, 0.05f);
  EXPECT_NEAR(slider->Quad().Height(), 25.0f * up, 0.05f);
  EXPECT_NEAR(slider->GetRealCircleRadius(), 12.5f * up, 0.05f);  // half the quad: its top extent
  MoveTo(Vector2(60, 60));  // back past the centre
  Frames(1);
  right = slider->TotalDragScaleRight();
  ASSERT_LT(right, 0.0f);
  EXPECT_NEAR(slider->GetRealQuadWidth(), 25.0f * right, 0.05f);
  EXPECT_NEAR(slider->Quad().Width(), -25.0f * right, 0.05f);  // drawn at its size
  Release();
  EXPECT_NEAR(slider->GetRealQuadWidth(), 25.0f, 1e-5f);
}

TEST_F(PlaneSlider2DFixture, APolygonTakesTheSphereOutlineAndATypedSliderIgnoresIt) {
  auto quad = Slider();
  quad->SetPolyCwPoints({{0, 0}, {0, 10}, {10, 10}}, true);
  quad->MakePolySphereBorder({0, 0, 0}, 2, 50, *camera);
  EXPECT_EQ(quad->Polygon().NumPoints(), 0);
  quad.reset();  // out of the way of the ring's hover

  auto ring = Slider(GizmoPlane2DType::Polygon, GizmoHandleId::CamZRotation);
  ring->MakePolySphereBorder({0, 0, 0}, 2, 100, *camera);
  ASSERT_EQ(ring->Polygon().NumPoints(), 100);
  // The silhouette is a circle a little wider than 2 units at 10 away.
  std::vector<float> radii = Radii(ring->Polygon().GetPoints(), kCenter);
  float radius = radii[0];
  EXPECT_GT(radius, 2.0f / kWorldPerPixel);
  for (float r : radii) EXPECT_NEAR(r, radius, 0.05f);
  EXPECT_TRUE(Near(ring->PolyCenter(), kCenter, 0.05f));
  EXPECT_TRUE(Near(ring->GetRealExtentPoint(Shape2DExtentPoint::Right), kCenter + Vector2(radius, 0), 0.1f));
  EXPECT_EQ(ring->PolygonBorder().BorderPolygon().NumPoints(), 100);  // the border follows at once
  EXPECT_EQ(HoverIdAt(kCenter + Vector2(radius - 5, 0)), GizmoHandleId::CamZRotation);
  EXPECT_EQ(HoverIdAt(kCenter + Vector2(radius + 12, 0)), 0);  // beyond the thin border's 7

  // The thick band reaches 8 pixels out, plus 7 of tolerance; the thin
  // outline stays hidden.
  ring->LookAndFeel().SetPolygonBorderType(GizmoPolygon2DBorderType::Thick);
  ring->SetHoverable(false);
  Frames(1);
  EXPECT_FALSE(ring->Handle().Is2DShapeVisible(ring->PolygonBorder().BorderPolygonIndex()));
  EXPECT_EQ(HoverIdAt(kCenter + Vector2(radius + 12, 0)), GizmoHandleId::CamZRotation);
  EXPECT_EQ(HoverIdAt(kCenter + Vector2(radius + 17, 0)), 0);
  ring->LookAndFeel().SetBorderPolyThickness(20);  // from the next layout on
  Frames(1);
  EXPECT_EQ(HoverIdAt(kCenter + Vector2(radius + 17, 0)), GizmoHandleId::CamZRotation);

  // Behind the camera, or too few points: an empty outline, neither drawn
  // nor hit, whose extents and centre are the slider's position.
  for (int numPoints : {100, 2}) {
    SCOPED_TRACE(numPoints);
    ring->MakePolySphereBorder({0, 0, numPoints == 2 ? 0.0f : -20.0f}, 2, numPoints, *camera);
    EXPECT_EQ(ring->Polygon().NumPoints(), 0);
    EXPECT_EQ(ring->PolygonBorder().ThickBorderPolygon().NumPoints(), 0);
    EXPECT_TRUE(Near(ring->PolyCenter(), kCenter));
    EXPECT_TRUE(Near(ring->GetRealExtentPoint(Shape2DExtentPoint::Top), kCenter));
    EXPECT_EQ(HoverIdAt(kCenter), 0);
    for (const Draw& d : Record([&] { ring->Render(*camera); })) EXPECT_LT(d.points.size(), 3u);
  }
}

TEST_F(PlaneSlider2DFixture, ARingRotationDrawsItsSliceCutAtThePolygon) {
  auto ring = Slider(GizmoPlane2DType::Polygon, GizmoHandleId::CamZRotation);
  ring->SetDragChannel(GizmoDragChannel::Rotation);
  ring->SetVisible(false);  // the ring only, as the rotation gizmo shows it
  ring->MakePolySphereBorder({0, 0, 0}, 2, 100, *camera);
  float radius = glm::length(ring->Polygon().GetPoints()[0] - kCenter);
  PressAt(kCenter + Vector2(radius, 0));
  ASSERT_TRUE(ring->IsDragged());
  EXPECT_EQ(ring->RotationArc().Type(), GizmoRotationArc2D::ArcType::PolyProjected);
  EXPECT_TRUE(Near(ring->RotationArc().Arc().Origin(), ring->PolyCenter()));
  MoveTo(kCenter + Vector2(radius, 40));
  Frames(1);
  ASSERT_TRUE(ring->IsRotating());
  std::vector<Draw> draws = Record([&] { ring->Render(*camera); });
  ASSERT_GE(draws.size(), 3u);  // the slice, its two radii, the ring
  EXPECT_TRUE(SameColor(draws[0].color, GxSystemValues::GuideFillColor()));
  std::vector<Vector2> slice = draws[0].Pixels();
  ASSERT_GT(slice.size(), 6u);
  // A fan from the centre: every other vertex lies on the polygon.
  for (size_t i = 1; i < slice.size(); ++i) {
    float r = glm::length(slice[i] - kCenter);
    if (r > 1.0f) {
      EXPECT_NEAR(r, radius, 0.6f) << i;
    }
  }
  EXPECT_TRUE(SameColor(draws[1].color, GxSystemValues::GuideBorderColor()));
  Release();
}

// ---------------------------------------------------------------- arcs

TEST(GizmoRotationArc2D, ProjectedPointsAreAtLeastThree) {
  GizmoRotationArc2D arc;
  EXPECT_EQ(arc.NumProjectedPoints(), 100);
  arc.SetNumProjectedPoints(1);
  EXPECT_EQ(arc.NumProjectedPoints(), 3);
  EXPECT_EQ(arc.Type(), GizmoRotationArc2D::ArcType::Standard);
}

TEST_F(PlaneSlider2DFixture, AStandardArcSweepsTheShortWayOnlyWhenAsked) {
  GizmoRotationArc2D arc;
  arc.SetArcData(kCenter, kCenter + Vector2(40, 0), 30);
  EXPECT_TRUE(Near(arc.Arc().StartPoint(), kCenter + Vector2(30, 0)));
  arc.SetRotationAngle(270);
  GizmoRotationArc2DLookAndFeel look;
  look.SetFillFlags(GizmoRotationArcFillFlags::Area);
  struct Case {
    bool shortest;
    float middleDegrees;  // of the slice's middle vertex
  };
  for (const Case& c : {Case{true, -45.0f}, Case{false, 135.0f}}) {
    SCOPED_TRACE(c.shortest);
    look.SetUseShortestRotation(c.shortest);
    std::vector<Draw> draws = Record([&] { arc.Render(look, *camera); });
    ASSERT_EQ(draws.size(), 4u);  // the slice, then always the arc line and both radii
    for (size_t i = 1; i < draws.size(); ++i) EXPECT_EQ(draws[i].material, Draw::Material::Line);
    std::vector<Vector2> fan = draws[0].Pixels();
    ASSERT_GT(fan.size(), 6u);
    Vector2 middle = fan[fan.size() / 2] - kCenter;
    if (glm::length(middle) < 1.0f) middle = fan[fan.size() / 2 + 1] - kCenter;
    EXPECT_NEAR(glm::degrees(std::atan2(middle.y, middle.x)), c.middleDegrees, 3.0f);
  }
  // With no flags the standard arc still draws its border; a projected one
  // draws nothing.
  look.SetFillFlags(GizmoRotationArcFillFlags::None);
  std::vector<Draw> border = Record([&] { arc.Render(look, *camera); });
  ASSERT_EQ(border.size(), 3u);
  for (const Draw& d : border) EXPECT_EQ(d.material, Draw::Material::Line);
  PolygonShape2D square;
  square.SetClockwisePoints({{60, 60}, {60, 140}, {140, 140}, {140, 60}}, true);
  arc.SetType(GizmoRotationArc2D::ArcType::PolyProjected);
  arc.SetProjectionPoly(&square);
  EXPECT_TRUE(Record([&] { arc.Render(look, *camera); }).empty());
  look.SetFillFlags(GizmoRotationArcFillFlags::ArcBorder);
  std::vector<Draw> outline = Record([&] { arc.Render(look, *camera); });
  ASSERT_EQ(outline.size(), 1u);
  for (const Vector2& p : outline[0].Pixels())  // on the square's sides
    EXPECT_NEAR(std::max(std::fabs(p.x - 100), std::fabs(p.y - 100)), 40.0f, 0.05f);
}
