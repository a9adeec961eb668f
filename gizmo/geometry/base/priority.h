#pragma once
// Hover priority shared by reference between a gizmo or handle and whoever
// adjusts it. A lower value is a higher priority. Steps saturate at the ends
// of the 32-bit range and comparisons never subtract.
#include <cstdint>
#include <limits>

namespace tv {

class Priority {
public:
  static constexpr int32_t Highest = std::numeric_limits<int32_t>::min();
  static constexpr int32_t Lowest = std::numeric_limits<int32_t>::max();

  Priority() = default;
  explicit Priority(int32_t value) : _priority(value) {}

  int32_t Value() const { return _priority; }
  void SetValue(int32_t value) { _priority = value; }

  void MakeLowest() { _priority = Lowest; }
  void MakeHighest() { _priority = Highest; }
  // One step lower than `other` (value + 1); stays at Lowest.
  void MakeLowerThan(const Priority& other) {
    _priority = other._priority == Lowest ? Lowest : other._priority + 1;
  }
  // One step higher than `other` (value - 1); stays at Highest.
  void MakeHigherThan(const Priority& other) {
    _priority = other._priority == Highest ? Highest : other._priority - 1;
  }

  // Ascending by value: negative when this one has the higher priority.
  int CompareTo(const Priority& other) const {
    return _priority < other._priority ? -1 : (_priority > other._priority ? 1 : 0);
  }
  bool Equals(const Priority& other) const { return _priority == other._priority; }

  friend bool operator==(const Priority& a, const Priority& b) { return a._priority == b._priority; }
  friend bool operator!=(const Priority& a, const Priority& b) { return a._priority != b._priority; }
  // Greater means higher priority, that is a smaller value.
  friend bool operator>(const Priority& a, const Priority& b) { return a._priority < b._priority; }
  friend bool operator>=(const Priority& a, const Priority& b) { return a._priority <= b._priority; }
  friend bool operator<(const Priority& a, const Priority& b) { return a._priority > b._priority; }
  friend bool operator<=(const Priority& a, const Priority& b) { return a._priority >= b._priority; }

private:
  int32_t _priority = 0;
};

}  // namespace tv
