// The 3D line slider on a gizmo of the kit: its layout and real sizes, the
// stretch of scale drags, hover of bar and cap, drags along the axis, the
// rotation arc and the drawing order of bar and cap.
#include <gtest/gtest.h>

#include "gizmo/sliders/slider3d/gizmo_line_slider_3d.h"
#include "slider_fixture.h"

using namespace tv;
using test::Draw;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::Near;
using test::SameColor;

namespace {

// The camera sits 10 in front of the gizmo on a 200 pixel high screen with a
// 60 degree field of view: 10 / (200 x 0.046 x 90 / 60).
constexpr float kZoomAtOrigin = 10.0f / 13.8f;

// Reports a fixed total drag scale while it runs; moves nothing.
class FixedScaleSession final : public IGizmoDragSession {
public:
  // The scale is handed in once and stays fixed, so a test knows the exact stretch to expect
  // however the pointer moves.
  explicit FixedScaleSession(const Vector3& scale) : _scale(scale) {}
  bool IsActive() const override { return _active; }
  GizmoDragChannel DragChannel() const override { return GizmoDragChannel::Scale; }
  Vector3 TotalDragOffset() const override { return Vector3(0.0f); }
  Quaternion TotalDragRotation() const override { return Quat::Identity(); }
  // Outside a drag the scale is the neutral 1, not the stored one. That is what lets a stretched
  // bar fall back to its plain length once End has run.
  Vector3 TotalDragScale() const override { return _active ? _scale : Vector3(1.0f); }
  Vector3 RelativeDragOffset() const override { return Vector3(0.0f); }
  Quaternion RelativeDragRotation() const override { return Quat::Identity(); }
  Vector3 RelativeDragScale() const override { return Vector3(1.0f); }
  // Targets are neither stored nor found, so whatever the gizmo registers here is left unmoved by
  // the drag.
  bool ContainsTargetTransform(const GizmoTransform*) const override { return false; }
  void AddTargetTransform(GizmoTransform*) override {}
  void RemoveTargetTransform(GizmoTransform*) override {}
  // The single = is an assignment. An idle session turns active and returns true; a second Begin
  // during a drag stops at !_active and returns false without changing anything.
  bool Begin() override { return !_active && (_active = true); }
  bool Update() override { return _active; }
  void End() override { _active = false; }

private:
  Vector3 _scale;
  bool _active = false;
};

// Adds a slider whose expected sizes can be written down directly: with the zoom factor off, a
// look length of 5 is 5 world units at any camera distance.
struct LineSliderFixture : test::SliderFixture {
  // A slider with look sizes in world units (no zoom factor).
  std::unique_ptr<GizmoLineSlider3D> FixedSizeSlider(int id = GizmoHandleId::PXSlider,
                                                     int capId = GizmoHandleId::PXCap) {
    auto s = std::make_unique<GizmoLineSlider3D>(*gizmo, id, capId);
    s->LookAndFeel().SetUseZoomFactor(false);
    // The cap has a look of its own, so its zoom factor must be switched off separately; otherwise
    // the cap's size would still follow the camera while the bar's would not.
    s->LookAndFeel().CapLookAndFeel().SetUseZoomFactor(false);
    // Shapes are laid out by the frame update. Without this frame a test would read or hit shapes
    // that do not yet have the sizes set above.
    Frames(1);
    return s;
  }
};

}  // namespace

// ---------------------------------------------------------------- layout

TEST_F(LineSliderFixture, ANewSliderIsAThinBarAlongXWithItsCapAtTheEnd) {
  GizmoLineSlider3D slider(*gizmo, GizmoHandleId::PXSlider, GizmoHandleId::PXCap);
  Frames(1);
  EXPECT_TRUE(slider.IsVisible());
  EXPECT_TRUE(slider.IsHoverable());
  EXPECT_TRUE(slider.Is3DCapVisible());
  EXPECT_EQ(slider.DragChannel(), GizmoDragChannel::Offset);
  EXPECT_EQ(slider.LookAndFeel().LineType(), GizmoLine3DType::Thin);
  EXPECT_TRUE(Near(slider.Direction(), {1, 0, 0}));
  // Bar and cap are two handles with one drag session, so grabbing either one runs the same drag.
  EXPECT_EQ(slider.Handle().DragSession(), slider.Cap3D().DragSession());
  EXPECT_NE(slider.Handle().DragSession(), nullptr);
  // The bar id is a new one, but PXCap already belongs to the first slider. One taken id is enough
  // for the constructor to throw.
  EXPECT_THROW({ GizmoLineSlider3D taken(*gizmo, GizmoHandleId::NXSlider, GizmoHandleId::PXCap); },
               std::invalid_argument);

  struct Case {
    bool useZoomFactor;
    float zoom;
  };
  // With the zoom factor on, the length is 5 x 10 / 13.8, about 3.62. With it off the expected
  // zoom is 1, although the getters below are still passed kZoomAtOrigin: the look's switch
  // decides whether the argument counts.
  for (const Case& c : {Case{true, kZoomAtOrigin}, Case{false, 1.0f}}) {
    SCOPED_TRACE(c.useZoomFactor);
    slider.LookAndFeel().SetUseZoomFactor(c.useZoomFactor);
    Frames(1);
    EXPECT_NEAR(slider.GetZoomFactor(*camera), c.zoom, 1e-4f);
    EXPECT_NEAR(slider.GetRealLength(kZoomAtOrigin), 5.0f * c.zoom, 1e-4f);
    EXPECT_NEAR(slider.GetRealBoxHeight(kZoomAtOrigin), 0.18f * c.zoom, 1e-5f);
    EXPECT_NEAR(slider.GetRealCylinderRadius(kZoomAtOrigin), 0.15f * c.zoom, 1e-5f);
    EXPECT_TRUE(Near(slider.Segment().StartPoint(), {0, 0, 0}));
    EXPECT_TRUE(Near(slider.Segment().EndPoint(), {5.0f * c.zoom, 0, 0}));
    // The hover tolerance scales like the bar itself: 0.7 x 0.725 is about 0.51 with zoom, and 0.7
    // without.
    EXPECT_NEAR(slider.Segment().RaycastEps(), 0.7f * c.zoom, 1e-5f);
    // The cone's base sits on the bar's end, its tip outward.
    EXPECT_TRUE(Near(slider.Cap3D().Position(), {5.0f * c.zoom, 0, 0}));
    EXPECT_TRUE(Near(slider.Cap3D().Cone().CentralAxis(), {1, 0, 0}));
  }

  // The look's scale, and a slider moved with its gizmo.
  slider.LookAndFeel().SetUseZoomFactor(false);
  slider.LookAndFeel().SetScale(2);
  gizmo->Transform().SetPosition3D({0, 1, 0});
  Frames(1);
  EXPECT_TRUE(Near(slider.StartPosition(), {0, 1, 0}));
  EXPECT_TRUE(Near(slider.Segment().EndPoint(), {10, 1, 0}));
  // The bar is 5 x 2 = 10 long, while the cap still adds its plain 1.65: the scale set above
  // belongs to the bar's look and does not reach the cap's.
  EXPECT_TRUE(Near(slider.GetRealEndPositionWith3DCap(1), {10 + 1.65f, 1, 0}));
  // Another axis of the slider's transform, then a direction that turns it.
  slider.MapDirection(1, AxisSign::Negative);
  // The direction changes at once, with no frame in between. Only the laid-out shapes, such as the
  // segment checked below, have to wait for the next one.
  EXPECT_TRUE(Near(slider.Direction(), {0, -1, 0}));
  slider.SetDirection({0, 0, 1});
  Frames(1);
  EXPECT_TRUE(Near(slider.Direction(), {0, 0, 1}));
  // The start is the moved gizmo's (0, 1, 0), and the length of 10 now runs along Z.
  EXPECT_TRUE(Near(slider.Segment().EndPoint(), {0, 1, 10}));
}

// The three shapes are anchored differently: a box is placed by its centre, a cylinder by its
// base. The expected positions differ for that reason, though both bars cover the same stretch
// from 0 to 5 on Y.
TEST_F(LineSliderFixture, BoxAndCylinderBarsStartAtTheSliderAndRunAlongIt) {
  auto slider = FixedSizeSlider();
  slider->SetDirection({0, 1, 0});
  slider->LookAndFeel().SetLineType(GizmoLine3DType::Box);
  Frames(1);
  const BoxShape3D& box = slider->Box();
  EXPECT_TRUE(Near(box.Center(), {0, 2.5f, 0}));
  // Size is given in the box's own frame, where X is the length. The bar points along world Y, yet
  // 5 stays in the first component, and the rotation checked next turns it upward.
  EXPECT_TRUE(Near(box.Size(), {5, 0.18f, 0.18f}));
  EXPECT_TRUE(Near(box.Rotation() * Vector3(1, 0, 0), {0, 1, 0}));
  // No tolerance along the length, only across it. The hover area therefore does not grow past the
  // bar's end into the cap.
  EXPECT_TRUE(Near(box.SizeEps(), {0, 0.5f, 0.5f}));
  // The thickness across the bar, the length along it.
  EXPECT_NEAR(slider->GetRealSizeAlongDirection(*camera, {1, 0, 0}), 0.18f, 1e-5f);
  // The direction passed in need not have unit length: (0, 3, 0) gives 5, not 15.
  EXPECT_NEAR(slider->GetRealSizeAlongDirection(*camera, {0, 3, 0}), 5.0f, 1e-4f);

  slider->LookAndFeel().SetLineType(GizmoLine3DType::Cylinder);
  Frames(1);
  const CylinderShape3D& cylinder = slider->Cylinder();
  EXPECT_TRUE(Near(cylinder.BaseCenter(), {0, 0, 0}));
  EXPECT_TRUE(Near(cylinder.CentralAxis(), {0, 1, 0}));
  EXPECT_NEAR(cylinder.Height(), 5.0f, 1e-5f);
  EXPECT_NEAR(cylinder.Radius(), 0.15f, 1e-5f);
  // Across a cylinder the size is its diameter, 2 x 0.15.
  EXPECT_NEAR(slider->GetRealSizeAlongDirection(*camera, {1, 0, 0}), 0.3f, 1e-5f);
  // Only the shape of the look's type is shown.
  EXPECT_FALSE(slider->Handle().Is3DShapeVisible(0));
  // Shape 2 is the cylinder, and the other two slots must both be hidden, including the box that
  // was shown a moment ago.
  EXPECT_FALSE(slider->Handle().Is3DShapeVisible(1));
  EXPECT_TRUE(slider->Handle().Is3DShapeVisible(2));
}

// ---------------------------------------------------------------- stretching

TEST_F(LineSliderFixture, AnOwnScaleDragBelowZeroHalvesTheBarAndTurnsItAround) {
  auto slider = FixedSizeSlider();
  slider->SetDragChannel(GizmoDragChannel::Scale);
  PressAt({2, 0, 0});
  ASSERT_TRUE(slider->IsDragged());
  MoveTo({0.5f, 0, 0});  // 1.5 back along the axis: 1 - 1.5
  Frames(1);             // the next update lays the bar out
  ASSERT_TRUE(slider->IsScaling());
  EXPECT_NEAR(slider->TotalDragScale(), -0.5f, 1e-2f);
  // The real length is signed: 5 x -0.5 = -2.5. The minus sign carries the turn, so code that
  // needs a plain distance must take the absolute value.
  EXPECT_NEAR(slider->GetRealLength(1), -2.5f, 5e-2f);
  EXPECT_TRUE(Near(slider->GetRealDirection(), {-1, 0, 0}));
  EXPECT_TRUE(Near(slider->Segment().EndPoint(), {-2.5f, 0, 0}, 5e-2f));
  EXPECT_TRUE(Near(slider->Cap3D().Position(), {-2.5f, 0, 0}, 5e-2f));
  // The cone has to turn together with the bar; otherwise its tip would point back at the start.
  EXPECT_TRUE(Near(slider->Cap3D().Cone().CentralAxis(), {-1, 0, 0}));
  // The cap lies beyond the turned-around end.
  EXPECT_NEAR(slider->GetRealLengthWith3DCap(1), -2.5f - 1.65f, 5e-2f);
  // Thicknesses do not stretch.
  EXPECT_NEAR(slider->GetRealBoxHeight(1), 0.18f, 1e-5f);
  Release();
  // The stretch lasts only as long as the drag. Nothing is written back to the look, so the length
  // is 5 again after the release.
  EXPECT_NEAR(slider->GetRealLength(1), 5.0f, 1e-5f);
  EXPECT_TRUE(Near(slider->Segment().EndPoint(), {5, 0, 0}));
}

// A slider can be stretched by a drag on a foreign handle if that handle is registered with it and
// lists the slider's scale axis. One slider here meets that condition and the other does not.
TEST_F(LineSliderFixture, AScalerHandleStretchesTheSlidersOfTheAxesItLists) {
  auto ySlider = FixedSizeSlider(GizmoHandleId::PYSlider, GizmoHandleId::PYCap);
  auto zSlider = FixedSizeSlider(GizmoHandleId::PZSlider, GizmoHandleId::PZCap);
  ySlider->SetScaleDragAxisIndex(1);
  zSlider->SetScaleDragAxisIndex(5);  // clamped
  EXPECT_EQ(zSlider->ScaleDragAxisIndex(), 2);
  FixedScaleSession scaleSession({2, 3, 4});
  GizmoHandle* scaler = SphereHandle(*gizmo, GizmoHandleId::MidScaleCap, {0, -3, 0}, 0.5f);
  scaler->SetDragSession(&scaleSession);
  for (GizmoLineSlider3D* s : {ySlider.get(), zSlider.get()}) {
    s->RegisterScalerHandle(GizmoHandleId::MidScaleCap, {0, 1});
    // A second registration under the same id neither replaces nor extends the first. The list
    // stays {0, 1}, which is why the Z slider, on axis 2, is not stretched below.
    s->RegisterScalerHandle(GizmoHandleId::MidScaleCap, {2});  // ignored: the id is there
  }
  EXPECT_TRUE(ySlider->IsScalerHandleRegistered(GizmoHandleId::MidScaleCap));
  EXPECT_TRUE(ySlider->IsScalerHandleRegistered(GizmoHandleId::MidScaleCap, 1));
  EXPECT_FALSE(zSlider->IsScalerHandleRegistered(GizmoHandleId::MidScaleCap, 2));

  PressAt({0, -3, 0});
  MoveTo({0.1f, -3, 0});
  ASSERT_EQ(gizmo->DragHandleId(), GizmoHandleId::MidScaleCap);
  // The Y slider takes component 1 of the session's scale: 5 x 3 = 15. The Z slider keeps 5 even
  // though the session reports 4 for its axis, because axis 2 is not in the list.
  EXPECT_NEAR(ySlider->GetRealLength(1), 15.0f, 1e-4f);
  EXPECT_NEAR(zSlider->GetRealLength(1), 5.0f, 1e-4f);
  Frames(1);
  // The end lies on X although this is the PY slider. The handle id sets no direction, and a new
  // slider points along X until it is told otherwise.
  EXPECT_TRUE(Near(ySlider->Segment().EndPoint(), {15, 0, 0}));
  Release();
  EXPECT_NEAR(ySlider->GetRealLength(1), 5.0f, 1e-4f);

  ySlider->UnregisterScalerHandle(GizmoHandleId::MidScaleCap);
  EXPECT_FALSE(ySlider->IsScalerHandleRegistered(GizmoHandleId::MidScaleCap));
}

TEST(GizmoScalerHandle, ListsItsAxesAndHandsOutCopies) {
  GizmoScalerHandle handle(GizmoHandleId::MidScaleCap, {0, 2});
  EXPECT_EQ(handle.HandleId(), GizmoHandleId::MidScaleCap);
  EXPECT_TRUE(handle.ContainsScaleDragAxisIndex(2));
  EXPECT_FALSE(handle.ContainsScaleDragAxisIndex(1));
  std::vector<int> copy = handle.ScaleDragAxisIndices();
  // The caller's vector is separate from the handle's list, so adding axis 1 here must leave the
  // handle with 0 and 2.
  copy.push_back(1);
  EXPECT_FALSE(handle.ContainsScaleDragAxisIndex(1));
  EXPECT_EQ(handle.ScaleDragAxisIndices().size(), 2u);
}

// ---------------------------------------------------------------- hover

TEST_F(LineSliderFixture, BarAndCapAreHoveredWhereTheyAreAndNotBesideThem) {
  auto slider = FixedSizeSlider();
  // At the gizmo the view reaches 10 x tan(30), about 5.77, to each side. A bar of 5 plus the
  // cap's 1.65 would end at 6.65, off the screen; with 3 the cap ends at 4.65, so 4 hits it and
  // 5.3 is a visible point beyond it.
  slider->LookAndFeel().SetLength(3);  // bar and cap well inside the screen
  struct Case {
    GizmoLine3DType type;
    float besideY;  // just outside the bar's hover tolerance
  };
  // Thin: a capsule of 0.7; box: 0.09 + 0.5; cylinder: 0.15 + 0.5.
  for (const Case& c : {Case{GizmoLine3DType::Thin, 0.8f}, Case{GizmoLine3DType::Box, 0.7f},
                        Case{GizmoLine3DType::Cylinder, 0.75f}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    slider->LookAndFeel().SetLineType(c.type);
    Frames(1);
    EXPECT_EQ(HoverIdAt({1.5f, 0, 0}), GizmoHandleId::PXSlider);
    EXPECT_EQ(HoverIdAt({1.5f, c.besideY, 0}), 0);
    EXPECT_EQ(HoverIdAt({4, 0, 0}), GizmoHandleId::PXCap);
    EXPECT_EQ(HoverIdAt({5.3f, 0, 0}), 0);
  }
  // A line type outside the enumeration shows and hits no bar; the cap stays.
  slider->LookAndFeel().SetLineType(static_cast<GizmoLine3DType>(7));
  Frames(1);
  EXPECT_EQ(HoverIdAt({1.5f, 0, 0}), 0);
  EXPECT_EQ(HoverIdAt({4, 0, 0}), GizmoHandleId::PXCap);
  // With no known line type there is no bar to measure, so the size is 0 rather than that of the
  // type shown before.
  EXPECT_EQ(slider->GetRealSizeAlongDirection(*camera, {1, 0, 0}), 0.0f);
  EXPECT_TRUE(Record([&] { slider->Render(*camera); }).size() == 1u);  // the cap only
  // Not hoverable: the bar is passed over, the cap is its own handle.
  slider->LookAndFeel().SetLineType(GizmoLine3DType::Thin);
  slider->SetHoverable(false);
  Frames(1);
  EXPECT_EQ(HoverIdAt({1.5f, 0, 0}), 0);
  EXPECT_EQ(HoverIdAt({4, 0, 0}), GizmoHandleId::PXCap);
}

// Hover is passed across by override colours: the hovered part sets one on its partner, not on
// itself. Four different colours are used so that each draw shows which look and which state it
// came from.
TEST_F(LineSliderFixture, HoveringBarOrCapLightsUpBothUntilLeftOrDisabled) {
  auto slider = FixedSizeSlider();
  slider->LookAndFeel().SetLength(3);
  GizmoLineSlider3DLookAndFeel& look = slider->LookAndFeel();
  look.SetColor(kRed);
  look.SetHoveredColor(kGreen);
  look.CapLookAndFeel().SetColor(kBlue);
  look.CapLookAndFeel().SetHoveredColor(test::kGrey);

  PressAt({1.5f, 0, 0});
  ASSERT_TRUE(slider->IsHovered());
  EXPECT_TRUE(slider->Cap3DOverrideColor().IsActive());
  EXPECT_FALSE(slider->OverrideColor().IsActive());
  std::vector<Draw> draws = Record([&] { slider->Render(*camera); });
  ASSERT_EQ(draws.size(), 2u);  // cap (its end points away), then bar
  EXPECT_TRUE(SameColor(draws[0].color, test::kGrey));
  // Each part lights up in the hovered colour of its own look: grey for the cap, green for the
  // bar.
  EXPECT_TRUE(SameColor(draws[1].color, kGreen));
  Release();
  EXPECT_FALSE(slider->Cap3DOverrideColor().IsActive());

  PressAt({4, 0, 0});
  ASSERT_TRUE(slider->Cap3D().IsHovered());
  EXPECT_TRUE(slider->OverrideColor().IsActive());
  draws = Record([&] { slider->Render(*camera); });
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_TRUE(SameColor(draws[0].color, test::kGrey));
  EXPECT_TRUE(SameColor(draws[1].color, kGreen));
  // The gizmo is switched off while the cap is still hovered and pressed, without a Release first.
  // The overrides must be cleared by the disabling itself, or the bar would come back lit.
  gizmo->SetEnabled(false);
  EXPECT_FALSE(slider->OverrideColor().IsActive());
  EXPECT_FALSE(slider->Cap3DOverrideColor().IsActive());
  gizmo->SetEnabled(true);
  draws = Record([&] { slider->Render(*camera); });
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_TRUE(SameColor(draws[0].color, kBlue));
  EXPECT_TRUE(SameColor(draws[1].color, kRed));
}

// ---------------------------------------------------------------- drags

TEST_F(LineSliderFixture, DraggingTheBarMovesTheGizmoByThePointersMotionAlongTheAxis) {
  auto slider = FixedSizeSlider();
  GizmoTransform follower, other;
  slider->AddTargetTransform(follower, GizmoDragChannel::Offset);
  // This transform is registered for channels other than the one being dragged, so it must stay at
  // the origin while the follower moves.
  slider->AddTargetTransform(other, GizmoDragChannel::Rotation);
  slider->AddTargetTransform(other, GizmoDragChannel::None);

  PressAt({2, 0, 0});
  ASSERT_TRUE(slider->IsDragged());
  MoveTo({3.3f, 0.8f, 0});  // only the motion along X counts
  EXPECT_TRUE(slider->IsMoving());
  // The pointer moves by (1.3, 0.8). The 0.8 is dropped, and 3.3 - 2 = 1.3 remains along X.
  EXPECT_TRUE(Near(slider->TotalDragOffset(), {1.3f, 0, 0}, 1e-2f));
  EXPECT_TRUE(Near(gizmo->Transform().Position3D(), {1.3f, 0, 0}, 1e-2f));
  EXPECT_TRUE(Near(slider->StartPosition(), {1.3f, 0, 0}, 1e-2f));
  EXPECT_TRUE(Near(follower.Position3D(), {1.3f, 0, 0}, 1e-2f));
  EXPECT_TRUE(Near(other.Position3D(), {0, 0, 0}));
  // The axes are fixed while the drag runs.
  slider->SetDirection({0, 1, 0});
  EXPECT_TRUE(Near(slider->Direction(), {1, 0, 0}));
  Release();
  EXPECT_FALSE(slider->IsMoving());

  // Snapping in whole steps of the settings' offset step.
  gizmo->Transform().SetPosition3D({0, 0, 0});
  slider->SetSnapEnabled(true);
  slider->Settings().SetOffsetSnapStep(1);
  PressAt({2, 0, 0});
  MoveTo({3.3f, 0, 0});
  EXPECT_TRUE(Near(gizmo->Transform().Position3D(), {1, 0, 0}, 1e-4f));
  MoveTo({4.1f, 0, 0});
  // Snapping works on the motion since the press, not since the last move: 4.1 - 2 = 2.1 gives two
  // whole steps. The earlier 1.3 gave one.
  EXPECT_TRUE(Near(gizmo->Transform().Position3D(), {2, 0, 0}, 1e-4f));
  Release();
}

// The second handle, with its own session, is there to show that the slider prepares its arc only
// for drags of its own bar or cap.
TEST_F(LineSliderFixture, ARotationDragTurnsAboutTheRotationAxisAndDrawsItsArc) {
  auto slider = FixedSizeSlider();
  slider->LookAndFeel().SetLength(3);
  slider->SetDragChannel(GizmoDragChannel::Rotation);
  slider->SetDragRotationAxis({0, 0, 1});
  test::ScriptedDragSession otherSession;
  SphereHandle(*gizmo, GizmoHandleId::MidScaleCap, {0, -3, 0}, 0.5f)->SetDragSession(&otherSession);

  // An attempt on another handle leaves the slider's work data alone.
  PressAt({0, -3, 0});
  EXPECT_EQ(slider->RotationArc().Radius(), 0.0f);
  Release();

  PressAt({4, 0, 0});
  ASSERT_EQ(gizmo->DragHandleId(), GizmoHandleId::PXCap);
  // The radius is the bar's length of 3, not the pointer's distance of 4 from the start, even when
  // the drag begins on the cap.
  EXPECT_NEAR(slider->RotationArc().Radius(), 3.0f, 1e-4f);
  MoveTo({4, 1.5f, 0});
  ASSERT_TRUE(slider->IsRotating());
  float angle = slider->TotalDragRotation();
  EXPECT_GT(std::fabs(angle), 1.0f);
  EXPECT_TRUE(test::SameRotation(gizmo->Transform().Rotation3D(), Quat::AngleAxis(angle, {0, 0, 1})));
  // The slider's direction turns with the gizmo, so the bar follows the rotation during the drag.
  EXPECT_TRUE(Near(slider->Direction(), Quat::AngleAxis(angle, {0, 0, 1}) * Vector3(1, 0, 0)));

  std::vector<Draw> draws = Record([&] { slider->Render(*camera); });
  EXPECT_NEAR(slider->RotationArc().RotationAngle(), angle, 1e-4f);
  EXPECT_NEAR(slider->RotationArc().Radius(), 3.0f, 1e-4f);
  // The arc's pie and border come first.
  ASSERT_GE(draws.size(), 4u);
  EXPECT_EQ(draws[0].material, Draw::Material::Solid);
  EXPECT_TRUE(SameColor(draws[0].color, GxSystemValues::GuideFillColor()));
  EXPECT_EQ(draws[1].material, Draw::Material::Line);
  EXPECT_TRUE(SameColor(draws[1].color, GxSystemValues::GuideBorderColor()));
  // Without the look's arc, only bar and cap.
  slider->LookAndFeel().SetIsRotationArcVisible(false);
  // Hiding the arc affects drawing only; the rotation drag is still running at this point.
  EXPECT_EQ(Record([&] { slider->Render(*camera); }).size(), 2u);
  Release();
}

// ---------------------------------------------------------------- drawing

TEST_F(LineSliderFixture, TheCapIsDrawnOverTheBarOnlyWhenTheBarPointsAtTheViewer) {
  auto slider = FixedSizeSlider();
  slider->LookAndFeel().SetColor(kRed);
  slider->LookAndFeel().CapLookAndFeel().SetColor(kBlue);
  // Drawing order stands in for depth here: what is drawn last ends up on top. The cap comes last
  // only when the bar runs toward the camera, since then its end is the nearest part.
  struct Case {
    Vector3 direction;
    bool capLast;
  };
  // The camera looks along +Z from z = -10.
  for (const Case& c : {Case{{1, 0, 0}, false}, Case{{0, 0, -1}, true}, Case{{0, 0, 1}, false}}) {
    SCOPED_TRACE(c.capLast);
    slider->SetDirection(c.direction);
    Frames(1);
    std::vector<Draw> draws = Record([&] { slider->Render(*camera); });
    ASSERT_EQ(draws.size(), 2u);
    const Draw& cap = c.capLast ? draws[1] : draws[0];
    const Draw& bar = c.capLast ? draws[0] : draws[1];
    EXPECT_TRUE(cap.mesh);
    EXPECT_TRUE(SameColor(cap.color, kBlue));
    EXPECT_FALSE(bar.mesh);  // the thin bar is a line
    EXPECT_TRUE(SameColor(bar.color, kRed));
  }

  // Lit only for box and cylinder bars with a lit look; wire with lines.
  slider->SetDirection({1, 0, 0});
  slider->LookAndFeel().SetLineType(GizmoLine3DType::Box);
  Frames(1);
  std::vector<Draw> draws = Record([&] { slider->Render(*camera); });
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[1].material, Draw::Material::Solid);
  EXPECT_TRUE(draws[1].lit);
  slider->LookAndFeel().SetShadeMode(GizmoShadeMode::Flat);
  // Index 1 is the bar, because along X the cap is drawn first.
  EXPECT_FALSE(Record([&] { slider->Render(*camera); }).at(1).lit);
  slider->LookAndFeel().SetFillMode(GizmoFillMode3D::Wire);
  draws = Record([&] { slider->Render(*camera); });
  ASSERT_GE(draws.size(), 2u);
  // Wire mode is set on the bar's look only. The edges may take several draws, so just the last
  // one is checked, which belongs to the bar in this direction.
  EXPECT_EQ(draws.back().material, Draw::Material::Line);

  // Hidden bar: the cap alone; both hidden: nothing.
  slider->SetVisible(false);
  // Bar and cap have separate visibility; hiding the slider leaves its cap drawn.
  EXPECT_EQ(Record([&] { slider->Render(*camera); }).size(), 1u);
  slider->Set3DCapVisible(false);
  EXPECT_TRUE(Record([&] { slider->Render(*camera); }).empty());
}

TEST(GizmoLineSlider3DRecords, SettersClampAsTheRecordsSay) {
  GizmoLineSlider3DSettings settings;
  settings.SetLineHoverEps(-1);
  // Steps and sensitivity have a lower limit of 1e-4 instead of 0, so they stay positive; the
  // hover tolerance may be exactly 0.
  settings.SetOffsetSnapStep(0);
  settings.SetRotationSensitivity(-3);
  settings.SetScaleSnapStep(2.5f);
  EXPECT_EQ(settings.LineHoverEps(), 0.0f);
  EXPECT_EQ(settings.OffsetSnapStep(), 1e-4f);
  EXPECT_EQ(settings.RotationSensitivity(), 1e-4f);
  EXPECT_EQ(settings.ScaleSnapStep(), 2.5f);
  EXPECT_EQ(settings.RotationSnapStep(), 15.0f);
  GizmoLineSlider3DLookAndFeel look;
  look.SetLength(-5);
  // NaN has to end up as 0 too. Comparisons with NaN are false, so the argument order of a clamp
  // matters: std::max(0.0f, NaN) gives 0, std::max(NaN, 0.0f) gives NaN.
  look.SetCylinderRadius(std::nanf(""));
  EXPECT_EQ(look.Length(), 0.0f);
  EXPECT_EQ(look.CylinderRadius(), 0.0f);
  EXPECT_TRUE(SameColor(look.Color(), GxSystemValues::XAxisColor()));
  EXPECT_EQ(look.RotationArcLookAndFeel().FillFlags(),
            GizmoRotationArcFillFlags::Area | GizmoRotationArcFillFlags::ExtremitiesBorder);
}

TEST_F(LineSliderFixture, SharedRecordsWinAndOutliveTheSliderThatReadsThem) {
  auto sharedLook = std::make_shared<GizmoLineSlider3DLookAndFeel>();
  sharedLook->SetUseZoomFactor(false);
  sharedLook->SetLength(2);
  sharedLook->CapLookAndFeel().SetCapType(GizmoCap3DType::Box);
  auto sharedSettings = std::make_shared<GizmoLineSlider3DSettings>();
  sharedSettings->SetLineHoverEps(0.1f);
  // A weak pointer does not keep the record alive, so it can tell when the last owner has let go.
  std::weak_ptr<GizmoLineSlider3DLookAndFeel> watch = sharedLook;
  {
    GizmoLineSlider3D slider(*gizmo, GizmoHandleId::PXSlider, GizmoHandleId::PXCap);
    slider.SetSharedLookAndFeel(sharedLook);
    slider.SetSharedSettings(sharedSettings);
    sharedLook.reset();  // the slider keeps the record alive
    Frames(1);
    EXPECT_TRUE(Near(slider.Segment().EndPoint(), {2, 0, 0}));
    EXPECT_NEAR(slider.Segment().RaycastEps(), 0.1f, 1e-5f);  // no zoom factor in this look
    // The shared look's cap look is the cap's.
    EXPECT_EQ(slider.Cap3D().LookAndFeel().CapType(), GizmoCap3DType::Box);
    slider.SetSharedLookAndFeel(nullptr);
    EXPECT_EQ(slider.Cap3D().LookAndFeel().CapType(), GizmoCap3DType::Cone);
    // Passing null puts the slider back on its own look, and the cap follows without a frame.
    // Nothing may hold on to the shared record after that, or it would not have expired.
    EXPECT_TRUE(watch.expired());
  }
  // The slider took its shapes off its handle when it went.
  EXPECT_EQ(gizmo->GetHandleById_SystemCall(GizmoHandleId::PXSlider).Num3DShapes(), 0);
  // One more frame after the slider is gone: the gizmo's update must not call back into the
  // destroyed object.
  Frames(1);
}
