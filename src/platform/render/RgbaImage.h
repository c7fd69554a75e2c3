#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace velmora::render {

// An 8-bit RGBA picture, rows top first (as PNG stores them).
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels; // width * height * 4

  RgbaImage() = default;
  RgbaImage(int w, int h, glm::u8vec4 fill = {0, 0, 0, 0});

  bool Empty() const { return width <= 0 || height <= 0; }
  // x from the left, y from the top.
  glm::u8vec4 At(int x, int y) const;
  void Set(int x, int y, glm::u8vec4 colour);
  // Alpha-blends `colour` over the pixel.
  void Blend(int x, int y, glm::vec4 colour);
  void FillRect(int x, int y, int w, int h, glm::u8vec4 colour);
  // Copies `source` scaled (box filter) into the rectangle at (x, y) of size w × h.
  void DrawScaled(const RgbaImage& source, int x, int y, int w, int h);
};

} // namespace velmora::render
