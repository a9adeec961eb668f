#pragma once
// Tori lying around the +Y axis through their centre.
#include <memory>

#include "platform/math.h"
#include "platform/render/mesh.h"

namespace tv::TorusMesh {

// Round tube: numTubeSlices rings around the axis, numSlices points around
// the tube, the last of each closing its circle. Normals are the tube's
// surface normals. None for a radius below 1e-4 or a count below 3.
std::shared_ptr<Mesh> CreateTorus(const Vector3& center, float coreRadius, float tubeRadius, int numTubeSlices,
                                  int numSlices, const Color& color);
// Rectangular tube of half-width tubeHrzRadius (in the ring plane) and
// half-height tubeVertRadius: 8 vertices per ring with flat normals, the
// ring's (sin a, cos a) in the second texture channel. None for a core or
// horizontal radius below 1e-4 or fewer than 3 slices.
std::shared_ptr<Mesh> CreateCylindricalTorus(const Vector3& center, float coreRadius, float tubeHrzRadius,
                                             float tubeVertRadius, int numTubeSlices, const Color& color);

}  // namespace tv::TorusMesh
