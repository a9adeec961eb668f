// The range-checked conversion of numbers from untrusted files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/json.h"
#include "platform/numbers.h"

using namespace tv;

TEST(Numbers, CheckedNumberTakesOnlyWhatTheTypeHolds) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(CheckedNumber<int>(42.0), 42);
  // Both ends of the int range are accepted; the loop below starts with the first whole numbers
  // beyond them.
  EXPECT_EQ(CheckedNumber<int>(-2147483648.0), INT32_MIN);
  EXPECT_EQ(CheckedNumber<int>(2147483647.0), INT32_MAX);
  // A fraction is refused and not rounded, and infinities and NaN have no integer value.
  for (double v : {2147483648.0, -2147483649.0, 1e20, -1e20, 0.5, inf, -inf, nan})
    EXPECT_FALSE(CheckedNumber<int>(v).has_value()) << v;
  EXPECT_EQ(CheckedNumber<int64_t>(-9223372036854775808.0), INT64_MIN);
  // This is 2^63, one above INT64_MAX. A double cannot hold INT64_MAX itself, and converting it
  // gives 2^63, so a plain "v <= max" test in doubles would let this value through.
  EXPECT_FALSE(CheckedNumber<int64_t>(9223372036854775808.0).has_value());
  EXPECT_FALSE(CheckedNumber<uint64_t>(-1.0).has_value());
  EXPECT_FALSE(CheckedNumber<uint64_t>(18446744073709551616.0).has_value());
  EXPECT_EQ(CheckedNumber<float>(1.5), 1.5f);
  // The shortest text of the largest float reads back a little above it.
  EXPECT_EQ(CheckedNumber<float>(3.4028235e38), std::numeric_limits<float>::max());
  // Exactly halfway between the largest float and 2^128; it would round to infinity, so it is the
  // first value refused.
  EXPECT_FALSE(CheckedNumber<float>(0x1.ffffffp127).has_value());
  for (double v : {1e39, -1e39, 1e300, inf, nan}) EXPECT_FALSE(CheckedNumber<float>(v).has_value()) << v;

  // JSON values keep integers exact and refuse what is not a number.
  EXPECT_EQ(CheckedNumber<int64_t>(Json(INT64_MAX)), INT64_MAX);
  // Going through a double would turn this into 2^64 and lose the value.
  EXPECT_EQ(CheckedNumber<uint64_t>(Json(UINT64_MAX)), UINT64_MAX);
  EXPECT_FALSE(CheckedNumber<int>(Json(int64_t(1) << 40)).has_value());
  EXPECT_FALSE(CheckedNumber<uint32_t>(Json(-1)).has_value());
  // Text is not parsed, even when it spells a number.
  EXPECT_FALSE(CheckedNumber<int>(Json("7")).has_value());
  EXPECT_FALSE(CheckedNumber<float>(Json(nullptr)).has_value());
  // A JSON float is accepted for an integer type when it is whole.
  EXPECT_EQ(CheckedNumber<int>(Json(7.0)), 7);
}

TEST(Numbers, ClampedNumberBringsAnyValueIntoRange) {
  EXPECT_EQ(ClampedNumber<int>(1e20, -9, 9, 0), 9);
  EXPECT_EQ(ClampedNumber<int>(-1e20, -9, 9, 0), -9);
  // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
  EXPECT_EQ(ClampedNumber<int>(2.5, -9, 9, 0), 3);
  EXPECT_EQ(ClampedNumber<int>(-2.5, -9, 9, 0), -3);
  // NaN has no nearest bound, so the last argument is the result.
  EXPECT_EQ(ClampedNumber<int>(std::nan(""), -9, 9, 4), 4);
  EXPECT_EQ(ClampedNumber<int64_t>(1e300, INT64_MIN, INT64_MAX, 0), INT64_MAX);
  EXPECT_EQ(ClampedNumber<float>(1e300, -1.0f, 1.0f, 0.0f), 1.0f);
  // A value that is not a number gives the fallback 2, while the number -3 on the next line is
  // clamped to the lower bound 0.
  EXPECT_EQ(ClampedNumber<int>(Json("9"), 0, 5, 2), 2);
  EXPECT_EQ(ClampedNumber<int>(Json(-3), 0, 5, 2), 0);
}
