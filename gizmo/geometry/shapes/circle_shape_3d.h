#pragma once
// A world disc in its local XY plane around Center, normal Look.
#include <vector>

#include "gizmo/geometry/shapes/shape_3d.h"
#include "gizmo/geometry/maths/tolerance.h"

namespace tv {

class CircleShape3D final : public PlanarShape3D {
public:
  bool RaycastWire(const Ray& ray, float& t) override;
  void RenderSolid() override;
  void RenderWire() override;
  // The ring test in Wire mode.
  bool Raycast(const Ray& ray, float& t) override;
  AABB GetAABB() override;
  using Shape3D::Raycast;
  using Shape3D::RaycastWire;

  Vector3 Center() const { return _center; }
  void SetCenter(const Vector3& c) { _center = c; }
  float Radius() const { return _radius; }
  void SetRadius(float r) { _radius = std::fabs(r); }
  Shape3DRaycastMode RaycastMode() const { return _raycastMode; }
  void SetRaycastMode(Shape3DRaycastMode m) { _raycastMode = m; }
  Vector3 ModelCenter() const { return Vector3(0.0f); }

  const CircleEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const CircleEpsilon& e) { _epsilon = e; }
  float RadiusEps() const { return _epsilon.RadiusEps(); }
  void SetRadiusEps(float v) { _epsilon.SetRadiusEps(v); }
  float ExtrudeEps() const { return _epsilon.ExtrudeEps(); }
  void SetExtrudeEps(float v) { _epsilon.SetExtrudeEps(v); }
  float WireEps() const { return _epsilon.WireEps(); }
  void SetWireEps(float v) { _epsilon.SetWireEps(v); }

  // Top, right, bottom, left.
  std::vector<Vector3> GetExtentPoints() const;
  bool ContainsPoint(const Vector3& point, bool checkOnPlane) const;

private:
  Vector3 _center{0.0f};
  float _radius = 1.0f;
  CircleEpsilon _epsilon;
  Shape3DRaycastMode _raycastMode = Shape3DRaycastMode::Solid;
};

}  // namespace tv
