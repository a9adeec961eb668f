/*
 * Draws a rotation slice either as the circular arc shape or as a triangle fan whose rim lies on a
 * polygon. Both routes start from the same stored origin, start point and angle, so these have to
 * be set before rendering. The fill is drawn first and the lines after it, each under its own
 * material pass.
 */
#include "gizmo/sliders/slider2d/gizmo_rotation_arc_2d.h"

#include "gizmo/geometry/maths/outline_points.h"
#include "gizmo/geometry/render/gl_renderer.h"
#include "gizmo/runtime/core/gizmo_materials.h"

namespace tv {

namespace {

void SetAreaMaterial(const tv::Color& color) {
  GizmoSolidMaterial& solid = GizmoSolidMaterial::Get();
  solid.ResetValuesToSensibleDefaults();
  // The slice winds one way for positive angles and the other for negative ones, so back-face
  // culling would hide one of the two.
  solid.SetCullModeOff();
  solid.SetLit(false);
  solid.SetColor(color);
  solid.SetPass(0);
}

void SetLineMaterial(const tv::Color& color) {
  GizmoLineMaterial& line = GizmoLineMaterial::Get();
  line.ResetValuesToSensibleDefaults();
  line.SetColor(color);
  line.SetPass(0);
}

}  // namespace

void GizmoRotationArc2D::SetArcData(const Vector2& arcOrigin, const Vector2& arcStart, float radius) {
  // The origin goes in first because the start point is placed relative to it.
  _arc.SetOrigin(arcOrigin);
  _arc.SetArcData(arcStart, radius);
}

void GizmoRotationArc2D::Render(const GizmoRotationArc2DLookAndFeel& look, const Camera& camera) {
  if (_type == ArcType::PolyProjected && _projectionPoly) {
    RenderProjected(look, camera);
    return;
  }
  if (_type != ArcType::Standard && _type != ArcType::PolyProjected) return;
  // Copied from the look at each draw; the projected route passes the same flag as an argument
  // instead.
  _arc.SetForceShortestArc(look.UseShortestRotation());
  if (HasFlag(look.FillFlags(), GizmoRotationArcFillFlags::Area)) {
    SetAreaMaterial(look.Color());
    _arc.RenderArea(camera);
  }
  SetLineMaterial(look.BorderColor());
  _arc.RenderBorder(camera);
}

void GizmoRotationArc2D::RenderProjected(const GizmoRotationArc2DLookAndFeel& look, const Camera& camera) {
  Vector2 origin = _arc.Origin();
  std::vector<Vector2> arcPoints = PrimitiveFactory::Generate2DArcBorderPoints(
      origin, _arc.StartPoint(), _arc.DegreeAngleFromStart(), look.UseShortestRotation(), _numProjectedPoints);
  std::vector<Vector2> points =
      PrimitiveFactory::ProjectArcPointsOnPoly2DBorder(origin, arcPoints, _projectionPoly->GetPoints());
  // One point makes no line, and front() and back() below need a non-empty list.
  if (points.size() < 2) return;
  GizmoRotationArcFillFlags flags = look.FillFlags();
  if (HasFlag(flags, GizmoRotationArcFillFlags::Area)) {
    SetAreaMaterial(look.Color());
    GLRenderer::DrawTriangleFan2D(origin, points, camera);
  }
  bool arcBorder = HasFlag(flags, GizmoRotationArcFillFlags::ArcBorder);
  bool extremities = HasFlag(flags, GizmoRotationArcFillFlags::ExtremitiesBorder);
  if (!arcBorder && !extremities) return;
  SetLineMaterial(look.BorderColor());
  if (arcBorder) GLRenderer::DrawLines2D(points, camera);
  if (extremities) {
    GLRenderer::DrawLines2D({origin, points.front()}, camera);
    GLRenderer::DrawLines2D({origin, points.back()}, camera);
  }
}

}  // namespace tv
