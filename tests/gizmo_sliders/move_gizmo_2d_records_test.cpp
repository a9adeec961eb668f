// The move gizmo's 2D look and settings: their construction defaults, the
// setters that fan out to several slider records, and connecting the
// records to sliders as their shared records.
#include <gtest/gtest.h>

#include "gizmo/sliders/gizmos/move_gizmo_look_and_feel_2d.h"
#include "gizmo/sliders/gizmos/move_gizmo_settings_2d.h"
#include "gizmo/sliders/slider2d/gizmo_line_slider_2d.h"
#include "gizmo/sliders/slider2d/gizmo_plane_slider_2d.h"
#include "slider_fixture.h"

using namespace tv;
using test::SameColor;

namespace {
// Checks the 2D records at two levels. The defaults and setters are read from records built on the
// stack, with no gizmo or scene, and each step of the setter test builds on the values left by the
// steps before it. The connection test needs this fixture's gizmo, because it gives real sliders
// the records, drops its own references and then reads the values back through the sliders after a
// frame.
struct MoveGizmo2DRecordsFixture : test::SliderFixture {};
}  // namespace

TEST(MoveGizmoLookAndFeel2D, StartsWithAxisColouredArrowsAndABorderOnlySquare) {
  MoveGizmoLookAndFeel2D look;
  const AxisSign signs[] = {AxisSign::Positive, AxisSign::Negative};
  for (int axis = 0; axis < 2; ++axis)
    for (AxisSign sign : signs) {
      // Tags a failure with the loop step, tens for the axis and units for the sign's integer
      // value, since the expectations below don't print either.
      SCOPED_TRACE(axis * 10 + static_cast<int>(sign));
      GizmoLineSlider2DLookAndFeel& slider = look.GetSliderLookAndFeel(axis, sign);
      Color axisColor = axis == 0 ? GxSystemValues::XAxisColor() : GxSystemValues::YAxisColor();
      EXPECT_TRUE(SameColor(slider.Color(), axisColor));
      EXPECT_TRUE(SameColor(slider.BorderColor(), axisColor));
      EXPECT_TRUE(SameColor(slider.CapLookAndFeel().Color(), axisColor));
      EXPECT_TRUE(SameColor(slider.HoveredColor(), GxSystemValues::HoveredAxisColor()));
      EXPECT_EQ(slider.FillMode(), GizmoFillMode2D::Filled);
      EXPECT_EQ(slider.CapLookAndFeel().CapType(), GizmoCap2DType::Arrow);
      EXPECT_EQ(slider.CapLookAndFeel().FillMode(), GizmoFillMode2D::Filled);
      // Both directions carry the same colours, fill and cap type; only the two visibility flags
      // tell them apart, so a negative arrow needs no further styling when it is switched on.
      EXPECT_EQ(look.IsSliderVisible(axis, sign), sign == AxisSign::Positive);
      EXPECT_EQ(look.IsSliderCapVisible(axis, sign), sign == AxisSign::Positive);
    }
  EXPECT_TRUE(look.IsDblSliderVisible());
  EXPECT_EQ(look.DblSliderFillMode(), GizmoFillMode2D::Border);
  EXPECT_TRUE(SameColor(look.DblSliderColor(), {1, 1, 1, 0.3f}));
  EXPECT_TRUE(SameColor(look.DblSliderBorderColor(), {1, 1, 1, 1}));
  Color hoveredFill = GxSystemValues::HoveredAxisColor();
  hoveredFill.a = 0.3f;
  EXPECT_TRUE(SameColor(look.DblSliderHoveredColor(), hoveredFill));
  EXPECT_FALSE(MoveGizmoLookAndFeel2D::IsDblSliderPlaneTypeAllowed(GizmoPlane2DType::Polygon));
  // Vectors compare element by element, so this fixes the order, Circle before Quad, as well as
  // the contents.
  EXPECT_EQ(MoveGizmoLookAndFeel2D::GetAllowedDblSliderPlaneTypes(),
            (std::vector<GizmoPlane2DType>{GizmoPlane2DType::Circle, GizmoPlane2DType::Quad}));
  look.SetDblSliderPlaneType(GizmoPlane2DType::Polygon);  // stored all the same
  EXPECT_EQ(look.DblSliderPlaneType(), GizmoPlane2DType::Polygon);
}

TEST(MoveGizmoLookAndFeel2D, SettersReachEveryRecordTheyConcernAndNoOther) {
  MoveGizmoLookAndFeel2D look;
  look.SetAxisColor(0, test::kRed);
  // Index 5 is ignored instead of wrapping or throwing: X stays red below and the Y records keep
  // their default colour.
  look.SetAxisColor(5, test::kBlue);  // no such axis
  EXPECT_TRUE(SameColor(look.XColor(), test::kRed));
  for (AxisSign sign : {AxisSign::Positive, AxisSign::Negative}) {
    EXPECT_TRUE(SameColor(look.GetSliderLookAndFeel(0, sign).CapLookAndFeel().Color(), test::kRed));
    EXPECT_TRUE(SameColor(look.GetSliderLookAndFeel(0, sign).HoveredColor(), GxSystemValues::HoveredAxisColor()));
    EXPECT_TRUE(SameColor(look.GetSliderLookAndFeel(1, sign).Color(), GxSystemValues::YAxisColor()));
  }
  look.SetScale(2);
  EXPECT_FLOAT_EQ(look.GetSliderLookAndFeel(1, AxisSign::Negative).Scale(), 2);
  EXPECT_FLOAT_EQ(look.GetSliderLookAndFeel(1, AxisSign::Negative).CapLookAndFeel().Scale(), 2);
  EXPECT_FLOAT_EQ(look.DblSliderLookAndFeel().Scale(), 2);
  // Writing to one record bypasses the fan-out. Scale() reads just the +X record, so it now
  // answers 3 although SetScale(2) was the last call made on the whole look.
  look.GetSliderLookAndFeel(0, AxisSign::Positive).SetScale(3);
  EXPECT_FLOAT_EQ(look.Scale(), 3);  // the +X look's
  // A negative length is raised to 0, unlike the cap radius below, which keeps its sign.
  look.SetSliderLength(-4);
  EXPECT_FLOAT_EQ(look.GetSliderLookAndFeel(1, AxisSign::Positive).Length(), 0);
  look.SetSliderCircleCapRadius(-6);  // stored as given
  EXPECT_FLOAT_EQ(look.SliderCircleCapRadius(), -6);
  look.SetSliderHoveredFillColor(test::kGreen);
  EXPECT_TRUE(SameColor(look.GetSliderLookAndFeel(1, AxisSign::Negative).CapLookAndFeel().HoveredColor(),
                        test::kGreen));
  EXPECT_NEAR(look.DblSliderHoveredColor().a, 0.3f, 1e-6f);  // the plane keeps its own

  MoveGizmoSettings2D settings;
  EXPECT_FLOAT_EQ(settings.LineSliderHoverEps(), 10);
  // One X step goes to the X line sliders and to the plane's right step. The Y line sliders and
  // the Y step stay at 1.
  settings.SetXSnapStep(0.5f);
  EXPECT_FLOAT_EQ(settings.GetSliderSettings(0, AxisSign::Negative).OffsetSnapStep(), 0.5f);
  EXPECT_FLOAT_EQ(settings.XSnapStep(), 0.5f);  // the plane's right step
  EXPECT_FLOAT_EQ(settings.YSnapStep(), 1);
  EXPECT_FLOAT_EQ(settings.GetSliderSettings(1, AxisSign::Positive).OffsetSnapStep(), 1);
  // Zero is raised to 1e-4, and the raised value, not the one passed in, is what the line sliders
  // receive.
  settings.SetDragSensitivity(0);
  EXPECT_FLOAT_EQ(settings.DragSensitivity(), 1e-4f);
  for (int axis = 0; axis < 2; ++axis)
    EXPECT_FLOAT_EQ(settings.GetSliderSettings(axis, AxisSign::Negative).OffsetSensitivity(), 1e-4f);
  settings.SetLineSliderHoverEps(-1);
  EXPECT_FLOAT_EQ(settings.GetSliderSettings(1, AxisSign::Negative).LineHoverEps(), 0);
  EXPECT_EQ(settings.DblSliderSettings().ScaleMode(), GizmoDblAxisScaleMode::Proportional);
}

TEST_F(MoveGizmo2DRecordsFixture, ConnectedRecordsReachTheSlidersAndOutliveTheGizmoKind) {
  GizmoLineSlider2D slider(*gizmo, GizmoHandleId::NCamYSlider, GizmoHandleId::NCamYCap);
  GizmoPlaneSlider2D plane(*gizmo, GizmoHandleId::CamXYSlider);
  {
    // Connecting needs records that a shared_ptr already owns, hence make_shared here and the
    // throw at the end for one on the stack.
    auto look = std::make_shared<MoveGizmoLookAndFeel2D>();
    auto settings = std::make_shared<MoveGizmoSettings2D>();
    look->ConnectSliderLookAndFeel(slider, 1, AxisSign::Negative);
    look->ConnectDblSliderLookAndFeel(plane);
    settings->ConnectSliderSettings(slider, 1, AxisSign::Negative);
    settings->ConnectDblSliderSettings(plane);
    // Values are set after connecting on purpose: they can reach the sliders only if these hold
    // the same records, not copies taken when connecting.
    look->SetSliderLength(80);
    look->SetSliderCapType(GizmoCap2DType::Circle);
    look->SetDblSliderQuadWidth(40);
    settings->SetYSnapStep(0.25f);
  }  // the kind's references are gone; the sliders keep the records
  // A frame runs before the reads, because the real length and the quad's width are asked of the
  // sliders, not of the records.
  Frames(1);
  EXPECT_FLOAT_EQ(slider.GetRealLength(), 80);
  EXPECT_EQ(slider.Cap2D().LookAndFeel().CapType(), GizmoCap2DType::Circle);
  EXPECT_TRUE(SameColor(slider.LookAndFeel().Color(), GxSystemValues::YAxisColor()));
  EXPECT_FLOAT_EQ(slider.Settings().OffsetSnapStep(), 0.25f);
  EXPECT_FLOAT_EQ(plane.Quad().Width(), 40);
  // The single Y step of 0.25 arrives twice, as the -Y slider's offset step and as the plane's up
  // step.
  EXPECT_FLOAT_EQ(plane.Settings().OffsetSnapStepUp(), 0.25f);

  // On the stack no shared_ptr owns the look, so it cannot hand out a shared reference to its
  // records.
  MoveGizmoLookAndFeel2D unowned;
  EXPECT_THROW(unowned.ConnectDblSliderLookAndFeel(plane), std::bad_weak_ptr);
}
