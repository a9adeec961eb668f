#pragma once
// Scalar helpers and the kit-wide tolerances.

namespace tv {

// Directions are normalised only when longer than this; shorter ones become
// the zero vector. Same-direction: 1 - dot < kDirEps; opposite: dot + 1 < kDirEps.
constexpr float kNormalizeEps = 1e-5f;
constexpr float kDirEps = 1e-5f;
// Radians to degrees as the kit uses it.
constexpr float kKitRad2Deg = 57.29578f;

namespace MathEx {

inline bool AlmostEqual(float v1, float v2, float epsilon) {
  float d = v1 - v2;
  return (d < 0 ? -d : d) < epsilon;
}
// Number of decimal digits of the magnitude; 1 for 0.
int GetNumDigits(int number);
// Arc cosine in radians of the argument clamped to [-1, 1].
float SafeAcos(float cosine);
// Real roots of a t^2 + b t + c = 0 with t1 <= t2; false when there are none
// or when a is 0. Both outputs are 0 on false.
bool SolveQuadratic(float a, float b, float c, float& t1, float& t2);
// The first of the two roots that is not negative (r0 asked first), for the
// distance of a ray hit; root is left as it was when both are negative.
inline bool FirstNonNegativeRoot(float r0, float r1, float& root) {
  if (r0 >= 0.0f) {
    root = r0;
    return true;
  }
  if (r1 >= 0.0f) {
    root = r1;
    return true;
  }
  return false;
}

}  // namespace MathEx
}  // namespace tv
