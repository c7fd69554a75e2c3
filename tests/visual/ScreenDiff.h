#pragma once

#include "platform/render/RgbaImage.h"

#include <cstddef>

namespace velmora::testing {

// How far a drawn screen is from its reference. A pixel differs when one of its four channels is
// further than the pixel tolerance from the reference's; a screen matches when it has the reference's
// size and no more than the allowed fraction of its pixels differ. The software GL driver rounds edges
// and gradients slightly differently from build to build, which both allowances absorb.
struct ScreenDiff {
  bool sameSize = false;
  std::size_t differing = 0; // pixels
  std::size_t total = 0;     // pixels of the reference
  int largest = 0;           // the largest channel difference found

  double Fraction() const {
    return total ? static_cast<double>(differing) / static_cast<double>(total) : 1.0;
  }
  bool Matches(double allowedFraction) const { return sameSize && Fraction() <= allowedFraction; }
};

// Compares `actual` with `reference`. With `picture` set it receives an image of the reference's size
// that shows where they differ: the reference greyed and dimmed, differing pixels in red.
ScreenDiff CompareScreens(const render::RgbaImage& reference, const render::RgbaImage& actual,
                          int pixelTolerance, render::RgbaImage* picture = nullptr);

} // namespace velmora::testing
