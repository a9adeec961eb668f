#pragma once
// Circle meshes in the XY plane around the origin. Rim point k of n is
// (sin a, cos a, 0) x radius with a = k x 360 / (n - 1): clockwise from the
// top seen from -Z, the last point repeating the first.
#include <memory>

#include "platform/math.h"
#include "platform/render/mesh.h"

namespace tv::CircleMesh {

// The centre, then the rim points, all with normal +Z; a triangle fan. None
// for a radius below 1e-4 or fewer than 4 points.
std::shared_ptr<Mesh> CreateCircleXY(float circleRadius, int numBorderPoints, const Color& color);
// The rim points as a line strip; none as above.
std::shared_ptr<Mesh> CreateWireCircleXY(float circleRadius, int numBorderPoints, const Color& color);

}  // namespace tv::CircleMesh
