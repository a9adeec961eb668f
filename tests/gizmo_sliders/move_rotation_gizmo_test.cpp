// The move and rotation gizmos as the engine makes them: their handles and
// records, hotkeys, drags carried over to a target object with one undo
// action each, constant screen size and what a render draws.
#include <gtest/gtest.h>

#include <cmath>

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/runtime/undo/gx_undo_redo.h"
#include "gizmo/sliders/gizmos/gizmo_kind_makers.h"
#include "gizmo/sliders/gizmos/object_transform_gizmo.h"
#include "slider_fixture.h"

using namespace tv;
using test::Draw;
using test::Near;
using test::SameColor;

namespace {

// Runs whole gizmos from the engine through hover, drag, update and render, and checks their
// shared records alone in the tests that need no scene. SetUp registers the gizmo makers and
// places a target at the origin; ObjectGizmo then builds a gizmo on that target and stores it in
// the inherited gizmo pointer, which Move() and Rotation() search. So ObjectGizmo with the
// matching kind has to come before either of them. A drag is a press, a move and a release, after
// which the tests compare the target's transform and the number of undo groups.
struct GizmoKindTest : test::SliderFixture {
  GxUndoRedo* undo = nullptr;
  SceneObject* target = nullptr;

  void SetUp() override {
    // The base goes first: the scene, kit, engine and camera used below are the fixture's
    // inherited members.
    SliderFixture::SetUp();
    undo = scene.CreateObject("GxUndoRedo", kit->Owner()->GetTransform())->AddComponent<GxUndoRedo>();
    AddGizmoKindMakers(*engine);
    target = scene.CreateObject("Target");
    // A little above and to the right, so that the squares take the
    // quadrant beside +X and +Y.
    LookAt({3, 2, -10});
    Frames(1);
  }
  void LookAt(const Vector3& position) {
    camera->GetTransform()->SetPosition(position);
    // Looking along -position aims the camera at the world origin, so the origin sits in the
    // middle of the view. The position must not be zero, which would leave no direction to look
    // in.
    camera->GetTransform()->SetRotation(Quat::LookRotation(-position));
  }
  // An object gizmo of the kind on the target, shown.
  ObjectTransformGizmo* ObjectGizmo(ObjectGizmoKind kind) {
    // Any kind other than Move yields a rotation gizmo.
    ObjectTransformGizmo* object =
        kind == ObjectGizmoKind::Move ? engine->CreateObjectMoveGizmo() : engine->CreateObjectRotationGizmo();
    EXPECT_TRUE(object);
    // ASSERT macros need a function returning void, so the failure is recorded by EXPECT and the
    // null pointer is turned away by hand.
    if (!object) return nullptr;
    object->SetTargetObject(target);
    // Repoints the fixture at the newest gizmo. A second call replaces the pointer, though the
    // earlier gizmo isn't destroyed here.
    gizmo = object->Gizmo();
    Frames(1);
    return object;
  }
  // The result of the search is dereferenced at once, so the current gizmo must have a MoveGizmo
  // behaviour; the same holds for Rotation() and its own kind.
  MoveGizmo& Move() { return *gizmo->GetFirstBehaviourOfType<MoveGizmo>(); }
  RotationGizmo& Rotation() { return *gizmo->GetFirstBehaviourOfType<RotationGizmo>(); }
  // Measured at the world origin. Multiplying a look's size by it gives world units for a gizmo
  // there: a default axis is 5.5 x Zoom() long.
  float Zoom() const { return CameraEx::EstimateZoomFactor(*camera, {0, 0, 0}); }
};

// ---------------------------------------------------------------- records

TEST(MoveGizmoRecords, DefaultsAndFanOutSetters) {
  MoveGizmoLookAndFeel3D look;
  EXPECT_FLOAT_EQ(look.SliderLength(), 5.5f);
  EXPECT_TRUE(SameColor(look.XColor(), GxSystemValues::XAxisColor()));
  EXPECT_TRUE(SameColor(look.ZColor(), GxSystemValues::ZAxisColor()));
  // Each square in the colour of the axis it stands across, at alpha 0.3.
  const auto& yz = *look.GetDblSliderLookAndFeel(PlaneId::YZ);
  // The expected fill is the axis colour with only its alpha replaced; the border keeps the full
  // colour.
  Color xFill = GxSystemValues::XAxisColor();
  xFill.a = 0.3f;
  EXPECT_TRUE(SameColor(yz.Color(), xFill));
  EXPECT_TRUE(SameColor(yz.BorderColor(), GxSystemValues::XAxisColor()));
  EXPECT_FLOAT_EQ(look.DblSliderSize(), 1.5f);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_TRUE(look.IsPositiveSliderVisible(axis) && look.IsPositiveSliderCapVisible(axis));
    EXPECT_FALSE(look.IsNegativeSliderVisible(axis) || look.IsNegativeSliderCapVisible(axis));
  }
  EXPECT_FALSE(look.IsMidCapVisible());

  const Color red(1, 0, 0, 1);
  look.SetAxisColor(0, red);
  for (AxisSign sign : {AxisSign::Positive, AxisSign::Negative}) {
    EXPECT_TRUE(SameColor(look.GetSglSliderLookAndFeel(0, sign)->Color(), red));
    EXPECT_TRUE(SameColor(look.GetSglSliderLookAndFeel(0, sign)->CapLookAndFeel().Color(), red));
  }
  // yz is a reference taken before the colour changed, so it shows the new value without being
  // fetched again. Red (1, 0, 0, 1) gives an opaque border and a fill of (1, 0, 0, 0.3): the fill
  // alpha is kept apart from the axis colour.
  EXPECT_TRUE(SameColor(yz.BorderColor(), red));
  EXPECT_TRUE(SameColor(yz.Color(), Color(1, 0, 0, 0.3f)));
  // The XY square stands across Z, so recolouring X must leave it alone.
  EXPECT_TRUE(SameColor(look.GetDblSliderLookAndFeel(PlaneId::XY)->BorderColor(), GxSystemValues::ZAxisColor()));
  // The alpha is held to 0..1: 2 becomes 1 and -1 becomes 0. The second check reads a hovered
  // colour, so the one setter covers resting and hovered fills.
  look.SetDblSliderFillAlpha(2);
  EXPECT_FLOAT_EQ(look.DblSliderFillAlpha(), 1.0f);
  look.SetDblSliderFillAlpha(-1);
  EXPECT_FLOAT_EQ(look.GetDblSliderLookAndFeel(PlaneId::ZX)->HoveredColor().a, 0.0f);
  // Not every cap type is taken: after asking for a Cone the middle cap reads Box, and after
  // asking for an Arrow the vertex snap cap reads Quad.
  look.SetMidCapType(GizmoCap3DType::Cone);
  EXPECT_EQ(look.MidCapType(), GizmoCap3DType::Box);
  look.SetVertSnapCapType(GizmoCap2DType::Arrow);
  EXPECT_EQ(look.VertSnapCapType(), GizmoCap2DType::Quad);
  // Changing the -Y record alone doesn't show in SliderLength(), so that getter is no summary of
  // all six records.
  look.GetSglSliderLookAndFeel(1, AxisSign::Negative)->SetLength(9);
  EXPECT_FLOAT_EQ(look.SliderLength(), 5.5f);

  MoveGizmoSettings3D settings;
  // A step follows the world axis, not the side of a square. Y is the up side of XY but the right
  // side of YZ, so both get 0.5, while the right side of XY is X and stays at 1.
  settings.SetYSnapStep(0.5f);
  EXPECT_FLOAT_EQ(settings.GetSglSliderSettings(1, AxisSign::Negative)->OffsetSnapStep(), 0.5f);
  EXPECT_FLOAT_EQ(settings.GetDblSliderSettings(PlaneId::XY)->OffsetSnapStepUp(), 0.5f);
  EXPECT_FLOAT_EQ(settings.GetDblSliderSettings(PlaneId::YZ)->OffsetSnapStepRight(), 0.5f);
  EXPECT_FLOAT_EQ(settings.GetDblSliderSettings(PlaneId::XY)->OffsetSnapStepRight(), 1.0f);
  EXPECT_FLOAT_EQ(settings.XSnapStep(), 1.0f);
  EXPECT_FLOAT_EQ(settings.GetDblSliderSettings(PlaneId::ZX)->AreaHoverEps(), 0.0f);
  // Zero becomes 1e-4 in the squares' settings too, so the sensitivity they hold stays positive.
  settings.SetDragSensitivity(0);
  EXPECT_FLOAT_EQ(settings.GetDblSliderSettings(PlaneId::ZX)->OffsetSensitivity(), 1e-4f);
}

TEST(RotationGizmoRecords, DefaultsAndFanOutSetters) {
  RotationGizmoLookAndFeel3D look;
  EXPECT_FLOAT_EQ(look.Radius(), 6.5f);
  EXPECT_EQ(look.MidCapLookAndFeel().CapType(), GizmoCap3DType::Sphere);
  EXPECT_TRUE(look.IsMidCapBorderVisible());
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_EQ(look.AxisLookAndFeel(axis)->PlaneType(), GizmoPlane3DType::Circle);
    EXPECT_EQ(look.AxisLookAndFeel(axis)->NumBorderTorusWireAxialSlices(), 2);
  }
  EXPECT_TRUE(SameColor(look.YBorderColor(), GxSystemValues::YAxisColor()));
  look.SetRadius(3);
  EXPECT_FLOAT_EQ(look.AxisLookAndFeel(2)->CircleRadius(), 3.0f);
  EXPECT_FLOAT_EQ(look.Radius(), 3.0f);
  // Radius() doesn't read the third ring's record: setting that ring to 8 directly leaves the
  // answer at the 3 given to SetRadius.
  look.AxisLookAndFeel(2)->SetCircleRadius(8);
  EXPECT_FLOAT_EQ(look.Radius(), 3.0f);
  look.SetAxisBorderColor(1, Color(0, 0, 0, 1));
  EXPECT_TRUE(SameColor(look.XBorderColor(), GxSystemValues::XAxisColor()));
  EXPECT_TRUE(SameColor(look.YBorderColor(), Color(0, 0, 0, 1)));
  // A negative offset is raised to 0, so the screen ring's radius offset cannot go below the
  // sphere's own radius.
  look.SetCamLookSliderRadiusOffset(-1);
  EXPECT_FLOAT_EQ(look.CamLookSliderRadiusOffset(), 0.0f);
  // The screen ring: a white polygon outline 4 pixels thick; the arc
  // setters reach it with the rings.
  EXPECT_EQ(look.CamLookSliderLookAndFeel()->PlaneType(), GizmoPlane2DType::Polygon);
  EXPECT_FLOAT_EQ(look.CamLookSliderPolyBorderThickness(), 4.0f);
  EXPECT_TRUE(SameColor(look.CamLookSliderBorderColor(), Color(1, 1, 1, 1)));
  EXPECT_TRUE(SameColor(look.CamLookSliderHoveredBorderColor(), GxSystemValues::HoveredAxisColor()));
  look.SetRotationArcColor(Color(0, 0, 1, 1));
  look.SetRotationArcVisible(false);
  EXPECT_TRUE(SameColor(look.CamLookSliderLookAndFeel()->RotationArcLookAndFeel().Color(), Color(0, 0, 1, 1)));
  EXPECT_FALSE(look.CamLookSliderLookAndFeel()->IsRotationArcVisible());

  RotationGizmoSettings3D settings;
  EXPECT_FALSE(settings.CanHoverCulledPixels());
  EXPECT_FLOAT_EQ(settings.AxisTorusHoverEps(), 0.4f);
  EXPECT_FLOAT_EQ(settings.CamUpSnapStep(), 15.0f);
  // The flag is inverted on its way to the rings: allowing culled pixels to be hovered switches
  // their hover culling off.
  settings.SetCanHoverCulledPixels(true);
  EXPECT_FALSE(settings.AxisSettings(2)->IsCircleHoverCullEnabled());
  settings.SetDragSensitivity(0);
  EXPECT_FLOAT_EQ(settings.AxisSettings(1)->RotationSensitivity(), 1e-4f);
  // The screen ring has its own settings record, so the shared setters must reach it as well as
  // the three axis rings; the snap mode below is checked for the same reason.
  EXPECT_FLOAT_EQ(settings.CamLookSliderSettings()->RotationSensitivity(), 1e-4f);
  EXPECT_FLOAT_EQ(settings.CamLookLineHoverEps(), 7.0f);
  settings.SetSnapMode(GizmoSnapMode::Absolute);
  EXPECT_EQ(settings.CamLookSliderSettings()->RotationSnapMode(), GizmoSnapMode::Absolute);
  // A step of zero is raised to 1e-4, as the sensitivity is.
  settings.SetCamLookSnapStep(0);
  EXPECT_FLOAT_EQ(settings.CamLookSnapStep(), 1e-4f);
}

TEST(GizmoKinds, OwnedHandles) {
  struct Case {
    int id;
    bool move, rotation;
  };
  // Columns are the handle id, then whether the move and the rotation gizmo own it. VertSnap is
  // false for both, even though the move gizmo has a vertex snap cap, and MidScaleCap belongs to
  // neither.
  const Case cases[] = {{GizmoHandleId::PXSlider, true, false},     {GizmoHandleId::NXCap, true, false},
                        {GizmoHandleId::XYDblSlider, true, false},  {GizmoHandleId::ZXDblSlider, true, false},
                        {GizmoHandleId::CamXYSlider, true, false},  {GizmoHandleId::MidDisplayCap, true, false},
                        {GizmoHandleId::VertSnap, false, false},    {GizmoHandleId::XRotationSlider, false, true},
                        {GizmoHandleId::ZRotationSlider, false, true}, {GizmoHandleId::CamXYRotation, false, true},
                        {GizmoHandleId::CamZRotation, false, true}, {GizmoHandleId::MidScaleCap, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(MoveGizmo::OwnsHandle(c.id), c.move) << c.id;
    EXPECT_EQ(RotationGizmo::OwnsHandle(c.id), c.rotation) << c.id;
  }
}

// ---------------------------------------------------------------- the engine's gizmos

TEST_F(GizmoKindTest, TheEngineMakesBothKindsWithItsSharedRecords) {
  // A maker that returned another kind would give null from the cast and stop at the ASSERT below,
  // before anything is dereferenced.
  auto* move = dynamic_cast<MoveGizmo*>(engine->CreateMoveGizmo());
  auto* move2 = dynamic_cast<MoveGizmo*>(engine->CreateMoveGizmo());
  auto* rotation = dynamic_cast<RotationGizmo*>(engine->CreateRotationGizmo());
  ASSERT_TRUE(move && move2 && rotation);
  // Addresses are compared, not values: two equal copies would fail here, because a later change
  // to one would not reach the other.
  EXPECT_EQ(&move->LookAndFeel3D(), &move2->LookAndFeel3D());
  EXPECT_EQ(&move->LookAndFeel3D(), EngineMoveGizmoRecords(*engine).LookAndFeel3D.get());
  EXPECT_EQ(&rotation->Settings3D(), EngineRotationGizmoRecords(*engine).Settings3D.get());
  EXPECT_EQ(&move->LookAndFeel2D(), EngineMoveGizmoRecords(*engine).LookAndFeel2D.get());
  EXPECT_EQ(&move2->Settings2D(), EngineMoveGizmoRecords(*engine).Settings2D.get());
  // A change to the engine's record reaches every gizmo's handles.
  EngineMoveGizmoRecords(*engine).LookAndFeel3D->SetSliderLength(2);
  // Read without running a frame: the slider looks at the shared record itself, so the new length
  // is there at once.
  EXPECT_FLOAT_EQ(move2->AxisSlider(0, AxisSign::Positive)->LookAndFeel().Length(), 2.0f);
  EngineMoveGizmoRecords(*engine).LookAndFeel2D->SetSliderLength(40);
  EXPECT_FLOAT_EQ(move2->ScreenSlider(1, AxisSign::Negative)->LookAndFeel().Length(), 40.0f);

  ObjectTransformGizmo* objectRotation = engine->CreateObjectRotationGizmo();
  ASSERT_TRUE(objectRotation);
  // Equality rather than a bit test: the rotation gizmo must change the target's rotation and no
  // other channel.
  EXPECT_EQ(objectRotation->TransformChannelFlags(), ObjectTransformGizmo::Rotation);
  EXPECT_TRUE(objectRotation->Gizmo()->GetFirstBehaviourOfType<RotationGizmo>());
  ObjectTransformGizmo* objectMove = engine->CreateObjectMoveGizmo();
  ASSERT_TRUE(objectMove && objectMove->Gizmo()->GetFirstBehaviourOfType<MoveGizmo>());
}

TEST_F(GizmoKindTest, ANewMoveGizmoShowsThePositiveAxesAndTheSquares) {
  ObjectGizmo(ObjectGizmoKind::Move);
  MoveGizmo& move = Move();
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_TRUE(move.AxisSlider(axis, AxisSign::Positive)->IsVisible());
    EXPECT_TRUE(move.AxisSlider(axis, AxisSign::Positive)->Is3DCapVisible());
    EXPECT_FALSE(move.AxisSlider(axis, AxisSign::Negative)->IsVisible());
    EXPECT_FALSE(move.AxisSlider(axis, AxisSign::Negative)->Is3DCapVisible());
  }
  for (PlaneId plane : {PlaneId::XY, PlaneId::YZ, PlaneId::ZX}) EXPECT_TRUE(move.DblSlider(plane)->IsVisible());
  EXPECT_FALSE(move.MidCap()->IsVisible());
  EXPECT_FALSE(move.VertSnapCap()->IsVisible());
  // The XY square lies in the quadrant beside +X and +Y facing the camera;
  // where it overlaps the +X bar's end region it wins.
  float z = Zoom();
  // The squares' default size is 1.5, so 0.75 x zoom along both axes is the middle of the XY
  // square.
  EXPECT_EQ(HoverIdAt({0.75f * z, 0.75f * z, 0}), GizmoHandleId::XYDblSlider);
  // 3 x zoom lies past the square's 1.5 and well short of the bar's 5.5, so only the +X bar is
  // expected under the pointer.
  EXPECT_EQ(HoverIdAt({3.0f * z, 0, 0}), GizmoHandleId::PXSlider);
}

TEST_F(GizmoKindTest, HotkeysSwitchSnappingAndVertexSnappingWhileHeld) {
  ObjectGizmo(ObjectGizmoKind::Move);
  MoveGizmo& move = Move();
  // Made through the engine, not through ObjectGizmo, so that the fixture's pointer stays on the
  // move gizmo while both gizmos hear the same keys.
  ObjectTransformGizmo* rotationObject = engine->CreateObjectRotationGizmo();
  RotationGizmo& rotation = *rotationObject->Gizmo()->GetFirstBehaviourOfType<RotationGizmo>();
  struct Case {
    bool keyboard;
    KeyCode key;
    bool moveSnap, vertexSnap, twoD, rotationSnap;
  };
  const Case cases[] = {
      {false, KeyCode::LeftControl, false, false, false, false},  // no keyboard: nothing switches on
      {false, KeyCode::LeftShift, false, false, false, false},
      {true, KeyCode::None, false, false, false, false},
      {true, KeyCode::LeftControl, true, false, false, true},
      {true, KeyCode::LeftShift, false, false, true, false},
      {true, KeyCode::V, false, true, false, false},
      {true, KeyCode::RightControl, false, false, false, false},  // only left-hand modifiers count
  };
  // Each case presses its key, runs a frame, checks, releases and runs another frame. The checks
  // after the release make sure that no mode leaks into the next case.
  for (const Case& c : cases) {
    Input::SetKeyboardPresent(c.keyboard);
    if (c.key != KeyCode::None) Input::Key(c.key, true);
    Frames(1);
    // The key's number is streamed into the message, since the table rows have no names.
    EXPECT_EQ(move.IsSnapEnabled(), c.moveSnap) << static_cast<int>(c.key);
    EXPECT_EQ(move.IsVertexSnapEnabled(), c.vertexSnap) << static_cast<int>(c.key);
    EXPECT_EQ(move.GetVertexSnapState() != MoveGizmo::VertexSnapState::Inactive, c.vertexSnap);
    EXPECT_EQ(move.VertSnapCap()->IsVisible(), c.vertexSnap);
    EXPECT_EQ(move.Is2DModeEnabled(), c.twoD) << static_cast<int>(c.key);
    // 2D mode swaps handle sets: the camera plane square shows exactly when the +X axis does not.
    EXPECT_EQ(move.CamPlaneSlider()->IsVisible(), c.twoD);
    EXPECT_EQ(move.AxisSlider(0, AxisSign::Positive)->IsVisible(), !c.twoD);
    EXPECT_EQ(rotation.IsSnapEnabled(), c.rotationSnap) << static_cast<int>(c.key);
    if (c.key != KeyCode::None) Input::Key(c.key, false);
    Frames(1);
    EXPECT_FALSE(move.IsSnapEnabled() || move.IsVertexSnapEnabled() || move.Is2DModeEnabled() ||
                 rotation.IsSnapEnabled());
    EXPECT_TRUE(move.AxisSlider(0, AxisSign::Positive)->IsVisible());
  }
  // With the hotkey switch off, snapping stays as set.
  rotation.SetUseSnapEnableHotkey(false);
  // With the hotkey still in charge, a frame without Control held would clear this, as the loop
  // above shows after each release. Two frames check that it now holds.
  rotation.SetSnapEnabled(true);
  Frames(2);
  EXPECT_TRUE(rotation.IsSnapEnabled());
}

TEST_F(GizmoKindTest, In2DModeTheScreenArrowsAndTheSquareMoveTheTargetAcrossTheScreen) {
  ObjectGizmo(ObjectGizmoKind::Move);
  MoveGizmo& move = Move();
  // Both hotkeys go off first; otherwise the next frame, with no key held, would undo the modes
  // this test sets by hand.
  move.SetUse2DModeEnableHotkey(false);
  move.SetUseVertSnapEnableHotkey(false);
  move.SetVertexSnapEnabled(true);
  move.Set2DModeEnabled(true);  // refused while vertex snapping
  EXPECT_FALSE(move.Is2DModeEnabled());
  // Vertex snapping has to end before 2D mode is asked for again, because the two modes exclude
  // each other in this order.
  move.SetVertexSnapEnabled(false);
  Frames(1);

  move.Set2DModeEnabled(true);
  Frames(1);
  ASSERT_TRUE(move.Is2DModeEnabled());
  EXPECT_FALSE(move.MidCap()->IsVisible());
  for (int axis = 0; axis < 3; ++axis) EXPECT_FALSE(move.AxisSlider(axis, AxisSign::Positive)->IsVisible());
  EXPECT_FALSE(move.DblSlider(PlaneId::XY)->IsVisible());
  // The default 2D look: +X and +Y arrows from the square's sides.
  GizmoLineSlider2D& px = *move.ScreenSlider(0, AxisSign::Positive);
  EXPECT_TRUE(px.IsVisible() && px.Is2DCapVisible());
  EXPECT_TRUE(move.ScreenSlider(1, AxisSign::Positive)->IsVisible());
  EXPECT_FALSE(move.ScreenSlider(0, AxisSign::Negative)->IsVisible());
  EXPECT_FALSE(move.ScreenSlider(1, AxisSign::Negative)->Is2DCapVisible());
  GizmoPlaneSlider2D& square = *move.CamPlaneSlider();
  Vector2 centre = ScreenOf(Vector3(0.0f));
  EXPECT_TRUE(Near(square.Position(), centre, 1e-3f));
  // The arrow starts at the middle of the square's right side, not at its centre, so pressing the
  // arrow and pressing the square pick different handles.
  EXPECT_TRUE(Near(px.StartPosition(), square.GetRealExtentPoint(Shape2DExtentPoint::Right), 1e-3f));

  // Along the +X arrow: the target moves along the camera's right, keeping
  // its depth.
  Vector3 right = camera->GetTransform()->Right();
  Vector3 forward = camera->GetTransform()->Forward();
  // Halfway along the bar, away from the square at its start and the cap at its end.
  Vector2 onArrow = px.StartPosition() + px.Direction() * (0.5f * px.GetRealLength());
  PressAt(onArrow);
  ASSERT_EQ(gizmo->DragHandleId(), GizmoHandleId::PCamXSlider);
  MoveTo(onArrow + Vector2(30, 0));
  Release();
  Vector3 moved = target->GetTransform()->Position();
  EXPECT_GT(glm::dot(moved, right), 0.1f);
  // The target began at the origin, so a zero component along the camera's forward means that it
  // kept to the camera plane through the origin.
  EXPECT_NEAR(glm::dot(moved, forward), 0.0f, 2e-2f);
  // Projecting the result back gives the 30 pixels of the drag, with 1.5 to spare for rounding
  // between screen and world.
  EXPECT_NEAR(ScreenOf(moved).x - centre.x, 30.0f, 1.5f);
  EXPECT_EQ(undo->NumGroups(), 1);

  // The square moves it anywhere in the camera plane through where it was.
  Vector2 start = ScreenOf(moved);
  // The square has followed the target, so its new centre is where the target now appears on
  // screen.
  PressAt(start);
  ASSERT_EQ(gizmo->DragHandleId(), GizmoHandleId::CamXYSlider);
  MoveTo(start + Vector2(-20, 25));
  Release();
  Vector3 end = target->GetTransform()->Position();
  EXPECT_TRUE(Near(ScreenOf(end), start + Vector2(-20, 25), 1.5f));
  // Still measured from the origin: neither of the two drags may have added depth.
  EXPECT_NEAR(glm::dot(end, forward), 0.0f, 2e-2f);
  EXPECT_EQ(undo->NumGroups(), 2);

  // Leaving 2D mode brings the 3D handles back at the next update.
  move.Set2DModeEnabled(false);
  EXPECT_FALSE(px.IsVisible() || square.IsVisible());
  Frames(1);
  EXPECT_TRUE(move.AxisSlider(0, AxisSign::Positive)->IsVisible());
  EXPECT_TRUE(move.DblSlider(PlaneId::XY)->IsVisible());
}

TEST_F(GizmoKindTest, TheScreenRingTurnsTheTargetAboutTheViewAxis) {
  ObjectGizmo(ObjectGizmoKind::Rotation);
  RotationGizmo& rotation = Rotation();
  GizmoPlaneSlider2D& ring = *rotation.CamLookSlider();
  ASSERT_TRUE(ring.IsBorderVisible());
  // The handle's fill and its border have separate visibility, so IsVisible() is false although
  // the ring can be seen and hovered.
  EXPECT_FALSE(ring.IsVisible());  // only the outline
  // The outline, as the camera sees it, of a sphere of (6.5 + 0.65) x zoom
  // around the centre: its tangent rays meet the plane through the centre
  // r d / sqrt(d^2 - r^2) away from it.
  Vector2 centre = ScreenOf(Vector3(0.0f));
  std::vector<Vector2> points = ring.Polygon().GetPoints();
  ASSERT_EQ(points.size(), 100u);
  // 7.15 is 6.5 + 0.65, the sphere's radius plus the ring's offset, brought to world units by the
  // zoom.
  float r = 7.15f * Zoom();
  // The gizmo sits at the origin, so the camera's distance is the length of its position: for (3,
  // 2, -10) the root of 113, about 10.63.
  float d = glm::length(camera->GetTransform()->Position());
  Vector3 camRight = camera->GetTransform()->Right();
  // The offset is laid along the camera's right before projecting, so it isn't foreshortened and
  // its pixel length is the ring's radius on screen.
  float expected = glm::length(ScreenOf(camRight * (r * d / std::sqrt(d * d - r * r))) - centre);
  for (const Vector2& p : points) EXPECT_NEAR(glm::length(p - centre), expected, expected * 0.03f);

  // Up and to the right of the centre (the ring is larger than the
  // 200-pixel screen).
  const Vector2 diagonal = glm::normalize(Vector2(1, 1));
  Vector2 onRing = centre + diagonal * expected;
  EXPECT_EQ(HoverIdAt(onRing), GizmoHandleId::CamZRotation);
  // The hover probe above also counts as a tap; without clearing, its actions could be mixed into
  // the single group expected after the drag.
  undo->ClearActions();
  PressAt(onRing);
  ASSERT_EQ(gizmo->DragHandleId(), GizmoHandleId::CamZRotation);
  // (-y, x) is the diagonal turned by 90 degrees, about (-0.71, 0.71), so the pointer moves
  // roughly 17.7 pixels left and 17.7 up.
  MoveTo(onRing + Vector2(-diagonal.y, diagonal.x) * 25.0f);  // along the tangent, counter-clockwise
  Release();
  Quaternion q = target->GetTransform()->Rotation();
  EXPECT_GT(glm::degrees(glm::angle(q)), 1.0f);
  // The absolute value accepts a turn either way; what matters is that the axis is parallel to the
  // view direction.
  EXPECT_NEAR(std::fabs(glm::dot(glm::axis(q), camera->GetTransform()->Forward())), 1.0f, 1e-3f);
  EXPECT_EQ(undo->NumGroups(), 1);

  // Hidden in the look: no outline, nothing to hover there.
  EngineRotationGizmoRecords(*engine).LookAndFeel3D->SetCamLookSliderVisible(false);
  // The look is changed in the engine's record, and the ring is checked after an update.
  Frames(1);
  EXPECT_FALSE(ring.IsBorderVisible());
  // Only the ring is ruled out, since another handle may still lie under that point.
  EXPECT_NE(HoverIdAt(onRing), GizmoHandleId::CamZRotation);
}

TEST_F(GizmoKindTest, LeavingVertexSnappingKeepsTheDistanceDragged) {
  ObjectGizmo(ObjectGizmoKind::Move);
  MoveGizmo& move = Move();
  // Keeps the next frames from ending the snap while no V is held, until the test hands control
  // back.
  move.SetUseVertSnapEnableHotkey(false);
  gizmo->Transform().SetPosition3D({1, 2, 3});
  Frames(1);
  // The gizmo stands at (1, 2, 3) at this moment, and that is where it must return.
  move.SetVertexSnapEnabled(true);
  EXPECT_FALSE(move.MidCap()->IsVisible());
  EXPECT_FALSE(move.DblSlider(PlaneId::XY)->IsVisible());
  move.OnGizmoDragUpdate(GizmoHandleId::VertSnap);  // no drag: moves nothing
  gizmo->Transform().SetPosition3D({7, 7, 7});       // where snapping took it
  // Gives control back to the hotkey. With V up, the next update ends the snap, and as no drag
  // took place the distance kept is zero.
  move.SetUseVertSnapEnableHotkey(true);
  Frames(1);  // no V held: snapping ends, the gizmo goes back
  EXPECT_FALSE(move.IsVertexSnapEnabled());
  EXPECT_TRUE(Near(gizmo->Transform().Position3D(), {1, 2, 3}));
  // One more update runs before the squares are expected back.
  Frames(1);
  EXPECT_TRUE(move.DblSlider(PlaneId::XY)->IsVisible());
}

TEST_F(GizmoKindTest, DraggingTheXAxisOrTheXYSquareMovesTheTargetWithOneUndoActionEach) {
  ObjectGizmo(ObjectGizmoKind::Move);
  float z = Zoom();
  PressAt({3.0f * z, 0, 0});
  ASSERT_TRUE(gizmo->IsDragged());
  EXPECT_EQ(gizmo->DragHandleId(), GizmoHandleId::PXSlider);
  // A drag of 1.5 world units along X, which must move the target by the same distance whatever
  // the zoom.
  MoveTo({3.0f * z + 1.5f, 0, 0});
  Release();
  EXPECT_TRUE(Near(target->GetTransform()->Position(), {1.5f, 0, 0}, 2e-2f));
  EXPECT_EQ(undo->NumGroups(), 1);

  // The position is read back instead of assuming 1.5, so the first drag's small error doesn't add
  // to the second check.
  Vector3 start = target->GetTransform()->Position();
  Vector3 onSquare = start + Vector3(0.75f * z, 0.75f * z, 0);
  PressAt(onSquare);
  ASSERT_EQ(gizmo->DragHandleId(), GizmoHandleId::XYDblSlider);
  MoveTo(onSquare + Vector3(-1, 0.5f, 0));
  Release();
  EXPECT_TRUE(Near(target->GetTransform()->Position(), start + Vector3(-1, 0.5f, 0), 2e-2f));
  EXPECT_EQ(undo->NumGroups(), 2);
  // Takes back the square's drag alone: the target returns to where the X drag left it, not to the
  // origin. The tolerance is tighter because a stored position is restored, not worked out from
  // the pointer.
  undo->Undo();
  EXPECT_TRUE(Near(target->GetTransform()->Position(), start, 1e-4f));
}

TEST_F(GizmoKindTest, TheYRingTurnsTheTargetAboutYWithOneUndoAction) {
  // Seen from above and in front, only the part of the Y ring near -Z
  // bulges towards the camera: 20 degrees off -Z is on it.
  LookAt({0, 8, -6});
  ObjectGizmo(ObjectGizmoKind::Rotation);
  float r = 6.5f * Zoom();
  const float a = glm::radians(20.0f);
  // With sin 20 about 0.342 and cos 20 about 0.940, the point is (0.342 r, 0, -0.940 r), on the Y
  // ring and 20 degrees from -Z towards +X.
  Vector3 onRing(r * std::sin(a), 0, -r * std::cos(a));
  // A unit vector at right angles to the radius: 0.342 x 0.940 - 0.940 x 0.342 = 0. Moving along
  // it turns the ring without pulling away from it at first.
  Vector3 tangent(std::cos(a), 0, std::sin(a));
  EXPECT_EQ(HoverIdAt(Vector3(r, 0, 0)), GizmoHandleId::CamXYRotation);  // the far side: culled
  EXPECT_EQ(HoverIdAt(onRing), GizmoHandleId::YRotationSlider);
  undo->ClearActions();  // the hover probes above were taps on the gizmo
  PressAt(onRing);
  MoveTo(onRing + tangent);
  Release();
  Quaternion q = target->GetTransform()->Rotation();
  Vector3 axis = glm::axis(q);
  float angle = glm::degrees(glm::angle(q));
  // Also makes the axis check below meaningful, since a rotation of nearly zero has no dependable
  // axis.
  EXPECT_GT(angle, 1.0f);
  EXPECT_NEAR(std::fabs(axis.y), 1.0f, 1e-3f);
  EXPECT_EQ(undo->NumGroups(), 1);
  // The sphere in the middle turns about the camera's up and right axes.
  PressAt({0.3f * r, 0.2f * r, 0});
  EXPECT_EQ(gizmo->DragHandleId(), GizmoHandleId::CamXYRotation);
  Quaternion before = target->GetTransform()->Rotation();
  MoveTo({0.1f * r, 0.2f * r, 0});  // leftwards on screen: about the camera's up axis
  Release();
  // Multiplying by the inverse of the earlier rotation leaves just this drag's turn, in world
  // space. The target's whole rotation would still contain the turn about Y.
  Quaternion step = target->GetTransform()->Rotation() * glm::inverse(before);
  EXPECT_GT(glm::degrees(glm::angle(step)), 1.0f);
  EXPECT_NEAR(std::fabs(glm::dot(glm::axis(step), camera->GetTransform()->Up())), 1.0f, 1e-2f);
  EXPECT_EQ(undo->NumGroups(), 2);
}

TEST_F(GizmoKindTest, HandlesKeepTheirScreenSizeWhenTheCameraZooms) {
  ObjectGizmo(ObjectGizmoKind::Move);
  GizmoLineSlider3D& x = *Move().AxisSlider(0, AxisSign::Positive);
  auto screenLength = [&] {
    // The zoom factor is taken from the camera on each call, so the same lambda measures both
    // views.
    Vector3 end = x.GetRealEndPosition(x.GetZoomFactor(*camera));
    return glm::length(ScreenOf(end) - ScreenOf(x.StartPosition()));
  };
  float near = screenLength();
  // (12, 8, -40) is four times (3, 2, -10): the same direction from four times the distance, so
  // the axis is seen at the same angle and only the distance changes.
  LookAt({12, 8, -40});
  Frames(1);
  float far = screenLength();
  // Guards the comparison that follows, which two lengths near zero would also pass.
  EXPECT_GT(near, 20.0f);
  EXPECT_NEAR(far, near, near * 0.02f);
  EXPECT_NEAR(x.GetRealLength(x.GetZoomFactor(*camera)), 5.5f * Zoom(), 1e-3f);
}

TEST_F(GizmoKindTest, ARenderDrawsTheAxesInTheirColoursAtTheObject) {
  // Set before the gizmo is made, so the position check further down shows that the gizmo took its
  // place from the target.
  target->GetTransform()->SetPosition({1, 1, 0});
  ObjectGizmo(ObjectGizmoKind::Move);
  std::vector<Draw> draws = Record([&] { engine->Render_SystemCall(*camera); });
  for (const Color& axis : {GxSystemValues::XAxisColor(), GxSystemValues::YAxisColor(), GxSystemValues::ZAxisColor()}) {
    bool found = false;
    // Searches all recorded draws, so the order in which the axes are drawn doesn't matter.
    for (const Draw& d : draws) found = found || SameColor(d.color, axis);
    EXPECT_TRUE(found);
  }
  EXPECT_TRUE(Near(gizmo->Transform().Position3D(), {1, 1, 0}));

  ObjectGizmo(ObjectGizmoKind::Rotation);
  // Calls the rotation gizmo directly. Rendering through the engine would bring in the move gizmo
  // made above as well, and its draws would be recorded too.
  draws = Record([&] { Rotation().OnGizmoRender(*camera); });
  int rings = 0;
  // Each comparison adds 0 or 1, which counts the draws that use the circle material: one for each
  // axis ring.
  for (const Draw& d : draws) rings += d.material == Draw::Material::Circle;
  EXPECT_EQ(rings, 3);
  EXPECT_TRUE(SameColor(draws.back().color, Color(0.3f, 0.3f, 0.3f, 0.12f)) ||
              SameColor(draws.back().color, Color(1, 1, 1, 1)));  // the sphere and its outline last
}

}  // namespace
