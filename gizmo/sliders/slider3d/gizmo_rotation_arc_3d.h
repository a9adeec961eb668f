#pragma once
// The pie-shaped arc a 3D slider draws while it rotates: it lies in the
// plane of rotation, starts at a point on the slider and sweeps the drag's
// total angle. The slider sets it up when its rotation drag begins and
// updates angle and radius at each draw.
#include "gizmo/geometry/shapes/arc_shape_3d.h"
#include "gizmo/sliders/gizmo_slider_records.h"

namespace tv {

// Of the fill flags only Area is read: the border is always drawn, as the
// arc shape's own wire flags describe it.
class GizmoRotationArc3DLookAndFeel final : public GizmoRotationArcLookAndFeel {};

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
