// The universal gizmo as the engine makes it: its records and what they
// copy from the other kinds, which handles win where they overlap, which
// parts show in each situation (2D mode among them), where leaving vertex
// snapping puts the gizmo, refused mode switches and the hips handle's
// configuration (no scale channel).
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/geometry/render/gx_system_values.h"
#include "gizmo/sliders/gizmos/gizmo_kind_makers.h"
#include "gizmo/sliders/gizmos/object_transform_gizmo.h"
#include "object_gizmo_fixture.h"

using namespace tv;
using test::Near;
using test::SameColor;

namespace {

// Checks the universal gizmo, which joins the move, rotation and scale handles in one gizmo. The
// record tests need no scene: they follow a setter to the elements it feeds and copy the
// single-purpose records into their part. The fixture tests send finger and key input to an
// engine-made gizmo and compare a snapshot of the visible parts before, during and after. Drags,
// vertex snapping and 2D mode each hide some parts, and a mode switch is refused while another
// mode or a drag is active. Most visibility is refreshed in an update, so a frame is run between a
// change and its check.
TEST(UniversalGizmoRecords, DefaultsFanOutsAndRangeChecks) {
  UniversalGizmoLookAndFeel3D look;
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_TRUE(look.IsMvPositiveSliderVisible(axis) && look.IsMvPositiveSliderCapVisible(axis));
    EXPECT_FALSE(look.IsMvNegativeSliderVisible(axis));
    EXPECT_TRUE(look.IsRtAxisVisible(axis));
  }
  EXPECT_FLOAT_EQ(look.MvSliderLength(), 5.5f);
  EXPECT_FLOAT_EQ(look.MvDblSliderSize(), 1.5f);
  EXPECT_FLOAT_EQ(look.RtRadius(), 6.5f);
  EXPECT_TRUE(SameColor(look.RtMidCapColor(), Color(0.3f, 0.3f, 0.3f, 0.12f)));
  EXPECT_FLOAT_EQ(look.RtCamLookSliderRadiusOffset(), 0.65f);
  EXPECT_FLOAT_EQ(look.RtCamLookSliderPolyBorderThickness(), 4.0f);
  EXPECT_EQ(look.RtCamLookSliderLookAndFeel()->PlaneType(), GizmoPlane2DType::Polygon);
  EXPECT_TRUE(look.IsRtMidCapVisible() && look.IsRtCamLookSliderVisible() && look.IsScMidCapVisible());
  EXPECT_TRUE(look.IsScScaleGuideVisible());
  EXPECT_EQ(look.ScMidCapType(), GizmoCap3DType::Box);
  EXPECT_FLOAT_EQ(look.ScMidCapBoxWidth(), 0.9f);
  EXPECT_FLOAT_EQ(look.ScDblSliderSize(), 1.9f);

  const Color c(0.2f, 0.4f, 0.6f, 1);
  // An axis colour reaches both bars of the axis and the plane across it. For X that is YZ: the
  // fill takes the colour at its own alpha of 0.3, the border takes it opaque.
  look.SetMvAxisColor(0, c);
  EXPECT_TRUE(SameColor(look.MvNXColor(), c));
  EXPECT_TRUE(SameColor(look.GetMvDblSliderLookAndFeel(PlaneId::YZ)->Color(), Color(0.2f, 0.4f, 0.6f, 0.3f)));
  EXPECT_TRUE(SameColor(look.GetMvDblSliderLookAndFeel(PlaneId::YZ)->BorderColor(), c));
  // The scale part keeps its own axis colours, separate from the move part's, and passes them on
  // to the scale guide.
  look.SetScAxisColor(2, c);
  EXPECT_TRUE(SameColor(look.ScalePart().ScaleGuideLookAndFeel().ZAxisColor(), c));
  // Fill alpha is clamped to 0..1 and also applied to the hovered fill, so 1.7 is read back as 1
  // from the hovered colour. Below, -0.2 becomes 0.
  look.SetMvDblSliderFillAlpha(1.7f);
  EXPECT_FLOAT_EQ(look.GetMvDblSliderLookAndFeel(PlaneId::ZX)->HoveredColor().a, 1.0f);
  look.SetMvDblSliderFillAlpha(-0.2f);
  EXPECT_FLOAT_EQ(look.MvDblSliderFillAlpha(), 0.0f);
  look.SetRtRadius(3);
  EXPECT_FLOAT_EQ(look.RotationPart().AxisLookAndFeel(1)->CircleRadius(), 3.0f);
  // An offset below 0 would put the camera-look ring inside the sphere's outline, so -1 is clamped
  // to 0.
  look.SetRtCamLookSliderRadiusOffset(-1);
  EXPECT_FLOAT_EQ(look.RtCamLookSliderRadiusOffset(), 0.0f);
  // The arc colour must reach the camera-look ring's record as well, which is a 2D element apart
  // from the three axis rings.
  look.SetRtRotationArcColor(c);
  EXPECT_TRUE(SameColor(look.RtCamLookSliderLookAndFeel()->RotationArcLookAndFeel().Color(), c));
  look.GetMvSglSliderLookAndFeel(0, AxisSign::Positive)->SetScale(2);
  EXPECT_FLOAT_EQ(look.MvScale(), 2.0f);  // read from the +X element
  // Each cap accepts its own set of shapes. A cone for the scale cap and an arrow for the
  // vertex-snap cap are ignored, so the types stay at box and quad, with no exception.
  look.SetScMidCapType(GizmoCap3DType::Cone);
  look.SetMvVertSnapCapType(GizmoCap2DType::Arrow);
  EXPECT_EQ(look.ScMidCapType(), GizmoCap3DType::Box);
  EXPECT_EQ(look.MvVertSnapCapType(), GizmoCap2DType::Quad);
  // Unsuitable shapes are ignored, but indices are treated strictly: an axis, sign or plane
  // outside its range throws, also when it was cast from an integer.
  EXPECT_THROW(look.SetRtAxisBorderColor(3, c), std::out_of_range);
  EXPECT_THROW(look.IsMvSliderVisible(0, static_cast<AxisSign>(5)), std::out_of_range);
  EXPECT_THROW(look.GetScDblSliderLookAndFeel(static_cast<PlaneId>(-1)), std::out_of_range);

  UniversalGizmoSettings3D settings;
  EXPECT_FALSE(settings.RtCanHoverCulledPixels());
  EXPECT_FLOAT_EQ(settings.RtCamLookLineHoverEps(), 7.0f);
  EXPECT_FLOAT_EQ(settings.ScDragSensitivity(), 0.6f);
  // Snap steps have a floor of 1e-4, in the scale part and in the rotation part alike.
  settings.SetScUniformScaleSnapStep(0);
  EXPECT_FLOAT_EQ(settings.ScUniformSnapStep(), 1e-4f);
  settings.SetRtCamRightSnapStep(0);
  EXPECT_FLOAT_EQ(settings.RtCamRightSnapStep(), 1e-4f);
  // The X step goes to both X bars and to the plane sides that run along X: right for XY, up for
  // ZX. YZ has no side along X, so its step stays at the default of 1.
  settings.SetMvXSnapStep(2);
  EXPECT_FLOAT_EQ(settings.GetMvSglSliderSettings(0, AxisSign::Negative)->OffsetSnapStep(), 2.0f);
  EXPECT_FLOAT_EQ(settings.GetMvDblSliderSettings(PlaneId::XY)->OffsetSnapStepRight(), 2.0f);
  EXPECT_FLOAT_EQ(settings.GetMvDblSliderSettings(PlaneId::ZX)->OffsetSnapStepUp(), 2.0f);
  EXPECT_FLOAT_EQ(settings.GetMvDblSliderSettings(PlaneId::YZ)->OffsetSnapStepUp(), 1.0f);
  settings.SetRtDragSensitivity(0.9f);
  EXPECT_FLOAT_EQ(settings.RotationPart().AxisSettings(2)->RotationSensitivity(), 0.9f);
  EXPECT_THROW(settings.SetRtAxisSnapStep(-1, 5), std::out_of_range);

  UniversalGizmoLookAndFeel2D look2D;
  EXPECT_TRUE(look2D.IsMvPositiveSliderVisible(1) && look2D.IsMvPositiveSliderCapVisible(0));
  EXPECT_FALSE(look2D.IsMvNegativeSliderVisible(0) || look2D.IsMvNegativeSliderCapVisible(1));
  EXPECT_EQ(look2D.MvSliderCapType(), GizmoCap2DType::Arrow);
  EXPECT_TRUE(look2D.IsMvDblSliderVisible());
  EXPECT_TRUE(SameColor(look2D.MvDblSliderColor(), Color(1, 1, 1, 0.3f)));
  // The 2D records have two axes, so index 2, valid in the 3D records, is out of range here.
  EXPECT_THROW(look2D.SetMvAxisColor(2, c), std::out_of_range);
  UniversalGizmoSettings2D settings2D;
  settings2D.SetMvXSnapStep(3);
  EXPECT_FLOAT_EQ(settings2D.GetMvSliderSettings(0, AxisSign::Negative).OffsetSnapStep(), 3.0f);
  EXPECT_THROW(settings2D.GetMvSliderSettings(2, AxisSign::Positive), std::out_of_range);

  UniversalGizmoHotkeys hotkeys;
  EXPECT_TRUE(hotkeys.EnableVertexSnapping().Key() == KeyCode::V);
}

TEST(UniversalGizmoRecords, InheritCopiesTheOtherKindsValuesIntoTheirPart) {
  const Color c(0.2f, 0.4f, 0.6f, 1);
  // Each case fills a source record with values unlike the defaults, inherits it and reads the
  // copy. With default values a copy that did nothing would pass too.
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"move look",
       [&] {
         MoveGizmoLookAndFeel3D move;
         move.SetAxisColor(1, c);
         move.SetNegativeSliderVisible(2, true);
         move.SetDblSliderVisible(PlaneId::YZ, false);
         move.SetDblSliderSize(2.5f);
         move.SetSliderCapType(GizmoCap3DType::Box);
         move.SetVertSnapCapType(GizmoCap2DType::Circle);
         move.SetUseZoomFactor(false);
         UniversalGizmoLookAndFeel3D look;
         look.Inherit(move);
         EXPECT_TRUE(SameColor(look.MvNYColor(), c));
         // The plane across Y takes the colour at its own alpha.
         EXPECT_TRUE(SameColor(look.GetMvDblSliderLookAndFeel(PlaneId::ZX)->Color(), Color(0.2f, 0.4f, 0.6f, 0.3f)));
         EXPECT_TRUE(look.IsMvNegativeSliderVisible(2));
         EXPECT_FALSE(look.IsMvDblSliderVisible(PlaneId::YZ));
         EXPECT_FLOAT_EQ(look.GetMvDblSliderLookAndFeel(PlaneId::ZX)->QuadHeight(), 2.5f);
         EXPECT_EQ(look.MvSliderCapType(), GizmoCap3DType::Box);
         EXPECT_EQ(look.MvVertSnapCapType(), GizmoCap2DType::Circle);
         EXPECT_FALSE(look.MvUseZoomFactor() || look.GetMvDblSliderLookAndFeel(PlaneId::XY)->UseZoomFactor());
         EXPECT_TRUE(look.ScUseZoomFactor());  // the other parts keep theirs
         // Copied, not shared: the source's later changes stay its own.
         move.SetSliderLength(9);
         // 5.5 is the default length that was copied earlier. A shared record would show 9 here.
         EXPECT_FLOAT_EQ(look.MvSliderLength(), 5.5f);
       }},
      {"rotation look",
       [&] {
         RotationGizmoLookAndFeel3D rotation;
         rotation.SetAxisBorderColor(2, c);
         rotation.SetAxisVisible(0, false);
         rotation.SetRadius(4);
         rotation.SetCamLookSliderRadiusOffset(1.5f);
         rotation.SetCamLookSliderBorderColor(c);
         // Set on the rotation record as a whole, this must also arrive at the camera-look ring,
         // which has an arc flag in its own look.
         rotation.SetRotationArcVisible(false);
         rotation.SetMidCapVisible(false);
         UniversalGizmoLookAndFeel3D look;
         look.Inherit(rotation);
         EXPECT_TRUE(SameColor(look.RtZBorderColor(), c));
         EXPECT_FALSE(look.IsRtAxisVisible(0));
         EXPECT_FLOAT_EQ(look.RotationPart().AxisLookAndFeel(1)->CircleRadius(), 4.0f);
         EXPECT_FLOAT_EQ(look.RtRadius(), 4.0f);
         EXPECT_FLOAT_EQ(look.RtCamLookSliderRadiusOffset(), 1.5f);
         // The universal gizmo's own camera-look ring look is the one set.
         EXPECT_TRUE(SameColor(look.RtCamLookSliderLookAndFeel()->BorderColor(), c));
         EXPECT_FALSE(look.RtCamLookSliderLookAndFeel()->IsRotationArcVisible());
         EXPECT_FALSE(look.IsRtMidCapVisible());
       }},
      {"scale look",
       [&] {
         ScaleGizmoLookAndFeel3D scale;
         scale.SetAxisColor(0, c);
         scale.SetMidCapType(GizmoCap3DType::Sphere);
         scale.SetMidCapSphereRadius(2);
         scale.SetDblSliderSize(3);
         scale.SetScaleGuideAxisLength(7);
         UniversalGizmoLookAndFeel3D look;
         look.Inherit(scale);
         EXPECT_TRUE(SameColor(look.ScPXColor(), c));
         EXPECT_TRUE(SameColor(look.ScalePart().ScaleGuideLookAndFeel().XAxisColor(), c));
         EXPECT_EQ(look.ScMidCapType(), GizmoCap3DType::Sphere);
         EXPECT_FLOAT_EQ(look.ScMidCapSphereRadius(), 2.0f);
         // The scale part's plane handles are right triangles, so their size is read from a leg of
         // the triangle and not from a quad's side.
         EXPECT_FLOAT_EQ(look.GetScDblSliderLookAndFeel(PlaneId::YZ)->RATriangleYLength(), 3.0f);
         EXPECT_FLOAT_EQ(look.ScScaleGuideAxisLength(), 7.0f);
         // Inheriting the scale look must not leak into the move part, whose X colour is still the
         // default.
         EXPECT_TRUE(SameColor(look.MvPXColor(), GxSystemValues::XAxisColor()));
       }},
      {"settings",
       [&] {
         MoveGizmoSettings3D move;
         move.SetYSnapStep(3);
         move.SetDragSensitivity(2);
         move.VertexSnapSettings().SetCanSnapToGrid(false);
         // One layer is switched off and its neighbour is checked below, which shows that the
         // layers are copied one by one and not set all alike.
         move.VertexSnapSettings().SetLayerSnapDestination(4, false);
         RotationGizmoSettings3D rotation;
         rotation.SetAxisSnapStep(1, 30);
         rotation.SetSnapMode(GizmoSnapMode::Relative);
         rotation.SetCamLookSnapStep(45);
         rotation.SetCanHoverCulledPixels(true);
         ScaleGizmoSettings3D scale;
         scale.SetUniformScaleSnapStep(0.5f);
         scale.SetYZSnapStep(0.25f);
         UniversalGizmoSettings3D settings;
         // The type of the source picks the part that is filled. The checks come after all three
         // calls, so they also show that a later one does not overwrite what an earlier one
         // copied.
         settings.Inherit(move);
         settings.Inherit(rotation);
         settings.Inherit(scale);
         EXPECT_FLOAT_EQ(settings.GetMvSglSliderSettings(1, AxisSign::Negative)->OffsetSnapStep(), 3.0f);
         EXPECT_FLOAT_EQ(settings.GetMvDblSliderSettings(PlaneId::YZ)->OffsetSensitivity(), 2.0f);
         EXPECT_FALSE(settings.VertexSnapSettings().CanSnapToGrid());
         EXPECT_FALSE(settings.VertexSnapSettings().IsLayerSnapDestination(4));
         EXPECT_TRUE(settings.VertexSnapSettings().IsLayerSnapDestination(3));
         EXPECT_FLOAT_EQ(settings.RtYSnapStep(), 30.0f);
         EXPECT_EQ(settings.RtSnapMode(), GizmoSnapMode::Relative);
         EXPECT_FLOAT_EQ(settings.RtCamLookSnapStep(), 45.0f);
         EXPECT_TRUE(settings.RtCanHoverCulledPixels());
         EXPECT_FLOAT_EQ(settings.ScUniformSnapStep(), 0.5f);
         EXPECT_FLOAT_EQ(settings.ScYZSnapStep(), 0.25f);
       }},
      {"2D records",
       [&] {
         MoveGizmoLookAndFeel2D move;
         move.SetAxisColor(1, c);
         move.SetDblSliderVisible(false);
         move.SetSliderVisible(0, AxisSign::Negative, true);
         move.SetSliderCapType(GizmoCap2DType::Quad);
         move.SetSliderLength(80);
         UniversalGizmoLookAndFeel2D look;
         look.Inherit(move);
         EXPECT_TRUE(SameColor(look.GetMvSliderLookAndFeel(1, AxisSign::Negative).Color(), c));
         EXPECT_FALSE(look.IsMvDblSliderVisible());
         EXPECT_TRUE(look.IsMvNegativeSliderVisible(0));
         // The bar and its cap have separate flags. The source showed just the bar, so the cap
         // must stay hidden in the copy.
         EXPECT_FALSE(look.IsMvNegativeSliderCapVisible(0));
         EXPECT_EQ(look.MvSliderCapType(), GizmoCap2DType::Quad);
         EXPECT_FLOAT_EQ(look.MvSliderLength(), 80.0f);
         MoveGizmoSettings2D move2D;
         move2D.SetYSnapStep(6);
         move2D.SetLineSliderHoverEps(9);
         UniversalGizmoSettings2D settings;
         settings.Inherit(move2D);
         EXPECT_FLOAT_EQ(settings.GetMvSliderSettings(1, AxisSign::Negative).OffsetSnapStep(), 6.0f);
         EXPECT_FLOAT_EQ(settings.GetMvSliderSettings(0, AxisSign::Negative).LineHoverEps(), 9.0f);
       }},
  };
  for (const Case& k : cases) {
    // Adds the case's name to a failure message, since the checks inside the lambdas do not print
    // it.
    SCOPED_TRACE(k.name);
    k.run();
  }
}

struct UniversalGizmoTest : test::ObjectGizmoFixture<&GxGizmosEngine::CreateObjectUniversalGizmo> {
  UniversalGizmo& Universal() { return *gizmo->GetFirstBehaviourOfType<UniversalGizmo>(); }

  // Which parts show: move (the +X bar and the XY square), rotation (the
  // rings' borders, the sphere and the camera-look ring), scale, the
  // vertex-snap handle, the 2D mode's +X arrow and camera-plane square.
  struct Shown {
    // The two 2D flags default to false, so a list of five values describes a 3D state and 2D mode
    // needs all seven.
    bool move, squares, rotation, scale, vertexSnap, arrows = false, screenSquare = false;
    // Compares all seven flags, so a part that shows unexpectedly fails a test as much as one that
    // is missing.
    bool operator==(const Shown&) const = default;
  };
  // Reads one handle to stand for each part and checks on the way that the handles which belong
  // with it agree. A part shown by halves fails here, whichever test asked.
  Shown Parts() {
    UniversalGizmo& u = Universal();
    Shown s{};
    s.move = u.MvAxisSlider(0, AxisSign::Positive)->IsVisible();
    s.squares = u.MvDblSlider(PlaneId::XY)->IsVisible();
    // The ring's border is read because that is what shows of a rotation ring.
    s.rotation = u.RtAxisSlider(1)->IsBorderVisible();
    EXPECT_EQ(u.RtMidCap()->IsVisible(), s.rotation);
    EXPECT_EQ(u.RtCamLookSlider()->IsBorderVisible(), s.rotation);
    s.scale = u.ScMidCap()->IsVisible();
    s.vertexSnap = u.MvVertSnapCap()->IsVisible();
    s.arrows = u.Mv2DModeSlider(0, AxisSign::Positive)->IsVisible();
    EXPECT_EQ(u.Mv2DModeSlider(0, AxisSign::Positive)->Is2DCapVisible(), s.arrows);
    s.screenSquare = u.Mv2DModeDblSlider()->IsVisible();
    EXPECT_EQ(u.Mv2DModeDblSlider()->IsBorderVisible(), s.screenSquare);
    return s;
  }
};

TEST_F(UniversalGizmoTest, OverlappingHandlesWinByPart) {
  UniversalGizmo& u = Universal();
  // The lower value wins. From strongest to weakest: scale cap -4, plane squares -3, move bars -2,
  // rings -1, and last the sphere at 0, which encloses the others and would otherwise take their
  // touches.
  EXPECT_EQ(u.ScMidCap()->HoverPriority3D().Value(), -4);
  EXPECT_EQ(u.MvDblSlider(PlaneId::ZX)->HoverPriority3D().Value(), -3);
  EXPECT_EQ(u.MvAxisSlider(2, AxisSign::Negative)->HoverPriority3D().Value(), -2);
  EXPECT_EQ(u.RtAxisSlider(0)->HoverPriority3D().Value(), -1);
  EXPECT_EQ(u.RtMidCap()->HoverPriority3D().Value(), 0);
  // A bar's cap competes as its bar does, so the rings passing close by do
  // not take it.
  EXPECT_EQ(u.MvAxisSlider(0, AxisSign::Positive)->Cap3D().HoverPriority3D().Value(), -2);

  const float z = Zoom();
  // A point at 45 degrees on the ring of radius 6.5 * z: both coordinates are 6.5 * 0.7071, about
  // 4.6 * z.
  const float r = 6.5f * z * 0.7071f;
  struct Case {
    Vector3 at;
    int id;
  };
  // The offsets follow the default sizes. 0.75 * z is the middle of a square 1.5 * z wide, 3.0 * z
  // lies on the 5.5 * z bar and 6.6 * z is past its end, on the cap. The last point is on the
  // negative side, where no bar or square shows, so the sphere is left to take it.
  const Case cases[] = {
      {{0, 0, 0}, GizmoHandleId::MidScaleCap},             // inside the sphere, the square's corner and the bars
      {{0.75f * z, 0.75f * z, 0}, GizmoHandleId::XYDblSlider},
      {{3.0f * z, 0, 0}, GizmoHandleId::PXSlider},
      {{6.6f * z, 0, 0}, GizmoHandleId::PXCap},
      {{-2.0f * z, -1.0f * z, 0}, GizmoHandleId::CamXYRotation},
  };
  for (const Case& c : cases) EXPECT_EQ(HoverIdAt(c.at), c.id) << c.id;
  // On the Z ring's near half, where the sphere is behind it (the X ring
  // passes close by on screen): a ring wins.
  const int ring = HoverIdAt(Vector3(-r, -r, 0));
  // The rings pass close to each other on screen here, so any of the three ids is accepted. What
  // matters is that neither the sphere nor a miss is reported.
  EXPECT_TRUE(ring >= GizmoHandleId::XRotationSlider && ring <= GizmoHandleId::ZRotationSlider) << ring;
}

TEST_F(UniversalGizmoTest, ADragHidesTheOtherPartsUntilItEnds) {
  const float z = Zoom();
  struct Case {
    const char* name;
    Vector3 at;
    int id;
    Shown during;
  };
  const Case cases[] = {
      {"move", {3.0f * z, 0, 0}, GizmoHandleId::PXSlider, {true, true, false, false, false}},
      {"rotation", {-2.0f * z, -1.0f * z, 0}, GizmoHandleId::CamXYRotation, {false, false, true, false, false}},
      {"scale", {0, 0, 0}, GizmoHandleId::MidScaleCap, {false, false, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken anew for each case, so it also proves that the drag before it brought all the parts
    // back.
    Shown idle = Parts();
    EXPECT_TRUE(idle.move && idle.squares && idle.rotation && idle.scale && !idle.vertexSnap);
    // The offset is added to the gizmo's current position, so a case does not depend on where an
    // earlier one left it.
    PressAt(gizmo->Transform().Position3D() + c.at);
    ASSERT_EQ(gizmo->DragHandleId(), c.id);
    Frames(2);  // the refresh keeps the hidden parts hidden for the whole drag
    Shown during = Parts();
    EXPECT_EQ(during.move, c.during.move);
    EXPECT_EQ(during.squares, c.during.squares);
    EXPECT_EQ(during.rotation, c.during.rotation);
    EXPECT_EQ(during.scale, c.during.scale);
    EXPECT_FALSE(during.vertexSnap);
    EXPECT_FALSE(Universal().IsMvVertexSnapEnabled());
    // Entering vertex snapping in the middle of a drag would change the handles under the finger,
    // so the setter must leave the state as it is.
    Universal().SetMvVertexSnapEnabled(true);  // refused while dragged
    EXPECT_FALSE(Universal().IsMvVertexSnapEnabled());
    // Release is not used because it runs two frames. The scale cap must be back after the first
    // one, and the second lets the update restore the remaining parts for the next case.
    Input::FingerUp(1, lastScreen);
    Frames(1);
    EXPECT_TRUE(Universal().ScMidCap()->IsVisible());  // at once
    Frames(1);
  }
}

TEST_F(UniversalGizmoTest, VertexSnapModeShowsTheBarsAndTheSnapHandleOnly) {
  UniversalGizmo& u = Universal();
  // With the shortcut off, the mode follows the setter alone and the state of the V key does not
  // matter.
  u.SetUseVertSnapEnableHotkey(false);
  u.SetEnabled(false);
  u.SetMvVertexSnapEnabled(true);  // refused while the behaviour is off
  EXPECT_EQ(u.GetMvVertexSnapState(), UniversalGizmo::MvVertexSnapState::Inactive);
  u.SetEnabled(true);
  u.SetMvVertexSnapEnabled(true);
  // The state changes inside the call, while the parts follow in the next update. That is why a
  // frame comes before Parts but not before this check.
  EXPECT_EQ(u.GetMvVertexSnapState(), UniversalGizmo::MvVertexSnapState::SelectingPivot);
  Frames(1);
  Shown s = Parts();
  // The move bars stay usable while snapping; the squares, rings and scale cap make way for the
  // snap handle.
  EXPECT_TRUE(s.move && s.vertexSnap);
  EXPECT_FALSE(s.squares || s.rotation || s.scale);
  u.SetMvVertexSnapEnabled(false);
  Frames(1);
  s = Parts();
  EXPECT_TRUE(s.move && s.squares && s.rotation && s.scale && !s.vertexSnap);
}

TEST_F(UniversalGizmoTest, WithTwoRenderCamerasTheCameraLookRingIsLaidOutForEach) {
  UniversalGizmo& u = Universal();
  SceneObject* side = scene.CreateObject("SideCamera");
  Camera& other = *side->AddComponent<Camera>();
  // Beside the fixture's camera, looking the same way.
  side->GetTransform()->SetPosition(camera->GetTransform()->Position() + camera->GetTransform()->Right() * 3.0f);
  side->GetTransform()->SetRotation(camera->GetTransform()->Rotation());
  // This makes the fixture's camera the one render camera. The second is added further down, so
  // both situations are covered.
  engine->AddRenderCamera(*camera);
  // The ring's middle on screen, from its outline's left and right ends.
  auto ringMiddle = [&] {
    const GizmoPlaneSlider2D& ring = *u.RtCamLookSlider();
    // The ring is a 2D shape in screen pixels, so its layout holds for one camera at a time. The
    // midpoint of its ends tells which camera it was laid out for.
    return 0.5f * (ring.GetRealExtentPoint(Shape2DExtentPoint::Left) + ring.GetRealExtentPoint(Shape2DExtentPoint::Right));
  };
  const Vector2 own = ringMiddle();
  ASSERT_TRUE(Near(own, ScreenOf(Vector3(0.0f)), 1.0f));
  const Vector3 s = other.WorldToScreenPoint(Vector3(0.0f));
  const Vector2 onOther(s.x, s.y);
  // The two layouts must be clearly apart, or the tolerances of 1 pixel below could not tell them
  // from each other.
  ASSERT_GT(glm::length(onOther - own), 20.0f);

  Record([&] { u.OnGizmoRender(other); });  // one render camera: the update's layout stands
  EXPECT_TRUE(Near(ringMiddle(), own, 1e-3f));
  engine->AddRenderCamera(other);
  // With two render cameras the ring is laid out again in each render, for the camera being drawn.
  // The same call with one render camera left it where the update had put it.
  Record([&] { u.OnGizmoRender(other); });
  // Off that camera's axis the sphere's outline leans further out than its
  // middle.
  const Vector2 shifted = ringMiddle() - own;
  // The shift is projected onto the direction from one screen point to the other. It has to be
  // longer than the distance between them, because of the outward lean.
  EXPECT_GT(glm::dot(shifted, glm::normalize(onOther - own)), glm::length(onOther - own));
  EXPECT_NEAR(shifted.y, onOther.y - own.y, 1.0f);
  // Drawing for the first camera again must bring the ring back. The layout is shared state that
  // the last render leaves behind, so it cannot be computed once per camera and kept.
  Record([&] { u.OnGizmoRender(*camera); });
  EXPECT_TRUE(Near(ringMiddle(), own, 1.0f));
}

TEST_F(UniversalGizmoTest, LeavingVertexSnapByItsKeyRestoresThePositionMovedByTheDragsMeanwhile) {
  UniversalGizmo& u = Universal();
  // The position that leaving the mode must return to, taken before the key goes down.
  const Vector3 before = gizmo->Transform().Position3D();
  Input::SetKeyboardPresent(true);
  Input::Key(KeyCode::V, true);
  Frames(1);
  ASSERT_EQ(u.GetMvVertexSnapState(), UniversalGizmo::MvVertexSnapState::SelectingPivot);
  // Read again because entering the mode may itself move the gizmo to a pivot. The drag is
  // measured from here, so such a move is not counted as dragging.
  const Vector3 snapped = gizmo->Transform().Position3D();
  // A bar drag while the mode is on.
  const Vector3 onBar = snapped + Vector3(3.0f * Zoom(), 0, 0);
  PressAt(onBar);
  ASSERT_EQ(gizmo->DragHandleId(), GizmoHandleId::PXSlider);
  MoveTo(onBar + Vector3(1, 0, 0));
  Release();
  // Just the part of the movement that the bar drag caused, about 1 unit along X.
  const Vector3 dragged = gizmo->Transform().Position3D() - snapped;
  EXPECT_GT(dragged.x, 0.5f);
  gizmo->Transform().SetPosition3D({4, -2, 1});  // as a snap onto a vertex would
  Input::Key(KeyCode::V, false);
  Frames(1);
  EXPECT_EQ(u.GetMvVertexSnapState(), UniversalGizmo::MvVertexSnapState::Inactive);
  // Leaving gives the old position plus the drag. From the origin with a drag of about (1, 0, 0)
  // the gizmo ends near (1, 0, 0); the jump to (4, -2, 1) is dropped because no bar drag made it.
  EXPECT_TRUE(Near(gizmo->Transform().Position3D(), before + dragged, 2e-3f));
}

TEST_F(UniversalGizmoTest, In2DModeOnlyTheScreenHandlesShowAndTheyMoveInTheCameraPlane) {
  UniversalGizmo& u = Universal();
  // Left Shift held on a keyboard turns 2D mode on, letting it go off.
  Input::SetKeyboardPresent(true);
  Input::Key(KeyCode::LeftShift, true);
  Frames(1);
  ASSERT_TRUE(u.Is2DModeEnabled());
  // In field order: no move bars, squares, rotation, scale or snap handle, but the arrows and the
  // screen square.
  const Shown twoD{false, false, false, false, false, true, true};
  EXPECT_TRUE(Parts() == twoD);
  // The default 2D look: +X and +Y arrows from the square's sides.
  EXPECT_TRUE(u.Mv2DModeSlider(1, AxisSign::Positive)->IsVisible());
  EXPECT_FALSE(u.Mv2DModeSlider(0, AxisSign::Negative)->IsVisible());
  EXPECT_FALSE(u.Mv2DModeSlider(1, AxisSign::Negative)->Is2DCapVisible());
  GizmoPlaneSlider2D& square = *u.Mv2DModeDblSlider();
  GizmoLineSlider2D& px = *u.Mv2DModeSlider(0, AxisSign::Positive);
  // The 2D handles are placed in screen pixels, so their expected place is the screen point of the
  // gizmo's position.
  const Vector2 centre = ScreenOf(Vector3(0.0f));
  EXPECT_TRUE(Near(square.Position(), centre, 1e-3f));
  // The arrow starts at the square's right side and not at its centre. The two must be laid out
  // together, or a gap or overlap appears when the gizmo moves.
  EXPECT_TRUE(Near(px.StartPosition(), square.GetRealExtentPoint(Shape2DExtentPoint::Right), 1e-3f));
  // Nothing of the 3D parts is left to hover at the centre.
  EXPECT_EQ(HoverIdAt(centre), GizmoHandleId::CamXYSlider);
  Input::Key(KeyCode::LeftShift, false);
  Frames(1);
  EXPECT_FALSE(u.Is2DModeEnabled());
  // The extra parentheses are needed: the preprocessor does not treat braces as grouping and would
  // split the macro's argument at the commas.
  EXPECT_TRUE(Parts() == (Shown{true, true, true, true, false}));

  // Switched directly: the square moves the target across the screen at its
  // depth, and the parts stay as they are through and after the drag.
  u.SetUse2DModeEnableHotkey(false);
  // The shortcut was switched off first, so the released Left Shift plays no part in what follows.
  u.Set2DModeEnabled(true);
  Frames(1);
  const Vector3 forward = camera->GetTransform()->Forward();
  PressAt(centre);
  ASSERT_EQ(gizmo->DragHandleId(), GizmoHandleId::CamXYSlider);
  // An offset in pixels: 20 to the left and 25 up on the 200 x 200 screen. The target's new screen
  // point is compared with the same offset.
  MoveTo(centre + Vector2(-20, 25));
  Frames(1);
  EXPECT_TRUE(Parts() == twoD);
  Release();
  EXPECT_TRUE(Parts() == twoD);  // the scale cap stays hidden
  const Vector3 end = target->GetTransform()->Position();
  EXPECT_TRUE(Near(ScreenOf(end), centre + Vector2(-20, 25), 1.5f));
  // The target started at the origin, so a zero component along the view means that its depth did
  // not change. The drag stays in the plane facing the camera.
  EXPECT_NEAR(glm::dot(end, forward), 0.0f, 2e-2f);
  // The arrows follow the gizmo to its new screen point.
  Frames(1);
  EXPECT_TRUE(Near(square.Position(), ScreenOf(end), 1e-2f));
  EXPECT_TRUE(Near(px.StartPosition(), square.GetRealExtentPoint(Shape2DExtentPoint::Right), 1e-2f));
  u.Set2DModeEnabled(false);
  EXPECT_TRUE(u.ScMidCap()->IsVisible());  // at once; the rest at the next update
  Frames(1);
  EXPECT_TRUE(Parts() == (Shown{true, true, true, true, false}));
}

TEST_F(UniversalGizmoTest, ARefusedModeSwitchChangesNothing) {
  UniversalGizmo& u = Universal();
  u.SetUse2DModeEnableHotkey(false);
  u.SetUseVertSnapEnableHotkey(false);
  // before brings about the state that forbids the switch, attempt makes the switch and after
  // undoes before. Since after returns to the plain 3D state, the cases can share one gizmo.
  struct Case {
    const char* name;
    std::function<void()> before, attempt, after;
  };
  const float z = Zoom();
  const Case cases[] = {
      {"2D mode while vertex snapping", [&] { u.SetMvVertexSnapEnabled(true); }, [&] { u.Set2DModeEnabled(true); },
       [&] { u.SetMvVertexSnapEnabled(false); }},
      {"vertex snapping in 2D mode", [&] { u.Set2DModeEnabled(true); }, [&] { u.SetMvVertexSnapEnabled(true); },
       [&] { u.Set2DModeEnabled(false); }},
      {"2D mode while disabled", [&] { u.SetEnabled(false); }, [&] { u.Set2DModeEnabled(true); },
       [&] { u.SetEnabled(true); }},
      {"2D mode while dragged", [&] { PressAt(gizmo->Transform().Position3D() + Vector3(3.0f * z, 0, 0)); }, [&] { u.Set2DModeEnabled(true); },
       [&] { Release(); }},
      {"leaving 2D mode while dragged",
       [&] {
         u.Set2DModeEnabled(true);
         // The square has to show before it can be pressed, which takes an update after the mode
         // is switched on.
         Frames(1);
         PressAt(gizmo->Transform().Position3D());
       },
       [&] { u.Set2DModeEnabled(false); },
       [&] {
         Release();
         // The attempt during the drag was refused, so the mode is still on and has to be left
         // again once the finger is up.
         u.Set2DModeEnabled(false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    // Lets the parts settle, so that the snapshot shows the state brought about by before and not
    // a change still on its way.
    Frames(1);
    const bool twoD = u.Is2DModeEnabled();
    const auto snap = u.GetMvVertexSnapState();
    const Shown shown = Parts();
    c.attempt();
    // Checked with no frame in between: the refused call must have had no immediate effect on the
    // modes or the visible parts.
    EXPECT_EQ(u.Is2DModeEnabled(), twoD);
    EXPECT_EQ(u.GetMvVertexSnapState(), snap);
    EXPECT_TRUE(Parts() == shown);
    c.after();
    Frames(1);
    // Shows that the refusal left nothing behind, such as a switch that takes effect later, once
    // the obstacle is gone.
    EXPECT_TRUE(Parts() == (Shown{true, true, true, true, false}));
  }
}

TEST_F(UniversalGizmoTest, WithoutTheScaleChannelTheScaleCapDragsButScalesNothing) {
  // Scale is withheld at the object, not at the gizmo: the cap still shows and drags, and the
  // result is simply not applied to the target.
  object->SetCanAffectScale(false);  // the hips handle
  int begins = 0;
  // Adds 1 for each drag that begins on the scale cap. This proves that the cap was really
  // grabbed, so the unchanged scale below is not due to a missed press.
  gizmo->PostDragBegin.Subscribe([&](Gizmo*, int id) { begins += id == GizmoHandleId::MidScaleCap; });
  const float z = Zoom();
  const Vector3 outward = glm::normalize(camera->GetTransform()->Right() + camera->GetTransform()->Up());
  PressAt(Vector3(0.0f));
  MoveTo(outward * z);
  // The gizmo reports the scale of the drag although the target does not take it.
  EXPECT_GT(gizmo->TotalDragScale().x, 1.05f);
  Release();
  EXPECT_EQ(begins, 1);
  EXPECT_TRUE(Near(target->GetTransform()->LocalScale(), Vector3(1.0f)));

  PressAt({3.0f * z, 0, 0});
  // One world unit along X from the press point. The move must still reach the target, so only the
  // scale channel is blocked.
  MoveTo({3.0f * z + 1.0f, 0, 0});
  Release();
  EXPECT_TRUE(Near(target->GetTransform()->Position(), {1, 0, 0}, 2e-2f));

  object->SetCanAffectScale(true);  // the props handle
  // The gizmo has moved with its target to about (1, 0, 0), so the cap is no longer at the origin.
  const Vector3 at = gizmo->Transform().Position3D();
  PressAt(at);
  MoveTo(at + outward * z);
  Release();
  // The same kind of drag now scales the target, so the channel flag alone made the difference.
  EXPECT_GT(target->GetTransform()->LocalScale().y, 1.05f);
}

}  // namespace
