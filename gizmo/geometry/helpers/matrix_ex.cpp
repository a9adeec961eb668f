/*
 * Inverts and decomposes column-major matrices, and maps points through them. GetInverse does its
 * work in double precision and rejects matrices that are singular or nearly so.
 * GetRelativeTransform builds on it and passes the empty result on, so callers of both must test
 * before use. The axis helpers read the first three columns and strip their scale.
 */
#include "gizmo/geometry/helpers/matrix_ex.h"

#include <cmath>

#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv::Matrix4x4Ex {

namespace {
// |det| relative to the product of the column lengths (Hadamard's bound):
// 1 for orthogonal columns of any length, 0 for dependent ones. Affine
// matrices are judged by their 3x3 part, so a far translation does not count.
constexpr double kSingularRatio = 1e-6;
}  // namespace

// Divides the adjugate by the determinant. The input is copied to row-major doubles first, so the
// products of up to four elements lose less precision than they would in float.
std::optional<Matrix4x4> GetInverse(const Matrix4x4& m) {
  double a[4][4];  // a[row][col]
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) a[r][c] = m[c][r];

  // Cofactors of the transpose give the adjugate directly.
  double inv[16];
  const double* s = &a[0][0];
  // s is row-major; index i = row * 4 + col.
  inv[0] = s[5] * s[10] * s[15] - s[5] * s[11] * s[14] - s[9] * s[6] * s[15] + s[9] * s[7] * s[14] +
           s[13] * s[6] * s[11] - s[13] * s[7] * s[10];
  inv[4] = -s[4] * s[10] * s[15] + s[4] * s[11] * s[14] + s[8] * s[6] * s[15] - s[8] * s[7] * s[14] -
           s[12] * s[6] * s[11] + s[12] * s[7] * s[10];
  inv[8] = s[4] * s[9] * s[15] - s[4] * s[11] * s[13] - s[8] * s[5] * s[15] + s[8] * s[7] * s[13] +
           s[12] * s[5] * s[11] - s[12] * s[7] * s[9];
  inv[12] = -s[4] * s[9] * s[14] + s[4] * s[10] * s[13] + s[8] * s[5] * s[14] - s[8] * s[6] * s[13] -
            s[12] * s[5] * s[10] + s[12] * s[6] * s[9];
  inv[1] = -s[1] * s[10] * s[15] + s[1] * s[11] * s[14] + s[9] * s[2] * s[15] - s[9] * s[3] * s[14] -
           s[13] * s[2] * s[11] + s[13] * s[3] * s[10];
  inv[5] = s[0] * s[10] * s[15] - s[0] * s[11] * s[14] - s[8] * s[2] * s[15] + s[8] * s[3] * s[14] +
           s[12] * s[2] * s[11] - s[12] * s[3] * s[10];
  inv[9] = -s[0] * s[9] * s[15] + s[0] * s[11] * s[13] + s[8] * s[1] * s[15] - s[8] * s[3] * s[13] -
           s[12] * s[1] * s[11] + s[12] * s[3] * s[9];
  inv[13] = s[0] * s[9] * s[14] - s[0] * s[10] * s[13] - s[8] * s[1] * s[14] + s[8] * s[2] * s[13] +
            s[12] * s[1] * s[10] - s[12] * s[2] * s[9];
  inv[2] = s[1] * s[6] * s[15] - s[1] * s[7] * s[14] - s[5] * s[2] * s[15] + s[5] * s[3] * s[14] +
           s[13] * s[2] * s[7] - s[13] * s[3] * s[6];
  inv[6] = -s[0] * s[6] * s[15] + s[0] * s[7] * s[14] + s[4] * s[2] * s[15] - s[4] * s[3] * s[14] -
           s[12] * s[2] * s[7] + s[12] * s[3] * s[6];
  inv[10] = s[0] * s[5] * s[15] - s[0] * s[7] * s[13] - s[4] * s[1] * s[15] + s[4] * s[3] * s[13] +
            s[12] * s[1] * s[7] - s[12] * s[3] * s[5];
  inv[14] = -s[0] * s[5] * s[14] + s[0] * s[6] * s[13] + s[4] * s[1] * s[14] - s[4] * s[2] * s[13] -
            s[12] * s[1] * s[6] + s[12] * s[2] * s[5];
  inv[3] = -s[1] * s[6] * s[11] + s[1] * s[7] * s[10] + s[5] * s[2] * s[11] - s[5] * s[3] * s[10] -
           s[9] * s[2] * s[7] + s[9] * s[3] * s[6];
  inv[7] = s[0] * s[6] * s[11] - s[0] * s[7] * s[10] - s[4] * s[2] * s[11] + s[4] * s[3] * s[10] +
           s[8] * s[2] * s[7] - s[8] * s[3] * s[6];
  inv[11] = -s[0] * s[5] * s[11] + s[0] * s[7] * s[9] + s[4] * s[1] * s[11] - s[4] * s[3] * s[9] -
            s[8] * s[1] * s[7] + s[8] * s[3] * s[5];
  inv[15] = s[0] * s[5] * s[10] - s[0] * s[6] * s[9] - s[4] * s[1] * s[10] + s[4] * s[2] * s[9] +
            s[8] * s[1] * s[6] - s[8] * s[2] * s[5];

  // Expands along the first row: its elements times the first column of the adjugate give the
  // determinant.
  double det = s[0] * inv[0] + s[1] * inv[4] + s[2] * inv[8] + s[3] * inv[12];
  // Catches NaN or infinite input as well as an exact zero, before anything is divided by det.
  if (!std::isfinite(det) || det == 0.0) return std::nullopt;

  // The comparison is exact: a last row even slightly off (0, 0, 0, 1) is judged by all four
  // columns.
  bool affine = s[12] == 0.0 && s[13] == 0.0 && s[14] == 0.0 && s[15] == 1.0;
  // Counting the translation column would reject good matrices: an identity moved by 2,000,000
  // units has determinant 1 but a column about 2,000,000 long, a ratio of 5e-7 and below the
  // limit.
  int n = affine ? 3 : 4;
  // The product of the column lengths is the largest |det| such columns can have. A uniform scale
  // of 0.01 has det 1e-6 and bound 1e-6, so its ratio is 1 and it passes, although the determinant
  // itself is tiny.
  double bound = 1.0;
  for (int c = 0; c < n; ++c) {
    double sq = 0.0;
    for (int r = 0; r < n; ++r) sq += a[r][c] * a[r][c];
    bound *= std::sqrt(sq);
  }
  // Written as a negated comparison so that a NaN bound is rejected too; a zero column gives bound
  // 0 and stops here before the division.
  if (!(bound > 0.0) || std::fabs(det) / bound < kSingularRatio) return std::nullopt;

  Matrix4x4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double v = inv[r * 4 + c] / det;
      if (!std::isfinite(v)) return std::nullopt;
      // The indices swap back from the row-major work array to the column-major result.
      out[c][r] = static_cast<float>(v);
    }
  return out;
}

// The order of the product matters: matrix is applied first, then the inverse takes the result
// into the reference's space. Multiplying the result by referenceTransform from the left gives
// matrix back, up to rounding.
std::optional<Matrix4x4> GetRelativeTransform(const Matrix4x4& matrix, const Matrix4x4& referenceTransform) {
  auto inv = GetInverse(referenceTransform);
  if (!inv) return std::nullopt;
  return *inv * matrix;
}

// Right and up are normalised but not made perpendicular to each other, so the caller must pass
// perpendicular directions to get a pure rotation.
Matrix4x4 RotationMatrixFromRightUp(const Vector3& right, const Vector3& up) {
  Matrix4x4 m(1.0f);
  Vector3 r = Vector3Ex::Normalize(right), u = Vector3Ex::Normalize(up);
  m[0] = Vector4(r, 0.0f);
  m[1] = Vector4(u, 0.0f);
  // The operand order sets the sign of the third axis: right (1, 0, 0) and up (0, 1, 0) give (0,
  // 0, -1).
  m[2] = Vector4(Vector3Ex::Normalize(glm::cross(up, right)), 0.0f);
  return m;
}

Vector3 GetNormalizedAxis(const Matrix4x4& m, int axisIndex) {
  // Index 3 would be the translation, which is not an axis, so it yields zero like other indices
  // out of range.
  if (axisIndex < 0 || axisIndex > 2) return Vector3(0.0f);
  return Vector3Ex::Normalize(Vector3(m[axisIndex]));
}

std::array<Vector3, 3> GetNormalizedAxes(const Matrix4x4& m) {
  return {Vector3Ex::Normalize(Vector3(m[0])), Vector3Ex::Normalize(Vector3(m[1])),
          Vector3Ex::Normalize(Vector3(m[2]))};
}

std::vector<Vector3> TransformPoints(const Matrix4x4& m, const std::vector<Vector3>& points) {
  std::vector<Vector3> out;
  out.reserve(points.size());
  for (const auto& p : points) out.push_back(Mat4::MultiplyPoint(m, p));
  return out;
}

}  // namespace tv::Matrix4x4Ex
