/*
 * Shrinks an oversized cut-out and lays it over a vertical gradient with a round light.
 * Backdrop::Of derives the two gradient colours from one, and Compose averages a block of samples
 * per output pixel before blending the result over the background computed for that pixel.
 */
#include "Backdrop.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <cmath>

namespace velmora::portraits {

namespace {

// Shares of the way to white and to black: a channel of 0.6 becomes 0.8 at the top and 0.33 at the
// bottom.
constexpr float kLighter = 0.5f;
constexpr float kDarker = 0.45f;
// The light behind the figure: how much it brightens at the centre and how far it reaches (a share of
// the picture's height).
constexpr float kGlow = 0.18f;
constexpr float kGlowReach = 0.55f;

// The clamp matters because the glow can push a light background above 1, which would not fit the
// byte.
std::uint8_t Byte(float value) {
  return static_cast<std::uint8_t>(std::lround(glm::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Backdrop Backdrop::Of(const glm::vec3& colour) {
  return {glm::mix(colour, glm::vec3(1.0f), kLighter), glm::mix(colour, glm::vec3(0.0f), kDarker)};
}

render::RgbaImage Compose(const render::RgbaImage& cutOut, int factor, const Backdrop& backdrop) {
  // Integer division: columns and rows beyond the last full block are dropped.
  const int width = cutOut.width / factor, height = cutOut.height / factor;
  render::RgbaImage out(width, height, {0, 0, 0, 255});
  const float samples = static_cast<float>(factor * factor);
  for (int y = 0; y < height; ++y) {
    const float down = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    for (int x = 0; x < width; ++x) {
      glm::vec3 figure(0.0f); // premultiplied
      float cover = 0.0f;
      for (int sy = 0; sy < factor; ++sy)
        for (int sx = 0; sx < factor; ++sx) {
          const glm::u8vec4 p = cutOut.At(x * factor + sx, y * factor + sy);
          const float a = static_cast<float>(p.a) / 255.0f;
          // Weighting by alpha before averaging keeps the colour of transparent samples out of the
          // edges. With factor 3 and three opaque white samples of nine, figure and cover are both
          // 1/3, and the background fills the other 2/3.
          figure += glm::vec3(p) / 255.0f * a;
          cover += a;
        }
      figure /= samples;
      cover /= samples;
      const float across = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) - 0.5f;
      // Scaling the horizontal offset by width / height measures both directions in picture
      // heights, so the light stays round in a picture that is not square. Its centre lies 45%
      // down.
      const float fromCentre = std::sqrt(across * across * static_cast<float>(width * width) /
                                             static_cast<float>(height * height) +
                                         (down - 0.45f) * (down - 0.45f));
      // Falls off linearly: 0.18 at the centre, 0.09 at 0.275 heights away, nothing from 0.55 on.
      const float glow = kGlow * glm::clamp(1.0f - fromCentre / kGlowReach, 0.0f, 1.0f);
      const glm::vec3 back = glm::mix(backdrop.top, backdrop.bottom, down) + glm::vec3(glow);
      const glm::vec3 colour = figure + back * (1.0f - cover);
      out.Set(x, y, {Byte(colour.r), Byte(colour.g), Byte(colour.b), 255});
    }
  }
  return out;
}

} // namespace velmora::portraits
