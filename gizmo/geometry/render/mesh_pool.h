#pragma once
// The unit meshes that shapes draw scaled into place: built once (white, at
// unit size) on first use and kept; built anew when the stored one was
// destroyed.
#include <memory>

#include "gizmo/geometry/base/singleton.h"
#include "platform/render/mesh.h"

namespace tv {

class MeshPool : public Singleton<MeshPool> {
public:
  // 1 x 1, centred on the origin.
  const std::shared_ptr<Mesh>& UnitQuadXY();
  const std::shared_ptr<Mesh>& UnitQuadXZ();
  const std::shared_ptr<Mesh>& UnitWireQuadXY();
  // 1 x 1 x 1, centred on the origin.
  const std::shared_ptr<Mesh>& UnitBox();
  const std::shared_ptr<Mesh>& UnitWireBox();
  // 1 x 1 base centred on the origin in XZ, tip at (0, 1, 0).
  const std::shared_ptr<Mesh>& UnitPyramid();
  const std::shared_ptr<Mesh>& UnitWirePyramid();
  // All sizes 1, base centre at the origin.
  const std::shared_ptr<Mesh>& UnitTriangularPrism();
  const std::shared_ptr<Mesh>& UnitWireTriangularPrism();
  // Base radius 1 on XZ, tip at (0, 1, 0).
  const std::shared_ptr<Mesh>& UnitCone();
  // Radius 1 from y = 0 to y = 1.
  const std::shared_ptr<Mesh>& UnitCylinder();
  const std::shared_ptr<Mesh>& UnitSphere();
  // Core radius 1, tube radius 1, about +Y.
  const std::shared_ptr<Mesh>& UnitTorus();
  const std::shared_ptr<Mesh>& UnitCylindricalTorus();
  // Unit lines along +X, +Y and +Z.
  const std::shared_ptr<Mesh>& UnitCoordSystem();
  // (0, 0, 0) to (1, 0, 0).
  const std::shared_ptr<Mesh>& UnitSegmentX();
  // Radius 1, 200 border points.
  const std::shared_ptr<Mesh>& UnitCircleXY();
  const std::shared_ptr<Mesh>& UnitWireCircleXY();
  // Right angle at the origin, legs of 1 along +X and +Y.
  const std::shared_ptr<Mesh>& UnitRightAngledTriangleXY();
  const std::shared_ptr<Mesh>& UnitWireRightAngledTriangleXY();
  // Side 1, centroid at the origin.
  const std::shared_ptr<Mesh>& UnitEqTriangleXY();
  const std::shared_ptr<Mesh>& UnitWireEqTriangleXY();

private:
  friend class Singleton<MeshPool>;
  MeshPool() = default;
  std::shared_ptr<Mesh> _unitQuadXY, _unitQuadXZ, _unitWireQuadXY, _unitBox, _unitWireBox, _unitPyramid,
      _unitWirePyramid, _unitTriangularPrism, _unitWireTriangularPrism, _unitCone, _unitCylinder, _unitSphere,
      _unitTorus, _unitCylindricalTorus, _unitCoordSystem, _unitSegmentX, _unitCircleXY, _unitWireCircleXY,
      _unitRightAngledTriangleXY, _unitWireRightAngledTriangleXY, _unitEqTriangleXY, _unitWireEqTriangleXY;
};

}  // namespace tv
