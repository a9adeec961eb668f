#pragma once
// Line meshes (line pairs).
#include <memory>

#include "platform/math.h"
#include "platform/render/mesh.h"

namespace tv::LineMesh {

// The origin and the +X, +Y and +Z points at the length: lines 0-1, 0-2,
// 0-3. None for a length below 1e-4.
std::shared_ptr<Mesh> CreateCoordSystemAxesLines(float axisLength, const Color& color);
// One segment.
std::shared_ptr<Mesh> CreateLine(const Vector3& startPoint, const Vector3& endPoint, const Color& color);

}  // namespace tv::LineMesh
