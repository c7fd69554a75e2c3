/*
 * Measures how far one picture is from another by walking the reference's pixels and taking the
 * largest of the four channel differences at each. The same walk paints the optional picture, and
 * a closing step accounts for a different size. The counts returned are what the struct's own
 * methods turn into a fraction and a verdict.
 */
#include "ScreenDiff.h"

#include <algorithm>
#include <cstdlib>

namespace velmora::testing {

ScreenDiff CompareScreens(const render::RgbaImage& reference, const render::RgbaImage& actual,
                          int pixelTolerance, render::RgbaImage* picture) {
  ScreenDiff diff;
  // Casting before the product keeps it clear of int overflow, and a negative side counts as 0.
  diff.total = static_cast<std::size_t>(std::max(reference.width, 0)) *
               static_cast<std::size_t>(std::max(reference.height, 0));
  diff.sameSize = reference.width == actual.width && reference.height == actual.height;
  if (picture)
    *picture = render::RgbaImage(reference.width, reference.height, {0, 0, 0, 255});
  for (int y = 0; y < reference.height; ++y)
    for (int x = 0; x < reference.width; ++x) {
      const glm::u8vec4 want = reference.At(x, y);
      int largest = 255; // a pixel the actual screen does not have differs entirely
      if (x < actual.width && y < actual.height) {
        const glm::u8vec4 got = actual.At(x, y);
        largest = 0;
        for (int c = 0; c < 4; ++c)
          largest = std::max(largest, std::abs(int(want[c]) - int(got[c])));
      }
      diff.largest = std::max(diff.largest, largest);
      const bool differs = largest > pixelTolerance;
      if (differs)
        ++diff.differing;
      if (picture) {
        // Dividing the sum by 9 gives a third of the mean, so the result lies between 20 and 105
        // and fits a byte: 100, 100, 100 becomes 53.
        const auto grey = static_cast<std::uint8_t>((int(want.r) + int(want.g) + int(want.b)) / 9 + 20);
        picture->Set(x, y, differs ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(grey, grey, grey, 255));
      }
    }
  // Pixels of a larger actual screen that the reference lacks count against it too.
  if (!diff.sameSize) {
    // The loop has already counted reference pixels absent from the actual screen, so just the
    // surplus is added: 10 x 11 against 10 x 10 gives 110 - 100 = 10, and 2 x 4 against 4 x 4
    // gives 8 - 8 = 0.
    const std::size_t actualPixels = static_cast<std::size_t>(std::max(actual.width, 0)) *
                                     static_cast<std::size_t>(std::max(actual.height, 0));
    const std::size_t shared =
        static_cast<std::size_t>(std::min(reference.width, std::max(actual.width, 0))) *
        static_cast<std::size_t>(std::min(reference.height, std::max(actual.height, 0)));
    diff.differing += actualPixels - shared;
    diff.largest = 255;
  }
  return diff;
}

} // namespace velmora::testing
