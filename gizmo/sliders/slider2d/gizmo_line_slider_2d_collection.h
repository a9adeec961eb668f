#pragma once
// The 2D line sliders of one gizmo (the four screen-axis sliders of the move
// and universal gizmos' 2D modes): lookup by handle id and bulk operations
// in insertion order.
#include "gizmo/sliders/gizmo_slider_collection.h"
#include "gizmo/sliders/slider2d/gizmo_line_slider_2d.h"

namespace tv {

class GizmoLineSlider2DCollection : public GizmoSliderCollection<GizmoLineSlider2D> {
public:
  // Some slider's cap has the id (a slider's own id does not count).
  bool ContainsCapId(int capHandleId) const;

  void SetVisible(bool visible);
  void Set2DCapsVisible(bool visible);
  void SetOffsetDragOrigin(const Vector3& origin);
  void Render(const Camera& camera);
};

}  // namespace tv
