/*
 * Implements pixel access and simple software drawing on an RGBA byte buffer. Access by
 * coordinates goes through StoredRow, so the drawing methods work the same for either row order.
 * Coordinates outside the picture are ignored when writing, which lets callers draw shapes that
 * overlap the edges.
 */
#include "platform/render/RgbaImage.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cstddef>

namespace velmora::render {

// Negative sizes become 0. The pixel count may use width and height because they are declared, and
// so initialised, before pixels.
RgbaImage::RgbaImage(int w, int h, glm::u8vec4 fill)
    : width(std::max(0, w)), height(std::max(0, h)),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = fill.r;
    pixels[i + 1] = fill.g;
    pixels[i + 2] = fill.b;
    pixels[i + 3] = fill.a;
  }
}

// Outside the picture the result is transparent black.
glm::u8vec4 RgbaImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height)
    return {0, 0, 0, 0};
  const std::size_t i = (static_cast<std::size_t>(StoredRow(y)) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                        4;
  return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

// Swaps rows in pairs from the outside in: with 5 rows, 0 and 4, then 1 and 3, while row 2 stays.
void RgbaImage::MakeTopFirst() {
  if (!bottomUp)
    return;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>(bottom * row));
  bottomUp = false;
}

void RgbaImage::Set(int x, int y, glm::u8vec4 colour) {
  if (x < 0 || y < 0 || x >= width || y >= height)
    return;
  const std::size_t i = (static_cast<std::size_t>(StoredRow(y)) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                        4;
  pixels[i] = colour.r;
  pixels[i + 1] = colour.g;
  pixels[i + 2] = colour.b;
  pixels[i + 3] = colour.a;
}

// Colours are not premultiplied, so each is weighted by its alpha and the sum divided by the
// resulting alpha. White at alpha 0.5 over opaque black gives alpha 1 and channels of 0.5, stored
// as 128 after rounding.
void RgbaImage::Blend(int x, int y, glm::vec4 colour) {
  if (x < 0 || y < 0 || x >= width || y >= height)
    return;
  const glm::vec4 below = glm::vec4(At(x, y)) / 255.0f;
  const float a = std::clamp(colour.a, 0.0f, 1.0f);
  const float outA = a + below.a * (1.0f - a);
  glm::vec4 out(0.0f);
  // With both alphas 0 there is nothing to divide by, and the pixel becomes transparent black.
  if (outA > 0.0f) {
    for (int c = 0; c < 3; ++c)
      out[c] = (colour[c] * a + below[c] * below.a * (1.0f - a)) / outA;
  }
  out.a = outA;
  Set(x, y, glm::u8vec4(glm::clamp(out, 0.0f, 1.0f) * 255.0f + 0.5f));
}

void RgbaImage::FillRect(int x, int y, int w, int h, glm::u8vec4 colour) {
  for (int yy = std::max(0, y); yy < std::min(height, y + h); ++yy)
    for (int xx = std::max(0, x); xx < std::min(width, x + w); ++xx)
      Set(xx, yy, colour);
}

// Each target pixel averages the source block it covers and replaces what was there, alpha
// included. Shrinking width 4 to 2 gives sx = 2, so target column 1 averages source columns 2 and
// 3.
void RgbaImage::DrawScaled(const RgbaImage& source, int x, int y, int w, int h) {
  if (source.Empty() || w <= 0 || h <= 0)
    return;
  const float sx = static_cast<float>(source.width) / static_cast<float>(w);
  const float sy = static_cast<float>(source.height) / static_cast<float>(h);
  for (int yy = 0; yy < h; ++yy) {
    const int y0 = static_cast<int>(static_cast<float>(yy) * sy);
    // At least one source row is taken even when enlarging: 2 rows drawn as 4 give sy = 0.5, and
    // each source row is used twice.
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<float>(yy + 1) * sy));
    for (int xx = 0; xx < w; ++xx) {
      const int x0 = static_cast<int>(static_cast<float>(xx) * sx);
      const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<float>(xx + 1) * sx));
      glm::vec4 sum(0.0f);
      int n = 0;
      for (int v = y0; v < std::min(y1, source.height); ++v)
        for (int u = x0; u < std::min(x1, source.width); ++u, ++n)
          sum += glm::vec4(source.At(u, v));
      if (n > 0)
        Set(x + xx, y + yy, glm::u8vec4(sum / static_cast<float>(n) + 0.5f));
    }
  }
}

} // namespace velmora::render
