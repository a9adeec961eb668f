#pragma once
// A world pyramid: rectangular base (width along Right, depth along Look)
// centred on the base centre, tip at base centre + Up x height.
#include <vector>

#include "gizmo/geometry/shapes/shape_3d.h"
#include "gizmo/geometry/maths/tolerance.h"

namespace tv {

class PyramidShape3D final : public AxialShape3D {
public:
  void RenderSolid() override;
  void RenderWire() override;
  bool Raycast(const Ray& ray, float& t) override;
  AABB GetAABB() override;
  using Shape3D::Raycast;
  using Shape3D::RaycastWire;

  float BaseWidth() const { return _baseWidth; }
  void SetBaseWidth(float v) { _baseWidth = std::fabs(v); }
  float BaseDepth() const { return _baseDepth; }
  void SetBaseDepth(float v) { _baseDepth = std::fabs(v); }
  Vector3 Tip() const { return AxisPoint(1.0f); }
  void SetTip(const Vector3& p) { MoveAxisPointTo(1.0f, p); }

  const PyramidEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const PyramidEpsilon& e) { _epsilon = e; }
  float PtContainEps() const { return _epsilon.PtContainEps(); }
  void SetPtContainEps(float v) { _epsilon.SetPtContainEps(v); }

  void PointTipAlongAxis(const Vector3& axis);
  std::vector<Vector3> GetBaseCornerPoints() const;
  bool ContainsPoint(const Vector3& point) const;

private:
  float _baseWidth = 1.0f;
  float _baseDepth = 1.0f;
  PyramidEpsilon _epsilon;
};

}  // namespace tv
