// The 3D plane slider on a gizmo of the kit: its shapes and layout, the
// plane types, quadrant placement beside two axis bars, real sizes during a
// scale drag, plane drags and rotations, the ring hover veto and its
// collection.
#include <gtest/gtest.h>

#include "gizmo/sliders/slider3d/gizmo_line_slider_3d.h"
#include "gizmo/sliders/slider3d/gizmo_plane_slider_3d_collection.h"
#include "slider_fixture.h"

using namespace tv;
using test::Draw;
using test::Near;
using test::SameColor;

namespace {

// Both slider helpers turn the zoom factor off, so the tests can state positions in world units.
// Tests that need the zoom factor build their sliders directly.
struct PlaneSliderFixture : test::SliderFixture {
  // A slider with look sizes in world units (no zoom factor).
  std::unique_ptr<GizmoPlaneSlider3D> FixedSizeSlider(int id = GizmoHandleId::XYDblSlider) {
    auto s = std::make_unique<GizmoPlaneSlider3D>(*gizmo, id);
    s->LookAndFeel().SetUseZoomFactor(false);
    Frames(1);
    return s;
  }
  // The bars are boxes because quadrant placement needs a thickness to clear. No frame is run
  // here, so the caller must run one before using the bar's layout.
  std::unique_ptr<GizmoLineSlider3D> BoxAxisSlider(int id, int capId, int axis) {
    auto s = std::make_unique<GizmoLineSlider3D>(*gizmo, id, capId);
    s->LookAndFeel().SetUseZoomFactor(false);
    s->LookAndFeel().SetLineType(GizmoLine3DType::Box);
    s->MapDirection(axis, AxisSign::Positive);
    return s;
  }
  void LookAt(const Vector3& position, const Vector3& target) {
    camera->GetTransform()->SetPosition(position);
    // The position must differ from the target, as the rotation is built from the vector between
    // them.
    camera->GetTransform()->SetRotation(Quat::LookRotation(target - position));
  }
};

}  // namespace

// ---------------------------------------------------------------- shapes and types

TEST_F(PlaneSliderFixture, ANewSliderIsAWhiteQuadWithAThinBorderAtTheGizmo) {
  // Away from the origin, the test can tell a slider that follows its gizmo from one that merely
  // starts at zero.
  gizmo->Transform().SetPosition3D({1, 0.5f, 0});
  GizmoPlaneSlider3D slider(*gizmo, GizmoHandleId::XYDblSlider);
  Frames(1);
  EXPECT_TRUE(slider.IsVisible());
  EXPECT_TRUE(slider.IsHoverable());
  EXPECT_TRUE(slider.IsBorderVisible());
  EXPECT_EQ(slider.DragChannel(), GizmoDragChannel::Offset);
  EXPECT_NE(slider.Handle().DragSession(), nullptr);
  EXPECT_TRUE(Near(slider.Position(), {1, 0.5f, 0}));
  // The zoom factor stays on in this test, so a quad of look size 1 measures exactly one zoom
  // factor on each side.
  float zoom = slider.GetZoomFactor(*camera);
  EXPECT_TRUE(Near(slider.Quad().Center(), {1, 0.5f, 0}));
  EXPECT_TRUE(Near(slider.Quad().Size(), {zoom, zoom}));
  // Area shapes first, then each border's shapes: 3 + 1 + 8 + 1 + 3.
  GizmoHandle& handle = slider.Handle();
  // The order gives quad 0, triangle 1, circle 2, border quad 3, boxes 4 to 11, border triangle
  // 12, then border circle 13, torus 14 and cylindrical torus 15. Other tests rely on these
  // numbers, so a shape added in between shifts them.
  ASSERT_EQ(handle.Num3DShapes(), 16);
  EXPECT_EQ(slider.QuadBorder().BorderQuadIndex(), 3);
  EXPECT_EQ(slider.QuadBorder().BoxIndex(7), 11);
  EXPECT_EQ(slider.RATriangleBorder().BorderTriangleIndex(), 12);
  EXPECT_EQ(slider.CircleBorder().BorderCylTorusIndex(), 15);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(handle.Is3DShapeVisible(i), i == 0 || i == 3) << i;
  EXPECT_TRUE(Near(slider.QuadBorder().BorderQuad().Size(), slider.Quad().Size()));

  std::vector<Draw> draws = Record([&] { slider.Render(*camera); });
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].material, Draw::Material::Solid);
  EXPECT_FALSE(draws[0].lit);
  EXPECT_TRUE(SameColor(draws[0].color, {1, 1, 1, 1}));
  EXPECT_EQ(draws[1].material, Draw::Material::Line);
  EXPECT_TRUE(SameColor(draws[1].color, {1, 1, 1, 1}));

  EXPECT_EQ(HoverIdAt({1, 0.5f, 0}), GizmoHandleId::XYDblSlider);
  // The top edge is half a zoom factor above the centre, so this point lies a whole zoom factor
  // beyond it.
  EXPECT_EQ(HoverIdAt({1, 0.5f + 1.5f * zoom, 0}), 0);  // beyond the border's 0.7
  PressAt({1, 0.5f, 0});
  draws = Record([&] { slider.Render(*camera); });
  // The at() call throws if a draw is missing, where plain indexing would read past the end.
  EXPECT_TRUE(SameColor(draws.at(0).color, GxSystemValues::HoveredAxisColor()));
  EXPECT_TRUE(SameColor(draws.at(1).color, GxSystemValues::HoveredAxisColor()));
  Release();
  // The first slider is still alive and holds this id on the gizmo, so constructing a second one
  // with it must throw.
  EXPECT_THROW({ GizmoPlaneSlider3D taken(*gizmo, GizmoHandleId::XYDblSlider); }, std::invalid_argument);
}

TEST_F(PlaneSliderFixture, ThePlaneTypeShowsItsAreaAndBorderFromTheNextUpdate) {
  auto slider = FixedSizeSlider();
  GizmoHandle& handle = slider->Handle();
  struct Case {
    GizmoPlane3DType type;
    std::vector<int> shown;
  };
  // A new slider is already a quad, so the circle comes first and each row is a real change. The
  // invalid type comes last because the two checks after the loop still use it.
  const Case cases[] = {
      {GizmoPlane3DType::Circle, {2, 13}},
      {GizmoPlane3DType::RATriangle, {1, 12}},
      {GizmoPlane3DType::Quad, {0, 3}},
      {static_cast<GizmoPlane3DType>(5), {}},  // outside the enumeration: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    slider->LookAndFeel().SetPlaneType(c.type);
    Frames(1);
    // Every shape of the handle is checked, so a shape left over from the previous type would fail
    // the case.
    for (int i = 0; i < handle.Num3DShapes(); ++i)
      EXPECT_EQ(handle.Is3DShapeVisible(i), std::count(c.shown.begin(), c.shown.end(), i) == 1) << i;
  }
  EXPECT_TRUE(Record([&] { slider->Render(*camera); }).empty());
  EXPECT_EQ(HoverIdAt({0, 0, 0}), 0);

  slider->LookAndFeel().SetPlaneType(GizmoPlane3DType::Circle);
  Frames(1);
  EXPECT_NEAR(slider->Circle().Radius(), 0.5f, 1e-6f);
  EXPECT_NEAR(slider->CircleBorder().BorderCircle().Radius(), 0.5f, 1e-6f);
  EXPECT_EQ(HoverIdAt({0.3f, 0, 0}), GizmoHandleId::XYDblSlider);
  // The point lies 0.9 outside the radius of 0.5, out of the border's reach.
  EXPECT_EQ(HoverIdAt({1.4f, 0, 0}), 0);
  slider->LookAndFeel().SetPlaneType(GizmoPlane3DType::RATriangle);
  Frames(1);
  // The slider's position is the triangle's right-angle corner, whereas the quad and the circle
  // are centred on it. That is why (0.2, 0.2) hits and (-1, -1) misses.
  EXPECT_TRUE(Near(slider->RATriangle().RightAngleCorner(), {0, 0, 0}));
  EXPECT_EQ(HoverIdAt({0.2f, 0.2f, 0}), GizmoHandleId::XYDblSlider);
  EXPECT_EQ(HoverIdAt({-1, -1, 0}), 0);
}

// ---------------------------------------------------------------- placement

TEST_F(PlaneSliderFixture, EachQuadrantFacingTheCameraTakesTheSquareBesideTheBars) {
  auto slider = FixedSizeSlider();
  auto xSlider = BoxAxisSlider(GizmoHandleId::PXSlider, GizmoHandleId::PXCap, 0);
  auto ySlider = BoxAxisSlider(GizmoHandleId::PYSlider, GizmoHandleId::PYCap, 1);
  // This frame lays out the two bars, which their helper leaves undone.
  Frames(1);
  struct Case {
    Vector3 cameraPosition;
    Vector3 right, up;
  };
  // The signs of the camera's x and y choose the quadrant: a camera at x = -10, y = 5 turns right
  // to -x and leaves up at +y.
  const Case cases[] = {
      {{10, 5, -10}, {1, 0, 0}, {0, 1, 0}},
      {{-10, 5, -10}, {-1, 0, 0}, {0, 1, 0}},
      {{-10, -5, -10}, {-1, 0, 0}, {0, -1, 0}},
      {{10, -5, -10}, {1, 0, 0}, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cameraPosition.x + c.cameraPosition.y);
    LookAt(c.cameraPosition, {0, 0, 0});
    // The previous pass ends as a triangle, so the quad has to be set again and laid out before it
    // is placed.
    slider->LookAndFeel().SetPlaneType(GizmoPlane3DType::Quad);
    Frames(1);
    // Placement is a direct call whose result can be read at once, without another frame.
    slider->MakeSliderPlane(gizmo->Transform(), PlaneId::XY, *xSlider, *ySlider, *camera);
    EXPECT_TRUE(Near(slider->Right(), c.right));
    EXPECT_TRUE(Near(slider->Up(), c.up));
    // The slider's look direction is right x up, so it flips in mirrored quadrants: right -x with
    // up +y gives -z, while both axes negative give +z again.
    EXPECT_TRUE(Near(slider->Look(), glm::cross(c.right, c.up)));
    // The inner corner clears each bar by half its thickness (0.18).
    EXPECT_TRUE(Near(slider->GetQuadCornerPosition(QuadCorner::BottomLeft), (c.right + c.up) * 0.09f));
    // The centre is half a bar plus half a quad along each axis: 0.09 + 0.5 = 0.59.
    EXPECT_TRUE(Near(slider->Position(), (c.right + c.up) * 0.59f));
    // A triangle is only turned.
    slider->SetPosition({0, 0, 0});
    // The position was just set to zero, so any move made by the next placement would show, while
    // the turn must still happen.
    slider->LookAndFeel().SetPlaneType(GizmoPlane3DType::RATriangle);
    Frames(1);
    slider->MakeSliderPlane(gizmo->Transform(), PlaneId::XY, *xSlider, *ySlider, *camera);
    EXPECT_TRUE(Near(slider->Position(), {0, 0, 0}));
    EXPECT_TRUE(Near(slider->Right(), c.right));
  }
  // The other planes take their own axes: YZ right along y, up along z.
  LookAt({10, 10, 10}, {0, 0, 0});
  slider->AlignToQuadrant(gizmo->Transform(), PlaneId::YZ, PlaneQuadrantId::Second, true);
  EXPECT_TRUE(Near(slider->Right(), {0, 1, 0}));
  EXPECT_TRUE(Near(slider->Up(), {0, 0, 1}));
  // The last argument chooses which slider direction runs along the plane's first axis: true gives
  // right, as for y in YZ above, and false gives up, here z.
  slider->AlignToQuadrant(gizmo->Transform(), PlaneId::ZX, PlaneQuadrantId::First, false);
  EXPECT_TRUE(Near(slider->Up(), {0, 0, 1}));  // up along the first axis
}

// ---------------------------------------------------------------- drags

TEST_F(PlaneSliderFixture, AScaleDragSizesTheAreasByItsTotals) {
  auto slider = FixedSizeSlider();
  slider->SetDragChannel(GizmoDragChannel::Scale);
  // An axis index above the range is clamped to the last axis, so 9 is stored as 2.
  slider->SetScaleDragAxisIndexUp(9);
  EXPECT_EQ(slider->ScaleDragAxisIndexUp(), 2);
  slider->SetScaleDragAxisIndexUp(1);
  const GizmoPlane3DType types[] = {GizmoPlane3DType::Quad, GizmoPlane3DType::RATriangle, GizmoPlane3DType::Circle};
  for (GizmoPlane3DType type : types) {
    SCOPED_TRACE(static_cast<int>(type));
    slider->LookAndFeel().SetPlaneType(type);
    Frames(1);
    // The point is inside all three areas: within 0.5 on each side of the quad, inside the
    // triangle's legs, and 0.28 from the circle's centre.
    PressAt({0.2f, 0.2f, 0});
    ASSERT_TRUE(slider->IsDragged());
    MoveTo({-0.8f, -0.8f, 0});  // back along the mean of right and up, past zero
    // The totals change with the drag, but the shapes take them over only in an update, so a frame
    // must run before their sizes are read.
    Frames(1);
    ASSERT_TRUE(slider->IsScaling());
    float right = slider->TotalDragScaleRight(), up = slider->TotalDragScaleUp();
    EXPECT_LT(right, 0.0f);
    EXPECT_FLOAT_EQ(right, up);  // both axes alike
    // The width drops the sign, while the size and the circle radius keep it. With totals of -0.8
    // the width is 0.8, the size (-0.8, -0.8) and the radius 0.5 * -0.8 = -0.4.
    EXPECT_NEAR(slider->GetRealQuadWidth(1), std::fabs(right), 1e-5f);
    EXPECT_TRUE(Near(slider->GetRealQuadSize(1), {right, up}));
    EXPECT_NEAR(slider->GetRealCircleRadius(1), 0.5f * right, 1e-5f);
    // The laid-out shapes have positive lengths even when the scale is negative. The triangle is
    // not symmetric about its corner, so it keeps the direction in separate length signs.
    switch (type) {
      case GizmoPlane3DType::Quad: EXPECT_TRUE(Near(slider->Quad().Size(), {-right, -up})); break;
      case GizmoPlane3DType::RATriangle:
        EXPECT_EQ(slider->RATriangle().XLengthSign(), AxisSign::Negative);
        EXPECT_EQ(slider->RATriangle().YLengthSign(), AxisSign::Negative);
        EXPECT_NEAR(slider->RATriangle().XLength(), -right, 1e-5f);
        break;
      case GizmoPlane3DType::Circle: EXPECT_NEAR(slider->Circle().Radius(), -0.5f * right, 1e-5f); break;
    }
    Release();
    // Releasing drops the drag totals, so the width returns to its look size and the next type
    // starts unscaled.
    EXPECT_NEAR(slider->GetRealQuadWidth(1), 1.0f, 1e-6f);
  }
}

TEST_F(PlaneSliderFixture, AnOffsetDragMovesTheGizmoInThePlaneInWholeStepsWhenSnapping) {
  auto slider = FixedSizeSlider();
  // This transform is registered for the scale channel and for none, so an offset drag must leave
  // it where it is.
  GizmoTransform onlyScaled;
  slider->AddTargetTransform(onlyScaled, GizmoDragChannel::Scale);
  slider->AddTargetTransform(onlyScaled, GizmoDragChannel::None);
  PressAt({0.2f, 0.2f, 0});
  MoveTo({1.2f, 0.7f, 0});
  EXPECT_TRUE(slider->IsMoving());
  // The gizmo moves by the pointer's travel, not to the pointer: (1.2, 0.7) - (0.2, 0.2) = (1,
  // 0.5).
  EXPECT_TRUE(Near(gizmo->Transform().Position3D(), {1, 0.5f, 0}, 1e-2f));
  EXPECT_TRUE(Near(slider->Position(), {1, 0.5f, 0}, 1e-2f));
  EXPECT_TRUE(Near(onlyScaled.Position3D(), {0, 0, 0}));
  Release();

  // Back at the origin, the slider is under the same press point again and the expected result is
  // the snapped travel alone.
  gizmo->Transform().SetPosition3D({0, 0, 0});
  slider->SetSnapEnabled(true);
  PressAt({0.2f, 0.2f, 0});
  MoveTo({1.5f, 0.7f, 0});
  // The travel is (1.3, 0.5). Snapping leaves one whole step in x and none in y.
  EXPECT_TRUE(Near(gizmo->Transform().Position3D(), {1, 0, 0}, 1e-4f));
  Release();
}

TEST_F(PlaneSliderFixture, ARingTurnsAboutItsNormalAndDrawsTheArcFromThePressedPoint) {
  auto slider = FixedSizeSlider(GizmoHandleId::ZRotationSlider);
  slider->LookAndFeel().SetPlaneType(GizmoPlane3DType::Circle);
  slider->LookAndFeel().SetCircleRadius(2);
  slider->SetDragChannel(GizmoDragChannel::Rotation);
  slider->SetVisible(false);  // the ring only, as the rotation gizmo shows it
  Frames(1);
  // With the area hidden, the middle of the ring is empty and must not be hovered.
  EXPECT_EQ(HoverIdAt({0, 0, 0}), 0);
  PressAt({0, 2, 0});
  ASSERT_TRUE(slider->IsDragged());
  EXPECT_NEAR(slider->RotationArc().Radius(), 2.0f, 1e-5f);
  // Only the direction of the arc's start is compared, so the vector is normalized first; the
  // press at the top of the ring gives +y.
  EXPECT_TRUE(Near(Vec3::Normalize(slider->RotationArc().Arc().StartPoint()), {0, 1, 0}, 2e-2f));
  MoveTo({-1.5f, 2, 0});
  ASSERT_TRUE(slider->IsRotating());
  float angle = slider->TotalDragRotation();
  EXPECT_GT(std::fabs(angle), 1.0f);
  // The drag's total, in degrees about z, must account for the gizmo's whole rotation, since the
  // gizmo started unrotated.
  EXPECT_TRUE(test::SameRotation(gizmo->Transform().Rotation3D(), Quat::AngleAxis(angle, {0, 0, 1})));
  std::vector<Draw> draws = Record([&] { slider->Render(*camera); });
  EXPECT_NEAR(slider->RotationArc().RotationAngle(), angle, 1e-4f);
  // Only the first and last draws are fixed, the pie and the ring. How many draws the arc adds in
  // between is left open.
  ASSERT_GE(draws.size(), 3u);
  EXPECT_EQ(draws[0].material, Draw::Material::Solid);  // the arc's pie
  EXPECT_EQ(draws.back().material, Draw::Material::Circle);  // the ring
  // Quads never draw an arc.
  slider->LookAndFeel().SetPlaneType(GizmoPlane3DType::Quad);
  // The drag is still on and the area is still hidden, so a solid draw here could only be the
  // arc's pie.
  for (const Draw& d : Record([&] { slider->Render(*camera); })) EXPECT_NE(d.material, Draw::Material::Solid);
  Release();
}

// ---------------------------------------------------------------- ring hover veto

TEST_F(PlaneSliderFixture, WithCullingOnlyTheNearHalfOfARingIsHovered) {
  auto ring = FixedSizeSlider(GizmoHandleId::YRotationSlider);
  GizmoPlaneSlider3DLookAndFeel& look = ring->LookAndFeel();
  look.SetPlaneType(GizmoPlane3DType::Circle);
  look.SetCircleRadius(2);
  look.SetCircleBorderType(GizmoCircle3DBorderType::Torus);
  // A narrow margin keeps the hover close to the tube, so the near and far points test the ring
  // itself.
  ring->Settings().SetBorderTorusHoverEps(0.1f);
  ring->SetVisible(false);
  // Turning by -90 degrees about x takes the normal from +z to +y.
  ring->SetRotation(Quat::AngleAxis(-90, {1, 0, 0}));  // a level ring, normal +Y
  ASSERT_TRUE(Near(ring->Normal(), {0, 1, 0}));
  // A sphere inside that loses to the ring wherever both are hit.
  GizmoHandle* sphere = SphereHandle(*gizmo, GizmoHandleId::CamXYRotation, {0, 0, 0}, 1);
  // The ring wins whenever both are hit, so when the sphere is hovered at the far point, the ring
  // must have been rejected and not merely outranked.
  ring->HoverPriority3D().MakeHigherThan(sphere->HoverPriority3D());

  // 1.91 is the ring's radius of 2 less half its thickness of 0.18, so both points sit in the
  // middle of the tube.
  const Vector3 nearPoint(0, 0, -1.91f), farPoint(0, 0, 1.91f);
  // Both projections are tried because view rays spread from the eye in perspective but run
  // parallel in orthographic view.
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho);
    camera->SetOrthographic(ortho);
    camera->SetOrthographicSize(5);
    LookAt({0, 5, -10}, {0, 0, 0});  // looking down on the ring
    Frames(1);
    ring->Settings().SetIsCircleHoverCullEnabled(false);
    EXPECT_EQ(HoverIdAt(nearPoint), GizmoHandleId::YRotationSlider);
    EXPECT_EQ(HoverIdAt(farPoint), GizmoHandleId::YRotationSlider);
    ring->Settings().SetIsCircleHoverCullEnabled(true);
    EXPECT_EQ(HoverIdAt(nearPoint), GizmoHandleId::YRotationSlider);
    // The ray through the far point passes the origin at about 0.74 in perspective and 0.85 in
    // orthographic view, inside the sphere's radius of 1. Once the ring is rejected, the sphere
    // takes the hover.
    EXPECT_EQ(HoverIdAt(farPoint), GizmoHandleId::CamXYRotation);
    EXPECT_EQ(HoverIdAt({1.91f, 0, 0.5f}), 0);  // the far half, with nothing behind it
    // Only circles are culled.
    look.SetPlaneType(GizmoPlane3DType::Quad);
    // A quad needs its area visible to be hit here. The point is on the far side of the centre, so
    // the culling would reject it if it applied to quads.
    ring->SetVisible(true);
    Frames(1);
    EXPECT_EQ(HoverIdAt({0, 0, 0.3f}), GizmoHandleId::YRotationSlider);
    // The circle and the hidden area are restored for the second projection; the frame at the top
    // of the loop applies them.
    look.SetPlaneType(GizmoPlane3DType::Circle);
    ring->SetVisible(false);
  }
}

// ---------------------------------------------------------------- collection

TEST_F(PlaneSliderFixture, ACollectionHidesAreasWithOrWithoutBordersAndSortsFarToNear) {
  auto xy = FixedSizeSlider(GizmoHandleId::XYDblSlider);
  auto yz = FixedSizeSlider(GizmoHandleId::YZDblSlider);
  auto zx = FixedSizeSlider(GizmoHandleId::ZXDblSlider);
  // The fixture's camera looks from z = -10, so z = 4 is the farthest slider, 0 the middle one and
  // -4 the nearest. That gives the order xy, zx, yz, which differs from the order of adding.
  xy->SetPosition({0, 0, 4});
  yz->SetPosition({0, 0, -4});
  GizmoPlaneSlider3DCollection collection;
  collection.Add(*xy);
  collection.Add(*yz);
  collection.Add(*zx);
  // Adding a slider a second time changes nothing, so the count stays at 3.
  collection.Add(*xy);
  EXPECT_EQ(collection.Count(), 3);
  EXPECT_EQ(collection[GizmoHandleId::YZDblSlider], yz.get());
  EXPECT_EQ(collection.Find(GizmoHandleId::PXSlider), nullptr);
  EXPECT_EQ(collection.GetRenderSortedSliders(*camera),
            (std::vector<GizmoPlaneSlider3D*>{xy.get(), zx.get(), yz.get()}));

  // The second argument says whether the borders follow the areas. With false they keep their
  // state, so here only the areas are hidden.
  collection.SetVisible(false, false);
  EXPECT_FALSE(xy->IsVisible());
  EXPECT_TRUE(xy->IsBorderVisible());
  // The handle's shape flags change with the call itself; no frame is needed in between, unlike a
  // change of plane type.
  EXPECT_FALSE(xy->Handle().Is3DShapeVisible(xy->QuadIndex()));
  EXPECT_TRUE(xy->Handle().Is3DShapeVisible(xy->QuadBorder().BorderQuadIndex()));
  collection.SetVisible(false, true);
  EXPECT_FALSE(zx->IsBorderVisible());
  EXPECT_FALSE(zx->Handle().Is3DShapeVisible(zx->QuadBorder().BorderQuadIndex()));
  EXPECT_TRUE(Record([&] { zx->Render(*camera); }).empty());
  collection.SetVisible(true, true);
  xy->SetPosition({3, 3, 0});  // out of the way of the pointer
  yz->SetPosition({-3, -3, 0});
  // With a margin of 0.1 the border reaches from 0.4 to 0.6 around the edge at 0.5, which leaves
  // the centre to the area alone.
  zx->Settings().SetBorderLineHoverEps(0.1f);
  collection.SetHoverable(false, false);
  EXPECT_EQ(HoverIdAt({0, 0, 0}), 0);                     // the area is passed over
  EXPECT_EQ(HoverIdAt({0.5f, 0.1f, 0}), GizmoHandleId::ZXDblSlider);  // its border is not
  // Now the borders follow too, so the edge point that was hit a moment ago finds nothing.
  collection.SetHoverable(false, true);
  EXPECT_EQ(HoverIdAt({0.5f, 0.1f, 0}), 0);
  collection.Remove(*zx);
  EXPECT_FALSE(collection.Contains(GizmoHandleId::ZXDblSlider));
}

// ---------------------------------------------------------------- robustness

TEST_F(PlaneSliderFixture, AGizmoAtOrBehindTheCameraPlaneLaysOutAndDrawsWithoutNaN) {
  // These sliders keep the zoom factor on, because it is the value that drops to zero or below at
  // these depths and feeds into their sizes.
  GizmoLineSlider3D line(*gizmo, GizmoHandleId::PXSlider, GizmoHandleId::PXCap);
  GizmoPlaneSlider3D quad(*gizmo, GizmoHandleId::XYDblSlider);
  GizmoPlaneSlider3D ring(*gizmo, GizmoHandleId::ZRotationSlider);
  quad.LookAndFeel().SetQuadBorderType(GizmoQuad3DBorderType::Box);
  ring.LookAndFeel().SetPlaneType(GizmoPlane3DType::Circle);
  ring.LookAndFeel().SetCircleBorderType(GizmoCircle3DBorderType::Torus);
  // Culling is turned on so that the hover query at a degenerate depth can go through it as well.
  ring.Settings().SetIsCircleHoverCullEnabled(true);
  const GizmoLine3DType lineTypes[] = {GizmoLine3DType::Thin, GizmoLine3DType::Box, GizmoLine3DType::Cylinder};
  // The camera stands at z = -10, so the gizmo's depth is 0 in the first pass and -4 in the
  // second.
  for (float z : {-10.0f, -14.0f}) {  // depth 0, then behind the camera
    for (GizmoLine3DType type : lineTypes) {
      SCOPED_TRACE(z * 10 + static_cast<float>(type));
      gizmo->Transform().SetPosition3D({0.5f, 0.5f, z});
      line.LookAndFeel().SetLineType(type);
      Frames(1);
      EXPECT_LE(line.GetZoomFactor(*camera), 0.0f);
      EXPECT_TRUE(test::IsFinite(line.Cap3D().Position()));
      EXPECT_TRUE(test::IsFinite(line.Box().Center()));
      // Box 4 is the top-left corner, whose centre depends on both the quad's size and the box
      // depth.
      EXPECT_TRUE(test::IsFinite(quad.QuadBorder().Box(4).Center()));
      EXPECT_TRUE(std::isfinite(ring.CircleBorder().BorderTorus().CoreRadius()));
      EXPECT_EQ(HoverIdAt({0.5f, 0.5f, 0}), 0);
      // How many draws come out is left open. Whatever is drawn must have a finite origin and
      // finite points, since one NaN would spoil the whole shape.
      for (const Draw& d : Record([&] {
             line.Render(*camera);
             quad.Render(*camera);
             ring.Render(*camera);
           })) {
        EXPECT_TRUE(test::IsFinite(d.origin));
        for (const Vector3& p : d.points) EXPECT_TRUE(test::IsFinite(p));
      }
    }
  }
}
