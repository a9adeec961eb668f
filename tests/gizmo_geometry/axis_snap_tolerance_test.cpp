/*
 * Checks the small value types and static helpers that gizmo geometry builds on: plane quadrants
 * and axis signs, 2D lines, step snapping, hit tolerances, and layer, colour and string utilities.
 * Several tests walk a table of cases, the others call a helper and compare its result at once.
 * Snapping carries state between calls: the caller owns an accumulator, and ExtractSnap takes out
 * of it the whole steps it returns. The colour stack lies behind static calls, so its test ends by
 * restoring the colour it found.
 */
#include <gtest/gtest.h>

#include "gizmo/geometry/base/axis.h"
#include "gizmo/geometry/helpers/color_ex.h"
#include "gizmo/geometry/helpers/gui_ex.h"
#include "gizmo/geometry/helpers/layer_ex.h"
#include "gizmo/geometry/maths/plane_2d.h"
#include "gizmo/geometry/base/plane_id.h"
#include "gizmo/geometry/maths/snap_math.h"
#include "gizmo/geometry/helpers/string_ex.h"
#include "gizmo/geometry/maths/tolerance.h"
#include "test_util.h"

using namespace tv;

TEST(PlaneIdHelper, QuadrantTable) {
  using S = AxisSign;
  using Q = PlaneQuadrantId;
  // first and second are the signs along the plane's first and second axis: Y then Z for YZ, Z
  // then X for ZX. YZ numbers its quadrants differently from the other two: its First is (+Y, -Z),
  // while XY and ZX start at (+, +).
  struct Row { PlaneId id; Q q; S first, second; };
  const Row rows[] = {
      {PlaneId::XY, Q::First, S::Positive, S::Positive},  {PlaneId::XY, Q::Second, S::Negative, S::Positive},
      {PlaneId::XY, Q::Third, S::Negative, S::Negative},  {PlaneId::XY, Q::Fourth, S::Positive, S::Negative},
      {PlaneId::YZ, Q::First, S::Positive, S::Negative},  {PlaneId::YZ, Q::Second, S::Positive, S::Positive},
      {PlaneId::YZ, Q::Third, S::Negative, S::Positive},  {PlaneId::YZ, Q::Fourth, S::Negative, S::Negative},
      {PlaneId::ZX, Q::First, S::Positive, S::Positive},  {PlaneId::ZX, Q::Second, S::Negative, S::Positive},
      {PlaneId::ZX, Q::Third, S::Negative, S::Negative},  {PlaneId::ZX, Q::Fourth, S::Positive, S::Negative},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(PlaneIdHelper::GetFirstAxisSign(r.id, r.q), r.first);
    EXPECT_EQ(PlaneIdHelper::GetSecondAxisSign(r.id, r.q), r.second);
    // The way back from signs to quadrant is unique because the four rows of a plane hold four
    // different sign pairs.
    EXPECT_EQ(PlaneIdHelper::GetQuadrantFromAxesSigns(r.id, r.first, r.second), r.q);
    PlaneDescriptor d(r.id, r.q);
    EXPECT_EQ(d.FirstAxisIndex(), PlaneIdHelper::PlaneIdToFirstAxisIndex(r.id));
    EXPECT_EQ(d.SecondAxisIndex(), PlaneIdHelper::PlaneIdToSecondAxisIndex(r.id));
    EXPECT_EQ(d.FirstAxisSign(), r.first);
    EXPECT_EQ(d.SecondAxisSign(), r.second);
  }
  // A plane is named by the two axes it holds, so its normal is the third one: index 0, X, gives
  // YZ.
  EXPECT_EQ(PlaneIdHelper::NormalAxisIndexToPlaneId(0), PlaneId::YZ);
  EXPECT_EQ(PlaneIdHelper::NormalAxisIndexToPlaneId(1), PlaneId::ZX);
  EXPECT_EQ(PlaneIdHelper::NormalAxisIndexToPlaneId(2), PlaneId::XY);
  EXPECT_EQ(PlaneIdHelper::PlaneIdToSecondAxisIndex(PlaneId::ZX), 0);
  // Comparing vectors also fixes the order, with ZX ahead of YZ.
  EXPECT_EQ(PlaneIdHelper::AllPlaneIds(), (std::vector<PlaneId>{PlaneId::XY, PlaneId::ZX, PlaneId::YZ}));
  AxisDescriptor second = PlaneIdHelper::GetSecondAxisDescriptor(PlaneId::YZ, Q::First);
  EXPECT_EQ(second.Index(), 2);
  EXPECT_TRUE(second.IsNegative());
}

TEST(AxisDescriptor, BoxFacesAndWorldAxes) {
  // +Z maps to Back and -Z to Front, so the front face is the one seen by a viewer looking along
  // +Z.
  struct Case { int index; bool negative; BoxFace face; };
  const Case cases[] = {{0, false, BoxFace::Right}, {0, true, BoxFace::Left},  {1, false, BoxFace::Top},
                        {1, true, BoxFace::Bottom}, {2, false, BoxFace::Back}, {2, true, BoxFace::Front}};
  for (const auto& c : cases) EXPECT_EQ(AxisDescriptor(c.index, c.negative).GetAssociatedBoxFace(), c.face);
  EXPECT_TRUE(AxisDescriptor(1, AxisSign::Positive).IsPositive());
  EXPECT_EQ(AxisHelper::GetWorldAxis(Axis::Y, AxisSign::Negative), Vector3(0, -1, 0));
}

TEST(Plane2D, SignedDistanceAndRaycast) {
  // The normal is scaled to unit length but the distance is kept as given, so this is the line y =
  // 3, not y = 1.5. The point (5, 4) then lies 4 - 3 = 1 above it.
  Plane2D line(Vector2(0, 2), 3.0f);
  EXPECT_EQ(line.Normal(), Vector2(0, 1));
  EXPECT_EQ(line.Distance(), 3.0f);
  EXPECT_NEAR(line.GetDistanceToPoint({5, 4}), 1.0f, 1e-6f);
  float t = -1;
  EXPECT_TRUE(line.Raycast({0, 0}, {0, 1}, t));
  EXPECT_NEAR(t, 3.0f, 1e-6f);
  // A parallel ray has no crossing. t still holds 3 from the hit above, so the 0 has to be written
  // by the call that returns false.
  EXPECT_FALSE(line.Raycast({0, 0}, {1, 0}, t));
  EXPECT_EQ(t, 0.0f);
  EXPECT_FALSE(line.Raycast({0, 0}, {0, -1}, t));  // behind: t stored, no hit
  EXPECT_NEAR(t, -3.0f, 1e-6f);
  // Built from a normal and a point, the distance is their dot product: 1 x 4 + 0 x 9 = 4.
  Plane2D through(Vector2(1, 0), Vector2(4, 9));
  EXPECT_EQ(through.Distance(), 4.0f);
}

TEST(SnapMath, WholeStepsTowardsZeroKeepRemainder) {
  struct Case { float step, acc, snapped, left; };
  // 1.3 / 0.5 is 2.6 steps: two whole steps give 1.0 and 0.3 is left. -1.3 gives two steps back,
  // not three, so both directions behave alike. A step of 0 yields nothing and leaves the
  // accumulator whole.
  const Case cases[] = {{0.5f, 1.3f, 1.0f, 0.3f}, {0.5f, -1.3f, -1.0f, -0.3f}, {0.5f, 0.4f, 0.0f, 0.4f},
                        {2.0f, 6.0f, 6.0f, 0.0f}, {0.0f, 1.3f, 0.0f, 1.3f}};
  for (const auto& c : cases) {
    float acc = c.acc;
    EXPECT_NEAR(SnapMath::ExtractSnapValue(c.step, acc), c.snapped, 1e-6f);
    // ExtractSnap removes what it returns from acc, so it runs after the call that only reads, and
    // the remainder is checked last.
    EXPECT_NEAR(SnapMath::ExtractSnap(c.step, acc), c.snapped, 1e-6f);
    EXPECT_NEAR(acc, c.left, 1e-6f);
  }
  // The test is on magnitude, and exactly one step is enough. A step of 0 refuses even a large
  // amount.
  EXPECT_FALSE(SnapMath::CanExtractSnap(0.5f, -0.4f));
  EXPECT_TRUE(SnapMath::CanExtractSnap(0.5f, -0.5f));
  EXPECT_FALSE(SnapMath::CanExtractSnap(0.0f, 100.0f));

  // -5 / 2 is -2.5 steps. The whole count is cut towards zero to -2, and the fraction is stored
  // without its sign.
  NumSnapSteps n = SnapMath::CalculateNumSnapSteps(2, -5);
  EXPECT_EQ(n.FltNumSteps, -2.5f);
  EXPECT_EQ(n.AbsFltNumSteps, 2.5f);
  EXPECT_EQ(n.IntNumSteps, -2);
  EXPECT_EQ(n.AbsIntNumSteps, 2);
  EXPECT_EQ(n.AbsFracSteps, 0.5f);
  // A zero step reports zero steps instead of the infinity that 5 / 0 would give.
  NumSnapSteps zero = SnapMath::CalculateNumSnapSteps(0, 5);
  EXPECT_EQ(zero.FltNumSteps, 0.0f);
  EXPECT_EQ(zero.IntNumSteps, 0);
}

// Relative snapping accumulates raw changes and applies whole steps; absolute
// snapping targets a whole multiple of the step. A drag of raw changes
// 0.3 + 0.3 + 0.3 + 0.3 with step 0.5 moves by 0, 0.5, 0, 0.5.
TEST(SnapMath, DragInWholeSteps) {
  float acc = 0, moved = 0;
  std::vector<float> applied;
  for (float raw : {0.3f, 0.3f, 0.3f, 0.3f, -1.4f}) {
    acc += raw;
    // What is left in acc counts towards the next change: 0.3 is too little, 0.6 gives 0.5 and
    // keeps 0.1, 0.4 is too little, 0.7 gives 0.5 and keeps 0.2.
    float step = SnapMath::CanExtractSnap(0.5f, acc) ? SnapMath::ExtractSnap(0.5f, acc) : 0.0f;
    moved += step;
    applied.push_back(step);
  }
  ASSERT_EQ(applied.size(), 5u);
  EXPECT_NEAR(applied[0], 0.0f, 1e-6f);
  EXPECT_NEAR(applied[1], 0.5f, 1e-6f);
  EXPECT_NEAR(applied[2], 0.0f, 1e-6f);
  EXPECT_NEAR(applied[3], 0.5f, 1e-6f);
  EXPECT_NEAR(applied[4], -1.0f, 1e-6f);  // 0.2 - 1.4 = -1.2: two steps back, -0.2 kept
  EXPECT_NEAR(acc, -0.2f, 1e-5f);
  EXPECT_NEAR(moved, 0.0f, 1e-6f);
  // Absolute mode: the whole steps of the total from the drag start.
  EXPECT_NEAR(SnapMath::ExtractSnapValue(0.5f, 1.2f), 1.0f, 1e-6f);
  // -1.4 steps become -1; rounding down would give -1.0 here.
  EXPECT_NEAR(SnapMath::ExtractSnapValue(0.5f, -0.7f), -0.5f, 1e-6f);
}

TEST(ToleranceRecords, SettersStoreAbsoluteValues) {
  BoxEpsilon box;
  // The sign is dropped for each component on its own, so a tolerance can't shrink the shape it
  // widens.
  box.SetSizeEps({-1, 2, -3});
  EXPECT_EQ(box.SizeEps(), Vector3(1, 2, 3));
  EXPECT_EQ(box.WidthEps(), 1.0f);
  box.SetDepthEps(-0.5f);
  EXPECT_EQ(box.DepthEps(), 0.5f);
  QuadEpsilon quad;
  EXPECT_EQ(quad.SizeEps(), Vector2(0.0f));
  EXPECT_EQ(quad.ExtrudeEps(), 0.0f);
  quad.SetSizeEps({-2, -4});
  quad.SetWireEps(-0.5f);
  EXPECT_EQ(quad.SizeEps(), Vector2(2, 4));
  EXPECT_EQ(quad.HeightEps(), 4.0f);
  EXPECT_EQ(quad.WireEps(), 0.5f);
  CylinderEpsilon cyl;
  cyl.SetRadiusEps(-0.5f);
  cyl.SetVertEps(-0.25f);
  EXPECT_EQ(cyl.RadiusEps(), 0.5f);
  EXPECT_EQ(cyl.VertEps(), 0.25f);
  PolygonEpsilon poly;
  poly.SetThickWireEps(-0.5f);
  EXPECT_EQ(poly.ThickWireEps(), 0.5f);
  TorusEpsilon torus;
  torus.SetCylVertRadius(-0.5f);
  EXPECT_EQ(torus.CylVertRadius(), 0.5f);
  EXPECT_EQ(torus.TubeRadiusEps(), 0.0f);
  EXPECT_EQ(ExtrudeEpsThreshold::Get(), 0.09f);
}

TEST(SmallHelpers, LayersColoursStrings) {
  // The layer number wraps at 32: 33 becomes 1, and bit 1 has the value 2.
  EXPECT_EQ(LayerEx::SetLayerBit(0, 33), 2u);
  EXPECT_TRUE(LayerEx::IsLayerBitSet(0x80000000u, 31));
  EXPECT_EQ(LayerEx::ClearLayerBit(0xffu, 3), 0xf7u);
  EXPECT_FALSE(LayerEx::IsLayerValid(32));
  auto names = LayerEx::GetAllLayerNames();  // the defaults, unnamed slots skipped
  ASSERT_GE(names.size(), 5u);
  EXPECT_EQ(names[0], "Default");
  // Positions count named layers only, so past a skipped slot they no longer equal the layer
  // number.
  EXPECT_EQ(names[3], "Water");
  // Bytes are divided by 255: 51 / 255 = 0.2.
  EXPECT_EQ(ColorEx::FromByteValues(255, 0, 51, 255), Color(1, 0, 0.2f, 1));
  EXPECT_EQ(ColorEx::KeepAllButAlpha(Color(0.1f, 0.2f, 0.3f, 1), 0.5f).a, 0.5f);
  EXPECT_EQ(ColorEx::GetFilledColorArray(3, Color::Red()).size(), 3u);
  EXPECT_TRUE(ColorEx::GetFilledColorArray(-1, Color::Red()).empty());
  // Both kinds of slash are stripped until another character ends the run; the slash inside the
  // path stays.
  EXPECT_EQ(StringEx::RemoveTrailingSlashes("a/b//\\"), "a/b");
  EXPECT_EQ(StringEx::RemoveTrailingSlashes("//"), "");
  EXPECT_TRUE(StringEx::ContainsOnlyWhiteSpace(""));
  EXPECT_FALSE(StringEx::ContainsOnlyWhiteSpace(" a "));
  EXPECT_EQ(StringEx::LastCharIndex(""), -1);
  EXPECT_EQ(StringEx::LastChar(""), '\0');
  EXPECT_EQ(StringEx::LastChar("ab"), 'b');
  EXPECT_TRUE(StringEx::IsSingleDigit("7"));
  EXPECT_FALSE(StringEx::IsSingleDigit("77"));
  EXPECT_TRUE(StringEx::IsSingleLetter("q"));
  EXPECT_TRUE(StringEx::IsSingleChar("x", 'x'));
}

TEST(GUIEx, ColourStackRestoresInOrderAndIgnoresAnEmptyPop) {
  const Color start = GUIEx::CurrentColor();
  GUIEx::PopColor();  // nothing saved: unchanged
  EXPECT_EQ(GUIEx::CurrentColor(), start);
  // A push saves the current colour before setting the new one, so two pushes need two pops to get
  // back to start.
  GUIEx::PushColor(Color(1, 0, 0, 1));
  GUIEx::PushColor(Color(0, 1, 0, 1));
  EXPECT_EQ(GUIEx::CurrentColor(), Color(0, 1, 0, 1));
  GUIEx::PopColor();
  EXPECT_EQ(GUIEx::CurrentColor(), Color(1, 0, 0, 1));
  GUIEx::PopColor();
  EXPECT_EQ(GUIEx::CurrentColor(), start);
}
