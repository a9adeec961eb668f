/*
 * Passes each bulk setting on to the sliders in _sliders one by one, and answers two queries that
 * leave the list unchanged: whether some slider's cap has an id, and in which order to draw for a
 * camera.
 */
#include "gizmo/sliders/slider3d/gizmo_line_slider_3d_collection.h"

#include <algorithm>

#include "platform/render/camera.h"

namespace tv {

// An empty collection gives false.
bool GizmoLineSlider3DCollection::ContainsCapId(int capHandleId) const {
  return std::any_of(_sliders.begin(), _sliders.end(),
                     [capHandleId](const GizmoLineSlider3D* s) { return s->Cap3DHandleId() == capHandleId; });
}

void GizmoLineSlider3DCollection::SetVisible(bool visible) {
  for (GizmoLineSlider3D* s : _sliders) s->SetVisible(visible);
}

void GizmoLineSlider3DCollection::Set3DCapsVisible(bool visible) {
  for (GizmoLineSlider3D* s : _sliders) s->Set3DCapVisible(visible);
}

void GizmoLineSlider3DCollection::SetDragChannel(GizmoDragChannel channel) {
  for (GizmoLineSlider3D* s : _sliders) s->SetDragChannel(channel);
}

void GizmoLineSlider3DCollection::RegisterScalerHandle(int handleId, const std::vector<int>& scaleDragAxisIndices) {
  for (GizmoLineSlider3D* s : _sliders) s->RegisterScalerHandle(handleId, scaleDragAxisIndices);
}

std::vector<GizmoLineSlider3D*> GizmoLineSlider3DCollection::GetRenderSortedSliders(const Camera& camera) const {
  Vector3 eye = camera.GetTransform()->Position();
  // The key is a squared distance, which sorts like the distance itself without a square root:
  // ends 3 and 5 units away give 9 and 25, so the second is drawn first.
  return SortedFarToNear([&](const GizmoLineSlider3D* s) {
    return glm::length2(s->GetRealEndPosition(s->GetZoomFactor(camera)) - eye);
  });
}

}  // namespace tv
