/*
 * Draws the guide lines directly, keeping nothing between calls. Render drops the references whose
 * objects are gone, reduces the rest to the topmost objects, then sizes and draws three lines for
 * each.
 */
#include "gizmo/sliders/gizmos/gizmo_scale_guide.h"

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/geometry/helpers/scene_object_ex.h"
#include "gizmo/geometry/render/gl_renderer.h"
#include "gizmo/geometry/render/gx_system_values.h"
#include "gizmo/runtime/core/gizmo_materials.h"

namespace tv {

GizmoScaleGuideLookAndFeel::GizmoScaleGuideLookAndFeel()
    : _xAxisColor(GxSystemValues::XAxisColor()),
      _yAxisColor(GxSystemValues::YAxisColor()),
      _zAxisColor(GxSystemValues::ZAxisColor()) {}

void GizmoScaleGuide::Render(const std::vector<Ref<SceneObject>>& objects, const Camera& camera) const {
  std::vector<SceneObject*> alive;
  alive.reserve(objects.size());
  for (const Ref<SceneObject>& r : objects)
    if (SceneObject* object = r.Get()) alive.push_back(object);
  if (alive.empty()) return;

  const GizmoScaleGuideLookAndFeel& look = LookAndFeel();
  GizmoLineMaterial& line = GizmoLineMaterial::Get();
  // Depth write off, depth test always: over everything.
  line.ResetValuesToSensibleDefaults();
  for (SceneObject* object : SceneObjectEx::FilterParentsOnly(alive)) {
    const Transform& t = *object->GetTransform();
    const Vector3 p = t.Position();
    const float zoom = look.UseZoomFactor() ? CameraEx::EstimateZoomFactor(camera, p) : 1.0f;
    // Half the line: with the default length 2 and a zoom of 1.5 this is 3, so along a unit axis
    // the line is 6 long.
    const float length = look.AxisLength() * zoom;
    // The colour pointers stay valid because the getters return references to the look's own
    // members.
    const std::pair<Vector3, const Color*> axes[] = {
        {t.Right(), &look.XAxisColor()}, {t.Up(), &look.YAxisColor()}, {t.Forward(), &look.ZAxisColor()}};
    for (const auto& [axis, color] : axes) {
      line.SetColor(*color);
      // The pass is set again for each axis, after its colour and before its line.
      line.SetPass(0);
      GLRenderer::DrawLine3D(p - axis * length, p + axis * length);
    }
  }
}

}  // namespace tv
