#pragma once
// The line sliders of one gizmo (the six axis sliders of the move, scale and
// universal gizmos): lookup by handle id, bulk operations in insertion
// order and the far-to-near drawing order for a camera.
#include <vector>

#include "gizmo/sliders/gizmo_slider_collection.h"
#include "gizmo/sliders/slider3d/gizmo_line_slider_3d.h"

namespace tv {

class GizmoLineSlider3DCollection : public GizmoSliderCollection<GizmoLineSlider3D> {
public:
  // Some slider's cap has the id (a slider's own id does not count).
  bool ContainsCapId(int capHandleId) const;

  void SetVisible(bool visible);
  void Set3DCapsVisible(bool visible);
  void SetDragChannel(GizmoDragChannel channel);
  void RegisterScalerHandle(int handleId, const std::vector<int>& scaleDragAxisIndices);

  // A new list, the slider whose real end (with its own zoom factor for the
  // camera) lies farthest from the camera first; the collection keeps its
  // order.
  std::vector<GizmoLineSlider3D*> GetRenderSortedSliders(const Camera& camera) const;
};

}  // namespace tv
