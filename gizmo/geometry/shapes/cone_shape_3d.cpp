#include "gizmo/geometry/shapes/cone_shape_3d.h"

#include "gizmo/geometry/maths/cone_math.h"
#include "gizmo/geometry/render/gl_renderer.h"
#include "gizmo/geometry/render/mesh_pool.h"
#include "gizmo/geometry/helpers/quaternion_ex.h"

namespace tv {

void ConeShape3D::AlignTip(const Vector3& axis) {
  TurnAxisOnto(Up(), axis, Look());
}

std::vector<Vector3> ConeShape3D::GetBaseExtents() const {
  return ConeMath::CalcConeBaseExtentPoints(_baseCenter, _baseRadius, _rotation);
}

bool ConeShape3D::ContainsPoint(const Vector3& point) const {
  return ConeMath::ContainsPoint(point, _baseCenter, _baseRadius, _height, _rotation, _epsilon);
}

bool ConeShape3D::Raycast(const Ray& ray, float& t) {
  return ConeMath::Raycast(ray, t, _baseCenter, _baseRadius, _height, _rotation, _epsilon);
}

AABB ConeShape3D::GetAABB() {
  AABB box(GetBaseExtents());
  box.Encapsulate(Tip());
  return box;
}

void ConeShape3D::RenderSolid() {
  Shape3DUtil::DrawUnitMesh(MeshPool::Get().UnitCone(), _baseCenter, _rotation,
                            Vector3(_baseRadius, _height, _baseRadius));
}

void ConeShape3D::RenderWire() {
  Quaternion flat = Shape3DUtil::FlatInXZ(_rotation);
  Vector3 tip = Tip();
  if (_wireRenderDesc->WireMode() == WireRenderMode::Basic) {
    Shape3DUtil::DrawWireCircle(_baseCenter, flat, _baseRadius);
    auto e = GetBaseExtents();
    GLRenderer::DrawLines3D({e[0], tip, e[1], tip, e[2], tip, e[3], tip});
    return;
  }
  int rings = _wireRenderDesc->NumDetailAxialRings();
  float step = _height / static_cast<float>(rings - 1);
  for (int i = 0; i < rings; ++i) {
    // The radius shrinks linearly from the base to 0 at the tip (no division
    // by the height, so a flat cone draws its base rings).
    float r = _baseRadius * (1.0f - static_cast<float>(i) / static_cast<float>(rings - 1));
    Shape3DUtil::DrawWireCircle(_baseCenter + Up() * (step * static_cast<float>(i)), flat, r);
  }
  int segments = _wireRenderDesc->NumDetailAxialSegments();
  std::vector<Vector3> lines;
  lines.reserve(static_cast<size_t>(segments) * 2);
  for (int i = 0; i < segments; ++i) {
    Vector3 d = Quat::AngleAxis(360.0f / static_cast<float>(segments) * static_cast<float>(i), Up()) * Right();
    lines.push_back(_baseCenter + d * _baseRadius);
    lines.push_back(tip);
  }
  GLRenderer::DrawLines3D(lines);
}

}  // namespace tv
