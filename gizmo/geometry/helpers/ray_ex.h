#pragma once
// Helpers over rays.
#include <optional>

#include "platform/math.h"

namespace tv::RayEx {

// A world ray taken into the matrix's model space (direction normalised);
// none when the matrix cannot be inverted.
std::optional<Ray> InverseTransform(const Ray& ray, const Matrix4x4& transformMatrix);
// The ray reflected through a point: origin mirrored, direction reversed.
Ray Mirror(const Ray& ray, const Vector3& mirrorPoint);

}  // namespace tv::RayEx
