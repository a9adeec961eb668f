#pragma once
// A world line segment. Every setter keeps end = start + direction x length
// with a unit (or zero) direction and a non-negative length.
#include "gizmo/geometry/shape_3d.h"
#include "gizmo/geometry/tolerance.h"

namespace tv {

class SegmentShape3D final : public Shape3D {
public:
  // Both draw one line from start to end.
  void RenderSolid() override;
  void RenderWire() override;
  // A capsule of radius RaycastEps.
  bool Raycast(const Ray& ray, float& t) override;
  AABB GetAABB() override;
  using Shape3D::Raycast;
  using Shape3D::RaycastWire;

  Vector3 StartPoint() const { return _startPoint; }
  // Keeps direction and length.
  void SetStartPoint(const Vector3& p);
  Vector3 EndPoint() const { return _endPoint; }
  // Direction and length follow.
  void SetEndPoint(const Vector3& p);
  Vector3 Direction() const { return _direction; }
  void SetDirection(const Vector3& d);
  float Length() const { return _length; }
  void SetLength(float length);
  void SetEndPtFromStart(const Vector3& direction, float offset) { SetEndPoint(_startPoint + direction * offset); }

  const SegmentEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const SegmentEpsilon& e) { _epsilon = e; }
  float RaycastEps() const { return _epsilon.RaycastEps(); }
  void SetRaycastEps(float v) { _epsilon.SetRaycastEps(v); }
  float PtOnSegmentEps() const { return _epsilon.PtOnSegmentEps(); }
  void SetPtOnSegmentEps(float v) { _epsilon.SetPtOnSegmentEps(v); }

private:
  Vector3 _startPoint{0.0f};
  Vector3 _endPoint{1.0f, 0.0f, 0.0f};
  Vector3 _direction{1.0f, 0.0f, 0.0f};
  float _length = 1.0f;
  SegmentEpsilon _epsilon;
};

}  // namespace tv
