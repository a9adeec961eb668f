#pragma once
// The screen-space slice a 2D slider draws while it rotates: from the
// rotation centre, swept from the point where the drag began by the drag's
// total angle. A Standard arc is circular; a PolyProjected arc pushes each
// of its points out along its ray from the centre onto a polygon's outline,
// so that the slice fills a polygon-shaped ring.
#include "gizmo/geometry/shapes/arc_shape_2d.h"
#include "gizmo/geometry/shapes/polygon_shape_2d.h"
#include "gizmo/sliders/gizmo_slider_records.h"

namespace tv {

class GizmoRotationArc2DLookAndFeel final : public GizmoRotationArcLookAndFeel {};

class GizmoRotationArc2D {
public:
  enum class ArcType { Standard = 0, PolyProjected = 1 };

  // Degrees from the start point (stored modulo 360, sign kept).
  float RotationAngle() const { return _arc.DegreeAngleFromStart(); }
  void SetRotationAngle(float degrees) { _arc.SetDegreeAngleFromStart(degrees); }
  ArcType Type() const { return _type; }
  void SetType(ArcType type) { _type = type; }
  // The polygon a PolyProjected arc is pushed onto (not owned; none at
  // first).
  const PolygonShape2D* ProjectionPoly() const { return _projectionPoly; }
  void SetProjectionPoly(const PolygonShape2D* polygon) { _projectionPoly = polygon; }
  // At least 3.
  int NumProjectedPoints() const { return _numProjectedPoints; }
  void SetNumProjectedPoints(int n) { _numProjectedPoints = n < 3 ? 3 : n; }

  // The origin, then the start point moved along the origin-to-start
  // direction to the radius.
  void SetArcData(const Vector2& arcOrigin, const Vector2& arcStart, float radius);
  // Standard (or without a polygon): the filled slice with the Area flag,
  // then always the arc line and both radii. PolyProjected: the slice with
  // the Area flag, then with ArcBorder the projected outline and with
  // ExtremitiesBorder both radii. Another type draws nothing.
  void Render(const GizmoRotationArc2DLookAndFeel& look, const Camera& camera);

  const ArcShape2D& Arc() const { return _arc; }

private:
  void RenderProjected(const GizmoRotationArc2DLookAndFeel& look, const Camera& camera);

  ArcShape2D _arc;
  ArcType _type = ArcType::Standard;
  const PolygonShape2D* _projectionPoly = nullptr;
  int _numProjectedPoints = 100;
};

}  // namespace tv
