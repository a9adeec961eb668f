#pragma once
// A world cone: base disc around the base centre in the local XZ plane, tip
// at base centre + Up x height.
#include <memory>
#include <vector>

#include "gizmo/geometry/shapes/shape_3d.h"
#include "gizmo/geometry/maths/tolerance.h"

namespace tv {

class ConeShape3D final : public AxialShape3D {
public:
  enum class WireRenderMode { Basic = 0, Detailed = 1 };
  class WireRenderDescriptor {
  public:
    WireRenderMode WireMode() const { return _wireMode; }
    void SetWireMode(WireRenderMode m) { _wireMode = m; }
    int NumDetailAxialRings() const { return _numDetailAxialRings; }
    void SetNumDetailAxialRings(int n) { _numDetailAxialRings = n < 2 ? 2 : n; }
    int NumDetailAxialSegments() const { return _numDetailAxialSegments; }
    void SetNumDetailAxialSegments(int n) { _numDetailAxialSegments = n < 2 ? 2 : n; }

  private:
    WireRenderMode _wireMode = WireRenderMode::Basic;
    int _numDetailAxialRings = 20;
    int _numDetailAxialSegments = 20;
  };

  void RenderSolid() override;
  // Basic: the base circle and four lines to the tip; Detailed: rings up to
  // the tip and lines around the base.
  void RenderWire() override;
  bool Raycast(const Ray& ray, float& t) override;
  AABB GetAABB() override;
  using Shape3D::Raycast;
  using Shape3D::RaycastWire;

  const std::shared_ptr<WireRenderDescriptor>& WireRenderDesc() const { return _wireRenderDesc; }
  float BaseRadius() const { return _baseRadius; }
  void SetBaseRadius(float r) { _baseRadius = std::fabs(r); }
  Vector3 Tip() const { return AxisPoint(1.0f); }
  // Moves the base centre.
  void SetTip(const Vector3& tip) { MoveAxisPointTo(1.0f, tip); }

  const ConeEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const ConeEpsilon& e) { _epsilon = e; }
  float HrzEps() const { return _epsilon.HrzEps(); }
  void SetHrzEps(float v) { _epsilon.SetHrzEps(v); }
  float VertEps() const { return _epsilon.VertEps(); }
  void SetVertEps(float v) { _epsilon.SetVertEps(v); }

  void AlignTip(const Vector3& axis);
  std::vector<Vector3> GetBaseExtents() const;
  bool ContainsPoint(const Vector3& point) const;

private:
  std::shared_ptr<WireRenderDescriptor> _wireRenderDesc = std::make_shared<WireRenderDescriptor>();
  float _baseRadius = 1.0f;
  ConeEpsilon _epsilon;
};

}  // namespace tv
