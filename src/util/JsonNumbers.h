#pragma once

// Include from source files only: it pulls in the full JSON header.

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

namespace velmora::util {

// Whether a JSON number is exactly a value of T: an integer type takes integers (or floats without a
// fraction) within its range, a floating type any number within its range. Converting anything else
// would wrap into another value or be undefined. False for what is not a number.
template <class T> bool FitsIn(const nlohmann::json& number) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
  using Limits = std::numeric_limits<T>;
  if (!number.is_number())
    return false;
  if constexpr (std::is_integral_v<T>) {
    if (number.is_number_unsigned())
      return number.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
    if (number.is_number_integer()) {
      const auto v = number.get<std::int64_t>();
      return v >= 0 ? static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(Limits::max())
                    : Limits::is_signed && v >= static_cast<std::int64_t>(Limits::min());
    }
    const double v = number.get<double>();
    // 2^digits is one past the largest value and exact as a double; the smallest is its negative.
    const double end = std::ldexp(1.0, Limits::digits);
    return std::trunc(v) == v && v < end && v >= (Limits::is_signed ? -end : 0.0);
  } else {
    return std::abs(number.get<double>()) <= static_cast<double>(Limits::max());
  }
}

// The integer a JSON value holds, when it is an integer (not a float) that fits T.
template <class T> std::optional<T> IntegerIn(const nlohmann::json& value) {
  if (!value.is_number_integer() || !FitsIn<T>(value))
    return std::nullopt;
  return value.get<T>();
}

} // namespace velmora::util
