#pragma once
// How the gizmo engine ranks hover hits: first among the handles of one
// gizmo (by the handles' priorities), then among the best hits of all
// gizmos (by the gizmos' priorities). Lower priority values win. The rules
// are pairwise and not a strict order across 2D and 3D hits, so the winner
// is picked in one pass: a later entry replaces the kept one only when it
// ranks strictly first.
#include <vector>

#include "gizmo/runtime/core/gizmo_handle.h"

namespace tv::GizmoHoverRanking {

// Negative when a ranks first. Different dimensions: the generic priority,
// the 2D hit on a tie. Both 2D: the 2D priority, then the squared distance
// from the ray origin's screen point (x, y, depth) to the hover point. Both
// 3D: the 3D priority, then the nearer entry along the ray.
int CompareWithinGizmo(const GizmoHandleHoverData& a, const GizmoHandleHoverData& b, const Vector3& rayOriginScreen);

// Negative when a ranks first. Same dimension as above with the gizmos' 2D
// or 3D priorities (2D distances from the pointer position); different
// dimensions: the gizmos' generic priority, then the gizmo whose position is
// nearer to `referenceOrigin` (the first candidate's ray origin).
int CompareAcrossGizmos(const GizmoHandleHoverData& a, const GizmoHandleHoverData& b, const Vector3& pointerPosition,
                        const Vector3& referenceOrigin);

// Index of the winner under the comparison, -1 for an empty list.
template <typename Compare>
int PickBest(const std::vector<GizmoHandleHoverData>& hits, Compare compare) {
  if (hits.empty()) return -1;
  int best = 0;
  for (int i = 1; i < static_cast<int>(hits.size()); ++i)
    if (compare(hits[static_cast<size_t>(i)], hits[static_cast<size_t>(best)]) < 0) best = i;
  return best;
}

}  // namespace tv::GizmoHoverRanking
