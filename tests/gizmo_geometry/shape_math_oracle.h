#pragma once
// Ray-marching reference for ray casts against solids: the first distance at
// which the ray's inside/outside state changes.
#include <functional>
#include <optional>
#include <random>

#include "platform/math.h"

namespace tv::test {

inline std::optional<float> FirstCrossing(const Ray& ray, const std::function<bool(const Vector3&)>& inside,
                                          float maxT, float step = 5e-4f) {
  bool start = inside(ray.origin);
  for (float t = step; t <= maxT; t += step)
    if (inside(ray.GetPoint(t)) != start) return t;
  return std::nullopt;
}

// Rays from points in a box around the origin towards points near it, from a
// fixed seed so that every run checks the same rays.
inline std::vector<Ray> SeededRays(int count, float spread, float aim, unsigned seed = 12345) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> from(-spread, spread), to(-aim, aim);
  std::vector<Ray> rays;
  for (int i = 0; i < count; ++i) {
    Vector3 o(from(rng), from(rng), from(rng));
    Vector3 target(to(rng), to(rng), to(rng));
    rays.emplace_back(o, target - o);
  }
  return rays;
}

}  // namespace tv::test
