/*
 * Adds samples at the front, trims them from the back and averages them into a direction.
 */
#include "gizmo/geometry/helpers/vec3_samples.h"

#include "gizmo/geometry/helpers/vector_ex.h"

namespace tv {

void Vec3Samples::AddSample(const Vector3& v) {
  if (_maxNumSamples <= 0) return;
  if (NumSamples() >= _maxNumSamples) _samples.pop_back();
  _samples.insert(_samples.begin(), v);
}

void Vec3Samples::SetMaxNumSamples(int n) {
  _maxNumSamples = n < 0 ? 0 : n;
  while (NumSamples() > _maxNumSamples) _samples.pop_back();
}

Vector3 Vec3Samples::GetAverage() const {
  Vector3 sum(0.0f);
  for (const auto& s : _samples) sum += s;
  // Samples that cancel out, such as (1, 0, 0) and (-1, 0, 0), give the zero vector, as an empty
  // list does.
  return Vector3Ex::Normalize(sum);
}

}  // namespace tv
