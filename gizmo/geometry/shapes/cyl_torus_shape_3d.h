#pragma once
// A world ring of rectangular cross-section in the local XZ plane around Up:
// half-width HrzRadius in the ring plane, half-height VertRadius along Up.
#include <vector>

#include "gizmo/geometry/shapes/shape_3d.h"
#include "gizmo/geometry/maths/tolerance.h"

namespace tv {

class CylTorusShape3D final : public RotatedShape3D {
public:
  // The unit cylindrical torus at its own radii: the ring shader shapes it
  // from the material's radii.
  void RenderSolid() override;
  // The outer and inner circles at the bottom and the top.
  void RenderWire() override;
  bool Raycast(const Ray& ray, float& t) override;
  AABB GetAABB() override;
  using Shape3D::Raycast;
  using Shape3D::RaycastWire;

  float CoreRadius() const { return _coreRadius; }
  void SetCoreRadius(float r) { _coreRadius = std::fabs(r); }
  float HrzRadius() const { return _hrzRadius; }
  void SetHrzRadius(float r) { _hrzRadius = std::fabs(r); }
  float VertRadius() const { return _vertRadius; }
  void SetVertRadius(float r) { _vertRadius = std::fabs(r); }
  Vector3 Center() const { return _center; }
  void SetCenter(const Vector3& c) { _center = c; }
  Vector3 ModelCenter() const { return Vector3(0.0f); }
  Vector3 Bottom() const { return _center - Up() * _vertRadius; }
  void SetBottom(const Vector3& p) { _center = p + Up() * _vertRadius; }
  Vector3 Top() const { return _center + Up() * _vertRadius; }
  void SetTop(const Vector3& p) { _center = p - Up() * _vertRadius; }

  const TorusEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const TorusEpsilon& e) { _epsilon = e; }
  float CylHrzRadiusEps() const { return _epsilon.CylHrzRadius(); }
  void SetCylHrzRadiusEps(float v) { _epsilon.SetCylHrzRadius(v); }
  float CylVertRadiusEps() const { return _epsilon.CylVertRadius(); }
  void SetCylVertRadiusEps(float v) { _epsilon.SetCylVertRadius(v); }

  std::vector<Vector3> GetHrzExtents() const;

private:
  float _coreRadius = 1.0f;
  float _hrzRadius = 1.0f;
  float _vertRadius = 1.0f;
  Vector3 _center{0.0f};
  TorusEpsilon _epsilon;
};

}  // namespace tv
