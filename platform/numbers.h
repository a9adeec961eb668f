#pragma once
// Numbers from files we do not trust (avatars, models, pictures, poses,
// loops, favourites, preferences, scripts, service answers): every
// conversion of such a number to a narrower type goes through these two, so
// a huge, negative, fractional or not-a-number value ends in "no value" or
// in the nearest allowed one, never in an out-of-range conversion.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace tv {

// The value as T when T holds it: a finite number within T's range, and a
// whole one for integer types. None otherwise.
template <typename T>
  requires std::is_arithmetic_v<T>
std::optional<T> CheckedNumber(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    if constexpr (sizeof(T) < sizeof(double)) {
      // Half a step above the largest T still rounds to it; from there on
      // the value would become infinite.
      using L = std::numeric_limits<T>;
      const double limit = std::ldexp(2.0 - std::ldexp(1.0, -L::digits), L::max_exponent - 1);
      if (std::fabs(v) >= limit) return std::nullopt;
    }
    return static_cast<T>(v);
  } else {
    if (v != std::floor(v)) return std::nullopt;
    // The limits as doubles: the lowest is a power of two (or 0) and exact;
    // one past the highest is too, so compare against that.
    const double lo = static_cast<double>(std::numeric_limits<T>::lowest());
    const double past_hi = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
    if (v < lo || v >= past_hi) return std::nullopt;
    return static_cast<T>(v);
  }
}

// The value brought into [lo, hi], rounded to the nearest whole number for
// integer types; `def` for not-a-number.
template <typename T>
  requires std::is_arithmetic_v<T>
T ClampedNumber(double v, T lo, T hi, T def) {
  if (std::isnan(v)) return def;
  if (v <= static_cast<double>(lo)) return lo;
  if (v >= static_cast<double>(hi)) return hi;
  if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(v);
  } else {
    return static_cast<T>(std::llround(v));
  }
}

template <typename J>
concept JsonValue = nlohmann::detail::is_basic_json<J>::value;

// The same for a JSON value: none (or `def`) when it is not a number.
template <typename T, JsonValue J>
std::optional<T> CheckedNumber(const J& j) {
  if (j.is_number_unsigned()) {
    const uint64_t u = j.template get<uint64_t>();
    if constexpr (std::is_integral_v<T>) {
      if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
      return static_cast<T>(u);
    }
  } else if (j.is_number_integer()) {
    const int64_t i = j.template get<int64_t>();
    if constexpr (std::is_integral_v<T>) {
      if (i < static_cast<int64_t>(std::numeric_limits<T>::lowest()) ||
          (i > 0 && static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
        return std::nullopt;
      return static_cast<T>(i);
    }
  }
  if (!j.is_number()) return std::nullopt;
  return CheckedNumber<T>(j.template get<double>());
}

template <typename T, JsonValue J>
T ClampedNumber(const J& j, T lo, T hi, T def) {
  return j.is_number() ? ClampedNumber<T>(j.template get<double>(), lo, hi, def) : def;
}

}  // namespace tv
