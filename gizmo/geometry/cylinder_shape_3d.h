/*
 * Stores a capped cylinder as base centre, radius, height and rotation, and derives the axes, top
 * and middle from them on each call, so there is no cache to refresh. Setting the top or middle
 * moves the base centre using the current height and rotation, so set those two first. The
 * epsilons are held apart and do not alter the reported radius or height.
 */
#pragma once
// A world capped cylinder standing on its base centre along Up.
#include <vector>

#include "gizmo/geometry/shape_3d.h"
#include "gizmo/geometry/tolerance.h"

namespace tv {

class CylinderShape3D final : public Shape3D {
public:
  void RenderSolid() override;
  // The two cap circles and four lines between them.
  void RenderWire() override;
  bool Raycast(const Ray& ray, float& t) override;
  AABB GetAABB() override;
  using Shape3D::Raycast;
  using Shape3D::RaycastWire;

  Vector3 BaseCenter() const { return _baseCenter; }
  void SetBaseCenter(const Vector3& c) { _baseCenter = c; }
  float Radius() const { return _radius; }
  // The absolute value keeps the radius from going negative: -2 is stored as 2.
  void SetRadius(float r) { _radius = std::fabs(r); }
  float Height() const { return _height; }
  void SetHeight(float h) { _height = std::fabs(h); }
  Quaternion Rotation() const { return _rotation; }
  // Turns the cylinder about its base centre, which stays put while the top and middle swing round
  // it.
  void SetRotation(const Quaternion& r) { _rotation = r; }
  Vector3 Right() const { return _rotation * Vector3(1, 0, 0); }
  Vector3 Up() const { return _rotation * Vector3(0, 1, 0); }
  Vector3 Look() const { return _rotation * Vector3(0, 0, 1); }
  Vector3 CentralAxis() const { return Up(); }
  Vector3 ModelBaseCenter() const { return Vector3(0.0f); }
  Vector3 TopCenter() const { return _baseCenter + CentralAxis() * _height; }
  // With height 2 and Up at (0, 1, 0), a top of (0, 5, 0) puts the base at (0, 3, 0).
  void SetTopCenter(const Vector3& p) { _baseCenter = p - CentralAxis() * _height; }
  Vector3 Center() const { return _baseCenter + CentralAxis() * (_height * 0.5f); }
  void SetCenter(const Vector3& p) { _baseCenter = p - CentralAxis() * (_height * 0.5f); }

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
  Vector3 _baseCenter{0.0f};
  float _radius = 1.0f;
  float _height = 1.0f;
  Quaternion _rotation = Quat::Identity();
  CylinderEpsilon _epsilon;
};

}  // namespace tv
