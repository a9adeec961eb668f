#pragma once
// Ray-marching reference for ray casts against solids: the first distance at
// which the ray's inside/outside state changes.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <vector>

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

// Casts every ray and checks it against the march: a hit (within 2e-3 of the
// first crossing) where the march crosses before maxT, a miss where it does
// not. Stops at the first disagreement; `hits` counts the hits. Call through
// ASSERT_NO_FATAL_FAILURE.
inline void ExpectCastsMatchMarching(const std::vector<Ray>& rays, const std::function<bool(const Ray&, float&)>& cast,
                                     const std::function<bool(const Vector3&)>& inside, float maxT, int& hits) {
  hits = 0;
  for (const Ray& ray : rays) {
    float t;
    bool hit = cast(ray, t);
    auto ref = FirstCrossing(ray, inside, maxT);
    ASSERT_EQ(hit, ref.has_value()) << "origin " << ray.origin.x << " " << ray.origin.y << " " << ray.origin.z
                                    << " dir " << ray.direction.x << " " << ray.direction.y << " "
                                    << ray.direction.z;
    if (hit) {
      ++hits;
      EXPECT_NEAR(t, *ref, 2e-3f);
    }
  }
}

}  // namespace tv::test
