/*
 * Splits an accumulated amount into whole snap steps and a remainder. The functions pass the step
 * through Step first, so its sign is dropped and an unusable step becomes 0, which they check
 * before dividing.
 */
#include "gizmo/geometry/maths/snap_math.h"

#include <cmath>
#include <limits>

namespace tv::SnapMath {

namespace {
// The usable step, or 0 when there is none.
float Step(float snapStep) {
  float s = std::fabs(snapStep);
  return std::isfinite(s) ? s : 0.0f;
}

// Truncated towards zero and kept within int.
int ToInt(float f) {
  if (!std::isfinite(f)) return 0;
  double t = std::trunc(static_cast<double>(f));
  // Compared as doubles because a float cannot represent the largest int exactly, and converting
  // an out-of-range value to int is undefined.
  if (t > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  // Stops one short of the lowest int, so the caller can negate the result without overflow.
  if (t < -static_cast<double>(std::numeric_limits<int>::max())) return -std::numeric_limits<int>::max();
  return static_cast<int>(t);
}
}  // namespace

NumSnapSteps CalculateNumSnapSteps(float snapStep, float total) {
  NumSnapSteps r;
  float s = Step(snapStep);
  if (s == 0.0f || !std::isfinite(total)) return r;
  // Step 0.5 and total -1.75 give -3.5 steps: the whole count is -3, its absolute value 3 and the
  // unfinished part 0.5.
  float f = total / s;
  r.FltNumSteps = f;
  r.AbsFltNumSteps = std::fabs(f);
  r.IntNumSteps = ToInt(f);
  r.AbsIntNumSteps = r.IntNumSteps < 0 ? -r.IntNumSteps : r.IntNumSteps;
  r.AbsFracSteps = r.AbsFltNumSteps - static_cast<float>(r.AbsIntNumSteps);
  return r;
}

bool CanExtractSnap(float snapStep, float accumulated) {
  float s = Step(snapStep);
  return s > 0.0f && std::fabs(accumulated) >= s;
}

float ExtractSnapValue(float snapStep, float accumulated) {
  float s = Step(snapStep);
  if (s == 0.0f || !std::isfinite(accumulated)) return 0.0f;
  // Truncation rounds towards zero, so both directions snap alike: with step 0.5, 1.75 gives 1.5
  // and -1.75 gives -1.5.
  return std::trunc(accumulated / s) * s;
}

float ExtractSnap(float snapStep, float& accumulated) {
  float snapped = ExtractSnapValue(snapStep, accumulated);
  // Leaves the remainder for the next call, so small changes add up to a step: 1.75 with step 0.5
  // returns 1.5 and keeps 0.25.
  accumulated -= snapped;
  return snapped;
}

}  // namespace tv::SnapMath
