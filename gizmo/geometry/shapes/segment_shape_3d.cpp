/*
 * Draws, raycasts and bounds a world line from its two stored end points.
 */
#include "gizmo/geometry/shapes/segment_shape_3d.h"

#include "gizmo/geometry/render/gl_renderer.h"
#include "gizmo/geometry/maths/segment_math.h"
#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv {

void SegmentShape3D::RenderSolid() { GLRenderer::DrawLine3D(_startPoint, _endPoint); }
void SegmentShape3D::RenderWire() { GLRenderer::DrawLine3D(_startPoint, _endPoint); }

bool SegmentShape3D::Raycast(const Ray& ray, float& t) {
  return SegmentMath::Raycast(ray, t, _startPoint, _endPoint, _epsilon);
}

// The box covers the bare line; the raycast tolerance is not added, so a hit may lie just outside
// it.
AABB SegmentShape3D::GetAABB() { return AABB(std::vector<Vector3>{_startPoint, _endPoint}); }

}  // namespace tv
