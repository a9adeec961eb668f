#pragma once
// A world capped cylinder standing on its base centre along Up.
#include <vector>

#include "gizmo/geometry/shapes/shape_3d.h"
#include "gizmo/geometry/maths/tolerance.h"

namespace tv {

class CylinderShape3D final : public AxialShape3D {
public:
  void RenderSolid() override;
  // The two cap circles and four lines between them.
  void RenderWire() override;
  bool Raycast(const Ray& ray, float& t) override;
  AABB GetAABB() override;
  using Shape3D::Raycast;
  using Shape3D::RaycastWire;

  float Radius() const { return _radius; }
  void SetRadius(float r) { _radius = std::fabs(r); }
  Vector3 TopCenter() const { return AxisPoint(1.0f); }
  void SetTopCenter(const Vector3& p) { MoveAxisPointTo(1.0f, p); }
  Vector3 Center() const { return AxisPoint(0.5f); }
  void SetCenter(const Vector3& p) { MoveAxisPointTo(0.5f, p); }

  const CylinderEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const CylinderEpsilon& e) { _epsilon = e; }
  float RadiusEps() const { return _epsilon.RadiusEps(); }
  void SetRadiusEps(float v) { _epsilon.SetRadiusEps(v); }
  float VertEps() const { return _epsilon.VertEps(); }
  void SetVertEps(float v) { _epsilon.SetVertEps(v); }

  void AlignCentralAxis(const Vector3& axis);
  std::vector<Vector3> GetBottomCapExtentPoints() const;
  std::vector<Vector3> GetTopCapExtentPoints() const;
  // Centred at (0, height / 2, 0), size (2 radius, height, 2 radius).
  AABB GetModelAABB() const;
  bool ContainsPoint(const Vector3& point) const;

private:
  float _radius = 1.0f;
  CylinderEpsilon _epsilon;
};

}  // namespace tv
