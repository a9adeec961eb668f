#pragma once
// The handle ids and layout shared by the gizmos built on six axis sliders
// and three plane sliders (move, scale, universal).
#include <array>
#include <memory>

#include "gizmo/geometry/base/axis.h"
#include "gizmo/geometry/base/plane_id.h"
#include "gizmo/runtime/core/gizmo_handle.h"
#include "gizmo/sliders/slider3d/gizmo_line_slider_3d.h"
#include "gizmo/sliders/slider3d/gizmo_plane_slider_3d.h"
#include "platform/render/camera.h"

namespace tv::AxisSliderLayout {

struct AxisSliderIds {
  int axis;
  AxisSign sign;
  int handle, cap;
  // Axis, + 3 when negative.
  size_t Slot() const { return static_cast<size_t>(axis + (sign == AxisSign::Negative ? 3 : 0)); }
};

// In creation order: +X, -X, +Y, -Y, +Z, -Z.
inline constexpr std::array<AxisSliderIds, 6> kAxisSliders{{
    {0, AxisSign::Positive, GizmoHandleId::PXSlider, GizmoHandleId::PXCap},
    {0, AxisSign::Negative, GizmoHandleId::NXSlider, GizmoHandleId::NXCap},
    {1, AxisSign::Positive, GizmoHandleId::PYSlider, GizmoHandleId::PYCap},
    {1, AxisSign::Negative, GizmoHandleId::NYSlider, GizmoHandleId::NYCap},
    {2, AxisSign::Positive, GizmoHandleId::PZSlider, GizmoHandleId::PZCap},
    {2, AxisSign::Negative, GizmoHandleId::NZSlider, GizmoHandleId::NZCap},
}};

inline constexpr std::array<PlaneId, 3> kPlanes{PlaneId::XY, PlaneId::YZ, PlaneId::ZX};
inline constexpr std::array<int, 3> kPlaneIds{GizmoHandleId::XYDblSlider, GizmoHandleId::YZDblSlider,
                                              GizmoHandleId::ZXDblSlider};
// The two axes each plane spans (its right and up axes), whose positive
// sliders it lies beside: XY x/y, YZ y/z, ZX z/x.
inline constexpr std::array<std::array<int, 2>, 3> kPlaneAxes{{{0, 1}, {1, 2}, {2, 0}}};

inline bool IsAxisSliderOrCap(int id) { return id >= GizmoHandleId::PXSlider && id <= GizmoHandleId::NZCap; }
inline bool IsPlaneSlider(int id) { return id >= GizmoHandleId::XYDblSlider && id <= GizmoHandleId::ZXDblSlider; }

// Lays each visible plane slider out in its plane of the transform, beside
// its two positive axis sliders.
inline void PlaceDblSlidersInSliderPlanes(const std::array<std::unique_ptr<GizmoPlaneSlider3D>, 3>& planes,
                                          const std::array<std::unique_ptr<GizmoLineSlider3D>, 6>& axisSliders,
                                          const GizmoTransform& transform, const Camera& camera) {
  for (size_t i = 0; i < kPlanes.size(); ++i) {
    GizmoPlaneSlider3D& plane = *planes[i];
    if (!plane.IsVisible()) continue;
    plane.MakeSliderPlane(transform, kPlanes[i], *axisSliders[static_cast<size_t>(kPlaneAxes[i][0])],
                          *axisSliders[static_cast<size_t>(kPlaneAxes[i][1])], camera);
  }
}

// The transform's 2D position := the camera's screen point of its 3D
// position (nothing without a camera).
inline void Place2DPosition(GizmoTransform& transform, const Camera* camera) {
  if (!camera) return;
  const Vector3 s = camera->WorldToScreenPoint(transform.Position3D());
  transform.SetPosition2D(Vector2(s.x, s.y));
}

}  // namespace tv::AxisSliderLayout
