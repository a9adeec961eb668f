/*
 * Stores values and draws nothing: each setter writes one private field, and the getters return
 * copies. Sizes, scale and point count are corrected silently on the way in instead of being
 * refused, so readers can rely on the ranges without testing again. The sizes of all five solids
 * sit side by side, which lets the cap type change back and forth without losing any of them.
 */
#pragma once
// How a 3D cap looks: which solid it shows, filled or wire, lit or flat,
// its sizes (world units at zoom factor 1, times the scale) and colours.
#include "gizmo/geometry/base/settings.h"
#include "gizmo/geometry/render/gx_system_values.h"
#include "platform/math.h"

namespace tv {

enum class GizmoCap3DType { Cone = 0, Pyramid = 1, Box = 2, Sphere = 3, TriangPrism = 4 };
// Kept by hand: a new enumerator has to raise this count too, as the values run from 0 to 4
// without a gap.
inline constexpr int kNumGizmoCap3DTypes = 5;
enum class GizmoFillMode3D { Filled = 0, Wire = 1 };
enum class GizmoShadeMode { Lit = 0, Flat = 1 };

class GizmoCap3DLookAndFeel : public Settings {
public:
  static constexpr float DefaultConeHeight = 1.65f;
  static constexpr float DefaultConeRadius = 0.5f;
  static constexpr float DefaultPyramidHeight = 1.65f;
  static constexpr float DefaultPyramidWidth = 0.8f;
  static constexpr float DefaultPyramidDepth = 0.8f;

  GizmoCap3DType CapType() const { return _capType; }
  void SetCapType(GizmoCap3DType v) { _capType = v; }
  GizmoFillMode3D FillMode() const { return _fillMode; }
  void SetFillMode(GizmoFillMode3D v) { _fillMode = v; }
  GizmoShadeMode ShadeMode() const { return _shadeMode; }
  void SetShadeMode(GizmoShadeMode v) { _shadeMode = v; }
  // 0 or more.
  float Scale() const { return _scale; }
  // Zero is allowed here, unlike for the sizes. -2 is stored as 0, and so is NaN, because it fails
  // the comparison.
  void SetScale(float v) { _scale = v > 0.0f ? v : 0.0f; }
  bool UseZoomFactor() const { return _useZoomFactor; }
  void SetUseZoomFactor(bool v) { _useZoomFactor = v; }

  // Every size is at least 1e-5.
  float ConeHeight() const { return _coneHeight; }
  // Like the other size setters this goes through Size, so a height of 0 turns into 1e-5 instead
  // of being refused.
  void SetConeHeight(float v) { _coneHeight = Size(v); }
  float ConeRadius() const { return _coneRadius; }
  void SetConeRadius(float v) { _coneRadius = Size(v); }
  float PyramidHeight() const { return _pyramidHeight; }
  void SetPyramidHeight(float v) { _pyramidHeight = Size(v); }
  float PyramidWidth() const { return _pyramidWidth; }
  void SetPyramidWidth(float v) { _pyramidWidth = Size(v); }
  float PyramidDepth() const { return _pyramidDepth; }
  void SetPyramidDepth(float v) { _pyramidDepth = Size(v); }
  float BoxWidth() const { return _boxWidth; }
  void SetBoxWidth(float v) { _boxWidth = Size(v); }
  float BoxHeight() const { return _boxHeight; }
  void SetBoxHeight(float v) { _boxHeight = Size(v); }
  float BoxDepth() const { return _boxDepth; }
  void SetBoxDepth(float v) { _boxDepth = Size(v); }
  float SphereRadius() const { return _sphereRadius; }
  void SetSphereRadius(float v) { _sphereRadius = Size(v); }
  float TrPrismWidth() const { return _trPrismWidth; }
  void SetTrPrismWidth(float v) { _trPrismWidth = Size(v); }
  float TrPrismHeight() const { return _trPrismHeight; }
  void SetTrPrismHeight(float v) { _trPrismHeight = Size(v); }
  float TrPrismDepth() const { return _trPrismDepth; }
  void SetTrPrismDepth(float v) { _trPrismDepth = Size(v); }

  // The sphere's silhouette circle, drawn around a sphere cap.
  bool IsSphereBorderVisible() const { return _isSphereBorderVisible; }
  void SetIsSphereBorderVisible(bool v) { _isSphereBorderVisible = v; }
  tv::Color SphereBorderColor() const { return _sphereBorderColor; }
  void SetSphereBorderColor(const tv::Color& v) { _sphereBorderColor = v; }
  // At least 3.
  int NumSphereBorderPoints() const { return _numSphereBorderPoints; }
  // Three points are the fewest that enclose an area: 2 becomes 3, 100 stays, and there is no
  // upper limit.
  void SetNumSphereBorderPoints(int v) { _numSphereBorderPoints = v < 3 ? 3 : v; }

  tv::Color Color() const { return _color; }
  void SetColor(const tv::Color& v) { _color = v; }
  tv::Color HoveredColor() const { return _hoveredColor; }
  void SetHoveredColor(const tv::Color& v) { _hoveredColor = v; }

private:
  // Tests for the good case so that NaN, which fails every ordered comparison, also ends at the
  // floor. 0 and -3 give 1e-5, 0.7 passes unchanged.
  static float Size(float v) { return v >= 1e-5f ? v : 1e-5f; }

  GizmoCap3DType _capType = GizmoCap3DType::Cone;
  GizmoFillMode3D _fillMode = GizmoFillMode3D::Filled;
  GizmoShadeMode _shadeMode = GizmoShadeMode::Lit;
  float _scale = 1.0f;
  bool _useZoomFactor = true;
  // Initialisers do not run through Size, so a changed default has to respect the 1e-5 floor
  // itself.
  float _coneHeight = DefaultConeHeight;
  float _coneRadius = DefaultConeRadius;
  float _pyramidHeight = DefaultPyramidHeight;
  float _pyramidWidth = DefaultPyramidWidth;
  float _pyramidDepth = DefaultPyramidDepth;
  float _boxWidth = 0.7f;
  float _boxHeight = 0.7f;
  float _boxDepth = 0.7f;
  float _sphereRadius = 0.45f;
  float _trPrismWidth = 1.0f;
  float _trPrismHeight = 1.0f;
  float _trPrismDepth = 1.0f;
  bool _isSphereBorderVisible = false;
  tv::Color _sphereBorderColor{1.0f, 1.0f, 1.0f, 1.0f};
  int _numSphereBorderPoints = 100;
  // Copied when the object is built; a later change of the system colours does not reach an
  // existing object.
  tv::Color _color = GxSystemValues::XAxisColor();
  tv::Color _hoveredColor = GxSystemValues::HoveredAxisColor();
};

}  // namespace tv
