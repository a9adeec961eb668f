/*
 * Hit-tests, bounds and draws a sphere. The ray test, the point test and the box start from the
 * plain radius, and the two tests also take the tolerance; the wire circles use WireRadius, so
 * they can sit off the surface.
 */
#include "gizmo/geometry/shapes/sphere_shape_3d.h"

#include <algorithm>
#include <cmath>

#include "gizmo/geometry/render/mesh_pool.h"
#include "gizmo/geometry/maths/sphere_math.h"

namespace tv {

bool SphereShape3D::Raycast(const Ray& ray, float& t) {
  return SphereMath::Raycast(ray, t, _center, _radius, _epsilon);
}

bool SphereShape3D::ContainsPoint(const Vector3& point) const {
  // The tolerance widens the sphere, and squared lengths save a root: with radius 1 and tolerance
  // 0.1, a point 1.05 away is inside, as 1.1025 <= 1.21.
  float r = _radius + _epsilon.RadiusEps();
  return glm::length2(point - _center) <= r * r;
}

AABB SphereShape3D::GetAABB() { return AABB(_center, Vector3(2.0f * _radius)); }

void SphereShape3D::RenderSolid() {
  Shape3DUtil::DrawUnitMesh(MeshPool::Get().UnitSphere(), _center, Quat::Identity(), Vector3(_radius));
}

void SphereShape3D::RenderWire() {
  float R = WireRadius();
  if (_wireRenderDesc->WireMode() == WireRenderMode::Basic) {
    Shape3DUtil::DrawWireCircle(_center, _rotation, R);
    Shape3DUtil::DrawWireCircle(_center, _rotation * Quat::AngleAxis(90.0f, Vector3(1, 0, 0)), R);
    Shape3DUtil::DrawWireCircle(_center, _rotation * Quat::AngleAxis(-90.0f, Vector3(0, 1, 0)), R);
    return;
  }
  int n = _wireRenderDesc->NumDetailSliceRings();
  if (n >= 1) {
    // The divisor is held at 1 because a single ring would otherwise divide by zero.
    float step = 360.0f / static_cast<float>(std::max(n - 1, 1));
    for (int i = 0; i < n; ++i)
      Shape3DUtil::DrawWireCircle(_center, _rotation * Quat::AngleAxis(step * static_cast<float>(i), Vector3(0, 1, 0)),
                                  R);
  }
  int m = _wireRenderDesc->NumDetailAxialRings();
  if (m >= 1) {
    float step = 2.0f * R / static_cast<float>(m);
    Quaternion flat = Shape3DUtil::FlatInXZ(_rotation);
    for (int i = 0; i < m; ++i) {
      // With R = 1 and m = 4 the heights are 1, 0.5, 0 and -0.5, and the ring radii about 0, 0.87,
      // 1 and 0.87. The clamp to 0 below keeps rounding from putting a negative number under the
      // root.
      float h = R - step * static_cast<float>(i);
      Shape3DUtil::DrawWireCircle(_center + Up() * h, flat, std::sqrt(std::max(0.0f, R * R - h * h)));
    }
  }
}

}  // namespace tv
