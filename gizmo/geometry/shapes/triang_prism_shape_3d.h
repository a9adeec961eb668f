#pragma once
// A world triangular prism: in the local XZ plane a triangle with its base
// edge (length width, along Right) at the front and its apex at the back
// (depth along Look), extruded along Up by the height.
#include <vector>

#include "gizmo/geometry/shapes/shape_3d.h"
#include "gizmo/geometry/maths/tolerance.h"

namespace tv {

class TriangPrismShape3D final : public AxialShape3D {
public:
  void RenderSolid() override;
  void RenderWire() override;
  bool Raycast(const Ray& ray, float& t) override;
  AABB GetAABB() override;
  using Shape3D::Raycast;
  using Shape3D::RaycastWire;

  float Width() const { return _width; }
  void SetWidth(float v) { _width = std::fabs(v); }
  float Depth() const { return _depth; }
  void SetDepth(float v) { _depth = std::fabs(v); }

  // Named points; each setter moves the base centre so that the point lands
  // on the value.
  Vector3 TopCenter() const { return AxisPoint(1.0f); }
  void SetTopCenter(const Vector3& p) { MoveAxisPointTo(1.0f, p); }
  Vector3 Center() const { return AxisPoint(0.5f); }
  void SetCenter(const Vector3& p) { MoveAxisPointTo(0.5f, p); }
  Vector3 FrontCenter() const { return Center() - Look() * (_depth * 0.5f); }
  void SetFrontCenter(const Vector3& p) { _baseCenter = p + (Look() * _depth - CentralAxis() * _height) * 0.5f; }
  Vector3 MidTip() const { return _baseCenter + (CentralAxis() * _height + Look() * _depth) * 0.5f; }
  void SetMidTip(const Vector3& p) { _baseCenter = p - (CentralAxis() * _height + Look() * _depth) * 0.5f; }

  const PrismEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const PrismEpsilon& e) { _epsilon = e; }
  float PtContainEps() const { return _epsilon.PtContainEps(); }
  void SetPtContainEps(float v) { _epsilon.SetPtContainEps(v); }

  void AlignWidth(const Vector3& axis);
  void AlignHeight(const Vector3& axis);
  void AlignDepth(const Vector3& axis);
  // Width = side, depth = the equilateral triangle's altitude.
  void MakeEquilateral(float sideLength);
  std::vector<Vector3> GetCornerPoints() const;
  bool ContainsPoint(const Vector3& point) const;

private:
  float _width = 1.0f;
  float _depth = 1.0f;
  PrismEpsilon _epsilon;
};

}  // namespace tv
