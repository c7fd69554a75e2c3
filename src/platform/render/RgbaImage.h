#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace velmora::render {

// An 8-bit RGBA picture. Rows are stored top first (as PNG stores them) unless `bottomUp` is set (as GL
// reads them back); x and y of the accessors always count from the top left.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels; // width * height * 4
  bool bottomUp = false;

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
  // Stores the rows top first (reversing them when they were stored bottom up).
  void MakeTopFirst();
  // The stored row that holds picture row y (counted from the top).
  int StoredRow(int y) const { return bottomUp ? height - 1 - y : y; }
  const std::uint8_t* Row(int y) const {
    return pixels.data() + static_cast<std::size_t>(StoredRow(y)) * static_cast<std::size_t>(width) * 4;
  }
};

} // namespace velmora::render
