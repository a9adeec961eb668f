/*
 * Passes one call on to each of a gizmo's 2D line sliders in turn, through the pointers held in
 * the inherited _sliders, and tests whether a handle id belongs to a slider's cap.
 */
#include "gizmo/sliders/slider2d/gizmo_line_slider_2d_collection.h"

#include <algorithm>

namespace tv {

bool GizmoLineSlider2DCollection::ContainsCapId(int capHandleId) const {
  // An empty collection gives false, since any_of finds no match.
  return std::any_of(_sliders.begin(), _sliders.end(),
                     [capHandleId](const GizmoLineSlider2D* s) { return s->Cap2DHandleId() == capHandleId; });
}

void GizmoLineSlider2DCollection::SetVisible(bool visible) {
  for (GizmoLineSlider2D* s : _sliders) s->SetVisible(visible);
}

void GizmoLineSlider2DCollection::Set2DCapsVisible(bool visible) {
  for (GizmoLineSlider2D* s : _sliders) s->Set2DCapVisible(visible);
}

void GizmoLineSlider2DCollection::SetOffsetDragOrigin(const Vector3& origin) {
  for (GizmoLineSlider2D* s : _sliders) s->SetOffsetDragOrigin(origin);
}

void GizmoLineSlider2DCollection::Render(const Camera& camera) {
  for (GizmoLineSlider2D* s : _sliders) s->Render(camera);
}

}  // namespace tv
