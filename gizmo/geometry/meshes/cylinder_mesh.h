#pragma once
// Cylinders and cones standing on the XZ plane around the origin, from y = 0
// to y = height, with optional cap discs made of rings.
#include <memory>

#include "platform/math.h"
#include "platform/render/mesh.h"

namespace tv::CylinderMesh {

// Radii and height below 1e-4 are raised to 1e-4; at least 3 slices and 1
// stack. The side (radial normals, even for a cone) comes first, then the
// bottom cap (normal -Y, facing down) and the top cap (+Y) when their ring
// counts are above 0.
std::shared_ptr<Mesh> CreateCylinder(float bottomRadius, float topRadius, float height, int numSlices, int numStacks,
                                     int numBottomCapRings, int numTopCapRings, const Color& color);

}  // namespace tv::CylinderMesh
