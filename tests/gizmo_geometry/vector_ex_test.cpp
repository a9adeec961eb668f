/*
 * Checks the vector, quaternion and scalar helpers on small inputs whose results can be worked out
 * by hand. Much of it pins down behaviour at the limits: the 1e-5 threshold for short vectors and
 * for equal or opposite directions, ties, empty lists, coinciding points and zero input. Results
 * that are snapped to a value are compared exactly, computed ones within a tolerance. The tests
 * are independent and share no state.
 */
#include <gtest/gtest.h>

#include "gizmo/geometry/helpers/math_ex.h"
#include "gizmo/geometry/helpers/quaternion_ex.h"
#include "gizmo/geometry/helpers/vector_ex.h"
#include "test_util.h"

using namespace tv;
using tv::test::Near;
using tv::test::SameRotation;

TEST(NormaliseRule, ZeroAtOrBelowThreshold) {
  struct Case { Vector3 in; Vector3 out; };
  const Case cases[] = {
      {{1e-6f, 0, 0}, {0, 0, 0}},
      {{1e-5f, 0, 0}, {0, 0, 0}},  // exactly the threshold: not greater
      {{2e-5f, 0, 0}, {1, 0, 0}},
      {{0, -3, 4}, {0, -0.6f, 0.8f}},
  };
  for (const auto& c : cases) EXPECT_TRUE(Near(Vector3Ex::Normalize(c.in), c.out, 1e-6f));
  EXPECT_EQ(Vector2Ex::Normalize(Vector2(0, 1e-6f)), Vector2(0.0f));
  EXPECT_TRUE(Near(Vector2Ex::Normalize(Vector2(0, 2e-5f)), Vector2(0, 1)));
  // GetNormal turns the vector 90 degrees counterclockwise and normalises it, so an input too
  // short to normalise gives zero, not NaN.
  EXPECT_EQ(Vector2Ex::GetNormal(Vector2(1e-6f, 0)), Vector2(0.0f));
  EXPECT_TRUE(Near(Vector2Ex::GetNormal(Vector2(2, 0)), Vector2(0, 1)));
}

TEST(SameAndOppositeDirection, ThresholdsAtOneEMinusFive) {
  // Directions a small angle apart: 1 - cos just under and just over 1e-5.
  auto dirAt = [](float oneMinusCos) {
    // Builds a unit vector in the XZ plane with cosine c along Z and the sine along X. Float steps
    // just below 1 are about 6e-8, fine enough to keep 0.5e-5 and 3e-5 apart.
    float c = 1.0f - oneMinusCos;
    return Vector3(std::sqrt(1.0f - c * c), 0, c);
  };
  const Vector3 z(0, 0, 1), axis(0, 1, 0);
  // Compared exactly because the angle is snapped to 0 under the threshold; the true angle is
  // about 0.18 degrees.
  EXPECT_EQ(Vector3Ex::SignedAngle(z, dirAt(0.5e-5f), axis), 0.0f);
  EXPECT_NE(Vector3Ex::SignedAngle(z, dirAt(3e-5f), axis), 0.0f);
  EXPECT_EQ(Vector3Ex::SignedAngle(z, -dirAt(0.5e-5f), axis), 180.0f);
  EXPECT_LT(std::fabs(Vector3Ex::SignedAngle(z, -dirAt(3e-5f), axis)), 180.0f);

  // |dot| falls short of 1 by a quarter of 1 - cos, so 1.25e-6 here and 7.5e-6 on the next line.
  // SameRotation's default tolerance of 1e-4 would take both for identity, hence the tight values.
  EXPECT_TRUE(SameRotation(QuaternionEx::FromToRotation3D(z, dirAt(0.5e-5f), axis), Quat::Identity(), 1e-7f));
  EXPECT_FALSE(SameRotation(QuaternionEx::FromToRotation3D(z, dirAt(3e-5f), axis), Quat::Identity(), 1e-9f));
  EXPECT_TRUE(Vector3Ex::IsAligned(z, dirAt(0.5e-5f), true));
  EXPECT_FALSE(Vector3Ex::IsAligned(z, dirAt(3e-5f), true));
  // The last argument decides whether the opposite direction is refused (true) or counts as
  // aligned (false).
  EXPECT_TRUE(Vector3Ex::IsAligned(z, -z, false));
  EXPECT_FALSE(Vector3Ex::IsAligned(z, -z, true));
}

TEST(Vector3Ex, SignedAngleSignFollowsAxis) {
  const Vector3 x(1, 0, 0), z(0, 0, 1);
  // cross(x, z) is -Y, so the angle is negative about +Y and positive about -Y.
  EXPECT_NEAR(Vector3Ex::SignedAngle(x, z, Vector3(0, 1, 0)), -90.0f, 1e-4f);
  EXPECT_NEAR(Vector3Ex::SignedAngle(x, z, Vector3(0, -1, 0)), 90.0f, 1e-4f);
  // Opposite vectors have a zero cross product and thus no sign to read; the result must be +180,
  // never -180, for these axes and unequal lengths.
  for (const Vector3& axis : {Vector3(0, 1, 0), Vector3(0, -1, 0), Vector3(1, 2, 3)})
    EXPECT_EQ(Vector3Ex::SignedAngle(x * 3.0f, -x, axis), 180.0f);
}

TEST(Vector3Ex, MostAlignedAndClosestPointKeepFirstOfEquals) {
  const std::vector<Vector3> v = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  EXPECT_EQ(Vector3Ex::GetMostAligned({}, Vector3(1, 0, 0), true), -1);
  EXPECT_EQ(Vector3Ex::GetMostAligned(v, Vector3(-1, 0.1f, 0), true), 1);
  EXPECT_EQ(Vector3Ex::GetMostAligned(v, Vector3(-1, 0.1f, 0), false), 0);  // |dot| tie: first
  EXPECT_EQ(Vector3Ex::GetMostAligned(v, Vector3(0, 0, 1), true), -1);       // nothing positive
  EXPECT_EQ(Vector3Ex::GetPointClosestToPoint({}, Vector3(0.0f)), -1);
  // The four points are all at distance 1 from the origin, so the first index wins.
  EXPECT_EQ(Vector3Ex::GetPointClosestToPoint(v, Vector3(0, 0, 0)), 0);
  EXPECT_EQ(Vector2Ex::GetPointClosestToPoint({{5, 5}, {1, 1}, {1, 1}}, Vector2(0, 0)), 1);
}

TEST(Vector3Ex, DistanceToSegmentMeasuresToNearestEnd) {
  struct Case { Vector3 p, a, b; float d; };
  const Case cases[] = {
      {{0, 1, 0}, {-1, 0, 0}, {1, 0, 0}, 1.0f},
      {{-3, 0, 0}, {-1, 0, 0}, {1, 0, 0}, 2.0f},
      {{4, 4, 0}, {-1, 0, 0}, {1, 0, 0}, 5.0f},
      {{0, 3, 4}, {0, 0, 0}, {0, 0, 0}, 5.0f},  // ends coincide
  };
  for (const auto& c : cases) EXPECT_NEAR(Vector3Ex::GetDistanceToSegment(c.p, c.a, c.b), c.d, 1e-5f);
  EXPECT_NEAR(Vector2Ex::GetDistanceToSegment({-3, 0}, {-1, 0}, {1, 0}), 2.0f, 1e-5f);
  EXPECT_NEAR(Vector2Ex::GetDistanceToSegment({0.5f, -2}, {-1, 0}, {1, 0}), 2.0f, 1e-5f);
  EXPECT_NEAR(Vector2Ex::GetDistanceToSegment({3, 4}, {0, 0}, {0, 0}), 5.0f, 1e-5f);
  // Unlike the distance, the projection is not clamped to the segment: x = 5 lies past the end at
  // 1.
  EXPECT_TRUE(Near(Vector3Ex::ProjectOnSegment({5, 2, 0}, {0, 0, 0}, {1, 0, 0}), {5, 0, 0}));
  // This is the centre of the bounds, not the mean of the points: min (0, 0, -2) and max (2, 4, 1)
  // give (1, 2, -0.5).
  EXPECT_TRUE(Near(Vector3Ex::GetPointCloudCenter({{0, 0, 0}, {2, 4, -2}, {1, 1, 1}}), {1, 2, -0.5f}));
  EXPECT_EQ(Vector3Ex::GetPointCloudCenter({}), Vector3(0.0f));
}

TEST(Vector3Ex, InverseOfZeroComponentIsZero) {
  EXPECT_EQ(Vector3Ex::GetInverse(Vector3(2, 0, -4)), Vector3(0.5f, 0.0f, -0.25f));
}

TEST(MathEx, SolveQuadraticAndDigits) {
  struct Case { float a, b, c; bool ok; float t1, t2; };
  const Case cases[] = {
      {1, -3, 2, true, 1, 2},
      {-1, 3, -2, true, 1, 2},  // negative a still orders t1 <= t2
      {1, -2, 1, true, 1, 1},
      {0, 1, 1, false, 0, 0},
      {1, 0, 1, false, 0, 0},
  };
  for (const auto& c : cases) {
    // Seeded with 9 so that the failing rows prove both outputs are reset to 0. A zero a is
    // refused, even though x + 1 = 0 has a root.
    float t1 = 9, t2 = 9;
    EXPECT_EQ(MathEx::SolveQuadratic(c.a, c.b, c.c, t1, t2), c.ok);
    EXPECT_NEAR(t1, c.t1, 1e-5f);
    EXPECT_NEAR(t2, c.t2, 1e-5f);
  }
  EXPECT_EQ(MathEx::GetNumDigits(-450), 3);
  EXPECT_EQ(MathEx::GetNumDigits(0), 1);
  EXPECT_EQ(MathEx::GetNumDigits(10), 2);
  // The magnitude 2147483648 does not fit in an int32, so the digits cannot be counted by negating
  // the value as an int first.
  EXPECT_EQ(MathEx::GetNumDigits(INT32_MIN), 10);
  EXPECT_NEAR(MathEx::SafeAcos(1.5f), 0.0f, 1e-6f);
  EXPECT_NEAR(MathEx::SafeAcos(-2.0f), kPi, 1e-6f);
}

TEST(QuaternionEx, FromToRotations) {
  const Vector3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  // Opposite vectors leave the turning axis open, so the third argument has to supply it.
  Quaternion half = QuaternionEx::FromToRotation3D(x, -x, z);
  EXPECT_TRUE(SameRotation(half, Quat::AngleAxis(180, z)));
  EXPECT_TRUE(Near(QuaternionEx::FromToRotation3D(x * 2.0f, y * 5.0f, z) * x, y));
  EXPECT_TRUE(Near(QuaternionEx::FromToRotation2D({1, 0}, {0, 1}) * x, y));
  EXPECT_TRUE(Near(QuaternionEx::FromToRotation2D({1, 0}, {0, -1}) * x, -y));
  EXPECT_TRUE(SameRotation(QuaternionEx::FromToRotation2D({1, 0}, {-1, 0}), Quat::AngleAxis(180, z)));
  EXPECT_TRUE(SameRotation(QuaternionEx::FromToRotation2D({0, 0}, {1, 0}), Quat::Identity()));
}

TEST(QuaternionEx, TwoDRotationLengthNormalizeRelative) {
  EXPECT_NEAR(QuaternionEx::ConvertTo2DRotation(Quat::AngleAxis(30, {0, 0, 1})), 30.0f, 1e-3f);
  EXPECT_NEAR(QuaternionEx::ConvertTo2DRotation(Quat::AngleAxis(30, {0, 0, -1})), -30.0f, 1e-3f);
  EXPECT_NEAR(QuaternionEx::Length(Quat::Make(1, 2, 2, 4)), 5.0f, 1e-6f);
  Quaternion tiny = Quat::Make(1e-6f, 0, 0, 0);
  // A quaternion too short to normalise comes back unchanged, whereas the vector helpers return
  // zero.
  EXPECT_EQ(QuaternionEx::Normalize(tiny), tiny);
  Quaternion a = Quat::Euler(10, 20, 30), b = Quat::Euler(-40, 5, 60);
  // The relative rotation goes on the right, so it equals inverse(a) * b; on the left it would not
  // give b in general.
  EXPECT_TRUE(SameRotation(a * QuaternionEx::GetRelativeRotation(a, b), b));
  std::vector<Vector3> pts = {{2, 0, 0}};
  QuaternionEx::RotatePoints(Quat::AngleAxis(90, {0, 1, 0}), pts, {1, 0, 0});
  // The offset (1, 0, 0) from the pivot turns to (0, 0, -1), and the pivot is added back. The
  // points are changed in place.
  EXPECT_TRUE(Near(pts[0], {1, 0, -1}));
}
