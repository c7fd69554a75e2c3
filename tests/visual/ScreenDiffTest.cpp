/*
 * Checks the comparison on small flat pictures built in memory. A table of cases sits on both
 * sides of the two limits, the channel tolerance and the allowed share, and a separate test covers
 * a screen narrower than its reference. Both go through CompareScreens and then ask the result for
 * its verdict.
 */
#include "ScreenDiff.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::testing {
namespace {

using render::RgbaImage;

// A 10 x 10 grey reference and a copy changed by `change`.
struct Case {
  std::string what;
  int width = 10, height = 10;
  int changed = 0; // pixels of the first row(s), in reading order
  int by = 0;      // how much their red channel moves
  bool matches = false;
};

TEST(ScreenDiffTest, CountsThePixelsBeyondTheToleranceAndMatchesWithinTheAllowedShare) {
  constexpr int kTolerance = 24;
  constexpr double kAllowed = 0.05; // 5 of 100 pixels
  // Both limits are inclusive: a difference of 24 is not beyond 24 but 25 is, and 5 of 100 pixels
  // equals the allowed 0.05 while 6 exceeds it.
  for (const Case& c : {Case{"identical", 10, 10, 0, 0, true},
                        Case{"every pixel off by the driver's rounding", 10, 10, 100, kTolerance, true},
                        Case{"a few pixels off a lot", 10, 10, 5, 150, true},
                        Case{"one pixel too many off a lot", 10, 10, 6, 150, false},
                        Case{"every pixel just past the tolerance", 10, 10, 100, kTolerance + 1, false},
                        Case{"another size", 10, 11, 0, 0, false}}) {
    SCOPED_TRACE(c.what);
    const RgbaImage reference(10, 10, {100, 100, 100, 255});
    RgbaImage actual(c.width, c.height, {100, 100, 100, 255});
    // Reading order: i = 10 lands on x 0, y 1. The largest shift gives 100 + 150 = 250, which
    // still fits the byte.
    for (int i = 0; i < c.changed; ++i)
      actual.Set(i % 10, i / 10, {static_cast<unsigned char>(100 + c.by), 100, 100, 255});
    RgbaImage picture;
    const ScreenDiff diff = CompareScreens(reference, actual, kTolerance, &picture);
    EXPECT_EQ(diff.Matches(kAllowed), c.matches);
    EXPECT_EQ(diff.sameSize, c.width == 10 && c.height == 10);
    // Fatal checks, because the pixel reads below rely on a 10 x 10 picture.
    ASSERT_EQ(picture.width, 10);
    ASSERT_EQ(picture.height, 10);
    // The case of another size stays out of here: it changes no pixel, yet its extra row counts as
    // 10 differing.
    if (c.by > kTolerance && c.changed > 0) {
      EXPECT_EQ(diff.differing, static_cast<std::size_t>(c.changed));
      EXPECT_EQ(diff.largest, c.by);
      EXPECT_EQ(picture.At(0, 0), glm::u8vec4(255, 0, 0, 255)); // a differing pixel shows red
      if (c.changed < 100) {
        EXPECT_NE(picture.At(9, 9), glm::u8vec4(255, 0, 0, 255)) << "an unchanged pixel shows the reference";
      }
    }
  }
}

TEST(ScreenDiffTest, AScreenMissingPartOfTheReferenceDiffersThere) {
  const RgbaImage reference(4, 4, {10, 20, 30, 255});
  const RgbaImage narrower(2, 4, {10, 20, 30, 255});
  const ScreenDiff diff = CompareScreens(reference, narrower, 24);
  // Half the pixels differ, 8 of 16, so a fraction of 1.0 would allow it; the size alone makes it
  // fail.
  EXPECT_FALSE(diff.Matches(1.0));
  EXPECT_EQ(diff.differing, 8u); // the two columns it lacks
  EXPECT_EQ(diff.largest, 255);
}

} // namespace
} // namespace velmora::testing
