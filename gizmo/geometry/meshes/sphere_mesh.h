#pragma once
// UV spheres around the origin; stack 0 is the top pole.
#include <memory>

#include "platform/math.h"
#include "platform/render/mesh.h"

namespace tv::SphereMesh {

// (stacks + 1) x (slices + 1) vertices, normals along the positions; none for
// a radius below 1e-4, fewer than 3 slices or fewer than 2 stacks.
std::shared_ptr<Mesh> CreateSphere(float radius, int numSlices, int numStacks, const Color& color);

}  // namespace tv::SphereMesh
