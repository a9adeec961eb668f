#pragma once
// A world arc (a pie slice when filled) in a plane: its origin (the circle's
// centre), a start point on the circle and a signed angle from the start
// point about the plane normal.
#include <memory>
#include <vector>

#include "gizmo/geometry/shapes/arc_points.h"
#include "gizmo/geometry/shapes/shape_3d.h"
#include "gizmo/geometry/maths/tolerance.h"

namespace tv {

class ArcShape3D final : public Shape3D, public ArcPoints<Vector3> {
public:
  enum class WireRenderFlags { None = 0, ExtremitiesBorder = 1, ArcBorder = 2, All = 3 };
  class WireRenderDescriptor {
  public:
    WireRenderFlags WireFlags() const { return _wireFlags; }
    void SetWireFlags(WireRenderFlags f) { _wireFlags = f; }

  private:
    WireRenderFlags _wireFlags = WireRenderFlags::All;
  };

  bool RaycastWire(const Ray& ray, float& t) override;
  // A triangle fan from the origin over the border points.
  void RenderSolid() override;
  // The curved border and the two radii, as the flags say.
  void RenderWire() override;
  bool Raycast(const Ray& ray, float& t) override;
  // Around the border points and the origin.
  AABB GetAABB() override;
  using Shape3D::Raycast;
  using Shape3D::RaycastWire;

  const std::shared_ptr<WireRenderDescriptor>& WireRenderDesc() const { return _wireRenderDesc; }
  const ::tv::Plane& Plane() const { return _plane; }
  Vector3 Normal() const { return _plane.normal; }
  // Stores the plane, projects the origin and start point onto it, then sets
  // the radius.
  void SetArcData(const ::tv::Plane& plane, const Vector3& origin, const Vector3& startPoint, float radius);
  Shape3DRaycastMode RaycastMode() const { return _raycastMode; }
  void SetRaycastMode(Shape3DRaycastMode m) { _raycastMode = m; }

  const ArcEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const ArcEpsilon& e) { _epsilon = e; }
  float AreaEps() const { return _epsilon.AreaEps(); }
  void SetAreaEps(float v) { _epsilon.SetAreaEps(v); }
  float ExtrudeEps() const { return _epsilon.ExtrudeEps(); }
  void SetExtrudeEps(float v) { _epsilon.SetExtrudeEps(v); }
  float WireEps() const { return _epsilon.WireEps(); }
  void SetWireEps(float v) { _epsilon.SetWireEps(v); }

  bool ContainsPoint(const Vector3& point, bool checkOnPlane) const;
  // A copy of the border points (refreshed first when dirty).
  std::vector<Vector3> GetBorderPoints();

private:
  Vector3 TurnedFromStart(const Vector3& offset) const override;
  void OnBorderPointsFoundDirty();
  // The angle the short tests take.
  float ShortAngle() const;
  static ::tv::Plane ZeroPlane() {
    ::tv::Plane p;
    p.normal = Vector3(0.0f);
    return p;
  }

  std::shared_ptr<WireRenderDescriptor> _wireRenderDesc = std::make_shared<WireRenderDescriptor>();
  ::tv::Plane _plane = ZeroPlane();
  AABB _aabb;
  std::vector<Vector3> _borderPoints;
  ArcEpsilon _epsilon;
  Shape3DRaycastMode _raycastMode = Shape3DRaycastMode::Solid;
};

}  // namespace tv
