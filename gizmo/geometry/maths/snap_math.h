#pragma once
// Stepwise snapping. A step of 0 (or a non-finite one) snaps nothing; the
// sign of the step is ignored.

namespace tv {

struct NumSnapSteps {
  float FltNumSteps = 0.0f;
  float AbsFltNumSteps = 0.0f;
  int IntNumSteps = 0;
  int AbsIntNumSteps = 0;
  float AbsFracSteps = 0.0f;  // the unfinished part of a step
};

namespace SnapMath {
NumSnapSteps CalculateNumSnapSteps(float snapStep, float total);
// abs(accumulated) >= the step.
bool CanExtractSnap(float snapStep, float accumulated);
// Takes the whole steps (towards zero) out of `accumulated`, which keeps the
// remainder; returns the snapped amount.
float ExtractSnap(float snapStep, float& accumulated);
// The snapped amount, leaving the value unchanged.
float ExtractSnapValue(float snapStep, float accumulated);
}  // namespace SnapMath

}  // namespace tv
