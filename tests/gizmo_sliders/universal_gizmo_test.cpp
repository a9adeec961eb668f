// The universal gizmo as the engine makes it: its records, which handles
// win where they overlap, which parts show in each situation, refused mode
// switches and the hips handle's configuration (no scale channel).
#include <gtest/gtest.h>

#include <stdexcept>

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/sliders/gizmos/gizmo_kind_makers.h"
#include "gizmo/sliders/gizmos/object_transform_gizmo.h"
#include "slider_fixture.h"

using namespace tv;
using test::Near;
using test::SameColor;

namespace {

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
  look.SetMvAxisColor(0, c);
  EXPECT_TRUE(SameColor(look.MvNXColor(), c));
  EXPECT_TRUE(SameColor(look.GetMvDblSliderLookAndFeel(PlaneId::YZ)->Color(), Color(0.2f, 0.4f, 0.6f, 0.3f)));
  EXPECT_TRUE(SameColor(look.GetMvDblSliderLookAndFeel(PlaneId::YZ)->BorderColor(), c));
  look.SetScAxisColor(2, c);
  EXPECT_TRUE(SameColor(look.ScalePart().ScaleGuideLookAndFeel().ZAxisColor(), c));
  look.SetMvDblSliderFillAlpha(1.7f);
  EXPECT_FLOAT_EQ(look.GetMvDblSliderLookAndFeel(PlaneId::ZX)->HoveredColor().a, 1.0f);
  look.SetMvDblSliderFillAlpha(-0.2f);
  EXPECT_FLOAT_EQ(look.MvDblSliderFillAlpha(), 0.0f);
  look.SetRtRadius(3);
  EXPECT_FLOAT_EQ(look.RotationPart().AxisLookAndFeel(1)->CircleRadius(), 3.0f);
  look.SetRtCamLookSliderRadiusOffset(-1);
  EXPECT_FLOAT_EQ(look.RtCamLookSliderRadiusOffset(), 0.0f);
  look.SetRtRotationArcColor(c);
  EXPECT_TRUE(SameColor(look.RtCamLookSliderLookAndFeel()->RotationArcLookAndFeel().Color(), c));
  look.GetMvSglSliderLookAndFeel(0, AxisSign::Positive)->SetScale(2);
  EXPECT_FLOAT_EQ(look.MvScale(), 2.0f);  // read from the +X element
  look.SetScMidCapType(GizmoCap3DType::Cone);
  look.SetMvVertSnapCapType(GizmoCap2DType::Arrow);
  EXPECT_EQ(look.ScMidCapType(), GizmoCap3DType::Box);
  EXPECT_EQ(look.MvVertSnapCapType(), GizmoCap2DType::Quad);
  EXPECT_THROW(look.SetRtAxisBorderColor(3, c), std::out_of_range);
  EXPECT_THROW(look.IsMvSliderVisible(0, static_cast<AxisSign>(5)), std::out_of_range);
  EXPECT_THROW(look.GetScDblSliderLookAndFeel(static_cast<PlaneId>(-1)), std::out_of_range);

  UniversalGizmoSettings3D settings;
  EXPECT_FALSE(settings.RtCanHoverCulledPixels());
  EXPECT_FLOAT_EQ(settings.RtCamLookLineHoverEps(), 7.0f);
  EXPECT_FLOAT_EQ(settings.ScDragSensitivity(), 0.6f);
  settings.SetScUniformScaleSnapStep(0);
  EXPECT_FLOAT_EQ(settings.ScUniformSnapStep(), 1e-4f);
  settings.SetRtCamRightSnapStep(0);
  EXPECT_FLOAT_EQ(settings.RtCamRightSnapStep(), 1e-4f);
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
  EXPECT_THROW(look2D.SetMvAxisColor(2, c), std::out_of_range);
  UniversalGizmoSettings2D settings2D;
  settings2D.SetMvXSnapStep(3);
  EXPECT_FLOAT_EQ(settings2D.GetMvSliderSettings(0, AxisSign::Negative).OffsetSnapStep(), 3.0f);
  EXPECT_THROW(settings2D.GetMvSliderSettings(2, AxisSign::Positive), std::out_of_range);

  UniversalGizmoHotkeys hotkeys;
  EXPECT_TRUE(hotkeys.EnableVertexSnapping().Key() == KeyCode::V);
}

struct UniversalGizmoTest : test::SliderFixture {
  SceneObject* target = nullptr;
  ObjectTransformGizmo* object = nullptr;

  void SetUp() override {
    SliderFixture::SetUp();
    AddGizmoKindMakers(*engine);
    target = scene.CreateObject("Target");
    camera->GetTransform()->SetPosition({3, 2, -10});
    camera->GetTransform()->SetRotation(Quat::LookRotation(-Vector3(3, 2, -10)));
    object = engine->CreateObjectUniversalGizmo();
    ASSERT_TRUE(object);
    object->SetTargetObject(target);
    gizmo = object->Gizmo();
    Frames(1);
  }
  UniversalGizmo& Universal() { return *gizmo->GetFirstBehaviourOfType<UniversalGizmo>(); }
  float Zoom() const { return CameraEx::EstimateZoomFactor(*camera, {0, 0, 0}); }

  // Which parts show: move (the +X bar and the XY square), rotation (the
  // rings' borders, the sphere and the camera-look ring), scale, the
  // vertex-snap handle.
  struct Shown {
    bool move, squares, rotation, scale, vertexSnap;
  };
  Shown Parts() {
    UniversalGizmo& u = Universal();
    Shown s{};
    s.move = u.MvAxisSlider(0, AxisSign::Positive)->IsVisible();
    s.squares = u.MvDblSlider(PlaneId::XY)->IsVisible();
    s.rotation = u.RtAxisSlider(1)->IsBorderVisible();
    EXPECT_EQ(u.RtMidCap()->IsVisible(), s.rotation);
    EXPECT_EQ(u.RtCamLookSlider()->IsBorderVisible(), s.rotation);
    s.scale = u.ScMidCap()->IsVisible();
    s.vertexSnap = u.MvVertSnapCap()->IsVisible();
    return s;
  }
};

TEST_F(UniversalGizmoTest, OverlappingHandlesWinByPart) {
  UniversalGizmo& u = Universal();
  EXPECT_EQ(u.ScMidCap()->HoverPriority3D().Value(), -4);
  EXPECT_EQ(u.MvDblSlider(PlaneId::ZX)->HoverPriority3D().Value(), -3);
  EXPECT_EQ(u.MvAxisSlider(2, AxisSign::Negative)->HoverPriority3D().Value(), -2);
  EXPECT_EQ(u.RtAxisSlider(0)->HoverPriority3D().Value(), -1);
  EXPECT_EQ(u.RtMidCap()->HoverPriority3D().Value(), 0);

  const float z = Zoom();
  const float r = 6.5f * z * 0.7071f;
  struct Case {
    Vector3 at;
    int id;
  };
  const Case cases[] = {
      {{0, 0, 0}, GizmoHandleId::MidScaleCap},             // inside the sphere, the square's corner and the bars
      {{0.75f * z, 0.75f * z, 0}, GizmoHandleId::XYDblSlider},
      {{3.0f * z, 0, 0}, GizmoHandleId::PXSlider},
      {{-2.0f * z, -1.0f * z, 0}, GizmoHandleId::CamXYRotation},
  };
  for (const Case& c : cases) EXPECT_EQ(HoverIdAt(c.at), c.id) << c.id;
  // On the Z ring's near half, where the sphere is behind it (the X ring
  // passes close by on screen): a ring wins.
  const int ring = HoverIdAt(Vector3(-r, -r, 0));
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
    Shown idle = Parts();
    EXPECT_TRUE(idle.move && idle.squares && idle.rotation && idle.scale && !idle.vertexSnap);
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
    Universal().SetMvVertexSnapEnabled(true);  // refused while dragged
    EXPECT_FALSE(Universal().IsMvVertexSnapEnabled());
    Input::FingerUp(1, lastScreen);
    Frames(1);
    EXPECT_TRUE(Universal().ScMidCap()->IsVisible());  // at once
    Frames(1);
  }
}

TEST_F(UniversalGizmoTest, VertexSnapModeShowsTheBarsAndTheSnapHandleOnly) {
  UniversalGizmo& u = Universal();
  u.SetUseVertSnapEnableHotkey(false);
  u.SetEnabled(false);
  u.SetMvVertexSnapEnabled(true);  // refused while the behaviour is off
  EXPECT_EQ(u.GetMvVertexSnapState(), UniversalGizmo::MvVertexSnapState::Inactive);
  u.SetEnabled(true);
  u.SetMvVertexSnapEnabled(true);
  EXPECT_EQ(u.GetMvVertexSnapState(), UniversalGizmo::MvVertexSnapState::SelectingPivot);
  Frames(1);
  Shown s = Parts();
  EXPECT_TRUE(s.move && s.vertexSnap);
  EXPECT_FALSE(s.squares || s.rotation || s.scale);
  u.SetMvVertexSnapEnabled(false);
  Frames(1);
  s = Parts();
  EXPECT_TRUE(s.move && s.squares && s.rotation && s.scale && !s.vertexSnap);
}

TEST_F(UniversalGizmoTest, WithoutTheScaleChannelTheScaleCapDragsButScalesNothing) {
  object->SetCanAffectScale(false);  // the hips handle
  int begins = 0;
  gizmo->PostDragBegin.Subscribe([&](Gizmo*, int id) { begins += id == GizmoHandleId::MidScaleCap; });
  const float z = Zoom();
  const Vector3 outward = glm::normalize(camera->GetTransform()->Right() + camera->GetTransform()->Up());
  PressAt(Vector3(0.0f));
  MoveTo(outward * z);
  EXPECT_GT(gizmo->TotalDragScale().x, 1.05f);
  Release();
  EXPECT_EQ(begins, 1);
  EXPECT_TRUE(Near(target->GetTransform()->LocalScale(), Vector3(1.0f)));

  PressAt({3.0f * z, 0, 0});
  MoveTo({3.0f * z + 1.0f, 0, 0});
  Release();
  EXPECT_TRUE(Near(target->GetTransform()->Position(), {1, 0, 0}, 2e-2f));

  object->SetCanAffectScale(true);  // the props handle
  const Vector3 at = gizmo->Transform().Position3D();
  PressAt(at);
  MoveTo(at + outward * z);
  Release();
  EXPECT_GT(target->GetTransform()->LocalScale().y, 1.05f);
}

}  // namespace
