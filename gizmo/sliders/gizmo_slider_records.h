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

#include "gizmo/geometry/base/settings.h"
#include "gizmo/geometry/render/gx_system_values.h"
#include "gizmo/runtime/drags/gizmo_drag_session.h"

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

// How a plane slider's scale drag treats its two axes (stored in the
// records; the drags always scale both alike).
enum class GizmoDblAxisScaleMode { Independent = 0, Proportional = 1 };

// Which parts of a rotation arc are drawn.
enum class GizmoRotationArcFillFlags { None = 0, Area = 1, ExtremitiesBorder = 2, ArcBorder = 4, All = 7 };

inline GizmoRotationArcFillFlags operator|(GizmoRotationArcFillFlags a, GizmoRotationArcFillFlags b) {
  return static_cast<GizmoRotationArcFillFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(GizmoRotationArcFillFlags flags, GizmoRotationArcFillFlags flag) {
  return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

// The drag settings of a line slider, 3D or 2D: snap steps (world units,
// degrees, scale units; at least 1e-4), the rotation snap mode, and
// sensitivities that multiply the unsnapped drag amount (at least 1e-4; the
// rotation one is degrees per pixel).
class GizmoLineSliderDragSettings : public Settings {
public:
  float OffsetSnapStep() const { return _offsetSnapStep; }
  void SetOffsetSnapStep(float v) { _offsetSnapStep = GizmoRecordValue::Step(v); }
  float RotationSnapStep() const { return _rotationSnapStep; }
  void SetRotationSnapStep(float v) { _rotationSnapStep = GizmoRecordValue::Step(v); }
  GizmoSnapMode RotationSnapMode() const { return _rotationSnapMode; }
  void SetRotationSnapMode(GizmoSnapMode v) { _rotationSnapMode = v; }
  float ScaleSnapStep() const { return _scaleSnapStep; }
  void SetScaleSnapStep(float v) { _scaleSnapStep = GizmoRecordValue::Step(v); }
  float OffsetSensitivity() const { return _offsetSensitivity; }
  void SetOffsetSensitivity(float v) { _offsetSensitivity = GizmoRecordValue::Step(v); }
  float RotationSensitivity() const { return _rotationSensitivity; }
  void SetRotationSensitivity(float v) { _rotationSensitivity = GizmoRecordValue::Step(v); }
  float ScaleSensitivity() const { return _scaleSensitivity; }
  void SetScaleSensitivity(float v) { _scaleSensitivity = GizmoRecordValue::Step(v); }

private:
  float _offsetSnapStep = 1.0f;
  float _rotationSnapStep = 15.0f;
  GizmoSnapMode _rotationSnapMode = GizmoSnapMode::Relative;
  float _scaleSnapStep = 0.1f;
  float _offsetSensitivity = 1.0f;
  float _rotationSensitivity = 0.45f;
  float _scaleSensitivity = 1.0f;
};

// The drag settings of a plane slider, 3D or 2D: as a line slider's, with a
// step per plane axis. The scale drag always scales both axes alike by
// ProportionalScaleSnapStep; ScaleMode and the per-axis scale steps are
// stored for the gizmo kinds' records.
class GizmoPlaneSliderDragSettings : public Settings {
public:
  float OffsetSnapStepRight() const { return _offsetSnapStepRight; }
  void SetOffsetSnapStepRight(float v) { _offsetSnapStepRight = GizmoRecordValue::Step(v); }
  float OffsetSnapStepUp() const { return _offsetSnapStepUp; }
  void SetOffsetSnapStepUp(float v) { _offsetSnapStepUp = GizmoRecordValue::Step(v); }
  float RotationSnapStep() const { return _rotationSnapStep; }
  void SetRotationSnapStep(float v) { _rotationSnapStep = GizmoRecordValue::Step(v); }
  GizmoSnapMode RotationSnapMode() const { return _rotationSnapMode; }
  void SetRotationSnapMode(GizmoSnapMode v) { _rotationSnapMode = v; }
  GizmoDblAxisScaleMode ScaleMode() const { return _scaleMode; }
  void SetScaleMode(GizmoDblAxisScaleMode v) { _scaleMode = v; }
  float ScaleSnapStepRight() const { return _scaleSnapStepRight; }
  void SetScaleSnapStepRight(float v) { _scaleSnapStepRight = GizmoRecordValue::Step(v); }
  float ScaleSnapStepUp() const { return _scaleSnapStepUp; }
  void SetScaleSnapStepUp(float v) { _scaleSnapStepUp = GizmoRecordValue::Step(v); }
  float ProportionalScaleSnapStep() const { return _proportionalScaleSnapStep; }
  void SetProportionalScaleSnapStep(float v) { _proportionalScaleSnapStep = GizmoRecordValue::Step(v); }
  float OffsetSensitivity() const { return _offsetSensitivity; }
  void SetOffsetSensitivity(float v) { _offsetSensitivity = GizmoRecordValue::Step(v); }
  float RotationSensitivity() const { return _rotationSensitivity; }
  void SetRotationSensitivity(float v) { _rotationSensitivity = GizmoRecordValue::Step(v); }
  float ScaleSensitivity() const { return _scaleSensitivity; }
  void SetScaleSensitivity(float v) { _scaleSensitivity = GizmoRecordValue::Step(v); }

private:
  float _offsetSnapStepRight = 1.0f;
  float _offsetSnapStepUp = 1.0f;
  float _rotationSnapStep = 15.0f;
  GizmoSnapMode _rotationSnapMode = GizmoSnapMode::Relative;
  GizmoDblAxisScaleMode _scaleMode = GizmoDblAxisScaleMode::Proportional;
  float _scaleSnapStepRight = 0.1f;
  float _scaleSnapStepUp = 0.1f;
  float _proportionalScaleSnapStep = 0.1f;
  float _offsetSensitivity = 1.0f;
  float _rotationSensitivity = 0.45f;
  float _scaleSensitivity = 1.0f;
};

// How a rotation arc looks, in 3D and in 2D. All values are stored as given.
class GizmoRotationArcLookAndFeel : public Settings {
public:
  // The arc runs the short way (at most 180 degrees).
  bool UseShortestRotation() const { return _useShortestRotation; }
  void SetUseShortestRotation(bool v) { _useShortestRotation = v; }
  GizmoRotationArcFillFlags FillFlags() const { return _fillFlags; }
  void SetFillFlags(GizmoRotationArcFillFlags v) { _fillFlags = v; }
  // The fill of the slice.
  tv::Color Color() const { return _color; }
  void SetColor(const tv::Color& v) { _color = v; }
  tv::Color BorderColor() const { return _borderColor; }
  void SetBorderColor(const tv::Color& v) { _borderColor = v; }

private:
  bool _useShortestRotation = true;
  GizmoRotationArcFillFlags _fillFlags = GizmoRotationArcFillFlags::Area | GizmoRotationArcFillFlags::ExtremitiesBorder;
  tv::Color _color = GxSystemValues::GuideFillColor();
  tv::Color _borderColor = GxSystemValues::GuideBorderColor();
};

}  // namespace tv
