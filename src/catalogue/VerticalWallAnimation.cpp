/*
 * Converts wall animation values to and from their names through one shared table, and hands out a
 * fixed list of the four values.
 */
#include "catalogue/VerticalWallAnimation.h"

#include "util/EnumNames.h"

namespace velmora {
namespace {

// The names stand in the order of the enumerators' values, so Monument23Canvas, value 2, sits at
// index 2.
constexpr std::array<std::string_view, 4> kNames = {"None", "Monument22Canvas", "Monument23Canvas",
                                                    "Monument24Canvas"};

} // namespace

std::string_view ToString(VerticalWallAnimation animation) noexcept {
  return util::NameByValue(std::span(kNames), animation);
}

template <>
std::optional<VerticalWallAnimation> TryParse<VerticalWallAnimation>(std::string_view name) noexcept {
  return util::ParseByName<VerticalWallAnimation>(std::span(kNames), name);
}

const std::array<VerticalWallAnimation, 4>& AllWallAnimations() noexcept {
  static constexpr std::array<VerticalWallAnimation, 4> all = {
      VerticalWallAnimation::None, VerticalWallAnimation::Monument22Canvas,
      VerticalWallAnimation::Monument23Canvas, VerticalWallAnimation::Monument24Canvas};
  return all;
}

} // namespace velmora
