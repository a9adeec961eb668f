/*
 * Hit-tests, bounds and draws a torus whose ring lies around Up. The geometry questions go to
 * TorusMath with the current radii, while the wire drawing places unit circles itself from the
 * rotation's axes and the descriptor's flags and counts.
 */
#include "gizmo/geometry/shapes/torus_shape_3d.h"

#include <cmath>

#include "gizmo/geometry/render/mesh_pool.h"
#include "gizmo/geometry/maths/torus_math.h"
#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv {

bool TorusShape3D::Raycast(const Ray& ray, float& t) {
  return TorusMath::Raycast(ray, t, _center, _coreRadius, _tubeRadius, _rotation, _epsilon);
}

AABB TorusShape3D::GetAABB() {
  // The bounding sphere is the same for every rotation, so the box needs none; it is looser than a
  // fitted one for a tilted or flat ring.
  return AABB(_center, Vector3(2.0f * TorusMath::CalcSphereRadius(_coreRadius, _tubeRadius)));
}

std::vector<Vector3> TorusShape3D::GetHrzExtents() const {
  return TorusMath::Calc3DHrzExtentPoints(_center, _coreRadius, _tubeRadius, _rotation);
}

void TorusShape3D::RenderSolid() {
  Shape3DUtil::DrawUnitMesh(MeshPool::Get().UnitTorus(), _center, _rotation, Vector3(1.0f));
}

void TorusShape3D::RenderWire() {
  int flags = static_cast<int>(_wireRenderDesc->WireFlags());
  Vector3 right = Right(), up = Up(), look = Look();
  int tubeSlices = _wireRenderDesc->NumTubeSlices();
  // The flags are bits, so both sets of circles can be drawn in one call; a count of 0 skips this
  // set before the division.
  if ((flags & static_cast<int>(WireRenderFlags::TubeSlices)) && tubeSlices > 0) {
    for (int i = 0; i < tubeSlices; ++i) {
      float a = glm::radians(360.0f / static_cast<float>(tubeSlices) * static_cast<float>(i));
      Vector3 p = _center + _coreRadius * (std::cos(a) * right + std::sin(a) * look);
      // The tangent of the ring is the normal of the tube's circle: at angle 0, p lies along Right
      // and the tangent is Look, so the circle stands across the tube.
      Vector3 tangent = Vector3Ex::Normalize(glm::cross(p - _center, up));
      Shape3DUtil::DrawWireCircle(p, Quat::LookRotation(tangent, up), _tubeRadius);
    }
  }
  int axialSlices = _wireRenderDesc->NumAxialSlices();
  if ((flags & static_cast<int>(WireRenderFlags::AxialSlices)) && axialSlices > 0) {
    Quaternion flat = Shape3DUtil::FlatInXZ(_rotation);
    for (int i = 0; i < axialSlices; ++i) {
      float a = glm::radians(360.0f / static_cast<float>(axialSlices) * static_cast<float>(i));
      // Walks round the tube's cross-section: with core 3, tube 1 and four slices, the heights are
      // 1, 0, -1, 0 and the radii 3, 2, 3, 4.
      Shape3DUtil::DrawWireCircle(_center + up * (std::cos(a) * _tubeRadius), flat,
                                  _coreRadius - std::sin(a) * _tubeRadius);
    }
  }
}

}  // namespace tv
