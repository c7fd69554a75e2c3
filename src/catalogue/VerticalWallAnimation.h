#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "catalogue/Monuments.h"

namespace velmora {

// The wall animations (canvases) of the wall works of monuments 22, 23 and 24. Marker names are parsed
// into it by name, so the conversion is exact like that of Monuments.
enum class VerticalWallAnimation : std::int32_t {
  None = 0,
  Monument22Canvas = 1,
  Monument23Canvas = 2,
  Monument24Canvas = 3,
};

std::string_view ToString(VerticalWallAnimation animation) noexcept;

template <>
std::optional<VerticalWallAnimation> TryParse<VerticalWallAnimation>(std::string_view name) noexcept;

const std::array<VerticalWallAnimation, 4>& AllWallAnimations() noexcept;

} // namespace velmora
