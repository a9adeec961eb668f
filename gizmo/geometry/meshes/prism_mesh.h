#pragma once
// Triangular prisms on the XZ plane (corners of PrismMath with no rotation).
#include <memory>

#include "platform/math.h"
#include "platform/render/mesh.h"

namespace tv::PrismMesh {

// Each size is made max(|value|, 1e-4). 18 vertices: the top and base
// triangles and three side quads, each face with its flat normal.
std::shared_ptr<Mesh> CreateTriangularPrism(const Vector3& baseCenter, float baseWidth, float baseDepth, float topWidth,
                                            float topDepth, float height, const Color& color);
// The 6 corners and the 9 edges as line pairs.
std::shared_ptr<Mesh> CreateWireTriangularPrism(const Vector3& baseCenter, float baseWidth, float baseDepth,
                                                float topWidth, float topDepth, float height, const Color& color);

}  // namespace tv::PrismMesh
