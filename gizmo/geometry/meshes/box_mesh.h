#pragma once
// Box meshes centred on the origin: 24 vertices, four per face in the order
// front (-Z), back, top, bottom, left, right, each with its face normal.
#include <memory>

#include "platform/math.h"
#include "platform/render/mesh.h"

namespace tv::BoxMesh {

// Triangles; none when a side is below 1e-4.
std::shared_ptr<Mesh> CreateBox(float width, float height, float depth, const Color& color);
// The four edges of every face as line pairs (each edge twice); none when a
// side is below 1e-4.
std::shared_ptr<Mesh> CreateWireBox(float width, float height, float depth, const Color& color);

}  // namespace tv::BoxMesh
