#pragma once
// Drawing-order sorts. Gizmo parts draw without depth writes, so the far
// ones go first and nearer ones paint over them.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace tv::SortEx {

// A copy of the items by decreasing key (their squared distance from the
// eye), equal keys in their given order. A NaN key counts as 0, so a part
// whose position is not a number cannot break the order of the others.
template <typename T, typename KeyFn>
std::vector<T> FarToNear(const std::vector<T>& items, KeyFn key) {
  std::vector<std::pair<float, T>> keyed;
  keyed.reserve(items.size());
  for (const T& item : items) {
    float k = key(item);
    keyed.emplace_back(std::isnan(k) ? 0.0f : k, item);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<T> out;
  out.reserve(keyed.size());
  for (auto& [k, item] : keyed) out.push_back(std::move(item));
  return out;
}

}  // namespace tv::SortEx
