#pragma once
// A world round torus: a ring in the local XZ plane around Up, of core
// radius (centre to the tube's centre line) and tube radius.
#include <memory>
#include <vector>

#include "gizmo/geometry/shapes/shape_3d.h"
#include "gizmo/geometry/maths/tolerance.h"

namespace tv {

class TorusShape3D final : public RotatedShape3D {
public:
  enum class WireRenderFlags { None = 0, TubeSlices = 1, AxialSlices = 2, All = 3 };
  class WireRenderDescriptor {
  public:
    WireRenderFlags WireFlags() const { return _wireFlags; }
    void SetWireFlags(WireRenderFlags f) { _wireFlags = f; }
    int NumTubeSlices() const { return _numTubeSlices; }
    void SetNumTubeSlices(int n) { _numTubeSlices = n < 0 ? 0 : n; }
    int NumAxialSlices() const { return _numAxialSlices; }
    void SetNumAxialSlices(int n) { _numAxialSlices = n < 2 ? 2 : n; }

  private:
    WireRenderFlags _wireFlags = WireRenderFlags::AxialSlices;
    int _numTubeSlices = 30;
    int _numAxialSlices = 30;
  };

  // The unit torus mesh at its own radii: the ring shaders shape it from
  // the material's radii.
  void RenderSolid() override;
  // Circles around the tube (tube slices), then circles around the axis
  // (axial slices), as the flags say.
  void RenderWire() override;
  bool Raycast(const Ray& ray, float& t) override;
  // The cube around the torus's bounding sphere.
  AABB GetAABB() override;
  using Shape3D::Raycast;
  using Shape3D::RaycastWire;

  const std::shared_ptr<WireRenderDescriptor>& WireRenderDesc() const { return _wireRenderDesc; }
  float CoreRadius() const { return _coreRadius; }
  void SetCoreRadius(float r) { _coreRadius = std::fabs(r); }
  float TubeRadius() const { return _tubeRadius; }
  void SetTubeRadius(float r) { _tubeRadius = std::fabs(r); }
  Vector3 Center() const { return _center; }
  void SetCenter(const Vector3& c) { _center = c; }
  Vector3 ModelCenter() const { return Vector3(0.0f); }

  const TorusEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const TorusEpsilon& e) { _epsilon = e; }
  float TubeRadiusEps() const { return _epsilon.TubeRadiusEps(); }
  void SetTubeRadiusEps(float v) { _epsilon.SetTubeRadiusEps(v); }

  std::vector<Vector3> GetHrzExtents() const;

private:
  float _coreRadius = 1.0f;
  float _tubeRadius = 1.0f;
  Vector3 _center{0.0f};
  TorusEpsilon _epsilon;
  std::shared_ptr<WireRenderDescriptor> _wireRenderDesc = std::make_shared<WireRenderDescriptor>();
};

}  // namespace tv
