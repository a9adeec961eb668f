/*
 * Keeps a segment's start, end, direction and length in step, and draws and ray-tests it from the
 * two end points. Each setter stores its own value first and then derives the dependent ones from
 * it.
 */
#include "gizmo/geometry/segment_shape_3d.h"

#include "gizmo/geometry/gl_renderer.h"
#include "gizmo/geometry/segment_math.h"
#include "gizmo/geometry/vector_ex.h"

namespace tv {

void SegmentShape3D::SetStartPoint(const Vector3& p) {
  _startPoint = p;
  _endPoint = _startPoint + _direction * _length;
}

void SegmentShape3D::SetEndPoint(const Vector3& p) {
  _endPoint = p;
  // From start (0, 0, 0), an end of (3, 0, 4) gives length 5 and direction (0.6, 0, 0.8).
  _length = glm::length(_endPoint - _startPoint);
  _direction = Vector3Ex::Normalize(_endPoint - _startPoint);
}

void SegmentShape3D::SetDirection(const Vector3& d) {
  _direction = Vector3Ex::Normalize(d);
  _endPoint = _startPoint + _direction * _length;
}

void SegmentShape3D::SetLength(float length) {
  // The sign is dropped, so -2 gives length 2 and does not flip the segment; SetDirection does
  // that.
  _length = std::fabs(length);
  _endPoint = _startPoint + _direction * _length;
}

void SegmentShape3D::RenderSolid() { GLRenderer::DrawLine3D(_startPoint, _endPoint); }
void SegmentShape3D::RenderWire() { GLRenderer::DrawLine3D(_startPoint, _endPoint); }

bool SegmentShape3D::Raycast(const Ray& ray, float& t) {
  return SegmentMath::Raycast(ray, t, _startPoint, _endPoint, _epsilon);
}

AABB SegmentShape3D::GetAABB() { return AABB(std::vector<Vector3>{_startPoint, _endPoint}); }

}  // namespace tv
