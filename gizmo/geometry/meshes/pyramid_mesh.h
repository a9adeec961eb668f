#pragma once
// Pyramids with a rectangular base on the XZ plane and the tip above it.
#include <memory>

#include "platform/math.h"
#include "platform/render/mesh.h"

namespace tv::PyramidMesh {

// Each size is made max(|value|, 1e-4). Four side triangles (flat normals)
// and the base quad (normal -Y).
std::shared_ptr<Mesh> CreatePyramid(const Vector3& baseCenter, float baseWidth, float baseDepth, float height,
                                    const Color& color);
// The four base corners and the tip; the 8 edges as line pairs.
std::shared_ptr<Mesh> CreateWirePyramid(const Vector3& baseCenter, float baseWidth, float baseDepth, float height,
                                        const Color& color);

}  // namespace tv::PyramidMesh
