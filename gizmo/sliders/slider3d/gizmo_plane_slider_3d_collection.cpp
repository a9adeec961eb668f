/*
 * Passes visibility and hover changes on to the sliders in stored order, borders included on
 * request, and builds a separate list for drawing, sorted by the squared distance of each slider
 * from the camera.
 */
#include "gizmo/sliders/slider3d/gizmo_plane_slider_3d_collection.h"

#include "platform/render/camera.h"

namespace tv {

void GizmoPlaneSlider3DCollection::SetVisible(bool visible, bool includeBorder) {
  for (GizmoPlaneSlider3D* s : _sliders) {
    s->SetVisible(visible);
    if (includeBorder) s->SetBorderVisible(visible);
  }
}

void GizmoPlaneSlider3DCollection::SetBorderVisible(bool visible) {
  for (GizmoPlaneSlider3D* s : _sliders) s->SetBorderVisible(visible);
}

void GizmoPlaneSlider3DCollection::SetHoverable(bool hoverable, bool includeBorder) {
  for (GizmoPlaneSlider3D* s : _sliders) {
    s->SetHoverable(hoverable);
    if (includeBorder) s->SetBorderHoverable(hoverable);
  }
}

void GizmoPlaneSlider3DCollection::SetBorderHoverable(bool hoverable) {
  for (GizmoPlaneSlider3D* s : _sliders) s->SetBorderHoverable(hoverable);
}

std::vector<GizmoPlaneSlider3D*> GizmoPlaneSlider3DCollection::GetRenderSortedSliders(const Camera& camera) const {
  Vector3 eye = camera.GetTransform()->Position();
  // Squared distances sort like plain ones, without a square root: 3 and 5 units compare as 9 and
  // 25.
  return SortedFarToNear([&eye](const GizmoPlaneSlider3D* s) { return glm::length2(s->Position() - eye); });
}

}  // namespace tv
