#pragma once
// Helpers over 4x4 matrices (column-major; column 3 holds the translation).
#include <array>
#include <optional>
#include <vector>

#include "platform/math.h"

namespace tv::Matrix4x4Ex {

// The inverse, or none when the matrix is singular. Singularity is judged
// relative to the matrix's own scale, so a small but regular matrix (an
// object at scale 0.01) still inverts.
std::optional<Matrix4x4> GetInverse(const Matrix4x4& m);
// inverse(reference) * matrix: the matrix in the reference's space; none
// when the reference is singular.
std::optional<Matrix4x4> GetRelativeTransform(const Matrix4x4& matrix, const Matrix4x4& referenceTransform);
inline Matrix4x4 Translation(const Vector3& t) {
  Matrix4x4 m(1.0f);
  m[3] = Vector4(t, 1.0f);
  return m;
}
// Columns: normalised right, normalised up, normalised cross(up, right).
Matrix4x4 RotationMatrixFromRightUp(const Vector3& right, const Vector3& up);
inline Vector3 GetTranslation(const Matrix4x4& m) { return Vector3(m[3]); }
inline Vector3 GetScale(const Matrix4x4& m) {
  return {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))};
}
// Column axisIndex (0 to 2) normalised; zero for another index.
Vector3 GetNormalizedAxis(const Matrix4x4& m, int axisIndex);
std::array<Vector3, 3> GetNormalizedAxes(const Matrix4x4& m);
std::vector<Vector3> TransformPoints(const Matrix4x4& m, const std::vector<Vector3>& points);

}  // namespace tv::Matrix4x4Ex
