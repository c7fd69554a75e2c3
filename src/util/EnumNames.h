#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace velmora::util {

// Exact, case-sensitive lookup of an enumeration value by its name. Values are the indices of the
// name table, which is how every catalogue enumeration is numbered (0, 1, 2 ... in declared order).
template <typename Enum>
std::optional<Enum> ParseByName(std::span<const std::string_view> names, std::string_view text) noexcept {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == text) {
      return static_cast<Enum>(i);
    }
  }
  return std::nullopt;
}

template <typename Enum>
std::string_view NameByValue(std::span<const std::string_view> names, Enum value) noexcept {
  const auto index = static_cast<std::size_t>(value);
  return index < names.size() ? names[index] : std::string_view{};
}

} // namespace velmora::util
