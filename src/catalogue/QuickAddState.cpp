/*
 * Turns the quick-add states and select modes into their names by using the enum value as a
 * position in a fixed table.
 */
#include "catalogue/QuickAddState.h"

#include "util/EnumNames.h"

#include <array>

namespace velmora {

namespace {
// The order must match the enumerators: Deletable has value 3 and so reads the fourth entry.
constexpr std::array<std::string_view, 7> kStateNames = {
    "ReadyToAdd", "Undownloaded", "Downloading", "Deletable", "Disabled", "Cancelled", "None"};
constexpr std::array<std::string_view, 2> kModeNames = {"AddToSceneMode", "DeleteMode"};
} // namespace

std::string_view ToString(QuickAddState state) noexcept {
  return util::NameByValue(std::span(kStateNames), state);
}

std::string_view ToString(QuickAddSelectMode mode) noexcept {
  return util::NameByValue(std::span(kModeNames), mode);
}

} // namespace velmora
