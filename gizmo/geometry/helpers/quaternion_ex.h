#pragma once
// Helpers over rotations.
#include <vector>

#include "platform/math.h"

namespace tv::QuaternionEx {

// Every point p becomes pivot + quat (p - pivot), in place.
void RotatePoints(const Quaternion& quat, std::vector<Vector3>& points, const Vector3& pivot);
// inverse(from) * to, so that from * result == to.
inline Quaternion GetRelativeRotation(const Quaternion& from, const Quaternion& to) { return glm::inverse(from) * to; }
float Length(const Quaternion& quat);
// Divided by its length; unchanged when the length is below 1e-5.
Quaternion Normalize(const Quaternion& quat);
// The turn from one direction to another; a half turn about `perp180` for
// opposite directions, the identity for the same direction.
Quaternion FromToRotation3D(const Vector3& from, const Vector3& to, const Vector3& perp180);
// The same for directions in the XY plane, about +Z or -Z.
Quaternion FromToRotation2D(const Vector2& from, const Vector2& to);
// Signed angle in degrees of the rotation about the Z axis: the angle of its
// axis-angle form, negated when the axis points against +Z.
float ConvertTo2DRotation(const Quaternion& quat);

}  // namespace tv::QuaternionEx
