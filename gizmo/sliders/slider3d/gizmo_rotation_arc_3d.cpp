/*
 * Hands the rotation's axis and start point to an arc shape and draws the result, first the
 * optional fill, then the border.
 */
#include "gizmo/sliders/slider3d/gizmo_rotation_arc_3d.h"

#include "gizmo/runtime/core/gizmo_materials.h"

namespace tv {

void GizmoRotationArc3D::SetArcData(const Vector3& rotationAxis, const Vector3& arcOrigin, const Vector3& arcStart,
                                    float radius) {
  _arc.SetArcData(Plane(rotationAxis, arcOrigin), arcOrigin, arcStart, radius);
}

void GizmoRotationArc3D::Render(const GizmoRotationArc3DLookAndFeel& look) {
  _arc.SetForceShortestArc(look.UseShortestRotation());
  if (HasFlag(look.FillFlags(), GizmoRotationArcFillFlags::Area)) {
    GizmoSolidMaterial& solid = GizmoSolidMaterial::Get();
    // Get returns a shared material, so whatever an earlier draw left in it is cleared before this
    // draw's values go in and SetPass applies them.
    solid.ResetValuesToSensibleDefaults();
    solid.SetCullModeOff();
    solid.SetLit(false);
    solid.SetColor(look.Color());
    solid.SetPass(0);
    _arc.RenderSolid();
  }
  GizmoLineMaterial& line = GizmoLineMaterial::Get();
  line.ResetValuesToSensibleDefaults();
  line.SetColor(look.BorderColor());
  line.SetPass(0);
  _arc.RenderWire();
}

}  // namespace tv
