#pragma once
// Component-wise near-equality of vectors, reported per component.
#include <gtest/gtest.h>

#include "platform/math.h"

namespace tv::test {

inline void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace tv::test
