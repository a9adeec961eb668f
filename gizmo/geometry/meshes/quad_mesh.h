#pragma once
// Quads centred on the origin: bottom-left, top-left, top-right,
// bottom-right.
#include <memory>

#include "platform/math.h"
#include "platform/render/mesh.h"

namespace tv::QuadMesh {

// In the XY plane, normal -Z, texture coordinates (0,0), (0,1), (1,1),
// (1,0); none for a side below 1e-4.
std::shared_ptr<Mesh> CreateQuadXY(float width, float height, const Color& color);
// In the XZ plane (depth along Z), normal +Y.
std::shared_ptr<Mesh> CreateQuadXZ(float width, float depth, const Color& color);
// The outline of an XY quad of the size around the centre, as line pairs.
std::shared_ptr<Mesh> CreateWireQuadXY(const Vector3& center, const Vector2& size, const Color& color);

}  // namespace tv::QuadMesh
