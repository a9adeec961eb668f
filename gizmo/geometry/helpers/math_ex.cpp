/*
 * Stateless scalar routines that guard the edge cases of integer negation, arc cosine and root
 * finding.
 */
#include "gizmo/geometry/helpers/math_ex.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace tv::MathEx {

int GetNumDigits(int number) {
  // Widened to 64 bits first, because negating the smallest int would overflow.
  int64_t n = number < 0 ? -static_cast<int64_t>(number) : number;
  int digits = 1;
  while (n >= 10) {
    n /= 10;
    ++digits;
  }
  return digits;
}

float SafeAcos(float cosine) {
  // Rounding can push the dot product of unit vectors just past 1, where acos returns NaN.
  if (cosine > 1.0f) cosine = 1.0f;
  if (cosine < -1.0f) cosine = -1.0f;
  return std::acos(cosine);
}

bool SolveQuadratic(float a, float b, float c, float& t1, float& t2) {
  t1 = t2 = 0.0f;
  float disc = b * b - 4.0f * a * c;
  if (disc < 0.0f) return false;
  float twoA = 2.0f * a;
  if (twoA == 0.0f) return false;
  if (disc == 0.0f) {
    t1 = t2 = -b / twoA;
    return true;
  }
  float root = std::sqrt(disc);
  t1 = (-b - root) / twoA;
  t2 = (-b + root) / twoA;
  // A negative a reverses the order: a = -1, b = 0, c = 4 gives 2 and then -2, which are swapped
  // here.
  if (t1 > t2) std::swap(t1, t2);
  return true;
}

}  // namespace tv::MathEx
