/*
 * Holds the plain values that shape, colour and tune a plane slider, split into a settings record
 * for hover tolerances and a look record for sizes, modes and colours. Limits are applied when a
 * value is set, so getters return the stored value unchecked and readers need no clamping of their
 * own. A setter only stores, so a change takes effect when a reader next asks for the value. The
 * enumerations select which of the sizes kept side by side are in use.
 */
#pragma once
// The settings and look records of a 3D plane slider and its borders.
// Tolerances and sizes are world units at zoom factor 1 (times the look's
// scale); offset steps are world units, the rotation step degrees, scale
// steps scale units; sensitivities multiply unsnapped drag amounts (the
// rotation one is degrees per pixel).
#include <algorithm>

#include "gizmo/geometry/base/settings.h"
#include "gizmo/geometry/render/gx_system_values.h"
#include "gizmo/runtime/caps/gizmo_cap_3d_look_and_feel.h"
#include "gizmo/runtime/drags/gizmo_drag_session.h"
#include "gizmo/sliders/gizmo_slider_records.h"
#include "gizmo/sliders/slider3d/gizmo_rotation_arc_3d.h"

namespace tv {

// The area's shape; each value has its controller (and its border).
enum class GizmoPlane3DType { Quad = 0, RATriangle = 1, Circle = 2 };
// Equals the number of enumerators, which run from 0 without gaps, so a value can serve as an
// index below it. A new shape needs this raised with it.
inline constexpr int kNumGizmoPlane3DTypes = 3;

// The borders' shapes; each value has its controller.
enum class GizmoQuad3DBorderType { Thin = 0, Box = 1 };
// GizmoQuad3DBorder sizes its controller array with a literal 2, so another type means changing
// that array as well as this count.
inline constexpr int kNumGizmoQuad3DBorderTypes = 2;
enum class GizmoRATriangle3DBorderType { Thin = 0 };
inline constexpr int kNumGizmoRATriangle3DBorderTypes = 1;
enum class GizmoCircle3DBorderType { Thin = 0, Torus = 1, CylindricalTorus = 2 };
inline constexpr int kNumGizmoCircle3DBorderTypes = 3;

class GizmoPlaneSlider3DSettings : public GizmoPlaneSliderDragSettings {
public:
  // Hover tolerances: values at or below 0 become 0.
  float AreaHoverEps() const { return _areaHoverEps; }
  // The limit works on the way in: -0.5 is stored as 0, and 0.2 is kept as it is.
  void SetAreaHoverEps(float v) { _areaHoverEps = GizmoRecordValue::NonNegative(v); }
  float ExtrudeHoverEps() const { return _extrudeHoverEps; }
  void SetExtrudeHoverEps(float v) { _extrudeHoverEps = GizmoRecordValue::NonNegative(v); }
  float BorderLineHoverEps() const { return _borderLineHoverEps; }
  void SetBorderLineHoverEps(float v) { _borderLineHoverEps = GizmoRecordValue::NonNegative(v); }
  float BorderBoxHoverEps() const { return _borderBoxHoverEps; }
  void SetBorderBoxHoverEps(float v) { _borderBoxHoverEps = GizmoRecordValue::NonNegative(v); }
  float BorderTorusHoverEps() const { return _borderTorusHoverEps; }
  void SetBorderTorusHoverEps(float v) { _borderTorusHoverEps = GizmoRecordValue::NonNegative(v); }
  // A circle slider's ring is hovered only on the half that bulges towards
  // the camera.
  bool IsCircleHoverCullEnabled() const { return _isCircleHoverCullEnabled; }
  void SetIsCircleHoverCullEnabled(bool v) { _isCircleHoverCullEnabled = v; }

private:
  // Tiny but not zero, so an area is hit practically at its own surface; the borders' 0.7 reaches
  // well beyond their lines.
  float _areaHoverEps = 1e-5f;
  float _extrudeHoverEps = 1e-5f;
  float _borderLineHoverEps = 0.7f;
  float _borderBoxHoverEps = 0.7f;
  float _borderTorusHoverEps = 0.7f;
  bool _isCircleHoverCullEnabled = false;
};

// Keeps the sizes of the different area and border shapes at once, so switching a type and back
// again loses none of them.
class GizmoPlaneSlider3DLookAndFeel : public Settings {
public:
  // Enumerations, flags and colours are stored as given; sizes and the scale
  // at or below 0 become 0.
  GizmoPlane3DType PlaneType() const { return _planeType; }
  // No range check is made: a number cast to the enumeration is stored even if it names no shape.
  void SetPlaneType(GizmoPlane3DType v) { _planeType = v; }
  float Scale() const { return _scale; }
  // Since sizes are multiplied by the scale, a scale of 0 collapses the shapes without touching
  // the stored sizes.
  void SetScale(float v) { _scale = GizmoRecordValue::NonNegative(v); }
  bool UseZoomFactor() const { return _useZoomFactor; }
  void SetUseZoomFactor(bool v) { _useZoomFactor = v; }
  float QuadWidth() const { return _quadWidth; }
  void SetQuadWidth(float v) { _quadWidth = GizmoRecordValue::NonNegative(v); }
  float QuadHeight() const { return _quadHeight; }
  void SetQuadHeight(float v) { _quadHeight = GizmoRecordValue::NonNegative(v); }
  float RATriangleXLength() const { return _raTriangleXLength; }
  void SetRATriangleXLength(float v) { _raTriangleXLength = GizmoRecordValue::NonNegative(v); }
  float RATriangleYLength() const { return _raTriangleYLength; }
  void SetRATriangleYLength(float v) { _raTriangleYLength = GizmoRecordValue::NonNegative(v); }
  float CircleRadius() const { return _circleRadius; }
  void SetCircleRadius(float v) { _circleRadius = GizmoRecordValue::NonNegative(v); }
  float BorderBoxHeight() const { return _borderBoxHeight; }
  void SetBorderBoxHeight(float v) { _borderBoxHeight = GizmoRecordValue::NonNegative(v); }
  float BorderBoxDepth() const { return _borderBoxDepth; }
  void SetBorderBoxDepth(float v) { _borderBoxDepth = GizmoRecordValue::NonNegative(v); }
  float BorderTorusThickness() const { return _borderTorusThickness; }
  void SetBorderTorusThickness(float v) { _borderTorusThickness = GizmoRecordValue::NonNegative(v); }
  // Values below 3 become 2.
  int NumBorderTorusWireAxialSlices() const { return _numBorderTorusWireAxialSlices; }
  void SetNumBorderTorusWireAxialSlices(int v) { _numBorderTorusWireAxialSlices = v < 3 ? 2 : v; }
  float BorderCylTorusWidth() const { return _borderCylTorusWidth; }
  void SetBorderCylTorusWidth(float v) { _borderCylTorusWidth = GizmoRecordValue::NonNegative(v); }
  float BorderCylTorusHeight() const { return _borderCylTorusHeight; }
  void SetBorderCylTorusHeight(float v) { _borderCylTorusHeight = GizmoRecordValue::NonNegative(v); }
  GizmoShadeMode ShadeMode() const { return _shadeMode; }
  void SetShadeMode(GizmoShadeMode v) { _shadeMode = v; }
  // The type is written tv::Color because the method's own name hides it inside the class. The
  // colour is returned by value, so editing the result leaves the record alone.
  tv::Color Color() const { return _color; }
  void SetColor(const tv::Color& v) { _color = v; }
  tv::Color HoveredColor() const { return _hoveredColor; }
  void SetHoveredColor(const tv::Color& v) { _hoveredColor = v; }
  tv::Color BorderColor() const { return _borderColor; }
  void SetBorderColor(const tv::Color& v) { _borderColor = v; }
  tv::Color HoveredBorderColor() const { return _hoveredBorderColor; }
  void SetHoveredBorderColor(const tv::Color& v) { _hoveredBorderColor = v; }
  // How strongly the far half of a ring border fades; clamped to 0..1.
  float BorderCircleCullAlphaScale() const { return _borderCircleCullAlphaScale; }
  void SetBorderCircleCullAlphaScale(float v) { _borderCircleCullAlphaScale = GizmoRecordValue::Fraction(v); }
  GizmoShadeMode BorderShadeMode() const { return _borderShadeMode; }
  void SetBorderShadeMode(GizmoShadeMode v) { _borderShadeMode = v; }
  GizmoFillMode3D BorderFillMode() const { return _borderFillMode; }
  void SetBorderFillMode(GizmoFillMode3D v) { _borderFillMode = v; }
  GizmoQuad3DBorderType QuadBorderType() const { return _quadBorderType; }
  void SetQuadBorderType(GizmoQuad3DBorderType v) { _quadBorderType = v; }
  GizmoRATriangle3DBorderType RATriangleBorderType() const { return _raTriangleBorderType; }
  void SetRATriangleBorderType(GizmoRATriangle3DBorderType v) { _raTriangleBorderType = v; }
  GizmoCircle3DBorderType CircleBorderType() const { return _circleBorderType; }
  void SetCircleBorderType(GizmoCircle3DBorderType v) { _circleBorderType = v; }
  bool IsRotationArcVisible() const { return _isRotationArcVisible; }
  void SetIsRotationArcVisible(bool v) { _isRotationArcVisible = v; }
  // Gives access to the nested record itself, so writing through the reference changes this look;
  // the const overload below serves readers.
  GizmoRotationArc3DLookAndFeel& RotationArcLookAndFeel() { return _rotationArcLookAndFeel; }
  const GizmoRotationArc3DLookAndFeel& RotationArcLookAndFeel() const { return _rotationArcLookAndFeel; }

private:
  // These initialisers do not pass through the setters, so a changed default has to respect the
  // same limits itself: no negative sizes, and a fade within 0..1.
  GizmoPlane3DType _planeType = GizmoPlane3DType::Quad;
  float _scale = 1.0f;
  bool _useZoomFactor = true;
  float _quadWidth = 1.0f;
  float _quadHeight = 1.0f;
  float _raTriangleXLength = 1.0f;
  float _raTriangleYLength = 1.0f;
  float _circleRadius = 0.5f;
  // With zoom factor 2 and scale 1.5 the real height is 0.18 x 2 x 1.5 = 0.54.
  float _borderBoxHeight = 0.18f;
  float _borderBoxDepth = 0.18f;
  // The tube lies inside the circle: with the default radius 0.5 at zoom and scale 1 its core
  // radius is 0.5 - 0.18 / 2 = 0.41, and its inner edge is at 0.32. A thickness equal to the
  // radius closes the hole.
  float _borderTorusThickness = 0.18f;
  int _numBorderTorusWireAxialSlices = 5;
  // Only the width enters the core radius, which is again 0.5 - 0.09 = 0.41 by default; the height
  // leaves it alone.
  float _borderCylTorusWidth = 0.18f;
  float _borderCylTorusHeight = 0.18f;
  GizmoShadeMode _shadeMode = GizmoShadeMode::Flat;
  tv::Color _color{1.0f, 1.0f, 1.0f, 1.0f};
  tv::Color _hoveredColor = GxSystemValues::HoveredAxisColor();
  tv::Color _borderColor{1.0f, 1.0f, 1.0f, 1.0f};
  tv::Color _hoveredBorderColor = GxSystemValues::HoveredAxisColor();
  float _borderCircleCullAlphaScale = 0.0f;
  GizmoShadeMode _borderShadeMode = GizmoShadeMode::Lit;
  GizmoFillMode3D _borderFillMode = GizmoFillMode3D::Filled;
  GizmoQuad3DBorderType _quadBorderType = GizmoQuad3DBorderType::Thin;
  GizmoRATriangle3DBorderType _raTriangleBorderType = GizmoRATriangle3DBorderType::Thin;
  GizmoCircle3DBorderType _circleBorderType = GizmoCircle3DBorderType::Thin;
  bool _isRotationArcVisible = true;
  GizmoRotationArc3DLookAndFeel _rotationArcLookAndFeel;
};

}  // namespace tv
