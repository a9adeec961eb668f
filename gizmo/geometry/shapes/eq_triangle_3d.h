#pragma once
// A world equilateral triangle in its local XY plane around its centroid;
// its points are cached and rebuilt after a change of side length or
// rotation.
#include "gizmo/geometry/shapes/eq_triangle_points.h"
#include "gizmo/geometry/shapes/shape_2d.h"
#include "gizmo/geometry/shapes/shape_3d.h"
#include "gizmo/geometry/maths/tolerance.h"

namespace tv {

class EqTriangle3D final : public PlanarShape3D, public EqTrianglePoints<Vector3> {
public:
  bool RaycastWire(const Ray& ray, float& t) override;
  void RenderSolid() override;
  void RenderWire() override;
  bool Raycast(const Ray& ray, float& t) override;
  AABB GetAABB() override;
  using Shape3D::Raycast;
  using Shape3D::RaycastWire;

  void SetRotation(const Quaternion& r) override {
    _rotation = r;
    _arePointsDirty = true;
  }
  Vector3 ModelCentroid() const { return Vector3(0.0f); }

  const TriangleEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const TriangleEpsilon& e) { _epsilon = e; }
  float AreaEps() const { return _epsilon.AreaEps(); }
  void SetAreaEps(float v) { _epsilon.SetAreaEps(v); }
  float ExtrudeEps() const { return _epsilon.ExtrudeEps(); }
  void SetExtrudeEps(float v) { _epsilon.SetExtrudeEps(v); }
  float WireEps() const { return _epsilon.WireEps(); }
  void SetWireEps(float v) { _epsilon.SetWireEps(v); }

private:
  std::vector<Vector3> CalcPoints() const override;

  TriangleEpsilon _epsilon;
};

}  // namespace tv
