#pragma once
// A world rectangle in its local XY plane: centred on Center, width along
// Right, height along Up, normal Look.
#include <memory>
#include <vector>

#include "gizmo/geometry/maths/quad_math.h"
#include "gizmo/geometry/shapes/quad_dims.h"
#include "gizmo/geometry/shapes/shape_3d.h"
#include "gizmo/geometry/maths/tolerance.h"

namespace tv {

class QuadShape3D final : public PlanarShape3D, public QuadDims {
public:
  enum class WireEdgeFlags { None = 0, Top = 1, Right = 2, Bottom = 4, Left = 8, All = 15 };
  class WireRenderDescriptor {
  public:
    WireEdgeFlags GetWireEdgeFlags() const { return _wireEdgeFlags; }
    void SetWireEdgeFlags(WireEdgeFlags f) { _wireEdgeFlags = f; }

  private:
    WireEdgeFlags _wireEdgeFlags = WireEdgeFlags::All;
  };

  bool RaycastWire(const Ray& ray, float& t) override;
  // The unit quad scaled to (width, height, 1).
  void RenderSolid() override;
  // The unit wire quad for all edges, else one line per edge flag.
  void RenderWire() override;
  // The wire test in Wire mode.
  bool Raycast(const Ray& ray, float& t) override;
  AABB GetAABB() override;
  using Shape3D::Raycast;
  using Shape3D::RaycastWire;

  Shape3DRaycastMode RaycastMode() const { return _raycastMode; }
  void SetRaycastMode(Shape3DRaycastMode m) { _raycastMode = m; }
  Vector3 Center() const { return _center; }
  void SetCenter(const Vector3& c) { _center = c; }
  Vector3 ModelCenter() const { return Vector3(0.0f); }

  float ExtrudeEps() const { return _epsilon.ExtrudeEps(); }
  void SetExtrudeEps(float v) { _epsilon.SetExtrudeEps(v); }
  const std::shared_ptr<WireRenderDescriptor>& WireRenderDesc() const { return _wireRenderDesc; }

  // TopLeft, TopRight, BottomRight, BottomLeft.
  std::vector<Vector3> GetCornerPoints() const;
  std::vector<Vector3> GetCorners() const { return GetCornerPoints(); }
  Vector3 GetCornerPosition(QuadCorner corner) const;
  // Moves the quad so that the corner lands on the position.
  void SetCornerPointPosition(QuadCorner corner, const Vector3& position);
  bool ContainsPoint(const Vector3& point, bool checkOnPlane) const;

private:
  Shape3DRaycastMode _raycastMode = Shape3DRaycastMode::Solid;
  Vector3 _center{0.0f};
  std::shared_ptr<WireRenderDescriptor> _wireRenderDesc = std::make_shared<WireRenderDescriptor>();
};

}  // namespace tv
