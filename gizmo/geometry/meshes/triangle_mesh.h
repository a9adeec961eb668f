#pragma once
// Triangle meshes in the XY plane.
#include <memory>

#include "platform/math.h"
#include "platform/render/mesh.h"

namespace tv::TriangleMesh {

// Equilateral around its centroid: left base corner, apex, right base
// corner, normal -Z.
std::shared_ptr<Mesh> CreateEqXY(const Vector3& centroid, float sideLength, const Color& color);
// The same outline as a closed line strip (0, 1, 2, 0).
std::shared_ptr<Mesh> CreateWireEqXY(const Vector3& centroid, float sideLength, const Color& color);
// Corner, corner + (0, yLength, 0), corner + (xLength, 0, 0); none for a
// side below 1e-4.
std::shared_ptr<Mesh> CreateRightAngledTriangleXY(const Vector3& cornerPosition, float xLength, float yLength,
                                                  const Color& color);
std::shared_ptr<Mesh> CreateWireRightAngledTriangleXY(const Vector3& cornerPosition, float xLength, float yLength,
                                                      const Color& color);

}  // namespace tv::TriangleMesh
