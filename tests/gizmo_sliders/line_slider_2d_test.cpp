// The 2D line slider on a gizmo of the kit: its layout in screen pixels,
// hover of bar and cap (and after the gizmo is switched off and on), the
// fill and border passes, drags that act in the scene, and its collection.
#include <gtest/gtest.h>

#include "gizmo/geometry/helpers/quaternion_ex.h"
#include "gizmo/sliders/slider2d/gizmo_line_slider_2d_collection.h"
#include "slider_fixture.h"

using namespace tv;
using test::Draw;
using test::Near;
using test::SameColor;

namespace {

// The camera sits 10 in front of the origin with a 60 degree field of view
// on a 200 pixel high screen: a pixel there spans 2 x 10 x tan(30) / 200.
const float kWorldPerPixel = 20.0f * std::tan(glm::radians(30.0f)) / 200.0f;
const Vector2 kCenter(100, 100);  // the origin on the screen

struct LineSlider2DFixture : test::SliderFixture {
  std::unique_ptr<GizmoLineSlider2D> Slider(int id = GizmoHandleId::PCamXSlider, int capId = GizmoHandleId::PCamXCap) {
    auto s = std::make_unique<GizmoLineSlider2D>(*gizmo, id, capId);
    s->SetStartPosition(kCenter);
    Frames(1);
    return s;
  }
};

}  // namespace

TEST_F(LineSlider2DFixture, ANewSliderIsAThinWhiteBarFiftyPixelsAlongScreenX) {
  auto slider = Slider();
  EXPECT_TRUE(slider->IsVisible());
  EXPECT_TRUE(slider->IsHoverable());
  EXPECT_EQ(slider->DragChannel(), GizmoDragChannel::Offset);
  EXPECT_EQ(slider->LookAndFeel().LineType(), GizmoLine2DType::Thin);
  EXPECT_NEAR(slider->GetRealLength(), 50.0f, 1e-5f);
  EXPECT_TRUE(Near(slider->Segment().StartPoint(), kCenter));
  EXPECT_TRUE(Near(slider->Segment().EndPoint(), {150, 100}));
  EXPECT_TRUE(Near(slider->Cap2D().Position(), {162.5f, 100}));  // a 25 pixel quad past the end
  EXPECT_EQ(slider->Handle().DragSession(), slider->Cap2D().Handle().DragSession());
  // The bar is hit within 10 pixels, the cap on its quad.
  EXPECT_EQ(HoverIdAt(Vector2(125, 108)), GizmoHandleId::PCamXSlider);
  EXPECT_EQ(HoverIdAt(Vector2(125, 112)), 0);
  EXPECT_EQ(HoverIdAt(Vector2(170, 100)), GizmoHandleId::PCamXCap);
  // Sizes are pixels: moving the camera away changes nothing.
  camera->GetTransform()->SetPosition({0, 0, -40});
  Frames(1);
  EXPECT_TRUE(Near(slider->Segment().EndPoint(), {150, 100}));

  slider->MapDirection(1, AxisSign::Negative);
  EXPECT_TRUE(Near(slider->Direction(), {0, -1}));
  slider->MapDirection(2, AxisSign::Positive);  // no third screen axis
  EXPECT_TRUE(Near(slider->Direction(), {0, -1}));
  Frames(1);
  EXPECT_TRUE(Near(slider->Segment().EndPoint(), {100, 50}));
  EXPECT_THROW({ GizmoLineSlider2D taken(*gizmo, GizmoHandleId::PCamYSlider, GizmoHandleId::PCamXCap); },
               std::invalid_argument);
}

TEST_F(LineSlider2DFixture, HoveringBarOrCapLightsBothAndASwitchedOffGizmoForgetsIt) {
  auto slider = Slider();
  slider->LookAndFeel().SetLineType(GizmoLine2DType::Box);
  slider->LookAndFeel().SetFillMode(GizmoFillMode2D::FilledAndBorder);
  const Color hovered = GxSystemValues::HoveredAxisColor();
  auto colors = [&] {
    std::vector<Color> out;
    for (const Draw& d : Record([&] { slider->Render(*camera); })) out.push_back(d.color);
    return out;
  };
  const size_t numDraws = colors().size();  // bar fill and border, cap fill and border
  ASSERT_EQ(numDraws, 4u);
  for (const Color& c : colors()) EXPECT_TRUE(SameColor(c, {1, 1, 1, 1}));

  PressAt(Vector2(125, 100));
  ASSERT_TRUE(slider->IsHovered());
  EXPECT_TRUE(slider->Cap2D().OverrideFillColor().IsActive());
  EXPECT_FALSE(slider->OverrideFillColor().IsActive());
  for (const Color& c : colors()) EXPECT_TRUE(SameColor(c, hovered));
  Release();
  for (const Color& c : colors()) EXPECT_TRUE(SameColor(c, {1, 1, 1, 1}));

  // Switched off while hovered, the gizmo sends no exit: the colours go all
  // the same and stay gone when it comes back.
  PressAt(Vector2(165, 100));
  ASSERT_TRUE(slider->Cap2D().IsHovered());
  EXPECT_TRUE(slider->OverrideBorderColor().IsActive());
  for (const Color& c : colors()) EXPECT_TRUE(SameColor(c, hovered));
  gizmo->SetEnabled(false);
  gizmo->SetEnabled(true);
  for (const Color& c : colors()) EXPECT_TRUE(SameColor(c, {1, 1, 1, 1}));
  Release();
}

TEST_F(LineSlider2DFixture, FillAndBorderPassesFollowTheLineTypeAndFillMode) {
  auto slider = Slider();
  slider->Set2DCapVisible(false);
  GizmoLineSlider2DLookAndFeel& look = slider->LookAndFeel();
  look.SetColor(test::kRed);
  look.SetBorderColor(test::kBlue);
  struct Case {
    GizmoLine2DType type;
    GizmoFillMode2D fill;
    std::vector<Draw::Material> passes;
  };
  using M = Draw::Material;
  const Case cases[] = {
      {GizmoLine2DType::Thin, GizmoFillMode2D::Border, {M::Solid}},  // a thin bar is its fill
      {GizmoLine2DType::Box, GizmoFillMode2D::Filled, {M::Solid}},
      {GizmoLine2DType::Box, GizmoFillMode2D::Border, {M::Line}},
      {GizmoLine2DType::Box, GizmoFillMode2D::FilledAndBorder, {M::Solid, M::Line}},
      {static_cast<GizmoLine2DType>(4), GizmoFillMode2D::FilledAndBorder, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + static_cast<int>(c.fill));
    look.SetLineType(c.type);
    look.SetFillMode(c.fill);
    Frames(1);
    std::vector<Draw> draws = Record([&] { slider->Render(*camera); });
    ASSERT_EQ(draws.size(), c.passes.size());
    for (size_t i = 0; i < draws.size(); ++i) {
      EXPECT_EQ(draws[i].material, c.passes[i]);
      EXPECT_TRUE(SameColor(draws[i].color, c.passes[i] == M::Solid ? test::kRed : test::kBlue));
    }
  }
  // The box runs from the start along the bar, 3 pixels thick.
  look.SetLineType(GizmoLine2DType::Box);
  Frames(1);
  EXPECT_TRUE(Near(slider->Quad().Center(), {125, 100}));
  EXPECT_NEAR(slider->Quad().Width(), 50.0f, 1e-4f);
  EXPECT_NEAR(slider->Quad().Height(), 3.0f, 1e-5f);
  // The tolerance grows the box's size: it reaches (3 + 10) / 2 pixels.
  EXPECT_EQ(HoverIdAt(Vector2(140, 106)), GizmoHandleId::PCamXSlider);
  EXPECT_EQ(HoverIdAt(Vector2(140, 107)), 0);
}

TEST_F(LineSlider2DFixture, AnOffsetDragMovesTheGizmoAlongTheBarsWorldDirection) {
  auto slider = Slider();
  GizmoTransform onlyScaled;
  slider->AddTargetTransform(onlyScaled, GizmoDragChannel::Scale);
  PressAt(Vector2(120, 100));
  ASSERT_TRUE(slider->IsDragged());
  MoveTo(Vector2(140, 120));  // 20 pixels along the bar, 20 across
  ASSERT_TRUE(slider->IsMoving());
  EXPECT_TRUE(Near(gizmo->Transform().Position3D(), {20 * kWorldPerPixel, 0, 0}, 2e-2f));
  EXPECT_TRUE(Near(onlyScaled.Position3D(), {0, 0, 0}));
  slider->SetDirection({0, 1});  // fixed while dragged
  EXPECT_TRUE(Near(slider->Direction(), {1, 0}));
  Release();

  gizmo->Transform().SetPosition3D({0, 0, 0});
  slider->SetSnapEnabled(true);
  PressAt(Vector2(120, 100));
  MoveTo(Vector2(120 + 1.5f / kWorldPerPixel, 100));
  EXPECT_TRUE(Near(gizmo->Transform().Position3D(), {1, 0, 0}, 1e-4f));
  Release();
}

TEST_F(LineSlider2DFixture, AScaleDragBelowZeroTurnsBarBoxAndCapAround) {
  auto slider = Slider();
  slider->SetDragChannel(GizmoDragChannel::Scale);
  slider->SetScaleDragAxisIndex(7);
  EXPECT_EQ(slider->ScaleDragAxisIndex(), 2);
  for (GizmoLine2DType type : {GizmoLine2DType::Thin, GizmoLine2DType::Box}) {
    SCOPED_TRACE(static_cast<int>(type));
    slider->LookAndFeel().SetLineType(type);
    Frames(1);
    PressAt(Vector2(140, 100));
    MoveTo(Vector2(20, 100));  // back past the start
    Frames(1);
    ASSERT_TRUE(slider->IsScaling());
    float t = slider->TotalDragScale();
    ASSERT_LT(t, 0.0f);
    // The bar's world vector at drag begin is 50 pixels long on screen.
    EXPECT_NEAR(slider->GetRealLength(), 50.0f * t, 0.05f);
    EXPECT_TRUE(Near(slider->GetRealDirection(), {-1, 0}));
    Vector2 end = kCenter + Vector2(50.0f * t, 0);
    EXPECT_TRUE(Near(slider->GetRealEndPosition(), end, 0.05f));
    if (type == GizmoLine2DType::Thin) EXPECT_TRUE(Near(slider->Segment().EndPoint(), end, 0.05f));
    else EXPECT_TRUE(Near(slider->Quad().Center(), (kCenter + end) * 0.5f, 0.05f));
    EXPECT_LT(slider->Cap2D().Position().x, end.x);  // beyond the turned end
    Release();
    EXPECT_NEAR(slider->GetRealLength(), 50.0f, 1e-5f);
  }
}

TEST_F(LineSlider2DFixture, ARotationDragTurnsAboutTheViewAxisWithTheBarAndItsArc) {
  auto slider = Slider();
  slider->MapDirection(0, AxisSign::Positive);
  slider->SetDragChannel(GizmoDragChannel::Rotation);
  PressAt(Vector2(140, 100));
  ASSERT_TRUE(slider->IsDragged());
  EXPECT_TRUE(Near(slider->RotationArc().Arc().Origin(), kCenter));
  EXPECT_NEAR(slider->RotationArc().Arc().Radius(), 50.0f, 1e-4f);
  MoveTo(Vector2(140, 130));  // counter-clockwise about the start
  Frames(1);
  ASSERT_TRUE(slider->IsRotating());
  float angle = slider->TotalDragRotation();
  EXPECT_GT(std::fabs(angle), 5.0f);
  // The gizmo turns about the camera's forward axis; the bar turns with it.
  Vector3 axis = glm::axis(gizmo->Transform().Rotation3D());
  EXPECT_NEAR(std::fabs(axis.z), 1.0f, 1e-4f);
  EXPECT_NEAR(slider->RotationDegrees(), QuaternionEx::ConvertTo2DRotation(gizmo->Transform().Rotation3D()), 1e-3f);
  EXPECT_GT(slider->Direction().y, 0.05f);
  std::vector<Draw> draws = Record([&] { slider->Render(*camera); });
  ASSERT_GE(draws.size(), 3u);
  EXPECT_TRUE(SameColor(draws[0].color, GxSystemValues::GuideFillColor()));  // the slice
  EXPECT_TRUE(SameColor(draws[1].color, GxSystemValues::GuideBorderColor()));
  Release();
}

TEST_F(LineSlider2DFixture, ACollectionKeepsOneSliderPerIdAndRanksBelowAGivenPriority) {
  auto px = Slider(GizmoHandleId::PCamXSlider, GizmoHandleId::PCamXCap);
  auto py = Slider(GizmoHandleId::PCamYSlider, GizmoHandleId::PCamYCap);
  GizmoLineSlider2DCollection collection;
  collection.Add(*px);
  collection.Add(*py);
  collection.Add(*px);
  EXPECT_EQ(collection.Count(), 2);
  EXPECT_TRUE(collection.ContainsCapId(GizmoHandleId::PCamYCap));
  EXPECT_FALSE(collection.ContainsCapId(GizmoHandleId::PCamYSlider));
  EXPECT_FALSE(collection.Contains(GizmoHandleId::PCamYCap));
  Priority p(4);
  collection.Make2DHoverPriorityLowerThan(p);
  EXPECT_EQ(px->HoverPriority2D().Value(), 5);
  EXPECT_EQ(py->HoverPriority2D().Value(), 5);
  collection.SetOffsetDragOrigin({1, 2, 3});
  EXPECT_TRUE(Near(py->OffsetDragOrigin(), {1, 2, 3}));
  collection.Set2DCapsVisible(false);
  collection.SetVisible(false);
  EXPECT_TRUE(Record([&] { collection.Render(*camera); }).empty());
}
