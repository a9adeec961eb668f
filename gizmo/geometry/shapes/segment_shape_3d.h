#pragma once
// A world line segment.
#include "gizmo/geometry/shapes/segment_points.h"
#include "gizmo/geometry/shapes/shape_3d.h"

namespace tv {

class SegmentShape3D final : public Shape3D, public SegmentPoints<Vector3> {
public:
  // Both draw one line from start to end.
  void RenderSolid() override;
  void RenderWire() override;
  // A capsule of radius RaycastEps.
  bool Raycast(const Ray& ray, float& t) override;
  AABB GetAABB() override;
  using Shape3D::Raycast;
  using Shape3D::RaycastWire;
};

}  // namespace tv
