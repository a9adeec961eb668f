#pragma once
// A world equilateral triangle in its local XY plane around its centroid;
// its points are cached and rebuilt after a change of side length or
// rotation.
#include <array>

#include "gizmo/geometry/shape_2d.h"
#include "gizmo/geometry/shape_3d.h"
#include "gizmo/geometry/tolerance.h"

namespace tv {

class EqTriangle3D final : public PlanarShape3D {
public:
  bool RaycastWire(const Ray& ray, float& t) override;
  void RenderSolid() override;
  void RenderWire() override;
  bool Raycast(const Ray& ray, float& t) override;
  AABB GetAABB() override;
  using Shape3D::Raycast;
  using Shape3D::RaycastWire;

  float SideLength() const { return _sideLength; }
  void SetSideLength(float s) {
    _sideLength = std::fabs(s);
    _arePointsDirty = true;
  }
  void SetRotation(const Quaternion& r) override {
    _rotation = r;
    _arePointsDirty = true;
  }
  Vector3 Centroid() const { return _centroid; }
  // Moves the cached points with the centroid.
  void SetCentroid(const Vector3& c);
  Vector3 ModelCentroid() const { return Vector3(0.0f); }
  float Altitude() const;
  float CentroidAltitude() const { return Altitude() / 3.0f; }

  const TriangleEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const TriangleEpsilon& e) { _epsilon = e; }
  float AreaEps() const { return _epsilon.AreaEps(); }
  void SetAreaEps(float v) { _epsilon.SetAreaEps(v); }
  float ExtrudeEps() const { return _epsilon.ExtrudeEps(); }
  void SetExtrudeEps(float v) { _epsilon.SetExtrudeEps(v); }
  float WireEps() const { return _epsilon.WireEps(); }
  void SetWireEps(float v) { _epsilon.SetWireEps(v); }

  Vector3 GetPoint(EqTrianglePoint point);
  // Moves the whole triangle, its centroid too, so that the point lands on
  // the value.
  void SetPoint(EqTrianglePoint point, const Vector3& value);
  // LeftTop = Top - Left, TopRight = Right - Top, RightLeft = Left - Right.
  Vector3 GetEdge(EqTriangleEdge edge);
  // The mid-point of the edge.
  Vector3 GetEdgeMidPoint(EqTriangleEdge edge);

private:
  void OnPointsFoundDirty();

  float _sideLength = 1.0f;
  TriangleEpsilon _epsilon;
  std::array<Vector3, 3> _points{};
  Vector3 _centroid{0.0f};
  bool _arePointsDirty = true;
};

}  // namespace tv
