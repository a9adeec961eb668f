#pragma once
#include <gtest/gtest.h>

#include <cstddef>

#include "platform/math.h"

namespace tv::test {

inline ::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  if (glm::length(a - b) <= eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}
inline ::testing::AssertionResult Near(const Vector2& a, const Vector2& b, float eps = 1e-4f) {
  if (glm::length(a - b) <= eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}
// Same rotation (q and -q are the same).
inline ::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float eps = 1e-4f) {
  if (std::fabs(std::fabs(glm::dot(a, b)) - 1.0f) <= eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ, |dot| = " << std::fabs(glm::dot(a, b));
}

// A row of a ray cast table: whether the ray hits and the distance the cast
// reports (0 after a miss).
struct RayCase {
  const char* name;
  Ray ray;
  bool hit;
  float t;
};

// Casts every row's ray with t starting at -1 and checks the hit and the
// distance within tol.
template <size_t N, class Cast>
void ExpectRayCases(const RayCase (&cases)[N], Cast cast, float tol = 1e-4f) {
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    float t = -1;
    EXPECT_EQ(cast(c.ray, t), c.hit);
    EXPECT_NEAR(t, c.t, tol);
  }
}

}  // namespace tv::test
