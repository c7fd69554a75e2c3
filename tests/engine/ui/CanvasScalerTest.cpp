/*
 * Checks the factor by which a canvas is scaled to the screen, first as plain arithmetic and then
 * through a Canvas with a CanvasScaler. The canvas size is the screen size divided by that factor,
 * and changes to the scaler or the screen show in the next read.
 */
#include "UIFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora::engine {
namespace {

using testing::UIFixture;

TEST(CanvasScalerMath, ScaleFactorAtPhoneResolution) {
  struct Case {
    glm::vec2 reference;
    float match;
    float expected;
  };
  const glm::vec2 screen{1080.0f, 2400.0f};
  const Case cases[] = {
      {{1080, 1920}, 0.0f, 1.0f},                    // width matches exactly
      {{1080, 1920}, 1.0f, 1.25f},                   // height ratio
      {{1080, 1920}, 0.5f, std::sqrt(1.25f)},        // geometric mean of the two ratios
      {{720, 1280}, 0.5f, std::sqrt(1.5f * 1.875f)}, // both ratios differ from 1
      {{720, 1280}, 0.0f, 1.5f},
      {{1080, 1920}, 2.0f, 1.25f}, // match beyond 1 is clamped
  };
  // For the 720 × 1280 reference the ratios are 1080 / 720 = 1.5 and 2400 / 1280 = 1.875. A match
  // of 0 takes the first, 1 the second, and 0.5 gives √(1.5 × 1.875) ≈ 1.68.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.match));
    EXPECT_NEAR(CanvasScaler::ScaleWithScreen(screen, c.reference, c.match), c.expected, 1e-5f);
  }
  // A reference width of zero has no usable ratio, so the factor is 1.
  EXPECT_FLOAT_EQ(CanvasScaler::ScaleWithScreen(screen, {0, 1920}, 0.5f), 1.0f); // unusable reference
}

TEST_F(UIFixture, CanvasSizeFollowsTheScalerAndTheScreen) {
  SceneObject& root = MakeCanvas("Canvas");
  Canvas& canvas = *root.GetComponent<Canvas>();
  EXPECT_EQ(canvas.CanvasSize(), glm::vec2(1080, 2400)); // no scaler: one unit a pixel

  auto& scaler = root.AddComponent<CanvasScaler>();
  scaler.referenceResolution = {1080, 1920};
  scaler.matchWidthOrHeight = 1.0f;
  EXPECT_NEAR(canvas.ScaleFactor(), 1.25f, 1e-5f);
  // Matching the height gives 2400 / 1.25 = 1920, exactly the reference height.
  EXPECT_NEAR(canvas.CanvasSize().y, 1920.0f, 1e-3f);

  scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 2.0f;
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);

  world->GetInput().SetScreenSize({720, 1600});
  // The match is still 1, so only the new height counts: 1600 / 1920 ≈ 0.83.
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  EXPECT_NEAR(canvas.ScaleFactor(), 1600.0f / 1920.0f, 1e-5f);
}

} // namespace
} // namespace velmora::engine
