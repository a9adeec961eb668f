/*
 * Keeps a pyramid as a base centre, three sizes and a rotation, and works out its axes and tip
 * from these on each call, so nothing derived can go stale. Setters change one stored value at a
 * time, apart from the tip setter, which moves the base centre.
 */
#pragma once
// A world pyramid: rectangular base (width along Right, depth along Look)
// centred on the base centre, tip at base centre + Up x height.
#include <vector>

#include "gizmo/geometry/shape_3d.h"
#include "gizmo/geometry/tolerance.h"

namespace tv {

class PyramidShape3D final : public Shape3D {
public:
  void RenderSolid() override;
  void RenderWire() override;
  // Declaring this overload would hide the base class's other Raycast overloads; the using
  // declaration below keeps them callable.
  bool Raycast(const Ray& ray, float& t) override;
  AABB GetAABB() override;
  using Shape3D::Raycast;
  using Shape3D::RaycastWire;

  Vector3 BaseCenter() const { return _baseCenter; }
  void SetBaseCenter(const Vector3& c) { _baseCenter = c; }
  float BaseWidth() const { return _baseWidth; }
  // The size setters store the absolute value, so -3 becomes 3 and sizes set here are never
  // negative.
  void SetBaseWidth(float v) { _baseWidth = std::fabs(v); }
  float BaseDepth() const { return _baseDepth; }
  void SetBaseDepth(float v) { _baseDepth = std::fabs(v); }
  float Height() const { return _height; }
  void SetHeight(float v) { _height = std::fabs(v); }
  Quaternion Rotation() const { return _rotation; }
  // Turns the pyramid about its base centre, so the tip moves. The value is stored without
  // normalising, and the axes below are unit vectors only for a unit quaternion.
  void SetRotation(const Quaternion& r) { _rotation = r; }
  Vector3 Right() const { return _rotation * Vector3(1, 0, 0); }
  Vector3 Up() const { return _rotation * Vector3(0, 1, 0); }
  Vector3 Look() const { return _rotation * Vector3(0, 0, 1); }
  Vector3 CentralAxis() const { return Up(); }
  Vector3 ModelBaseCenter() const { return Vector3(0.0f); }
  Vector3 Tip() const { return _baseCenter + CentralAxis() * _height; }
  // Moves the whole pyramid, keeping height and rotation, so set those two first. With height 2
  // and no rotation, a tip at (0,5,0) puts the base centre at (0,3,0).
  void SetTip(const Vector3& p) { _baseCenter = p - CentralAxis() * _height; }

  const PyramidEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const PyramidEpsilon& e) { _epsilon = e; }
  float PtContainEps() const { return _epsilon.PtContainEps(); }
  void SetPtContainEps(float v) { _epsilon.SetPtContainEps(v); }

  void PointTipAlongAxis(const Vector3& axis);
  std::vector<Vector3> GetBaseCornerPoints() const;
  bool ContainsPoint(const Vector3& point) const;

private:
  Vector3 _baseCenter{0.0f};
  float _baseWidth = 1.0f;
  float _baseDepth = 1.0f;
  float _height = 1.0f;
  Quaternion _rotation = Quat::Identity();
  PyramidEpsilon _epsilon;
};

}  // namespace tv
