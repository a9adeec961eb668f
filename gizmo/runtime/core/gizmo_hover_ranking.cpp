/*
 * Compares two hover hits by priority first and by distance only when priorities tie, with
 * separate rules for hits of one gizmo and hits of different gizmos. The results feed a single
 * pass that keeps the earlier hit on zero.
 */
#include "gizmo/runtime/core/gizmo_hover_ranking.h"

#include "gizmo/runtime/core/gizmo.h"

namespace tv::GizmoHoverRanking {

namespace {

int CompareFloats(float a, float b) { return a < b ? -1 : (a > b ? 1 : 0); }

// -1 when a is the 2D hit (it ranks first), else 1.
int TwoDFirst(const GizmoHandleHoverData& a) { return a.HandleDimension() == GizmoDimension::Dim2D ? -1 : 1; }

}  // namespace

// The order can be circular. Take a 2D hit A with generic priority 1, a 3D hit B with generic 1
// and 3D priority 0, and a 3D hit C with generic 0 and 3D priority 1: A beats B on the tie, B
// beats C, and C beats A. The list order then decides the winner, so don't sort with this.
int CompareWithinGizmo(const GizmoHandleHoverData& a, const GizmoHandleHoverData& b, const Vector3& rayOriginScreen) {
  const GizmoHandle &ha = a.Handle(), &hb = b.Handle();
  if (a.HandleDimension() != b.HandleDimension()) {
    if (ha.GenericHoverPriority() == hb.GenericHoverPriority()) return TwoDFirst(a);
    return ha.GenericHoverPriority().CompareTo(hb.GenericHoverPriority());
  }
  if (a.HandleDimension() == GizmoDimension::Dim2D) {
    if (ha.HoverPriority2D() != hb.HoverPriority2D()) return ha.HoverPriority2D().CompareTo(hb.HoverPriority2D());
    // Hover points of 2D hits have z 0, so the depth in rayOriginScreen adds the same amount to
    // both sides.
    return CompareFloats(glm::length2(rayOriginScreen - a.HoverPoint()), glm::length2(rayOriginScreen - b.HoverPoint()));
  }
  if (ha.HoverPriority3D() != hb.HoverPriority3D()) return ha.HoverPriority3D().CompareTo(hb.HoverPriority3D());
  return CompareFloats(a.HoverEnter3D(), b.HoverEnter3D());
}

int CompareAcrossGizmos(const GizmoHandleHoverData& a, const GizmoHandleHoverData& b, const Vector3& pointerPosition,
                        const Vector3& referenceOrigin) {
  const Gizmo &ga = *a.Gizmo(), &gb = *b.Gizmo();
  if (a.HandleDimension() == b.HandleDimension()) {
    if (a.HandleDimension() == GizmoDimension::Dim2D) {
      if (ga.HoverPriority2D() != gb.HoverPriority2D()) return ga.HoverPriority2D().CompareTo(gb.HoverPriority2D());
      return CompareFloats(glm::length2(pointerPosition - a.HoverPoint()),
                           glm::length2(pointerPosition - b.HoverPoint()));
    }
    if (ga.HoverPriority3D() != gb.HoverPriority3D()) return ga.HoverPriority3D().CompareTo(gb.HoverPriority3D());
    return CompareFloats(a.HoverEnter3D(), b.HoverEnter3D());
  }
  if (ga.GenericHoverPriority() != gb.GenericHoverPriority())
    return ga.GenericHoverPriority().CompareTo(gb.GenericHoverPriority());
  // A 2D hit has no ray entry to compare, so the gizmos' positions stand in; equal distances give
  // 0, with no preference for 2D.
  return CompareFloats(glm::length2(ga.Transform().Position3D() - referenceOrigin),
                       glm::length2(gb.Transform().Position3D() - referenceOrigin));
}

}  // namespace tv::GizmoHoverRanking
