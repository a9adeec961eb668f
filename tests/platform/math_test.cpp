/*
 * Pins down the conventions of the vector, quaternion, matrix, plane and box helpers: left-handed
 * turns, angles in degrees, +Z forward and +Y up. Rotations are mostly judged by where they take a
 * known axis, because different quaternions or Euler triples can describe the same turn. The
 * remaining checks fix the results for degenerate input such as zero vectors, a forward parallel
 * to up, or a ray parallel to a plane.
 */
#include "platform/math.h"

#include <gtest/gtest.h>

using namespace tv;

namespace {
// Compares by component, so a failure names the axis that is off; callers widen eps where the
// values are degrees.
void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(MathConventions, EulerTurnsForwardLeftHanded) {
  struct Case { Vector3 euler; Vector3 forward; Vector3 up; };
  const Case cases[] = {
      {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},    // yaw right takes +Z to +X
      {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},   // pitch down
      {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // roll
      {{0, 180, 0}, {0, 0, -1}, {0, 1, 0}},
  };
  for (const auto& c : cases) {
    Quaternion q = Quat::Euler(c.euler);
    ExpectVec(q * Vector3(0, 0, 1), c.forward);
    ExpectVec(q * Vector3(0, 1, 0), c.up);
  }
}

TEST(MathConventions, EulerOrderIsZThenXThenY) {
  Quaternion q = Quat::Euler(30, 40, 50);
  // The rightmost factor acts first: 50 about Z, then 30 about X, then 40 about Y.
  Quaternion manual = Quat::AngleAxis(40, {0, 1, 0}) * Quat::AngleAxis(30, {1, 0, 0}) * Quat::AngleAxis(50, {0, 0, 1});
  // q and -q are the same rotation, so the dot product may be 1 or -1 and only its size counts.
  EXPECT_NEAR(std::fabs(Quat::Dot(q, manual)), 1.0f, 1e-6f);
}

TEST(MathConventions, EulerReadBackInRangeAndRoundTrips) {
  // Includes angles outside one turn: 725 is the same as 5, and -400 the same as 320.
  const Vector3 cases[] = {{120, 0, 90}, {0, 0, 0}, {10, 20, 30}, {-10, -20, -30}, {90, 45, 0}, {270, 359, 1}, {45, 725, -400}};
  for (const auto& e : cases) {
    Quaternion q = Quat::Euler(e);
    Vector3 back = Quat::EulerAngles(q);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    // Compares the rotations and not the triples, since the angles read back may differ from the
    // ones put in.
    EXPECT_LT(Quat::Angle(q, Quat::Euler(back)), 0.05f) << e.x << "," << e.y << "," << e.z;
  }
  // The light's rotation reads back as the equivalent triple with x in range.
  ExpectVec(Quat::EulerAngles(Quat::Euler(120, 0, 90)), {60, 180, 270}, 1e-3f);
}

TEST(MathConventions, LookRotationAndFromTo) {
  ExpectVec(Quat::LookRotation({1, 0, 0}) * Vector3(0, 0, 1), {1, 0, 0});
  ExpectVec(Quat::LookRotation({1, 0, 0}) * Vector3(0, 1, 0), {0, 1, 0});
  ExpectVec(Quat::LookRotation({0, 1, 0}) * Vector3(0, 0, 1), {0, 1, 0});  // forward parallel to up
  EXPECT_EQ(Quat::LookRotation({0, 0, 0}), Quat::Identity());
  // Opposite vectors have no single turning axis, so only the place where the vector lands is
  // checked.
  ExpectVec(Quat::FromToRotation({0, 0, 1}, {0, 0, -1}) * Vector3(0, 0, 1), {0, 0, -1});
  ExpectVec(Quat::FromToRotation({1, 2, 3}, {-3, 1, 0.5f}) * Vec3::Normalize({1, 2, 3}), Vec3::Normalize({-3, 1, 0.5f}));
}

TEST(MathConventions, AnglesAndScalars) {
  EXPECT_NEAR(Vec3::SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
  EXPECT_NEAR(Vec3::SignedAngle({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90.0f, 1e-4f);
  EXPECT_EQ(Vec3::Angle({0, 0, 0}, {1, 0, 0}), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
  // The result takes the sign of the length, not of the input: -1 wraps to 359. A length of zero
  // gives 0 on the next line.
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(5, 0), 0.0f);
  // A vector this short counts as zero and is not scaled up to unit length.
  EXPECT_EQ(Vec3::Normalize({1e-6f, 0, 0}), Vector3(0.0f));
  EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::Euler(0, 90, 0)), 90.0f, 1e-3f);
  Quaternion half = Quat::Slerp(Quat::Identity(), Quat::Euler(0, 90, 0), 0.5f);
  ExpectVec(Quat::EulerAngles(half), {0, 45, 0}, 1e-3f);
}

TEST(MathConventions, PlaneRaycastAndMatrices) {
  Plane ground({0, 1, 0}, Vector3(0, 0, 0));
  float enter = 0;
  EXPECT_TRUE(ground.Raycast(Ray({0, 5, 0}, {0, -1, 0}), enter));
  EXPECT_FLOAT_EQ(enter, 5.0f);
  EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {0, 1, 0}), enter));
  // The plane lies behind the ray, so the call reports a miss but still writes the signed
  // distance.
  EXPECT_LT(enter, 0.0f);
  EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {1, 0, 0}), enter));

  Matrix4x4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(0, 90, 0), {2, 2, 2});
  // Scale, then rotate, then move: (0,0,1) becomes (0,0,2), the yaw makes it (2,0,0), and adding
  // (1,2,3) gives (3,2,3).
  ExpectVec(Mat4::MultiplyPoint3x4(m, {0, 0, 1}), {3, 2, 3});
  ExpectVec(Mat4::MultiplyPoint3x4(Mat4::Inverse(m), {3, 2, 3}), {0, 0, 1});
  EXPECT_LT(Quat::Angle(Mat4::GetRotation(m), Quat::Euler(0, 90, 0)), 0.01f);
  ExpectVec(Mat4::GetLossyScale(m), {2, 2, 2});

  // A camera at the origin looking along +Z sees a point ahead at negative view z.
  Matrix4x4 view = Mat4::CameraView({0, 0, 0}, Quat::Identity());
  EXPECT_LT(Mat4::MultiplyPoint3x4(view, {0, 0, 5}).z, 0.0f);
  EXPECT_GT(Mat4::MultiplyPoint3x4(view, {1, 0, 5}).x, 0.0f);  // +X stays on the right
}

TEST(MathConventions, BoundsRayAndEncapsulate) {
  // The second argument is the full size, so the box runs from -1 to 1 and a ray from z = -5
  // enters after 4.
  Bounds b({0, 0, 0}, {2, 2, 2});
  float d = -1;
  EXPECT_TRUE(b.IntersectRay(Ray({0, 0, -5}, {0, 0, 1}), d));
  EXPECT_FLOAT_EQ(d, 4.0f);
  // A ray that starts inside the box hits at distance zero.
  EXPECT_TRUE(b.IntersectRay(Ray({0, 0, 0}, {0, 0, 1}), d));
  EXPECT_FLOAT_EQ(d, 0.0f);
  EXPECT_FALSE(b.IntersectRay(Ray({0, 5, -5}, {0, 0, 1}), d));
  b.Encapsulate(Vector3(3, 0, 0));
  ExpectVec(b.max(), {3, 1, 1});
  ExpectVec(b.min(), {-1, -1, -1});
}
