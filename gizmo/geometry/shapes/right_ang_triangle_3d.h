/*
 * Keeps each side as a non-negative length plus a separate sign, and joins the two when points or
 * mesh scales are needed. Resizing a side therefore leaves its direction alone, and flipping it
 * leaves its size alone. No result is cached, so the setters need no particular order.
 */
#pragma once
// A world right-angled triangle in its local XY plane: the corner, the
// corner + Up x RealYLength and the corner + Right x RealXLength, where a
// Negative sign runs that side along the negative axis.
#include <vector>

#include "gizmo/geometry/base/axis.h"
#include "gizmo/geometry/shapes/shape_3d.h"
#include "gizmo/geometry/maths/tolerance.h"

namespace tv {

class RightAngTriangle3D final : public PlanarShape3D {
public:
  bool RaycastWire(const Ray& ray, float& t) override;
  void RenderSolid() override;
  void RenderWire() override;
  bool Raycast(const Ray& ray, float& t) override;
  AABB GetAABB() override;
  using Shape3D::Raycast;
  using Shape3D::RaycastWire;

  Vector3 RightAngleCorner() const { return _rightAngleCorner; }
  void SetRightAngleCorner(const Vector3& c) { _rightAngleCorner = c; }
  float XLength() const { return _xLength; }
  // Drops the sign of the value and does not touch the stored one: after SetXLength(-3) the length
  // is 3 and still runs the way XLengthSign says.
  void SetXLength(float v) { _xLength = std::fabs(v); }
  float YLength() const { return _yLength; }
  void SetYLength(float v) { _yLength = std::fabs(v); }
  AxisSign XLengthSign() const { return _xLengthSign; }
  void SetXLengthSign(AxisSign s) { _xLengthSign = s; }
  AxisSign YLengthSign() const { return _yLengthSign; }
  void SetYLengthSign(AxisSign s) { _yLengthSign = s; }
  // Length 2 with a Negative sign gives -2, which puts that end at corner - Right x 2.
  float RealXLength() const { return _xLengthSign == AxisSign::Negative ? -_xLength : _xLength; }
  float RealYLength() const { return _yLengthSign == AxisSign::Negative ? -_yLength : _yLength; }
  Shape3DRaycastMode RaycastMode() const { return _raycastMode; }
  // Changes what Raycast tests; RaycastWire checks the edges in either mode.
  void SetRaycastMode(Shape3DRaycastMode m) { _raycastMode = m; }
  Vector3 ModelRightAngleCorner() const { return Vector3(0.0f); }
  ::tv::Plane Plane() const { return ::tv::Plane(Look(), _rightAngleCorner); }

  const TriangleEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const TriangleEpsilon& e) { _epsilon = e; }
  float AreaEps() const { return _epsilon.AreaEps(); }
  void SetAreaEps(float v) { _epsilon.SetAreaEps(v); }
  float ExtrudeEps() const { return _epsilon.ExtrudeEps(); }
  void SetExtrudeEps(float v) { _epsilon.SetExtrudeEps(v); }
  float WireEps() const { return _epsilon.WireEps(); }
  void SetWireEps(float v) { _epsilon.SetWireEps(v); }

  // The right-angle corner is first, then the Y end, then the X end. Flipping one sign reverses
  // the winding of the three points; flipping both restores it.
  std::vector<Vector3> GetPoints() const;
  bool ContainsPoint(const Vector3& point, bool checkOnPlane) const;

private:
  Vector3 _rightAngleCorner{0.0f};
  float _xLength = 1.0f;
  float _yLength = 1.0f;
  AxisSign _xLengthSign = AxisSign::Positive;
  AxisSign _yLengthSign = AxisSign::Positive;
  TriangleEpsilon _epsilon;
  Shape3DRaycastMode _raycastMode = Shape3DRaycastMode::Solid;
};

}  // namespace tv
