#pragma once
// A bounded list of recent 3D vectors, newest first.
#include <vector>

#include "platform/math.h"

namespace tv {

class Vec3Samples {
public:
  int NumSamples() const { return static_cast<int>(_samples.size()); }
  int MaxNumSamples() const { return _maxNumSamples; }
  const Vector3& GetSample(int index) const { return _samples.at(static_cast<size_t>(index)); }
  // The newest sample goes first; when full, the oldest falls off the end.
  void AddSample(const Vector3& v);
  // Drops the oldest samples beyond `n`; a negative maximum stores 0.
  void SetMaxNumSamples(int n);
  // The normalised sum of the samples: an average direction.
  Vector3 GetAverage() const;

private:
  int _maxNumSamples = 2;
  std::vector<Vector3> _samples;
};

}  // namespace tv
