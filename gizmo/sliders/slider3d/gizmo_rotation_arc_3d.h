#pragma once
// The pie-shaped arc a 3D slider draws while it rotates: it lies in the
// plane of rotation, starts at a point on the slider and sweeps the drag's
// total angle. The slider sets it up when its rotation drag begins and
// updates angle and radius at each draw.
#include "gizmo/geometry/base/settings.h"
#include "gizmo/geometry/render/gx_system_values.h"
#include "gizmo/geometry/shapes/arc_shape_3d.h"
#include "gizmo/sliders/gizmo_slider_records.h"

namespace tv {

class GizmoRotationArc3DLookAndFeel : public Settings {
public:
  // The arc runs the short way (at most 180 degrees).
  bool UseShortestRotation() const { return _useShortestRotation; }
  void SetUseShortestRotation(bool v) { _useShortestRotation = v; }
  // Only the Area bit is read: the border is always drawn, as the arc
  // shape's own wire flags describe it.
  GizmoRotationArcFillFlags FillFlags() const { return _fillFlags; }
  void SetFillFlags(GizmoRotationArcFillFlags v) { _fillFlags = v; }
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

class GizmoRotationArc3D {
public:
  // Degrees from the start point (stored modulo 360, sign kept).
  float RotationAngle() const { return _arc.DegreeAngleFromStart(); }
  void SetRotationAngle(float degrees) { _arc.SetDegreeAngleFromStart(degrees); }
  float Radius() const { return _arc.Radius(); }
  void SetRadius(float radius) { _arc.SetRadius(radius); }

  // The plane through the origin with the rotation axis as normal; origin and
  // start are projected onto it.
  void SetArcData(const Vector3& rotationAxis, const Vector3& arcOrigin, const Vector3& arcStart, float radius);
  // The filled pie (with the Area flag: solid material, unlit, both faces)
  // in the look's colour, then the border with the line material.
  void Render(const GizmoRotationArc3DLookAndFeel& look);

  const ArcShape3D& Arc() const { return _arc; }

private:
  ArcShape3D _arc;
};

}  // namespace tv
