// The scale gizmo as the engine makes it: its records, the multi-axis mode,
// stretching axis bars, scaling a target object, and the scale guide.
#include <gtest/gtest.h>

#include <stdexcept>

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/sliders/gizmos/gizmo_kind_makers.h"
#include "gizmo/sliders/gizmos/object_transform_gizmo.h"
#include "object_gizmo_fixture.h"

using namespace tv;
using test::Draw;
using test::Near;
using test::SameColor;

namespace {

// Checks the scale gizmo at two levels. The records test works on plain look and settings objects
// and needs no scene: one setter must reach several elements, and values out of range are clamped
// or thrown on. The fixture tests drive a gizmo made by the engine with simulated keys and finger
// moves, then read back handle visibility, bar lengths, the target's local scale or the recorded
// draws. Input takes effect in an update, so each press, move or key change is followed by at
// least one frame before anything is checked.
TEST(ScaleGizmoRecords, DefaultsFanOutsAndClamps) {
  ScaleGizmoLookAndFeel3D look;
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_TRUE(look.IsPositiveSliderVisible(axis) && look.IsPositiveSliderCapVisible(axis));
    EXPECT_FALSE(look.IsNegativeSliderVisible(axis) || look.IsNegativeSliderCapVisible(axis));
    // The negative bars are hidden by default, yet their records are filled in like the positive
    // ones, so showing one later needs no more setup.
    EXPECT_EQ(look.GetSglSliderLookAndFeel(axis, AxisSign::Negative)->CapLookAndFeel().CapType(), GizmoCap3DType::Box);
  }
  EXPECT_EQ(look.GetDblSliderLookAndFeel(PlaneId::YZ)->PlaneType(), GizmoPlane3DType::RATriangle);
  EXPECT_FLOAT_EQ(look.DblSliderSize(), 1.9f);
  EXPECT_FLOAT_EQ(look.MidCapBoxDepth(), 0.9f);
  EXPECT_TRUE(look.IsScaleGuideVisible());

  const Color red(1, 0, 0, 1);
  look.SetAxisColor(1, red);
  // One axis colour covers both directions of the axis, although the negative bar is not shown.
  for (AxisSign sign : {AxisSign::Positive, AxisSign::Negative})
    EXPECT_TRUE(SameColor(look.GetSglSliderLookAndFeel(1, sign)->CapLookAndFeel().Color(), red));
  // Held by reference on purpose: the later check on its border reads the same record after more
  // setters have run. ZX is the plane across Y, so it takes axis 1's colour, the fill at its own
  // alpha of 0.3 and the border opaque.
  const auto& zx = *look.GetDblSliderLookAndFeel(PlaneId::ZX);
  EXPECT_TRUE(SameColor(zx.Color(), Color(1, 0, 0, 0.3f)));
  EXPECT_TRUE(SameColor(zx.BorderColor(), red));
  EXPECT_TRUE(SameColor(look.ScaleGuideLookAndFeel().YAxisColor(), red));
  // XY lies across Z, so recolouring Y must leave it with the Z colour.
  EXPECT_TRUE(SameColor(look.GetDblSliderLookAndFeel(PlaneId::XY)->BorderColor(), GxSystemValues::ZAxisColor()));

  // A cone is not accepted as a mid cap. The setter keeps the old type instead of throwing, while
  // the sphere below is taken.
  look.SetMidCapType(GizmoCap3DType::Cone);
  EXPECT_EQ(look.MidCapType(), GizmoCap3DType::Box);
  look.SetMidCapType(GizmoCap3DType::Sphere);
  EXPECT_FLOAT_EQ(look.MidCapSphereRadius(), 0.65f);
  look.SetDblSliderFillAlpha(1.5f);
  EXPECT_FLOAT_EQ(look.DblSliderFillAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(zx.BorderColor().a, 1.0f);
  // A negative length is clamped to 0, not mirrored to 3.
  look.SetScaleGuideAxisLength(-3);
  EXPECT_FLOAT_EQ(look.ScaleGuideAxisLength(), 0.0f);
  look.SetUseZoomFactor(false);
  EXPECT_FALSE(look.ScaleGuideLookAndFeel().UseZoomFactor());

  ScaleGizmoSettings3D settings;
  EXPECT_FLOAT_EQ(settings.DragSensitivity(), 0.6f);
  EXPECT_EQ(settings.GetDblSliderSettings(PlaneId::YZ)->ScaleMode(), GizmoDblAxisScaleMode::Proportional);
  // A step of 0 is raised to 1e-4, so a snap step stays above zero.
  settings.SetUniformScaleSnapStep(0);
  EXPECT_FLOAT_EQ(settings.UniformSnapStep(), 1e-4f);
  // Read before the X step changes, so the two last comparisons show that these values were left
  // alone whatever their defaults are.
  const float yStep = settings.YSnapStep(), xyStep = settings.XYSnapStep();
  // The X step goes to both X bars and to whichever side of a plane handle runs along X: the right
  // side of XY and the up side of ZX. The XY step is a separate value and does not follow it.
  settings.SetXSnapStep(0.5f);
  EXPECT_FLOAT_EQ(settings.GetSglSliderSettings(0, AxisSign::Negative)->ScaleSnapStep(), 0.5f);
  EXPECT_FLOAT_EQ(settings.GetDblSliderSettings(PlaneId::XY)->ScaleSnapStepRight(), 0.5f);
  EXPECT_FLOAT_EQ(settings.GetDblSliderSettings(PlaneId::ZX)->ScaleSnapStepUp(), 0.5f);
  EXPECT_FLOAT_EQ(settings.YSnapStep(), yStep);
  EXPECT_FLOAT_EQ(settings.XYSnapStep(), xyStep);

  // Indices outside their range are refused, never used.
  EXPECT_THROW(look.SetAxisColor(3, red), std::out_of_range);
  EXPECT_THROW(look.IsSliderVisible(-1, AxisSign::Positive), std::out_of_range);
  EXPECT_THROW(look.GetDblSliderLookAndFeel(static_cast<PlaneId>(3)), std::out_of_range);
  EXPECT_THROW(settings.GetSglSliderSettings(0, static_cast<AxisSign>(2)), std::out_of_range);
}

struct ScaleGizmoTest : test::ObjectGizmoFixture<&GxGizmosEngine::CreateObjectScaleGizmo> {
  ScaleGizmo& Scale() { return *gizmo->GetFirstBehaviourOfType<ScaleGizmo>(); }
  // Along the mean of the camera's right and up axes, which grows the scale.
  Vector3 Outward() const {
    // The sum is normalized, so a drag of 0.5 * z along it covers about 0.35 * z on each of the
    // two screen axes.
    return glm::normalize(camera->GetTransform()->Right() + camera->GetTransform()->Up());
  }
};

TEST_F(ScaleGizmoTest, TheMultiAxisKeyTradesTheMidCapForThePlanesOnlyWhileHeldAndNotDuringADrag) {
  ScaleGizmo& scale = Scale();
  EXPECT_EQ(object->TransformChannelFlags(), ObjectTransformGizmo::Scale);
  // The addresses are compared, not the values: the gizmo reads the engine's own record, so an
  // edit made through the engine reaches it. The guide test below relies on this.
  EXPECT_EQ(&scale.LookAndFeel3D(), EngineScaleGizmoRecords(*engine).LookAndFeel3D.get());
  EXPECT_EQ(scale.MultiAxisScaleMode(), GizmoMultiAxisScaleMode::Uniform);
  EXPECT_TRUE(scale.MidCap()->IsVisible());
  for (PlaneId plane : {PlaneId::XY, PlaneId::YZ, PlaneId::ZX}) EXPECT_FALSE(scale.DblSlider(plane)->IsVisible());
  EXPECT_TRUE(scale.AxisSlider(1, AxisSign::Positive)->Is3DCapVisible());
  EXPECT_FALSE(scale.AxisSlider(1, AxisSign::Negative)->IsVisible());

  // The shortcut is meant for a keyboard, so one is reported before the key goes down. The mode
  // changes in the update that follows, hence the frame.
  Input::SetKeyboardPresent(true);
  Input::Key(KeyCode::LeftShift, true);
  Frames(1);
  EXPECT_EQ(scale.MultiAxisScaleMode(), GizmoMultiAxisScaleMode::DoubleAxis);
  EXPECT_FALSE(scale.MidCap()->IsVisible());
  EXPECT_TRUE(scale.DblSlider(PlaneId::XY)->IsVisible() && scale.DblSlider(PlaneId::XY)->IsBorderVisible());

  // Releasing the key during a drag changes nothing until the drag ends.
  const float z = Zoom();
  // Handle sizes grow with the zoom factor. A bar is 5.5 * z long, so 3.0 * z falls on its shaft,
  // short of the cap.
  PressAt({3.0f * z, 0, 0});
  ASSERT_TRUE(gizmo->IsDragged());
  Input::Key(KeyCode::LeftShift, false);
  Frames(1);
  EXPECT_EQ(scale.MultiAxisScaleMode(), GizmoMultiAxisScaleMode::DoubleAxis);
  // Release runs two frames, so the update that sees the key up with no drag going on has already
  // happened when the mode is read.
  Release();
  EXPECT_EQ(scale.MultiAxisScaleMode(), GizmoMultiAxisScaleMode::Uniform);
  EXPECT_TRUE(scale.MidCap()->IsVisible());
  EXPECT_THROW(scale.SetMultiAxisScaleMode(static_cast<GizmoMultiAxisScaleMode>(7)), std::invalid_argument);
}

TEST_F(ScaleGizmoTest, DragsScaleTheTargetAndStretchTheBarsOfTheirAxes) {
  ScaleGizmo& scale = Scale();
  const float z = Zoom();
  // Each bar's current length divided by its rest length of 5.5 * z, so 1.0 means not stretched.
  // The array is indexed by AxisSliderSlot, where +Y is slot 1.
  auto lengths = [&] {
    std::array<float, 6> out{};
    for (int axis = 0; axis < 3; ++axis)
      for (AxisSign sign : {AxisSign::Positive, AxisSign::Negative}) {
        GizmoLineSlider3D& s = *scale.AxisSlider(axis, sign);
        out[AxisSliderSlot(axis, sign)] = s.GetRealLength(s.GetZoomFactor(*camera)) / (5.5f * z);
      }
    return out;
  };

  // The mid cap: all three axes alike, every bar stretched.
  PressAt(Vector3(0.0f));
  ASSERT_EQ(gizmo->DragHandleId(), GizmoHandleId::MidScaleCap);
  MoveTo(Outward() * (0.5f * z));
  for (float f : lengths()) EXPECT_GT(f, 1.05f);
  // The bars are measured while the finger is down because the stretch lasts only as long as the
  // drag. Afterwards they are back at 1.0 while the target keeps its new scale.
  Release();
  Vector3 s = target->GetTransform()->LocalScale();
  EXPECT_GT(s.x, 1.05f);
  EXPECT_NEAR(s.y, s.x, 1e-4f);
  EXPECT_NEAR(s.z, s.x, 1e-4f);
  for (float f : lengths()) EXPECT_FLOAT_EQ(f, 1.0f);

  // The +Y bar: y alone, and only that bar stretches.
  target->GetTransform()->SetLocalScale(Vector3(1.0f));
  // The scale left by the first drag is reset so that the exact checks on x and z below start from
  // 1.
  Frames(1);
  PressAt({0, 3.0f * z, 0});
  ASSERT_EQ(gizmo->DragHandleId(), GizmoHandleId::PYSlider);
  MoveTo({0, 4.5f * z, 0});
  // Copied before the release, since the lengths fall back to 1.0 once the drag ends.
  std::array<float, 6> during = lengths();
  Release();
  EXPECT_GT(during[1], 1.05f);
  // The -Y bar is among these: a single-axis drag stretches the bar that was grabbed and not its
  // opposite.
  for (size_t i : {0u, 2u, 3u, 4u, 5u}) EXPECT_FLOAT_EQ(during[i], 1.0f) << i;
  s = target->GetTransform()->LocalScale();
  EXPECT_GT(s.y, 1.05f);
  EXPECT_FLOAT_EQ(s.x, 1.0f);
  EXPECT_FLOAT_EQ(s.z, 1.0f);
}

TEST_F(ScaleGizmoTest, TheGuideShowsTheAxesOfTopTargetsOnlyDuringADrag) {
  ScaleGizmo& scale = Scale();
  SceneObject* child = scene.CreateObject("Child", target->GetTransform());
  target->GetTransform()->SetPosition({1, 0, 0});
  Frames(1);
  // Without the zoom factor the guide's length is in world units, which lets the end points below
  // be written as plain numbers.
  EngineScaleGizmoRecords(*engine).LookAndFeel3D->ScaleGuideLookAndFeel().SetUseZoomFactor(false);
  scale.SetScaleGuideTargetObjects({target, child});
  auto guideLines = [&] {
    std::vector<Draw> lines;
    // Keeps the immediate two-point draws in the line material. The gizmo's own bars must not
    // match this filter, which the empty result before the drag confirms.
    for (const Draw& d : Record([&] { scale.OnGizmoRender(*camera); }))
      if (!d.mesh && d.material == Draw::Material::Line && d.points.size() == 2) lines.push_back(d);
    return lines;
  };
  EXPECT_TRUE(guideLines().empty());

  // The target was moved to (1, 0, 0), so the mid cap is pressed at the gizmo's position and not
  // at the origin.
  PressAt(gizmo->Transform().Position3D());
  ASSERT_EQ(gizmo->DragHandleId(), GizmoHandleId::MidScaleCap);
  std::vector<Draw> lines = guideLines();
  ASSERT_EQ(lines.size(), 3u);  // the child sits below the target: none of its own
  const Vector3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const Color colors[] = {GxSystemValues::XAxisColor(), GxSystemValues::YAxisColor(), GxSystemValues::ZAxisColor()};
  // The lines come in the order X, Y, Z, and each reaches 2 units to both sides of the target. The
  // X line runs from (-1, 0, 0) to (3, 0, 0).
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Near(lines[i].points[0], Vector3(1, 0, 0) - 2.0f * axes[i], 1e-4f));
    EXPECT_TRUE(Near(lines[i].points[1], Vector3(1, 0, 0) + 2.0f * axes[i], 1e-4f));
    EXPECT_TRUE(SameColor(lines[i].color, colors[i]));
  }
  // The finger is still down here, so the drag alone would allow a guide. The object it was given
  // is gone, and rendering must cope with that and draw no line.
  scene.Destroy(target);
  Frames(1);
  EXPECT_TRUE(guideLines().empty());
  Release();
}

}  // namespace
