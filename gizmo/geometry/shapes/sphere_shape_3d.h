/*
 * Holds the radius, centre, hit tolerance and wire settings of a sphere. The setters bring sizes
 * and ring counts into range, so the drawing and hit code can use the stored values directly. The
 * wire settings live in a separate descriptor that callers reach through WireRenderDesc and change
 * in place; the next RenderWire reads them.
 */
#pragma once
// A world sphere around its centre; the rotation only turns its wire
// circles.
#include <memory>

#include "gizmo/geometry/shapes/shape_3d.h"
#include "gizmo/geometry/maths/tolerance.h"

namespace tv {

class SphereShape3D final : public RotatedShape3D {
public:
  enum class WireRenderMode { Basic = 0, Detailed = 1 };
  class WireRenderDescriptor {
  public:
    WireRenderMode WireMode() const { return _wireMode; }
    void SetWireMode(WireRenderMode m) { _wireMode = m; }
    int NumDetailAxialRings() const { return _numDetailAxialRings; }
    // Fewer than two is raised to 2, so the detailed drawing has axial rings to stack.
    void SetNumDetailAxialRings(int n) { _numDetailAxialRings = n < 2 ? 2 : n; }
    int NumDetailSliceRings() const { return _numDetailSliceRings; }
    // Zero is allowed and turns the slice rings off; negative counts become 0.
    void SetNumDetailSliceRings(int n) { _numDetailSliceRings = n < 0 ? 0 : n; }
    // Added to the radius of the wire circles.
    float RadiusAdd() const { return _radiusAdd; }
    // Taken as given: a negative value draws the circles inside the surface.
    void SetRadiusAdd(float v) { _radiusAdd = v; }

  private:
    WireRenderMode _wireMode = WireRenderMode::Basic;
    int _numDetailAxialRings = 20;
    int _numDetailSliceRings = 20;
    float _radiusAdd = 0.0f;
  };

  void RenderSolid() override;
  // Basic: three great circles; Detailed: slice rings about Up, then rings
  // stacked along Up.
  void RenderWire() override;
  bool Raycast(const Ray& ray, float& t) override;
  AABB GetAABB() override;
  using Shape3D::Raycast;
  using Shape3D::RaycastWire;

  // The pointer cannot be replaced through this reference, but the descriptor can be changed, even
  // on a const shape.
  const std::shared_ptr<WireRenderDescriptor>& WireRenderDesc() const { return _wireRenderDesc; }
  float Radius() const { return _radius; }
  // The sign is dropped, so -2 is stored as 2.
  void SetRadius(float r) { _radius = std::fabs(r); }
  Vector3 Center() const { return _center; }
  void SetCenter(const Vector3& c) { _center = c; }
  Vector3 CentralAxis() const { return Up(); }
  Vector3 ModelCenter() const { return Vector3(0.0f); }
  float WireRadius() const { return _radius + _wireRenderDesc->RadiusAdd(); }

  const SphereEpsilon& Epsilon() const { return _epsilon; }
  void SetEpsilon(const SphereEpsilon& e) { _epsilon = e; }
  float RadiusEps() const { return _epsilon.RadiusEps(); }
  void SetRadiusEps(float v) { _epsilon.SetRadiusEps(v); }

  bool ContainsPoint(const Vector3& point) const;

private:
  float _radius = 1.0f;
  Vector3 _center{0.0f};
  SphereEpsilon _epsilon;
  // Created with the shape because WireRadius and RenderWire use it without a null test. A copied
  // shape shares the descriptor with its source, so a change to the settings shows in both.
  std::shared_ptr<WireRenderDescriptor> _wireRenderDesc = std::make_shared<WireRenderDescriptor>();
};

}  // namespace tv
