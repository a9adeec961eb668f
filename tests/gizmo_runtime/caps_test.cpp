// 3D and 2D caps on a gizmo of the kit: which shape is shown and hit, real
// sizes, placement at a slider's end, drawing order and colours on the
// recording device, and the construction refusal of a taken handle id.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "gizmo/runtime/caps/gizmo_cap_2d.h"
#include "gizmo/runtime/caps/gizmo_cap_3d.h"
#include "gizmo/runtime/core/gizmo_materials.h"
#include "kit_fixture.h"
#include "platform/render/gl.h"
#include "platform/render/recording_device.h"
#include "tests/gizmo_geometry/test_util.h"

using namespace tv;
using test::Near;

namespace {

struct CapFixture : test::KitFixture {
  Gizmo* gizmo = nullptr;
  RecordingDevice device{200, 200};

  void SetUp() override {
    KitFixture::SetUp();
    Frames(1);
    gizmo = engine->CreateGizmo();
  }
  void TearDown() override {
    RenderDevice::SetCurrent(nullptr);
    KitFixture::TearDown();
  }
  bool Hits(GizmoCap& cap, const Vector3& world) {
    return cap.Handle().GetHoverData(camera->ScreenPointToRay(ScreenOf(world))).has_value();
  }
  bool Hits2D(GizmoCap& cap, const Vector2& screen) {
    return cap.Handle().GetHoverData(camera->ScreenPointToRay(screen)).has_value();
  }

  // Each draw of a render, in order: which material and in what colour.
  struct Draw {
    bool solid;
    Color color;
  };
  std::vector<Draw> Record(GizmoCap& cap) {
    RenderDevice::SetCurrent(&device);
    GL::BeginCamera(*camera);
    device.ClearCalls();
    cap.Render(*camera);
    GL::EndCamera();
    RenderDevice::SetCurrent(nullptr);
    const std::string solidShader = GizmoSolidMaterial::Get().Material()->GetShader()->Name();
    std::vector<Draw> out;
    for (const RecordedCall& c : device.Calls())
      if (c.kind == RecordedCall::Kind::Mesh || c.kind == RecordedCall::Kind::Immediate)
        out.push_back({c.shader == solidShader, c.ColorOf("_Color")});
    return out;
  }
  // Holds a finger over the point so that the gizmo hovers what is there.
  void HoverAt(const Vector2& screen) {
    Input::FingerDown(1, screen);
    Frames(1);
  }
};

bool SameColor(const Color& a, const Color& b) {
  return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f &&
         std::fabs(a.a - b.a) < 1e-4f;
}

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

}  // namespace

// ---------------------------------------------------------------- 3D caps

TEST_F(CapFixture, ACapTakesAFreeHandleIdOrRefusesToExist) {
  GizmoCap3D cap(*gizmo, GizmoHandleId::PXCap);
  EXPECT_EQ(cap.HandleId(), GizmoHandleId::PXCap);
  EXPECT_EQ(&cap.Handle(), &gizmo->GetHandleById_SystemCall(GizmoHandleId::PXCap));
  EXPECT_THROW({ GizmoCap3D again(*gizmo, GizmoHandleId::PXCap); }, std::invalid_argument);
  EXPECT_THROW({ GizmoCap2D again(*gizmo, GizmoHandleId::PXCap); }, std::invalid_argument);
  EXPECT_EQ(gizmo->NumHandles(), 1);
}

TEST_F(CapFixture, EachCapTypeIsHitWhereItsSolidIsAndNotBesideIt) {
  GizmoCap3D cap(*gizmo, GizmoHandleId::PXCap);
  cap.LookAndFeel().SetUseZoomFactor(false);
  struct Case {
    GizmoCap3DType type;
    Vector3 inside, beside;
  };
  // At the origin with the look's sizes: the cone and pyramid rise 1.65
  // along +Y from their base, the box is 0.7 wide, the sphere 0.45 round,
  // the prism's front face (1 x 1) sits on the origin.
  const Case cases[] = {
      {GizmoCap3DType::Cone, {0, 0.4f, 0}, {0, 1.9f, 0}},   {GizmoCap3DType::Pyramid, {0, 0.4f, 0}, {0, 1.9f, 0}},
      {GizmoCap3DType::Box, {0.3f, 0.3f, 0}, {0.5f, 0, 0}}, {GizmoCap3DType::Sphere, {0.3f, 0, 0}, {0, 0.6f, 0}},
      {GizmoCap3DType::TriangPrism, {0.4f, 0, 0}, {0.7f, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    cap.LookAndFeel().SetCapType(c.type);
    Frames(1);  // the type takes effect at the gizmo's next update
    EXPECT_TRUE(Hits(cap, c.inside));
    EXPECT_FALSE(Hits(cap, c.beside));
  }
  // Only the shown solid is hit: the sphere does not reach the cone's tip.
  cap.LookAndFeel().SetCapType(GizmoCap3DType::Cone);
  Frames(1);
  ASSERT_TRUE(Hits(cap, {0, 1.2f, 0}));
  cap.LookAndFeel().SetCapType(GizmoCap3DType::Sphere);
  EXPECT_TRUE(Hits(cap, {0, 1.2f, 0}));  // not yet
  Frames(1);
  EXPECT_FALSE(Hits(cap, {0, 1.2f, 0}));
  // A hidden cap is not hit.
  cap.SetVisible(false);
  EXPECT_FALSE(Hits(cap, {0.3f, 0, 0}));
  cap.SetVisible(true);
  EXPECT_TRUE(Hits(cap, {0.3f, 0, 0}));
}

TEST_F(CapFixture, RealSizesFollowTheZoomFactorUnlessTheLookTurnsItOff) {
  GizmoCap3D cap(*gizmo, GizmoHandleId::PXCap);
  EXPECT_FLOAT_EQ(cap.GetRealConeHeight(2), 3.3f);
  EXPECT_FLOAT_EQ(cap.GetRealConeRadius(2), 1.0f);
  Frames(1);
  float zoom = cap.GetZoomFactor(*camera);
  EXPECT_GT(zoom, 0.0f);
  EXPECT_NE(zoom, 1.0f);
  EXPECT_NEAR(cap.Cone().Height(), 1.65f * zoom, 1e-4f);
  cap.LookAndFeel().SetUseZoomFactor(false);
  EXPECT_EQ(cap.GetZoomFactor(*camera), 1.0f);
  EXPECT_FLOAT_EQ(cap.GetRealConeHeight(2), 1.65f);
  Frames(1);
  EXPECT_NEAR(cap.Cone().Height(), 1.65f, 1e-5f);
  // A shared look wins over the own one.
  GizmoCap3DLookAndFeel shared;
  shared.SetUseZoomFactor(false);
  shared.SetScale(2);
  cap.SetSharedLookAndFeel(&shared);
  EXPECT_FLOAT_EQ(cap.GetRealBoxWidth(5), 1.4f);
}

TEST_F(CapFixture, CapsSitAtASlidersEndOutwardOrPointingBack) {
  GizmoCap3D cap(*gizmo, GizmoHandleId::PXCap);
  GizmoCap3DLookAndFeel& look = cap.LookAndFeel();
  look.SetUseZoomFactor(false);
  look.SetConeHeight(0.5f);
  const Vector3 end(1, 0, 0), dir(1, 0, 0);
  struct Case {
    GizmoCap3DType type;
    bool invert;
    Vector3 position;
    float length;
  };
  const Case cases[] = {
      {GizmoCap3DType::Cone, false, {1, 0, 0}, 0.5f},      {GizmoCap3DType::Cone, true, {1.5f, 0, 0}, 0.5f},
      {GizmoCap3DType::Pyramid, true, {2.65f, 0, 0}, 1.65f}, {GizmoCap3DType::Box, false, {1.35f, 0, 0}, 0.7f},
      {GizmoCap3DType::Box, true, {1.35f, 0, 0}, 0.7f},    {GizmoCap3DType::Sphere, false, {1.45f, 0, 0}, 0.9f},
      {GizmoCap3DType::TriangPrism, false, {1, 0, 0}, 1},  {GizmoCap3DType::TriangPrism, true, {2, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + (c.invert ? " inverted" : ""));
    look.SetCapType(c.type);
    cap.Refresh();
    if (c.invert) cap.CapSlider3DInvert(dir, end);
    else cap.CapSlider3D(dir, end);
    EXPECT_TRUE(Near(cap.Position(), c.position));
    EXPECT_FLOAT_EQ(cap.GetSliderAlignedRealLength(1), c.length);
  }
  // The inverted cone's tip touches the end and points back along -X.
  look.SetCapType(GizmoCap3DType::Cone);
  cap.Refresh();
  cap.CapSlider3DInvert(dir, end);
  EXPECT_TRUE(Near(cap.Cone().Tip(), end));
  EXPECT_TRUE(Near(cap.Cone().CentralAxis(), -dir));
  cap.CapSlider3D(dir, end);
  EXPECT_TRUE(Near(cap.Cone().BaseCenter(), end));
  EXPECT_TRUE(Near(cap.Cone().Tip(), {1.5f, 0, 0}));
  // The prism's front face sits on the end and its depth runs outward.
  look.SetCapType(GizmoCap3DType::TriangPrism);
  cap.Refresh();
  cap.CapSlider3D(dir, end);
  EXPECT_TRUE(Near(cap.TrPrism().FrontCenter(), end));
  EXPECT_TRUE(Near(cap.TrPrism().Look(), dir));
}

TEST_F(CapFixture, ACapDrawsInTheOverrideThenTheHoveredThenItsOwnColour) {
  GizmoCap3D cap(*gizmo, GizmoHandleId::PXCap);
  GizmoCap3DLookAndFeel& look = cap.LookAndFeel();
  look.SetColor(kRed);
  look.SetHoveredColor(kBlue);
  Frames(1);

  auto draws = Record(cap);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_TRUE(draws[0].solid);
  EXPECT_TRUE(SameColor(draws[0].color, kRed));

  HoverAt(ScreenOf({0, 0.4f, 0}));
  ASSERT_TRUE(cap.IsHovered());
  draws = Record(cap);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_TRUE(SameColor(draws[0].color, kBlue));
  cap.OverrideColor().SetIsActive(true);
  cap.OverrideColor().SetColor(kGreen);
  draws = Record(cap);
  EXPECT_TRUE(SameColor(draws.at(0).color, kGreen));

  // Wire fill draws lines with the line material.
  look.SetFillMode(GizmoFillMode3D::Wire);
  draws = Record(cap);
  ASSERT_FALSE(draws.empty());
  for (const Draw& d : draws) {
    EXPECT_FALSE(d.solid);
    EXPECT_TRUE(SameColor(d.color, kGreen));
  }

  // Disabling the gizmo switches the override off.
  gizmo->SetEnabled(false);
  EXPECT_FALSE(cap.OverrideColor().IsActive());
  gizmo->SetEnabled(true);

  // A hidden cap draws nothing.
  cap.SetVisible(false);
  EXPECT_TRUE(Record(cap).empty());
}

TEST_F(CapFixture, ASphereCapDrawsItsBorderAfterItsSolid) {
  GizmoCap3D cap(*gizmo, GizmoHandleId::MidScaleCap);
  GizmoCap3DLookAndFeel& look = cap.LookAndFeel();
  look.SetCapType(GizmoCap3DType::Sphere);
  look.SetColor(kRed);
  look.SetIsSphereBorderVisible(true);
  look.SetSphereBorderColor(kBlue);
  Frames(1);
  auto draws = Record(cap);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_TRUE(draws[0].solid);
  EXPECT_TRUE(SameColor(draws[0].color, kRed));
  EXPECT_FALSE(draws[1].solid);
  EXPECT_TRUE(SameColor(draws[1].color, kBlue));
  // Only sphere caps have the border.
  look.SetCapType(GizmoCap3DType::Box);
  Frames(1);
  EXPECT_EQ(Record(cap).size(), 1u);
}

TEST(GizmoCap3DLook, SettersClampTheirValues) {
  GizmoCap3DLookAndFeel look;
  look.SetScale(-1);
  EXPECT_EQ(look.Scale(), 0.0f);
  look.SetConeHeight(0);
  EXPECT_EQ(look.ConeHeight(), 1e-5f);
  look.SetTrPrismDepth(-4);
  EXPECT_EQ(look.TrPrismDepth(), 1e-5f);
  look.SetNumSphereBorderPoints(2);
  EXPECT_EQ(look.NumSphereBorderPoints(), 3);
}

TEST_F(CapFixture, ACollectionKeepsOneCapPerIdAndSortsFarToNear) {
  GizmoCap3D nearCap(*gizmo, GizmoHandleId::PXCap), farCap(*gizmo, GizmoHandleId::NXCap);
  nearCap.SetPosition({0, 0, -5});
  farCap.SetPosition({0, 0, 5});
  GizmoCap3DCollection caps;
  caps.Add(nearCap);
  caps.Add(farCap);
  caps.Add(nearCap);
  EXPECT_EQ(caps.Count(), 2);
  EXPECT_EQ(caps[GizmoHandleId::NXCap], &farCap);
  EXPECT_EQ(caps.GetRenderSortedCaps(*camera), (std::vector<GizmoCap3D*>{&farCap, &nearCap}));
  caps.Make3DHoverPriorityLowerThan(Priority(7));
  EXPECT_EQ(farCap.HoverPriority3D().Value(), 8);
  caps.SetVisible(false);
  EXPECT_FALSE(nearCap.IsVisible());
  caps.Remove(nearCap);
  EXPECT_FALSE(caps.Contains(GizmoHandleId::PXCap));
}

// ---------------------------------------------------------------- 2D caps

TEST_F(CapFixture, TwoDCapsSitAtASlidersEndInPixels) {
  GizmoCap2D cap(*gizmo, GizmoHandleId::PCamXCap);
  GizmoCap2DLookAndFeel& look = cap.LookAndFeel();
  const Vector2 end(100, 100), dir(1, 0);

  cap.CapSlider2D(dir, end);
  EXPECT_TRUE(Near(cap.Quad().Center(), {112.5f, 100}));
  EXPECT_TRUE(Near(cap.Quad().Size(), {25, 25}));

  look.SetCapType(GizmoCap2DType::Arrow);
  cap.Refresh();
  cap.CapSlider2DInvert(dir, end);
  EXPECT_TRUE(Near(cap.Arrow().Tip(), {100, 100}, 1e-3f));
  EXPECT_TRUE(Near(cap.Arrow().BaseCenter(), {120, 100}, 1e-3f));
  cap.CapSlider2D(dir, end);
  EXPECT_TRUE(Near(cap.Arrow().BaseCenter(), end, 1e-3f));
  EXPECT_TRUE(Near(cap.Arrow().Tip(), {120, 100}, 1e-3f));
  EXPECT_EQ(cap.GetSliderAlignedRealLength(), 20.0f);

  look.SetCapType(GizmoCap2DType::Circle);
  cap.Refresh();
  cap.CapSlider2D(Vector2(3, 0), end);  // the circle takes the unit direction
  EXPECT_TRUE(Near(cap.Circle().Center(), {112, 100}, 1e-3f));
  EXPECT_EQ(cap.GetSliderAlignedRealLength(), 24.0f);

  look.SetScale(2);
  EXPECT_EQ(cap.GetRealQuadWidth(), 50.0f);
  EXPECT_EQ(cap.GetRealArrowHeight(), 40.0f);
  look.SetScale(-1);
  EXPECT_EQ(look.Scale(), 0.0f);
  EXPECT_EQ(cap.GetRealCircleRadius(), 0.0f);
  look.SetCircleRadius(-3);
  EXPECT_EQ(look.CircleRadius(), -3.0f);
}

TEST_F(CapFixture, EachTwoDCapTypeIsHitWhereItsShapeIs) {
  GizmoCap2D cap(*gizmo, GizmoHandleId::PCamXCap);
  struct Case {
    GizmoCap2DType type;
    Vector2 inside, beside;
  };
  // At the end of a slider from (100, 100) along +X.
  const Case cases[] = {
      {GizmoCap2DType::Quad, {123, 110}, {127, 100}},
      {GizmoCap2DType::Circle, {121, 100}, {112, 114}},
      {GizmoCap2DType::Arrow, {105, 101}, {105, 106}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    cap.LookAndFeel().SetCapType(c.type);
    Frames(1);
    cap.CapSlider2D({1, 0}, {100, 100});
    EXPECT_TRUE(Hits2D(cap, c.inside));
    EXPECT_FALSE(Hits2D(cap, c.beside));
  }
}

TEST_F(CapFixture, TwoDCapsDrawTheirAreaThenTheirBorder) {
  GizmoCap2D cap(*gizmo, GizmoHandleId::PCamXCap);
  GizmoCap2DLookAndFeel& look = cap.LookAndFeel();
  look.SetColor(kRed);
  look.SetBorderColor(kBlue);
  Frames(1);
  cap.CapSlider2D({1, 0}, {100, 100});
  struct Case {
    GizmoFillMode2D mode;
    std::vector<bool> solids;
  };
  const Case cases[] = {
      {GizmoFillMode2D::FilledAndBorder, {true, false}},
      {GizmoFillMode2D::Filled, {true}},
      {GizmoFillMode2D::Border, {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    look.SetFillMode(c.mode);
    auto draws = Record(cap);
    ASSERT_EQ(draws.size(), c.solids.size());
    for (size_t i = 0; i < draws.size(); ++i) {
      EXPECT_EQ(draws[i].solid, c.solids[i]);
      EXPECT_TRUE(SameColor(draws[i].color, c.solids[i] ? kRed : kBlue));
    }
  }
  // Only the border's override: the area keeps its colour.
  look.SetFillMode(GizmoFillMode2D::FilledAndBorder);
  cap.OverrideBorderColor().SetIsActive(true);
  cap.OverrideBorderColor().SetColor(kGreen);
  auto draws = Record(cap);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_TRUE(SameColor(draws[0].color, kRed));
  EXPECT_TRUE(SameColor(draws[1].color, kGreen));
  // Hovered: the area in the hovered colour; disabling keeps the override.
  look.SetHoveredColor(kGreen);
  HoverAt({112.5f, 100});
  ASSERT_TRUE(cap.IsHovered());
  draws = Record(cap);
  EXPECT_TRUE(SameColor(draws.at(0).color, kGreen));
  gizmo->SetEnabled(false);
  EXPECT_TRUE(cap.OverrideBorderColor().IsActive());
}

TEST_F(CapFixture, ACapThatGoesFirstLeavesItsHandleEmpty) {
  auto cap = std::make_unique<GizmoCap3D>(*gizmo, GizmoHandleId::PXCap);
  GizmoHandle& handle = cap->Handle();
  EXPECT_EQ(handle.Num3DShapes(), 5);
  cap.reset();
  EXPECT_EQ(handle.Num3DShapes(), 0);
  EXPECT_EQ(handle.DragSession(), nullptr);
  Frames(1);  // the gizmo updates and hovers without it
  Input::FingerDown(1, ScreenOf({0, 0, 0}));
  Frames(1);
  EXPECT_FALSE(gizmo->IsHovered());
}
