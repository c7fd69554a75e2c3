#include "platform/render/TextRasterizer.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>

#include <algorithm>
#include <memory>
#include <string>

namespace velmora::render {
namespace {

const std::filesystem::path kInter = "/usr/share/fonts/opentype/inter";
const std::filesystem::path kDejaVu = "/usr/share/fonts/truetype/dejavu";

std::unique_ptr<TextRasterizer> Fonts(const std::vector<std::filesystem::path>& folders) {
  std::string error;
  auto fonts = TextRasterizer::Create(folders, error);
  EXPECT_TRUE(fonts) << error;
  return fonts;
}

// The inked part of a picture: its bounding box's size and the number of inked pixels.
struct Ink {
  glm::ivec2 min{1 << 20}, max{-1};
  int pixels = 0;
  glm::ivec2 Size() const { return pixels ? max - min + 1 : glm::ivec2(0); }
};
Ink InkOf(const RgbaImage& image) {
  Ink ink;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.At(x, y).a > 96) {
        ink.min = glm::min(ink.min, glm::ivec2(x, y));
        ink.max = glm::max(ink.max, glm::ivec2(x, y));
        ++ink.pixels;
      }
  return ink;
}

TextRequest Request(const char* text, float pixels, glm::ivec2 box) {
  TextRequest request;
  request.text = text;
  request.pixelSize = pixels;
  request.box = box;
  return request;
}

TEST(TextRasterizerTest, ACharacterInterLacksIsDrawnFromDejaVuSans) {
  auto both = Fonts(TextRasterizer::DefaultFontFolders());
  auto interOnly = Fonts({kInter});
  auto dejaVuOnly = Fonts({kDejaVu});
  ASSERT_TRUE(both && interOnly && dejaVuOnly);
  // U+263A (a smiling face) is in DejaVu Sans, not in Inter; Inter alone draws its missing-glyph box.
  const TextRequest smile = Request("\u263A", 48, {120, 80});
  const Ink fallback = InkOf(both->Rasterize(smile).image);
  const Ink dejaVu = InkOf(dejaVuOnly->Rasterize(smile).image);
  const Ink missing = InkOf(interOnly->Rasterize(smile).image);
  ASSERT_GT(dejaVu.pixels, 100);
  EXPECT_EQ(fallback.Size(), dejaVu.Size());
  EXPECT_NEAR(fallback.pixels, dejaVu.pixels, dejaVu.pixels / 20);
  EXPECT_GT(std::abs(missing.pixels - dejaVu.pixels), dejaVu.pixels / 5) << "Inter's own box differs";
  // Letters Inter has stay Inter's: the same word is narrower in Inter than in DejaVu Sans.
  EXPECT_LT(both->MeasureLine("Monument", 48, false), dejaVuOnly->MeasureLine("Monument", 48, false) * 0.97f);
  EXPECT_FLOAT_EQ(both->MeasureLine("Monument", 48, false), interOnly->MeasureLine("Monument", 48, false));
}

TEST(TextRasterizerTest, LongTextsWrapInsideTheBoxAndSingleLinesShrinkToFit) {
  auto fonts = Fonts(TextRasterizer::DefaultFontFolders());
  ASSERT_TRUE(fonts);
  const char* sentence = "Tap the button to place the figure";
  // Wrapped: every inked pixel lies inside the 200-pixel width, on several lines.
  TextRequest wrapped = Request(sentence, 30, {200, 200});
  const TextPicture lines = fonts->Rasterize(wrapped);
  const Ink wrappedInk = InkOf(lines.image);
  EXPECT_EQ(lines.image.width, 200);
  EXPECT_LE(wrappedInk.max.x, 199);
  EXPECT_GT(wrappedInk.Size().y, 3 * 30) << "three lines or more";

  // One line that may not wrap: at its size it runs out of the box; with a smallest size it is drawn
  // smaller, whole, on one line.
  TextRequest single = Request(sentence, 30, {360, 40});
  single.wrapping = false;
  const float natural = fonts->MeasureLine(sentence, 30, false);
  ASSERT_GT(natural, 420.0f);
  single.minPixelSize = 12;
  const TextPicture shrunk = fonts->Rasterize(single);
  const Ink shrunkInk = InkOf(shrunk.image);
  EXPECT_LE(shrunkInk.max.x, 359);
  EXPECT_GT(shrunkInk.Size().x, 320) << "the largest size that fits fills most of the width";
  TextRequest roomy = single;
  roomy.box = {600, 40};
  roomy.minPixelSize = 0;
  const int naturalHeight = InkOf(fonts->Rasterize(roomy).image).Size().y;
  EXPECT_LT(shrunkInk.Size().y, naturalHeight * 0.9f) << "drawn smaller";
  EXPECT_GT(shrunkInk.Size().y, naturalHeight * 0.6f) << "not smaller than needed";
  // Without a smallest size the text keeps its size (and is cut by the box).
  single.minPixelSize = 0;
  EXPECT_EQ(fonts->Measure(single).pixelSize, 30.0f);
  EXPECT_FALSE(fonts->Measure(single).fits);
}

} // namespace
} // namespace velmora::render
