/*
 * Manages a handle's shapes and answers what to draw and what a ray hits. 2D and 3D shapes live in
 * separate lists, and a shape takes part only if its own flags and the handle's flags for that
 * dimension agree. Each handle yields at most one hit, with 2D ahead of 3D, and the collection
 * gathers these hits for the whole gizmo. The collection owns the handles in the order they were
 * added, beside a map from id to handle.
 */
#include "gizmo/runtime/core/gizmo_handle.h"

#include <algorithm>
#include <stdexcept>

#include "gizmo/geometry/helpers/camera_ex.h"
#include "gizmo/runtime/core/gizmo.h"
#include "platform/render/camera.h"

namespace tv {

// The hover point of a 2D hit is in screen space with z 0: a pointer at (320, 200) gives (320,
// 200, 0), not a world position.
GizmoHandleHoverData::GizmoHandleHoverData(const Ray& hoverRay, GizmoHandle& handle, const Vector2& screenPoint)
    : _handleId(handle.Id()),
      _gizmo(&handle.Gizmo()),
      _handle(&handle),
      _handleDimension(GizmoDimension::Dim2D),
      _hoverRay(hoverRay),
      _hoverPoint(screenPoint.x, screenPoint.y, 0.0f) {}

// The hover point is a world position along the ray: origin (0,0,-10), direction (0,0,1) and enter
// 8 give (0,0,-2).
GizmoHandleHoverData::GizmoHandleHoverData(const Ray& hoverRay, GizmoHandle& handle, float hoverEnter3D)
    : _handleId(handle.Id()),
      _gizmo(&handle.Gizmo()),
      _handle(&handle),
      _handleDimension(GizmoDimension::Dim3D),
      _hoverRay(hoverRay),
      _hoverPoint(hoverRay.origin + hoverRay.direction * hoverEnter3D),
      _hoverEnter3D(hoverEnter3D) {}

// ---------------------------------------------------------------- handle

GizmoHandle::GizmoHandle(tv::Gizmo& gizmo, int id) : _id(id), _gizmo(&gizmo), _zoomFactorTransform(&gizmo.Transform()) {}

float GizmoHandle::GetZoomFactor(const Camera& camera) const {
  return CameraEx::EstimateZoomFactor(camera, _zoomFactorTransform->Position3D());
}

// Null goes back to the gizmo's own transform. Only the pointer is kept, so the transform has to
// stay alive while it is set.
void GizmoHandle::SetZoomFactorTransform(GizmoTransform* transform) {
  _zoomFactorTransform = transform ? transform : &_gizmo->Transform();
}

GizmoHandleShape3D& GizmoHandle::Entry3D(int index) const {
  // Checked while still signed, since -1 would turn into a huge index in the cast below.
  if (index < 0 || index >= Num3DShapes()) throw std::out_of_range("GizmoHandle: 3D shape index");
  return _3DShapes[static_cast<size_t>(index)];
}

GizmoHandleShape2D& GizmoHandle::Entry2D(int index) const {
  if (index < 0 || index >= Num2DShapes()) throw std::out_of_range("GizmoHandle: 2D shape index");
  return _2DShapes[static_cast<size_t>(index)];
}

// Changes the shapes' own flags only; while the handle's 3D flag is off, nothing shows.
void GizmoHandle::SetAll3DShapesVisible(bool visible) {
  for (auto& s : _3DShapes) s.SetVisible(visible);
}

void GizmoHandle::SetAll2DShapesVisible(bool visible) {
  for (auto& s : _2DShapes) s.SetVisible(visible);
}

bool GizmoHandle::Contains3DShape(const Shape3D* shape) const {
  return std::any_of(_3DShapes.begin(), _3DShapes.end(), [shape](auto& s) { return s.Shape() == shape; });
}

bool GizmoHandle::Contains2DShape(const Shape2D* shape) const {
  return std::any_of(_2DShapes.begin(), _2DShapes.end(), [shape](auto& s) { return s.Shape() == shape; });
}

// Returns the new shape's index, 0 for the first, or -1 for null or a shape already listed.
int GizmoHandle::Add3DShape(Shape3D* shape) {
  if (!shape || Contains3DShape(shape)) return -1;
  _3DShapes.emplace_back(shape);
  return Num3DShapes() - 1;
}

int GizmoHandle::Add2DShape(Shape2D* shape) {
  if (!shape || Contains2DShape(shape)) return -1;
  _2DShapes.emplace_back(shape);
  return Num2DShapes() - 1;
}

void GizmoHandle::Remove3DShape(const Shape3D* shape) {
  // Later shapes move down: with three shapes, removing index 1 turns index 2 into 1, so indices
  // handed out earlier no longer fit.
  std::erase_if(_3DShapes, [shape](auto& s) { return s.Shape() == shape; });
}

void GizmoHandle::Remove2DShape(const Shape2D* shape) {
  std::erase_if(_2DShapes, [shape](auto& s) { return s.Shape() == shape; });
}

void GizmoHandle::Render3DSolid() {
  if (!_is3DVisible) return;
  for (auto& s : _3DShapes)
    if (s.IsVisible()) s.Shape()->RenderSolid();
}

void GizmoHandle::Render3DWire() {
  if (!_is3DVisible) return;
  for (auto& s : _3DShapes)
    if (s.IsVisible()) s.Shape()->RenderWire();
}

void GizmoHandle::Render3DSolid(int index) {
  // The index is looked up before visibility, so a bad one throws even when the handle is hidden.
  auto& s = Entry3D(index);
  if (_is3DVisible && s.IsVisible()) s.Shape()->RenderSolid();
}

void GizmoHandle::Render3DWire(int index) {
  auto& s = Entry3D(index);
  if (_is3DVisible && s.IsVisible()) s.Shape()->RenderWire();
}

void GizmoHandle::Render2DSolid(const Camera& camera) {
  if (!_is2DVisible) return;
  for (auto& s : _2DShapes)
    if (s.IsVisible()) s.Shape()->RenderArea(camera);
}

void GizmoHandle::Render2DWire(const Camera& camera) {
  if (!_is2DVisible) return;
  for (auto& s : _2DShapes)
    if (s.IsVisible()) s.Shape()->RenderBorder(camera);
}

void GizmoHandle::Render2DSolid(const Camera& camera, int index) {
  auto& s = Entry2D(index);
  if (_is2DVisible && s.IsVisible()) s.Shape()->RenderArea(camera);
}

void GizmoHandle::Render2DWire(const Camera& camera, int index) {
  auto& s = Entry2D(index);
  if (_is2DVisible && s.IsVisible()) s.Shape()->RenderBorder(camera);
}

std::optional<GizmoHandleHoverData> GizmoHandle::GetHoverData(const Ray& ray) {
  std::optional<GizmoHandleHoverData> hit;
  if (_is2DHoverable && _is2DVisible && !_2DShapes.empty()) {
    // Without a camera the 2D shapes are skipped and the 3D test still runs.
    if (Camera* camera = _gizmo->GetWorkCamera()) {
      // The 2D test uses only the ray's origin, which therefore has to project to the pointer
      // position; the direction plays no part.
      Vector3 screen = camera->WorldToScreenPoint(ray.origin);
      Vector2 p(screen.x, screen.y);
      for (auto& s : _2DShapes)
        if (s.IsVisible() && s.IsHoverable() && s.Shape()->ContainsPoint(p)) {
          // The first matching shape in insertion order wins, as 2D hits have no depth to compare.
          hit.emplace(ray, *this, p);
          break;
        }
    }
  }
  if (!hit && _is3DHoverable && _is3DVisible) {
    bool found = false;
    float best = 0.0f;
    for (auto& s : _3DShapes) {
      if (!s.IsVisible() || !s.IsHoverable()) continue;
      float t = 0.0f;
      // The found flag admits the first hit at any distance. Distances 5, 3, 3 pick the second
      // shape, since a tie keeps the earlier one.
      if (s.Shape()->Raycast(ray, t) && (!found || t < best)) {
        best = t;
        found = true;
      }
    }
    if (found) hit.emplace(ray, *this, best);
  }
  // A single no from a subscriber drops the hit. A refused 2D hit does not lead to a 3D test, as
  // that choice was made above.
  if (hit && !CanHover.Empty()) {
    YesNoAnswer answer;
    CanHover.Raise(_id, _gizmo, *hit, answer);
    if (answer.HasNo()) hit.reset();
  }
  return hit;
}

// ---------------------------------------------------------------- collection

GizmoHandle* GizmoHandleCollection::FindHandleById(int id) const {
  auto it = _idToHandle.find(id);
  return it == _idToHandle.end() ? nullptr : it->second;
}

GizmoHandle* GizmoHandleCollection::Add(std::unique_ptr<GizmoHandle> handle) {
  // A handle made for another gizmo is refused as well, and a refused handle is destroyed with the
  // parameter.
  if (!handle || &handle->Gizmo() != _gizmo || Contains(handle->Id())) return nullptr;
  GizmoHandle* raw = handle.get();
  // Points at the handle itself, so the entry stays right when the vector of owners grows.
  _idToHandle.emplace(raw->Id(), raw);
  _handles.push_back(std::move(handle));
  return raw;
}

std::vector<GizmoHandle*> GizmoHandleCollection::GetAll() const {
  std::vector<GizmoHandle*> out;
  out.reserve(_handles.size());
  for (auto& h : _handles) out.push_back(h.get());
  return out;
}

std::vector<GizmoHandleHoverData> GizmoHandleCollection::GetAllHandlesHoverData(const Ray& ray) const {
  std::vector<GizmoHandleHoverData> out;
  // Only spares early reallocations; more than ten hits still fit.
  out.reserve(10);
  AppendAllHandlesHoverData(ray, out);
  return out;
}

// Adds to the vector without clearing it, so one vector can collect the hits of several gizmos.
// They come in handle order, not sorted by distance.
void GizmoHandleCollection::AppendAllHandlesHoverData(const Ray& ray, std::vector<GizmoHandleHoverData>& out) const {
  for (auto& h : _handles)
    if (auto hit = h->GetHoverData(ray)) out.push_back(*hit);
}

}  // namespace tv
