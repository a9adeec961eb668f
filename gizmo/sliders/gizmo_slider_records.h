#pragma once
// What the sliders' look and settings records share: the setters' clamp
// rules and the fill flags of the rotation arcs.
//
// Records reach sliders in two ways: each slider owns its own record, and a
// gizmo kind may hand it a shared one (std::shared_ptr, so that the record
// lives as long as any slider that reads it; an element of a larger record
// is handed out with the aliasing constructor of std::shared_ptr). The
// effective record is the shared one when set, else the own one.
#include <algorithm>

namespace tv {

namespace GizmoRecordValue {

// The smallest snap step and sensitivity a record stores.
inline constexpr float kMinStep = 1e-4f;

// Sizes and tolerances: negative (and NaN) values become 0.
inline float NonNegative(float v) { return v > 0.0f ? v : 0.0f; }
// Snap steps and sensitivities: below 1e-4 (and NaN) becomes 1e-4.
inline float Step(float v) { return v >= kMinStep ? v : kMinStep; }
// Fractions and alphas: clamped to 0..1 (NaN becomes 0).
inline float Fraction(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }

}  // namespace GizmoRecordValue

// Which parts of a rotation arc are drawn.
enum class GizmoRotationArcFillFlags { None = 0, Area = 1, ExtremitiesBorder = 2, ArcBorder = 4, All = 7 };

inline GizmoRotationArcFillFlags operator|(GizmoRotationArcFillFlags a, GizmoRotationArcFillFlags b) {
  return static_cast<GizmoRotationArcFillFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(GizmoRotationArcFillFlags flags, GizmoRotationArcFillFlags flag) {
  return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

}  // namespace tv
