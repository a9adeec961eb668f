#pragma once
// The part of a gizmo that owns one handle of it (a slider, a cap): the
// gizmo, the handle it made there, its visible and hoverable flags and the
// handle's hover priorities. Gizmo kinds treat such parts alike through it.
//
// It must not outlive its gizmo. When it goes first it takes its shapes,
// its drag session and its zoom-factor transform off its handle, which
// stays with the gizmo.
#include <string_view>

#include "gizmo/geometry/base/priority.h"
#include "gizmo/runtime/core/gizmo.h"

namespace tv {

class Camera;

class GizmoHandleOwner {
public:
  GizmoHandleOwner(const GizmoHandleOwner&) = delete;
  GizmoHandleOwner& operator=(const GizmoHandleOwner&) = delete;
  virtual ~GizmoHandleOwner();

  GizmoHandle& Handle() const { return *_handle; }
  tv::Gizmo& Gizmo() const { return *_gizmo; }
  int HandleId() const { return _handle->Id(); }
  bool IsVisible() const { return _isVisible; }
  bool IsHoverable() const { return _isHoverable; }
  // The gizmo's hover names this part's handle.
  bool IsHovered() const { return _gizmo->IsHovered() && _gizmo->HoverHandleId() == HandleId(); }
  // The handle's own priorities: changing one changes the handle's.
  Priority& HoverPriority3D() { return _handle->HoverPriority3D(); }
  Priority& HoverPriority2D() { return _handle->HoverPriority2D(); }
  Priority& GenericHoverPriority() { return _handle->GenericHoverPriority(); }
  // Both store the flag, then let the part update its handle.
  virtual void SetVisible(bool visible);
  virtual void SetHoverable(bool hoverable);
  virtual void Render(const Camera& camera) = 0;

protected:
  // Makes the part's handle on the gizmo; std::invalid_argument, naming
  // `kind`, when the gizmo has a handle with that id already.
  GizmoHandleOwner(tv::Gizmo& gizmo, int handleId, std::string_view kind);

  virtual void OnVisibilityStateChanged() = 0;
  virtual void OnHoverableStateChanged() = 0;

  // Puts the transform at the gizmo's pose and parents it to the gizmo's
  // transform, so that the part starts where its gizmo is.
  void AttachToGizmo(GizmoTransform& transform) const;

private:
  tv::Gizmo* _gizmo;
  GizmoHandle* _handle;
  bool _isVisible = true;
  bool _isHoverable = true;
};

}  // namespace tv
