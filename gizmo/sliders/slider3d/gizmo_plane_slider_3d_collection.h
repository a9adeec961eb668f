#pragma once
// The plane sliders of one gizmo (the move gizmo's three squares, the
// rotation gizmo's rings): lookup by handle id, bulk operations in
// insertion order and the far-to-near drawing order for a camera.
#include <vector>

#include "gizmo/sliders/gizmo_slider_collection.h"
#include "gizmo/sliders/slider3d/gizmo_plane_slider_3d.h"

namespace tv {

class GizmoPlaneSlider3DCollection : public GizmoSliderCollection<GizmoPlaneSlider3D> {
public:
  // Each slider's areas, and with includeBorder its borders too.
  void SetVisible(bool visible, bool includeBorder);
  void SetBorderVisible(bool visible);
  void SetHoverable(bool hoverable, bool includeBorder);
  void SetBorderHoverable(bool hoverable);

  // A new list, the slider whose position lies farthest from the camera
  // first; the collection keeps its order.
  std::vector<GizmoPlaneSlider3D*> GetRenderSortedSliders(const Camera& camera) const;
};

}  // namespace tv
