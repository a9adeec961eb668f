/*
 * Checks the helper functions for matrices, planes, rays and rectangles with small inputs whose
 * results can be worked out by hand. Operations that need an inverse return an optional, so the
 * tests cover both the value and the empty result for singular input. Searches over points return
 * an index, with -1 for no match.
 */
#include <gtest/gtest.h>

#include "gizmo/geometry/helpers/matrix_ex.h"
#include "gizmo/geometry/helpers/plane_ex.h"
#include "gizmo/geometry/helpers/ray_ex.h"
#include "gizmo/geometry/helpers/rect_ex.h"
#include "test_util.h"

using namespace tv;
using tv::test::Near;

namespace {
// Largest absolute difference between an element and the identity, so one wrong element is enough
// to fail the check. The first index is the column, the second the row.
float MaxDiffFromIdentity(const Matrix4x4& m) {
  float d = 0;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) d = std::max(d, std::fabs(m[c][r] - (c == r ? 1.0f : 0.0f)));
  return d;
}
}  // namespace

TEST(Matrix4x4Ex, InverseOfRegularMatricesIncludingSmallScales) {
  // A small determinant alone must not be taken for a singular matrix. The projection matrix
  // covers inversion beyond plain move, turn and scale.
  const Matrix4x4 cases[] = {
      Mat4::TRS({1, 2, 3}, Quat::Euler(10, 20, 30), {1, 2, 3}),
      Mat4::TRS({50, -4, 7}, Quat::Euler(0, 90, 0), {0.02f, 0.02f, 0.02f}),  // det 8e-6
      Mat4::TRS({0, 0, 0}, Quat::Identity(), {1e-3f, 5, 1}),
      Mat4::Perspective(60, 1.5f, 0.1f, 100),
  };
  for (const auto& m : cases) {
    auto inv = Matrix4x4Ex::GetInverse(m);
    ASSERT_TRUE(inv.has_value());
    EXPECT_LT(MaxDiffFromIdentity(m * *inv), 1e-4f);
  }
}

TEST(Matrix4x4Ex, SingularMatricesAreReported) {
  Matrix4x4 shear(1.0f);
  shear[1] = Vector4(2, 0, 0, 0);  // column 1 parallel to column 0
  const Matrix4x4 cases[] = {
      Mat4::TRS({1, 2, 3}, Quat::Euler(10, 20, 30), {1, 0, 1}),
      Matrix4x4(0.0f),
      shear,
  };
  for (const auto& m : cases) EXPECT_FALSE(Matrix4x4Ex::GetInverse(m).has_value());
  // A singular reference has no inverse, so the helpers built on it pass the empty result on
  // instead of a matrix or ray.
  EXPECT_FALSE(Matrix4x4Ex::GetRelativeTransform(Matrix4x4(1.0f), cases[0]).has_value());
  EXPECT_FALSE(RayEx::InverseTransform(Ray({0, 0, 0}, {0, 0, 1}), cases[0]).has_value());
}

TEST(Matrix4x4Ex, RelativeTransformAndAxes) {
  Matrix4x4 ref = Mat4::TRS({1, 0, 0}, Quat::Euler(0, 90, 0), {2, 2, 2});
  Matrix4x4 m = Mat4::TRS({3, 4, 5}, Quat::Euler(30, 0, 0), {1, 1, 1});
  auto rel = Matrix4x4Ex::GetRelativeTransform(m, ref);
  ASSERT_TRUE(rel.has_value());
  Vector3 p(0.3f, -1, 2);
  // Defines the relative transform: applying it first and then ref must place a point where m
  // does.
  EXPECT_TRUE(Near(Mat4::MultiplyPoint(ref * *rel, p), Mat4::MultiplyPoint(m, p)));

  // The inputs have lengths 2 and 3, yet the third column is expected at unit length.
  Matrix4x4 r = Matrix4x4Ex::RotationMatrixFromRightUp({2, 0, 0}, {0, 3, 0});
  EXPECT_TRUE(Near(Vector3(r[2]), {0, 0, -1}));  // cross(up, right)
  Matrix4x4 s = Mat4::TRS({7, 8, 9}, Quat::Identity(), {2, 3, 4});
  EXPECT_TRUE(Near(Matrix4x4Ex::GetScale(s), {2, 3, 4}));
  EXPECT_TRUE(Near(Matrix4x4Ex::GetTranslation(s), {7, 8, 9}));
  EXPECT_TRUE(Near(Matrix4x4Ex::GetNormalizedAxis(s, 2), {0, 0, 1}));
  // Only indices 0 to 2 are axes. Index 3 gives zero, not the translation (7, 8, 9).
  EXPECT_EQ(Matrix4x4Ex::GetNormalizedAxis(s, 3), Vector3(0.0f));
  EXPECT_TRUE(Near(Matrix4x4Ex::TransformPoints(s, {{1, 1, 1}})[0], {9, 11, 13}));
  EXPECT_TRUE(Near(Vector3(Matrix4x4Ex::Translation({1, 2, 3})[3]), {1, 2, 3}));
}

TEST(PlaneEx, IndexSearches) {
  Plane plane(Vector3(0, 1, 0), Vector3(0.0f));
  // Builds points at the given heights, which are also their signed distances because the plane is
  // y = 0.
  auto pts = [](std::initializer_list<float> ys) {
    std::vector<Vector3> v;
    for (float y : ys) v.push_back({0, y, 0});
    return v;
  };
  EXPECT_EQ(PlaneEx::GetClosestPtInFrontOrOnPlane(plane, pts({0.5f, 0.00005f, 0.2f})), 1);
  // A point 0.00005 behind still counts as on the plane, and is chosen over the one equally far in
  // front.
  EXPECT_EQ(PlaneEx::GetClosestPtInFrontOrOnPlane(plane, pts({0.00005f, -0.00005f})), 1);
  EXPECT_EQ(PlaneEx::GetClosestPtInFrontOrOnPlane(plane, pts({-1, -2})), -1);
  // On a tie the first index wins: the two points at height 3 are at 1 and 2.
  EXPECT_EQ(PlaneEx::GetFurthestPtInFront(plane, pts({1, 3, 3, -5})), 1);
  // The point at height 0 is on the plane, not in front, so 0.5 is the closest.
  EXPECT_EQ(PlaneEx::GetClosestPtInFront(plane, pts({1, 0.5f, 0.5f, -5, 0})), 1);
  EXPECT_EQ(PlaneEx::GetFurthestPtBehind(plane, pts({1, -3, -3, 0})), 1);
  EXPECT_EQ(PlaneEx::GetFurthestPtBehind(plane, pts({})), -1);
  EXPECT_EQ(PlaneEx::GetFurthestPtInFront(plane, pts({-1, 0})), -1);
}

TEST(PlaneEx, ProjectionAndInversion) {
  // The normal has length 2 but distances come out in plain units: (0, 0, 5) is 2 away from z = 3,
  // not 4.
  Plane plane(Vector3(0, 0, 2), Vector3(0, 0, 3));
  EXPECT_TRUE(Near(PlaneEx::ProjectPoint(plane, {1, 2, 10}), {1, 2, 3}));
  Plane inv = PlaneEx::InvertNormal(plane);
  EXPECT_NEAR(inv.GetDistanceToPoint({0, 0, 5}), -2.0f, 1e-6f);
  EXPECT_NEAR(PlaneEx::GetAbsDistanceToPoint(plane, {0, 0, 1}), 2.0f, 1e-6f);
  EXPECT_EQ(PlaneEx::ProjectAllPoints(plane, {{0, 0, 0}, {1, 1, 1}}).size(), 2u);
}

TEST(RayEx, InverseTransformAndMirror) {
  Matrix4x4 m = Mat4::TRS({10, 0, 0}, Quat::Identity(), {2, 2, 2});
  auto local = RayEx::InverseTransform(Ray({12, 0, 0}, {1, 0, 0}), m);
  ASSERT_TRUE(local.has_value());
  EXPECT_TRUE(Near(local->origin, {1, 0, 0}));
  // The scale of 2 would halve the direction, but it is normalised again, so a local distance of 1
  // spans 2 world units.
  EXPECT_TRUE(Near(local->direction, {1, 0, 0}));
  Ray mirrored = RayEx::Mirror(Ray({0, 0, -5}, {0, 0, 1}), {0, 0, 0});
  EXPECT_TRUE(Near(mirrored.origin, {0, 0, 5}));
  EXPECT_TRUE(Near(mirrored.direction, {0, 0, -1}));
}

TEST(RectEx, CornersPlacementAndContainment) {
  auto c = RectEx::GetCornerPoints(Rect(0, 0, 2, 1));
  ASSERT_EQ(c.size(), 4u);
  // Corners run clockwise with y up, starting at the top left.
  EXPECT_EQ(c[0], Vector2(0, 1));
  EXPECT_EQ(c[1], Vector2(2, 1));
  EXPECT_EQ(c[2], Vector2(2, 0));
  EXPECT_EQ(c[3], Vector2(0, 0));

  EXPECT_EQ(RectEx::FromCenterAndSize({5, 5}, {2, 4}), Rect(4, 3, 2, 4));
  Rect below = RectEx::PlaceBelowCenterHrz(Rect(0, 0, 4, 2), Rect(10, 10, 10, 10));
  // The first rectangle is placed under the second: centred on x = 15, its top touches y = 10, so
  // with height 2 its centre is at 9.
  EXPECT_EQ(below.center(), Vector2(15, 9));
  EXPECT_EQ(RectEx::InvertScreenY(Rect(0, 10, 4, 2), 100).center(), Vector2(2, 88));
  EXPECT_EQ(RectEx::FromPoints({{3, -1}, {-2, 4}, {0, 0}}), Rect(-2, -1, 5, 5));
  // No points give a default rectangle.
  EXPECT_EQ(RectEx::FromPoints({}), Rect());
  Rect grown = RectEx::Inflate(Rect(0, 0, 4, -2), 2);
  // The amount is added once per axis, 1 on each side, and follows the sign of the size: 4 becomes
  // 6 and -2 becomes -4, with the centre unchanged.
  EXPECT_EQ(grown.size(), Vector2(6, -4));
  EXPECT_EQ(grown.center(), Vector2(2, -1));

  // Negative sizes run back from (4, 4) to (0, 0), so containment must order the bounds first.
  Rect inverted(4, 4, -4, -4);
  EXPECT_TRUE(RectEx::ContainsAllPoints(inverted, {{1, 1}, {3, 2}}));
  EXPECT_FALSE(RectEx::ContainsAllPoints(inverted, {{1, 1}, {5, 2}}));
  // With no points there is none outside, so the answer is yes.
  EXPECT_TRUE(RectEx::ContainsAllPoints(inverted, {}));
}
