#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmora::platform {

// An 8-bit RGBA picture, rows top first, as the screen shows it.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba; // width * height * 4 bytes

  bool Empty() const { return width <= 0 || height <= 0 || rgba.size() < Bytes(); }
  std::size_t Bytes() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4; }
};

} // namespace velmora::platform
