// The drag sessions driven by scripted touches through the kit's pointer:
// the base's life cycle and targets, whole-step snapping, the offset,
// rotation and scale amounts, and a drag through a gizmo that reports them
// in its drag information.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "gizmo/geometry/shapes/circle_shape_2d.h"
#include "gizmo/runtime/drags/gizmo_offset_drags.h"
#include "gizmo/runtime/drags/gizmo_rotation_drags.h"
#include "gizmo/runtime/drags/gizmo_scale_drags.h"
#include "kit_fixture.h"
#include "tests/gizmo_geometry/test_util.h"

using namespace tv;
using test::Near;
using test::SameRotation;

namespace {

// The kit with one finger that presses and moves, a frame per step.
struct DragFixture : test::KitFixture {
  void SetUp() override {
    KitFixture::SetUp();
    Frames(1);
  }
  void PressAt(const Vector2& screen) {
    Input::FingerDown(1, screen);
    Frames(1);
  }
  void MoveTo(const Vector2& screen) {
    Input::FingerMove(1, screen);
    Frames(1);
  }
  void Release(const Vector2& screen) {
    Input::FingerUp(1, screen);
    Frames(1);
  }
  // Presses at the world point's screen point and begins the session there.
  bool BeginAt(IGizmoDragSession& session, const Vector3& world) {
    PressAt(ScreenOf(world));
    return session.Begin();
  }
  // Moves the finger onto the world point and updates the session.
  bool UpdateAt(IGizmoDragSession& session, const Vector3& world) {
    MoveTo(ScreenOf(world));
    return session.Update();
  }
};

GizmoSglAxisOffsetDrag3D::WorkData XOffset(float step) {
  GizmoSglAxisOffsetDrag3D::WorkData w;
  w.Axis = {1, 0, 0};
  w.SnapStep = step;
  return w;
}

// The X and Z axes through (0, -2, 0): the drag plane is the ground below
// the camera, hit from the lower half of the screen and missed above it.
GizmoDblAxisOffsetDrag3D::WorkData GroundOffset() {
  GizmoDblAxisOffsetDrag3D::WorkData w;
  w.DragOrigin = {0, -2, 0};
  w.Axis0 = {1, 0, 0};
  w.Axis1 = {0, 0, 1};
  w.SnapStep0 = w.SnapStep1 = 1.0f;
  return w;
}

void ExpectResetAmounts(const IGizmoDragSession& s) {
  EXPECT_EQ(s.TotalDragOffset(), Vector3(0.0f));
  EXPECT_EQ(s.RelativeDragOffset(), Vector3(0.0f));
  EXPECT_TRUE(SameRotation(s.TotalDragRotation(), Quat::Identity()));
  EXPECT_TRUE(SameRotation(s.RelativeDragRotation(), Quat::Identity()));
  EXPECT_EQ(s.TotalDragScale(), Vector3(1.0f));
  EXPECT_EQ(s.RelativeDragScale(), Vector3(1.0f));
}

}  // namespace

// ---------------------------------------------------------------- base

TEST_F(DragFixture, ASessionBeginsOnceAndEndsBackAtItsResetAmounts) {
  GizmoSglAxisOffsetDrag3D drag;
  ExpectResetAmounts(drag);
  drag.End();  // idle: nothing happens
  EXPECT_FALSE(drag.Update());
  drag.SetWorkData(XOffset(0));
  ASSERT_TRUE(BeginAt(drag, {0, 0, 0}));
  EXPECT_TRUE(drag.IsActive());
  ASSERT_TRUE(UpdateAt(drag, {0.5f, 0, 0}));
  EXPECT_FALSE(drag.Begin());
  EXPECT_TRUE(drag.IsActive());
  EXPECT_TRUE(Near(drag.TotalDragOffset(), {0.5f, 0, 0}, 1e-3f));
  // Work data is fixed while the drag runs.
  drag.SetWorkData(XOffset(0));
  GizmoSglAxisOffsetDrag3D::WorkData y;
  y.Axis = {0, 1, 0};
  drag.SetWorkData(y);
  EXPECT_EQ(drag.Axis(), Vector3(1, 0, 0));
  drag.End();
  EXPECT_FALSE(drag.IsActive());
  ExpectResetAmounts(drag);
}

TEST_F(DragFixture, OnlyTheParentMostTargetsMoveAndTargetsAreFixedDuringADrag) {
  GizmoTransform parent, child, other, late;
  child.SetParent(&parent);
  GizmoSglAxisOffsetDrag3D drag;
  drag.SetWorkData(XOffset(0));
  drag.AddTargetTransform(&child);
  drag.AddTargetTransform(&parent);
  drag.AddTargetTransform(&parent);
  drag.AddTargetTransform(&other);
  EXPECT_EQ(drag.NumTargetTransforms(), 3);
  ASSERT_TRUE(BeginAt(drag, {0, 0, 0}));
  drag.AddTargetTransform(&late);
  drag.RemoveTargetTransform(&other);
  EXPECT_FALSE(drag.ContainsTargetTransform(&late));
  EXPECT_TRUE(drag.ContainsTargetTransform(&other));
  ASSERT_TRUE(UpdateAt(drag, {1, 0, 0}));
  // Moved once: the child follows its parent, not both.
  EXPECT_TRUE(Near(parent.Position3D(), {1, 0, 0}, 1e-3f));
  EXPECT_TRUE(Near(child.Position3D(), {1, 0, 0}, 1e-3f));
  EXPECT_TRUE(Near(other.Position3D(), {1, 0, 0}, 1e-3f));
  EXPECT_EQ(late.Position3D(), Vector3(0.0f));
}

TEST_F(DragFixture, AMissedDragPlaneRefusesTheBeginAndKeepsTheLastAmounts) {
  GizmoDblAxisOffsetDrag3D drag;
  drag.SetWorkData(GroundOffset());
  PressAt({100, 180});  // above the horizon
  EXPECT_FALSE(drag.Begin());
  EXPECT_FALSE(drag.IsActive());
  Release({100, 180});

  ASSERT_TRUE(BeginAt(drag, {0, -2, 5}));
  ASSERT_TRUE(UpdateAt(drag, {1.3f, -2, 5}));
  Vector3 total = drag.TotalDragOffset(), relative = drag.RelativeDragOffset();
  EXPECT_TRUE(Near(total, {1.3f, 0, 0}, 1e-3f));
  MoveTo({100, 180});
  EXPECT_FALSE(drag.Update());
  EXPECT_TRUE(drag.IsActive());
  EXPECT_EQ(drag.TotalDragOffset(), total);
  EXPECT_EQ(drag.RelativeDragOffset(), relative);
}

TEST(GizmoDragSessionSettings, SensitivityKeepsAFloor) {
  GizmoSglAxisOffsetDrag3D drag;
  EXPECT_EQ(drag.Sensitivity(), 1.0f);
  for (float v : {0.0f, -3.0f, NAN}) {
    drag.SetSensitivity(v);
    EXPECT_EQ(drag.Sensitivity(), 1e-4f) << v;
  }
  drag.SetSensitivity(0.45f);
  EXPECT_EQ(drag.Sensitivity(), 0.45f);
}

TEST(GizmoDragSnap, AccumulatesWholeStepsAndRoundsToTheNearestStep) {
  struct Case {
    float step;
    std::vector<float> amounts, snapped;
    float remainder;
  };
  const Case cases[] = {
      {0.1f, {0.04f, 0.04f, 0.04f}, {0, 0, 0.1f}, 0.02f},
      {1.0f, {0.6f, 0.6f}, {0, 1}, 0.2f},
      {1.0f, {-2.5f}, {-2}, -0.5f},
      {0.0f, {5.0f}, {0}, 5.0f},
      {-1.0f, {5.0f}, {0}, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    float accumulator = 0.0f;
    for (size_t i = 0; i < c.amounts.size(); ++i) {
      float snapped = -1.0f;
      bool took = GizmoDragSnap::Accumulate(accumulator, c.amounts[i], c.step, false, snapped);
      EXPECT_EQ(took, c.snapped[i] != 0.0f);
      EXPECT_NEAR(snapped, c.snapped[i], 1e-6f);
    }
    EXPECT_NEAR(accumulator, c.remainder, 1e-6f);
  }
  EXPECT_FLOAT_EQ(GizmoDragSnap::RoundToStep(37, 15), 30);
  EXPECT_FLOAT_EQ(GizmoDragSnap::RoundToStep(-38, 15), -45);
  EXPECT_FLOAT_EQ(GizmoDragSnap::RoundToStep(37.5f, 15), 45);
  EXPECT_FLOAT_EQ(GizmoDragSnap::RoundToStep(37, 0), 37);
  // Degrees wrap: 350 + 20 keeps 10, short of a step of 15.
  float degrees = 350.0f, snapped = -1.0f;
  EXPECT_FALSE(GizmoDragSnap::Accumulate(degrees, 20.0f, 15.0f, true, snapped));
  EXPECT_FLOAT_EQ(snapped, 0.0f);
  EXPECT_FLOAT_EQ(degrees, 10.0f);
}

// ---------------------------------------------------------------- offsets

TEST_F(DragFixture, OffsetsFollowTheHitPointAlongAnAxisAndInAPlane) {
  // Both drag planes are z = 0: the X axis's camera-facing slice and the
  // plane of X and Y.
  auto single = [](float step) {
    auto d = std::make_unique<GizmoSglAxisOffsetDrag3D>();
    d->SetWorkData(XOffset(step));
    return std::unique_ptr<GizmoPlaneDrag3D>(std::move(d));
  };
  auto plane = [](float step0, float step1) {
    auto d = std::make_unique<GizmoDblAxisOffsetDrag3D>();
    GizmoDblAxisOffsetDrag3D::WorkData w;
    w.Axis0 = {1, 0, 0};
    w.Axis1 = {0, 1, 0};
    w.SnapStep0 = step0;
    w.SnapStep1 = step1;
    d->SetWorkData(w);
    return std::unique_ptr<GizmoPlaneDrag3D>(std::move(d));
  };
  struct Case {
    const char* name;
    std::unique_ptr<GizmoPlaneDrag3D> drag;
    bool snap;
    float sensitivity;
    std::vector<Vector3> hits, relatives;
  };
  Case cases[] = {
      {"axis, sensitivity 2", single(1), false, 2, {{0.3f, 0.2f, 0}}, {{0.6f, 0, 0}}},
      {"axis, step 0.1", single(0.1f), true, 1, {{0.04f, 0, 0}, {0.08f, 0, 0}, {0.12f, 0, 0}},
       {{0, 0, 0}, {0, 0, 0}, {0.1f, 0, 0}}},
      {"axis, step 1, both ways", single(1), true, 1, {{0.6f, 0, 0}, {1.2f, 0, 0}, {-1.3f, 0, 0}},
       {{0, 0, 0}, {1, 0, 0}, {-2, 0, 0}}},
      {"axis, step 0 moves freely", single(0), true, 2, {{0.35f, 0, 0}}, {{0.7f, 0, 0}}},
      {"plane, the whole movement", plane(1, 0.5f), false, 2, {{0.3f, 0.2f, 0}}, {{0.6f, 0.4f, 0}}},
      {"plane, a step per axis", plane(1, 0.5f), true, 1, {{1.2f, 0.7f, 0}, {1.3f, 1.1f, 0}},
       {{1, 0.5f, 0}, {0, 0.5f, 0}}},
      {"plane, one axis without a step", plane(1, 0), true, 1, {{1.2f, 0.7f, 0}}, {{1, 0.7f, 0}}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.drag->SetIsSnapEnabled(c.snap);
    c.drag->SetSensitivity(c.sensitivity);
    ASSERT_TRUE(BeginAt(*c.drag, {0, 0, 0}));
    Vector3 total(0.0f);
    for (size_t i = 0; i < c.hits.size(); ++i) {
      ASSERT_TRUE(UpdateAt(*c.drag, c.hits[i]));
      EXPECT_TRUE(Near(c.drag->RelativeDragOffset(), c.relatives[i], 1e-3f)) << "update " << i;
      total += c.relatives[i];
    }
    EXPECT_TRUE(Near(c.drag->TotalDragOffset(), total, 1e-3f));
    c.drag->End();
    Release(ScreenOf(c.hits.back()));
  }
}

// ---------------------------------------------------------------- rotations

namespace {

// A gizmo whose one handle is a screen disc of radius 60 around the
// origin's screen point (100, 100), dragged with a single-axis rotation
// about +Z through the origin; the gizmo's transform follows the drag.
struct RotationGizmoFixture : DragFixture {
  Gizmo* gizmo = nullptr;
  CircleShape2D disc;
  GizmoSglAxisRotationDrag3D drag;
  GizmoSglAxisRotationDrag3D::WorkData work;

  void SetUp() override {
    DragFixture::SetUp();
    gizmo = engine->CreateGizmo();
    disc.SetCenter(ScreenOf({0, 0, 0}));
    disc.SetRadius(60);
    GizmoHandle* h = gizmo->CreateHandle(GizmoHandleId::CamZRotation);
    h->Add2DShape(&disc);
    h->SetDragSession(&drag);
    drag.AddTargetTransform(&gizmo->Transform());
    work.Axis = {0, 0, 1};
    gizmo->PreDragBeginAttempt.Subscribe([this](Gizmo*, int) { drag.SetWorkData(work); });
  }
};

}  // namespace

TEST_F(RotationGizmoFixture, ScreenRotationTurnsCounterClockwiseMovementIntoPositiveAngles) {
  struct Case {
    const char* name;
    GizmoSnapMode mode;
    float step;
    bool snap;
    std::vector<float> moves, relatives, totals;
  };
  const Case cases[] = {
      {"unsnapped", GizmoSnapMode::Relative, 15, false, {10, 15, -5}, {10, 15, -5}, {10, 25, 20}},
      {"relative steps", GizmoSnapMode::Relative, 15, true, {10, 10, 8}, {0, 15, 0}, {0, 15, 15}},
      {"step 0 turns freely", GizmoSnapMode::Relative, 0, true, {10}, {10}, {10}},
      {"a turn keeps within 360", GizmoSnapMode::Relative, 15, false, {200, 200}, {200, 200}, {200, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    work.SnapMode = c.mode;
    work.SnapStep = c.step;
    drag.SetIsSnapEnabled(c.snap);
    Vector2 p = ScreenOf({0, 0, 0}) + Vector2(30, 0);
    PressAt(p);
    ASSERT_TRUE(drag.IsActive());
    ASSERT_EQ(gizmo->DragHandleId(), GizmoHandleId::CamZRotation);
    for (size_t i = 0; i < c.moves.size(); ++i) {
      MoveTo(p += Vector2(0, c.moves[i]));
      EXPECT_NEAR(drag.RelativeRotation(), c.relatives[i], 1e-3f) << "update " << i;
      EXPECT_NEAR(drag.TotalRotation(), c.totals[i], 1e-3f) << "update " << i;
      // The gizmo reports the session's amounts, and its transform turned.
      EXPECT_TRUE(SameRotation(gizmo->RelativeDragRotation(), Quat::AngleAxis(c.relatives[i], {0, 0, 1})));
      EXPECT_TRUE(SameRotation(gizmo->TotalDragRotation(), Quat::AngleAxis(c.totals[i], {0, 0, 1})));
      EXPECT_TRUE(SameRotation(gizmo->Transform().Rotation3D(), Quat::AngleAxis(c.totals[i], {0, 0, 1})));
    }
    Release(p);
    EXPECT_FALSE(drag.IsActive());
    EXPECT_EQ(drag.TotalRotation(), 0.0f);
    gizmo->Transform().SetRotation3D(Quat::Identity());
  }
}

TEST_F(RotationGizmoFixture, AbsoluteSnappingFirstRoundsTheTotalToAWholeStep) {
  work.SnapMode = GizmoSnapMode::Absolute;
  work.SnapStep = 15;
  const Vector2 start = ScreenOf({0, 0, 0}) + Vector2(30, 0);
  Vector2 p = start;
  PressAt(p);
  MoveTo(p += Vector2(0, 37));
  EXPECT_NEAR(drag.TotalRotation(), 37, 1e-3f);
  drag.SetIsSnapEnabled(true);
  // Whatever the pointer does in the first snapped update, 37 becomes 30;
  // then whole steps follow.
  using Step = std::tuple<float, float, float>;  // move, relative, total
  for (auto [dy, relative, total] : std::vector<Step>{{5, -7, 30}, {20, 15, 45}, {-40, -30, 15}}) {
    MoveTo(p += Vector2(0, dy));
    EXPECT_NEAR(drag.RelativeRotation(), relative, 1e-3f);
    EXPECT_NEAR(drag.TotalRotation(), total, 1e-3f);
  }
  Release(p);
  // Negative totals round away from zero.
  drag.SetIsSnapEnabled(false);
  p = start;
  PressAt(p);
  MoveTo(p += Vector2(0, -38));
  drag.SetIsSnapEnabled(true);
  MoveTo(p += Vector2(0, -2));
  EXPECT_NEAR(drag.TotalRotation(), -45, 1e-3f);
}

TEST_F(DragFixture, AWorldHandleTurnsAlongTheRotationCirclesScreenTangent) {
  Gizmo* gizmo = engine->CreateGizmo();
  GizmoSglAxisRotationDrag3D ring, missed;
  GizmoSglAxisRotationDrag3D::WorkData aboutZ;
  aboutZ.Axis = {0, 0, 1};
  ring.SetWorkData(aboutZ);
  // About +Y through the origin: the plane y = 0 lies edge-on, and a handle
  // above the horizon is hit by rays that never meet it.
  GizmoSglAxisRotationDrag3D::WorkData aboutY;
  aboutY.Axis = {0, 1, 0};
  missed.SetWorkData(aboutY);
  SphereHandle(*gizmo, GizmoHandleId::XRotationSlider, {2, 0, 0}, 0.3f)->SetDragSession(&ring);
  SphereHandle(*gizmo, GizmoHandleId::YRotationSlider, {0, 3, 0}, 0.3f)->SetDragSession(&missed);

  // At (2, 0, 0) a turn about +Z moves the point up the screen.
  Vector2 p = ScreenOf({2, 0, 0});
  PressAt(p);
  ASSERT_TRUE(ring.IsActive());
  MoveTo(p + Vector2(0, 10));
  EXPECT_NEAR(ring.TotalRotation(), 10, 1e-2f);
  MoveTo(p + Vector2(5, 10));  // along the circle's normal on screen: no turn
  EXPECT_NEAR(ring.RelativeRotation(), 0, 1e-2f);
  Release(p);

  p = ScreenOf({0, 3, 0});
  PressAt(p);
  ASSERT_TRUE(missed.IsActive());
  for (Vector2 d : {Vector2(0, 10), Vector2(10, 10), Vector2(-10, -10)}) {
    MoveTo(p + d);
    EXPECT_TRUE(SameRotation(missed.RelativeDragRotation(), Quat::Identity()));
    EXPECT_EQ(missed.TotalRotation(), 0.0f);
  }
  Release(p);
}

TEST_F(DragFixture, ARotationBegunWithoutAHoveredGizmoTurnsNothing) {
  GizmoSglAxisRotationDrag3D drag;
  GizmoSglAxisRotationDrag3D::WorkData w;
  w.Axis = {0, 0, 1};
  drag.SetWorkData(w);
  PressAt({130, 100});
  ASSERT_TRUE(drag.Begin());
  MoveTo({130, 120});
  EXPECT_TRUE(drag.Update());
  EXPECT_TRUE(SameRotation(drag.TotalDragRotation(), Quat::Identity()));
  EXPECT_EQ(drag.TotalRotation(), 0.0f);
}

TEST_F(DragFixture, TwoAxisRotationTurnsEachAxisWithItsScreenAxis) {
  const Vector3 Y(0, 1, 0), X(1, 0, 0);
  struct Case {
    const char* name;
    bool snapFromStart;
    GizmoSnapMode mode;
    std::vector<Vector2> moves;
    float total0, total1;
    Quaternion lastRelative;
  };
  const Case cases[] = {
      {"unsnapped", false, GizmoSnapMode::Relative, {{10, 0}, {0, 5}}, 10, 5, Quat::AngleAxis(5, X)},
      {"relative steps", true, GizmoSnapMode::Relative, {{10, 20}}, 0, 15, Quat::AngleAxis(15, X)},
      {"both step", true, GizmoSnapMode::Relative, {{20, -20}}, 15, -15,
       Quat::AngleAxis(-15, X) * Quat::AngleAxis(15, Y)},
      // Unsnapped to (37, -38), then the first snapped update rounds.
      {"absolute", false, GizmoSnapMode::Absolute, {{37, -38}, {1, 1}}, 30, -45,
       Quat::AngleAxis(-7, X) * Quat::AngleAxis(-7, Y)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GizmoDblAxisRotationDrag3D drag;
    GizmoDblAxisRotationDrag3D::WorkData w;
    w.ScreenAxis0 = {1, 0};
    w.ScreenAxis1 = {0, 1};
    w.Axis0 = Y;
    w.Axis1 = X;
    w.SnapMode = c.mode;
    w.SnapStep0 = w.SnapStep1 = 15;
    drag.SetWorkData(w);
    drag.SetIsSnapEnabled(c.snapFromStart);
    Vector2 p(100, 100);
    PressAt(p);
    ASSERT_TRUE(drag.Begin());
    Quaternion product = Quat::Identity();
    for (size_t i = 0; i < c.moves.size(); ++i) {
      if (i + 1 == c.moves.size() && c.mode == GizmoSnapMode::Absolute) drag.SetIsSnapEnabled(true);
      MoveTo(p += c.moves[i]);
      ASSERT_TRUE(drag.Update());
      product = drag.RelativeDragRotation() * product;
    }
    EXPECT_NEAR(drag.TotalRotation0(), c.total0, 1e-3f);
    EXPECT_NEAR(drag.TotalRotation1(), c.total1, 1e-3f);
    EXPECT_TRUE(SameRotation(drag.RelativeDragRotation(), c.lastRelative));
    // The total is the product of every update's rotation.
    EXPECT_TRUE(SameRotation(drag.TotalDragRotation(), product));
    drag.End();
    Release(p);
  }
}

TEST_F(DragFixture, TwoAxisRotationIgnoresMovementAcrossBothScreenAxes) {
  GizmoDblAxisRotationDrag3D drag;
  GizmoDblAxisRotationDrag3D::WorkData w;
  w.ScreenAxis0 = w.ScreenAxis1 = {1, 0};
  w.Axis0 = {0, 1, 0};
  w.Axis1 = {1, 0, 0};
  drag.SetWorkData(w);
  PressAt({100, 100});
  ASSERT_TRUE(drag.Begin());
  MoveTo({110, 100});
  ASSERT_TRUE(drag.Update());
  Quaternion total = drag.TotalDragRotation();
  MoveTo({110, 130});
  ASSERT_TRUE(drag.Update());
  EXPECT_TRUE(SameRotation(drag.RelativeDragRotation(), Quat::Identity()));
  EXPECT_TRUE(SameRotation(drag.TotalDragRotation(), total));
  EXPECT_NEAR(drag.TotalRotation0(), 10, 1e-4f);
}

// ---------------------------------------------------------------- scales

namespace {

GizmoSglAxisScaleDrag3D::WorkData XScale(float step, float entityScale = 1.0f, int axisIndex = 0) {
  GizmoSglAxisScaleDrag3D::WorkData w;
  w.AxisIndex = axisIndex;
  w.Axis = {1, 0, 0};
  w.SnapStep = step;
  w.EntityScale = entityScale;
  return w;
}

// Every reported amount is a number.
bool AllFinite(const IGizmoDragSession& s) {
  Vector3 v[] = {s.TotalDragScale(), s.RelativeDragScale()};
  for (const Vector3& x : v)
    if (!std::isfinite(x.x) || !std::isfinite(x.y) || !std::isfinite(x.z)) return false;
  return true;
}

}  // namespace

TEST_F(DragFixture, SingleAxisScaleKeepsARunningScaleOnItsComponent) {
  struct Case {
    const char* name;
    GizmoSglAxisScaleDrag3D::WorkData work;
    bool snap;
    std::vector<float> hitsX, relatives, totals;
  };
  const Case cases[] = {
      {"unsnapped", XScale(0.1f), false, {0.5f, 1.0f}, {1.5f, 2.0f / 1.5f}, {1.5f, 2.0f}},
      {"steps of 0.5", XScale(0.5f), true, {0.3f, 0.6f, 1.2f}, {1, 1.5f, 2.0f / 1.5f}, {1, 1.5f, 2}},
      {"entity scale 2", XScale(0.1f, 2), false, {0.5f}, {1.25f}, {1.25f}},
      // Through zero: the factor from a zero scale is reported as 1.
      {"through zero", XScale(0.1f), false, {-1.0f, -0.5f, 0.0f}, {0, 1, 2}, {0, 0.5f, 1}},
      {"entity scale 0", XScale(0.1f, 0), false, {0.5f, 1.0f}, {1, 2}, {0.5f, 1}},
      {"step 0 scales freely", XScale(0), true, {0.25f}, {1.25f}, {1.25f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GizmoSglAxisScaleDrag3D drag;
    drag.SetWorkData(c.work);
    drag.SetIsSnapEnabled(c.snap);
    ASSERT_TRUE(BeginAt(drag, {0, 0, 0}));
    for (size_t i = 0; i < c.hitsX.size(); ++i) {
      ASSERT_TRUE(UpdateAt(drag, {c.hitsX[i], 0, 0}));
      EXPECT_NEAR(drag.RelativeScale(), c.relatives[i], 2e-3f) << "update " << i;
      EXPECT_NEAR(drag.TotalScale(), c.totals[i], 2e-3f) << "update " << i;
      EXPECT_NEAR(drag.TotalDragScale().x, c.totals[i], 2e-3f);
      EXPECT_EQ(drag.TotalDragScale().y, 1.0f);
      EXPECT_EQ(drag.TotalDragScale().z, 1.0f);
      EXPECT_TRUE(AllFinite(drag));
    }
    drag.End();
    Release(ScreenOf({c.hitsX.back(), 0, 0}));
    EXPECT_EQ(drag.RelativeScale(), 1.0f);
    EXPECT_EQ(drag.TotalScale(), 1.0f);
  }
}

TEST_F(DragFixture, AScaleAxisIndexOutsideTheThreeAxesAbandonsEveryUpdate) {
  for (int index : {3, -1}) {
    SCOPED_TRACE(index);
    GizmoSglAxisScaleDrag3D single;
    single.SetWorkData(XScale(0.1f, 1, index));
    GizmoDblAxisScaleDrag3D pair;
    GizmoDblAxisScaleDrag3D::WorkData w;
    w.AxisIndex0 = 0;
    w.AxisIndex1 = index;
    w.Axis0 = {1, 0, 0};
    w.Axis1 = {0, 1, 0};
    pair.SetWorkData(w);
    for (GizmoPlaneDrag3D* drag : {static_cast<GizmoPlaneDrag3D*>(&single), static_cast<GizmoPlaneDrag3D*>(&pair)}) {
      ASSERT_TRUE(BeginAt(*drag, {0, 0, 0}));
      EXPECT_FALSE(UpdateAt(*drag, {0.5f, 0.5f, 0}));
      ExpectResetAmounts(*drag);
      drag->End();
      Release(ScreenOf({0.5f, 0.5f, 0}));
    }
  }
}

TEST_F(DragFixture, TwoAxisAndUniformScalesMoveTheirAxesTogether) {
  // Along the unit mean of X and Y: a hit moving by (0.5, 0.5, 0) covers
  // 0.7071 of it.
  GizmoDblAxisScaleDrag3D pair;
  GizmoDblAxisScaleDrag3D::WorkData w;
  w.AxisIndex0 = 0;
  w.AxisIndex1 = 2;
  w.Axis0 = {1, 0, 0};
  w.Axis1 = {0, 1, 0};
  w.SnapStep = 0.5f;
  for (bool snap : {false, true}) {
    SCOPED_TRACE(snap);
    pair.SetWorkData(w);
    pair.SetIsSnapEnabled(snap);
    ASSERT_TRUE(BeginAt(pair, {0, 0, 0}));
    ASSERT_TRUE(UpdateAt(pair, {0.5f, 0.5f, 0}));
    float expected = snap ? 1.5f : 1.7071f;
    EXPECT_NEAR(pair.TotalScale0(), expected, 2e-3f);
    EXPECT_NEAR(pair.TotalScale1(), expected, 2e-3f);
    EXPECT_TRUE(Near(pair.TotalDragScale(), {expected, 1, expected}, 3e-3f));
    EXPECT_TRUE(Near(pair.RelativeDragScale(), {expected, 1, expected}, 3e-3f));
    pair.End();
    Release(ScreenOf({0.5f, 0.5f, 0}));
    EXPECT_EQ(pair.TotalScale0(), 1.0f);
  }

  GizmoUniformScaleDrag3D uniform;
  GizmoUniformScaleDrag3D::WorkData u;
  u.CameraRight = {1, 0, 0};
  u.CameraUp = {0, 1, 0};
  u.SnapStep = 0.1f;
  uniform.SetWorkData(u);
  uniform.SetIsSnapEnabled(true);
  ASSERT_TRUE(BeginAt(uniform, {0, 0, 0}));
  ASSERT_TRUE(UpdateAt(uniform, {0.2f, 0.2f, 0}));  // 0.2828: two steps
  EXPECT_TRUE(Near(uniform.TotalDragScale(), Vector3(1.2f), 1e-3f));
  EXPECT_TRUE(Near(uniform.RelativeDragScale(), Vector3(1.2f), 1e-3f));
  // No step reached: the total is still reported on all three axes.
  ASSERT_TRUE(UpdateAt(uniform, {0.21f, 0.2f, 0}));
  EXPECT_TRUE(Near(uniform.TotalDragScale(), Vector3(1.2f), 1e-3f));
  EXPECT_EQ(uniform.RelativeDragScale(), Vector3(1.0f));
  uniform.End();
  Release(ScreenOf({0.21f, 0.2f, 0}));
}

TEST_F(DragFixture, SnapRemaindersDoNotCarryIntoTheNextDrag) {
  GizmoSglAxisScaleDrag3D drag;
  drag.SetIsSnapEnabled(true);
  drag.SetWorkData(XScale(0.5f));
  ASSERT_TRUE(BeginAt(drag, {0, 0, 0}));
  ASSERT_TRUE(UpdateAt(drag, {0.9f, 0, 0}));  // one step, 0.4 left over
  drag.End();
  Release(ScreenOf({0.9f, 0, 0}));
  drag.SetWorkData(XScale(0.5f));
  ASSERT_TRUE(BeginAt(drag, {0, 0, 0}));
  ASSERT_TRUE(UpdateAt(drag, {0.3f, 0, 0}));
  EXPECT_EQ(drag.TotalScale(), 1.0f);
}
