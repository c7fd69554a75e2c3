#include "RenderFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIShadow.h"

namespace velmora::testing {
namespace {

// The UI over a plain dark backdrop (no room), at one pixel per canvas unit.
class UIRenderTest : public RenderFixture {
protected:
  UIRenderTest() {
    canvas = &world->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }

  engine::SceneObject& Element(const char* name, engine::SceneObject& parent, glm::vec2 centre,
                               glm::vec2 size) {
    engine::SceneObject& object = world->CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::UIRect>();
    rect.anchorMin = rect.anchorMax = glm::vec2(0.0f);
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    return object;
  }
  engine::Image& ImageAt(const char* name, glm::vec2 centre, glm::vec2 size, glm::vec4 colour,
                         engine::SceneObject* parent = nullptr) {
    auto& image = Element(name, parent ? *parent : *canvas, centre, size).AddComponent<engine::Image>();
    image.color = colour;
    return image;
  }
  // Pixels are addressed with y from the top; the UI's y grows upwards.
  glm::vec3 At(const render::RgbaImage& frame, glm::vec2 ui, int r = 1) const {
    return Mean(frame, {static_cast<int>(ui.x), kSize.y - 1 - static_cast<int>(ui.y)}, r);
  }
  // Pixels of a rectangle (UI coordinates) that differ clearly from the backdrop.
  int Ink(const render::RgbaImage& frame, glm::vec2 min, glm::vec2 max) const {
    const glm::vec3 backdrop = At(frame, {2, 2}, 0);
    int ink = 0;
    for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
      for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x)
        if (glm::length(At(frame, {x, y}, 0) - backdrop) > 0.25f)
          ++ink;
    return ink;
  }

  engine::SceneObject* canvas = nullptr;
};

TEST_F(UIRenderTest, GroupsMasksAndEffectsChangeWhatIsDrawn) {
  ASSERT_TRUE(renderer);
  // Canvas-group alpha: a white square at half opacity over the backdrop.
  engine::SceneObject& group = Element("Group", *canvas, {60, 260}, {80, 80});
  group.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  ImageAt("Faded", {40, 40}, {80, 80}, {1, 1, 1, 1}, &group);
  // A mask: a red bar twice as wide as its mask shows only inside it.
  engine::SceneObject& mask = Element("Mask", *canvas, {200, 260}, {60, 60});
  mask.AddComponent<engine::Mask>().showMaskGraphic = false;
  mask.AddComponent<engine::Image>();
  ImageAt("Clipped", {30, 30}, {120, 20}, {1, 0, 0, 1}, &mask);
  // Greyscale of a pure red square, and a tint that fills it blue.
  engine::Image& grey = ImageAt("Grey", {60, 140}, {60, 60}, {1, 0, 0, 1});
  auto& greyscale = grey.Object().AddComponent<engine::UIEffect>();
  greyscale.effectMode = engine::UIEffect::EffectMode::Grayscale;
  greyscale.colorFactor = 0.0f;
  engine::Image& tinted = ImageAt("Tinted", {200, 140}, {60, 60}, {1, 0, 0, 1});
  auto& fill = tinted.Object().AddComponent<engine::UIEffect>();
  fill.colorMode = engine::UIEffect::ColorMode::Fill;
  fill.color = {0, 0, 1, 1};
  // A black shadow 8 units right and down of a white square.
  engine::Image& shadowed = ImageAt("Shadowed", {60, 50}, {40, 40}, {1, 1, 1, 1});
  auto& shadow = shadowed.Object().AddComponent<engine::UIShadow>();
  shadow.effectDistance = {8, -8};
  shadow.effectColor = {0, 0, 0, 1};
  // A quarter of a radial fill from the top, clockwise: only the upper-right quarter.
  engine::Image& ring = ImageAt("Ring", {200, 50}, {60, 60}, {0, 1, 0, 1});
  ring.type = engine::Image::Type::Filled;
  ring.fillOrigin = engine::Image::Origin::Top;
  ring.fillAmount = 0.25f;

  const render::RgbaImage frame = Capture();
  const glm::vec3 backdrop = At(frame, {2, 2});
  const glm::vec3 faded = At(frame, {60, 260});
  EXPECT_NEAR(faded.r, (1.0f + backdrop.r) / 2.0f, 0.03f) << "half alpha";
  EXPECT_GT(At(frame, {200, 260}).r, 0.9f) << "inside the mask";
  EXPECT_LT(glm::length(At(frame, {250, 260}) - backdrop), 0.02f) << "outside the mask";
  const glm::vec3 g = At(frame, {60, 140});
  EXPECT_NEAR(g.r, g.g, 0.02f) << "greyscale";
  EXPECT_NEAR(g.r, 0.299f, 0.03f);
  const glm::vec3 t = At(frame, {200, 140});
  EXPECT_GT(t.b, 0.9f);
  EXPECT_LT(t.r, 0.1f);
  EXPECT_GT(At(frame, {60, 50}).r, 0.95f) << "the graphic over its shadow";
  EXPECT_LT(At(frame, {83, 27}).r, 0.05f) << "the shadow";
  EXPECT_GT(At(frame, {215, 65}).g, 0.9f) << "filled quarter";
  EXPECT_LT(glm::length(At(frame, {185, 35}) - backdrop), 0.02f) << "unfilled part";
}

TEST_F(UIRenderTest, ShapesKeepTheirOrderWhenDrawnTogetherAndHalfOffScreenOnesShowTheirHalf) {
  ASSERT_TRUE(renderer);
  // Red, then green over it, then red again over both: drawing shapes of one look together must not
  // lift the second red square over the green one or the green one over it.
  ImageAt("RedBelow", {100, 100}, {80, 80}, {1, 0, 0, 1});
  ImageAt("Green", {130, 100}, {80, 80}, {0, 1, 0, 1});
  ImageAt("RedAbove", {160, 100}, {80, 80}, {1, 0, 0, 1});
  // A square over the left edge of the screen, and one wholly off it, above the top.
  ImageAt("Edge", {0, 250}, {60, 60}, {0, 0, 1, 1});
  ImageAt("Gone", {100, 400}, {60, 60}, {1, 1, 1, 1});
  ImageAt("Invisible", {100, 100}, {30, 30}, {1, 1, 1, 0});

  const render::RgbaImage frame = Capture();
  EXPECT_GT(At(frame, {70, 100}).r, 0.9f) << "the first red square where nothing covers it";
  EXPECT_GT(At(frame, {105, 100}).g, 0.9f) << "green over the first red square";
  EXPECT_GT(At(frame, {180, 100}).r, 0.9f) << "the second red square";
  EXPECT_LT(At(frame, {180, 100}).g, 0.1f) << "the second red square over the green one";
  EXPECT_GT(At(frame, {10, 250}).b, 0.9f) << "the visible half at the edge";
  EXPECT_LT(glm::length(At(frame, {40, 250}) - At(frame, {2, 2})), 0.02f) << "nothing right of it";
}

TEST_F(UIRenderTest, FrameDrawnIntoFewerPixelsKeepsItsLayoutAndClips) {
  ASSERT_TRUE(renderer);
  // A mask at the right that shows a red bar only inside it, and a green square at the lower left.
  engine::SceneObject& mask = Element("Mask", *canvas, {240, 200}, {60, 60});
  mask.AddComponent<engine::Mask>().showMaskGraphic = false;
  mask.AddComponent<engine::Image>();
  ImageAt("Clipped", {30, 30}, {300, 20}, {1, 0, 0, 1}, &mask);
  ImageAt("Square", {60, 60}, {40, 40}, {0, 1, 0, 1});
  Capture(); // lays the UI out

  // The same frame laid out for the full screen, drawn into a target of half its size.
  const glm::ivec2 half = kSize / 2;
  std::string error;
  auto target = render::RenderTarget::Create(half, error);
  ASSERT_TRUE(target) << error;
  target->Bind();
  renderer->Frames().Draw(*world, kSize, options, half);
  const render::RgbaImage small = target->Read();
  auto at = [&](glm::vec2 ui) { return Mean(small, {int(ui.x / 2), half.y - 1 - int(ui.y / 2)}, 1); };
  EXPECT_GT(at({60, 60}).g, 0.9f) << "the square at half the distance from the corner";
  EXPECT_GT(at({240, 200}).r, 0.9f) << "the bar inside its mask";
  const glm::vec3 backdrop = at({4, 4});
  EXPECT_LT(glm::length(at({200, 200}) - backdrop), 0.02f)
      << "the bar is clipped where the mask ends, at the smaller size too";
  EXPECT_LT(glm::length(at({120, 200}) - backdrop), 0.02f);
}

TEST_F(UIRenderTest, TextsWrapAlignAndBolden) {
  ASSERT_TRUE(renderer);
  auto text = [&](const char* name, glm::vec2 centre, glm::vec2 size, const char* content,
                  engine::Text::Alignment alignment, bool bold) -> engine::Text& {
    auto& t = Element(name, *canvas, centre, size).AddComponent<engine::Text>();
    t.text = content;
    t.fontSize = 20;
    t.alignment = alignment;
    t.bold = bold;
    return t;
  };
  text("Left", {160, 290}, {300, 30}, "Hi", engine::Text::Alignment::MiddleLeft, false);
  text("Right", {160, 250}, {300, 30}, "Hi", engine::Text::Alignment::MiddleRight, false);
  text("Wrapped", {80, 130}, {140, 160}, "one two three four five six seven",
       engine::Text::Alignment::UpperLeft, false);
  text("Regular", {240, 180}, {140, 30}, "Museum", engine::Text::Alignment::MiddleCenter, false);
  text("Bold", {240, 140}, {140, 30}, "<b>Museum</b>", engine::Text::Alignment::MiddleCenter, false);

  const render::RgbaImage frame = Capture();
  EXPECT_GT(Ink(frame, {10, 275}, {60, 305}), 20) << "left aligned at the left";
  EXPECT_EQ(Ink(frame, {100, 275}, {310, 305}), 0);
  EXPECT_GT(Ink(frame, {260, 235}, {310, 265}), 20) << "right aligned at the right";
  EXPECT_EQ(Ink(frame, {10, 235}, {220, 265}), 0);
  // Seven words in a 140-unit column: several lines, the lowest well below the first.
  EXPECT_GT(Ink(frame, {10, 185}, {150, 210}), 20) << "first line at the top";
  EXPECT_GT(Ink(frame, {10, 100}, {150, 150}), 20) << "later lines below";
  EXPECT_GT(Ink(frame, {170, 125}, {310, 155}), Ink(frame, {170, 165}, {310, 195}) * 1.15)
      << "bold has more ink";
}

TEST_F(UIRenderTest, RoundedImagesCutTheirCornersAndCastASoftShadow) {
  ASSERT_TRUE(renderer);
  const glm::vec3 ground(0.6f);
  ImageAt("Ground", {160, 160}, {320, 320}, glm::vec4(ground, 1.0f));
  // A white card (x 20..140, y 180..300) with rounded corners and no shadow.
  ImageAt("Card", {80, 240}, {120, 120}, {1, 1, 1, 1}).cornerRadius = 40;
  // A white card (x 180..300, y 180..300) rounded at the top only, with a shadow 20 units down.
  engine::Image& sheet = ImageAt("Sheet", {240, 240}, {120, 120}, {1, 1, 1, 1});
  sheet.cornerRadius = 40;
  sheet.corners = engine::Image::Corners::Top;
  sheet.shadow = {{0, -20}, 24, {0, 0, 0, 0.8f}};
  // A square card with a shadow (x 100..220, y 20..140) for the shadow's sides.
  engine::Image& square = ImageAt("Square", {160, 80}, {120, 120}, {1, 1, 1, 1});
  square.shadow = {{0, -10}, 20, {0, 0, 0, 0.8f}};

  const render::RgbaImage frame = Capture();
  const glm::vec3 white(1.0f);
  // Corners cut, centre and edge midpoints kept.
  EXPECT_LT(glm::length(At(frame, {23, 297}, 0) - ground), 0.05f) << "top-left corner shows the ground";
  EXPECT_LT(glm::length(At(frame, {137, 183}, 0) - ground), 0.05f) << "bottom-right corner shows the ground";
  EXPECT_LT(glm::length(At(frame, {80, 240}) - white), 0.02f) << "centre opaque";
  EXPECT_LT(glm::length(At(frame, {22, 240}, 0) - white), 0.02f) << "edge midpoint opaque";
  // The edge is antialiased: along the corner's arc the pixels lie between ground and white.
  const glm::vec3 arc = At(frame, {20 + 40 - 28, 300 - 40 + 28}, 0); // 39.6 units from the arc's centre
  EXPECT_GT(arc.r, ground.r + 0.05f);
  EXPECT_LT(arc.r, 0.98f);
  // Top-only rounding: the top corners cut, the bottom ones square.
  EXPECT_LT(At(frame, {297, 297}, 0).r, 0.9f);
  EXPECT_LT(glm::length(At(frame, {297, 183}, 0) - white), 0.02f);
  // The shadow: darker than the ground beside and below the card, fading out away from it, and not
  // drawn over the card.
  const float below = At(frame, {160, 15}).r, side = At(frame, {224, 60}).r, far = At(frame, {160, 150}).r;
  EXPECT_LT(below, ground.r - 0.15f) << "under the card";
  EXPECT_LT(side, ground.r - 0.05f) << "beside the card";
  EXPECT_GT(At(frame, {240, 40}).r, side) << "fades out away from the card";
  EXPECT_NEAR(far, ground.r, 0.03f) << "no shadow above the card";
  EXPECT_LT(glm::length(At(frame, {160, 80}) - white), 0.02f) << "the card lies over its shadow";
}

TEST_F(UIRenderTest, MissingSpriteIsLoggedOnceAndShowsThePlaceholder) {
  ASSERT_TRUE(renderer);
  engine::Image& image = ImageAt("Picture", {160, 160}, {100, 100}, {1, 1, 1, 1});
  image.sprite = (std::filesystem::temp_directory_path() / "velmora-no-such-sprite.png").string();
  Capture();
  const render::RgbaImage frame = Capture();
  EXPECT_EQ(log->Count("velmora-no-such-sprite.png"), 1u);
  int magenta = 0;
  for (int y = 115; y < 205; y += 3)
    for (int x = 115; x < 205; x += 3) {
      const glm::u8vec4 p = frame.At(x, kSize.y - 1 - y);
      if (p.r > 200 && p.g < 60 && p.b > 200)
        ++magenta;
    }
  EXPECT_GT(magenta, 200);
}

TEST_F(UIRenderTest, SpritesAreDrawnFromTheirPictures) {
  ASSERT_TRUE(renderer);
  // A marker picture of the content: black and white squares.
  engine::Image& image = ImageAt("Marker", {160, 160}, {200, 200}, {1, 1, 1, 1});
  image.sprite = (Content() / "markers/Monument07.png").string();
  const render::RgbaImage frame = Capture();
  int dark = 0, light = 0;
  for (int y = 70; y < 250; y += 2)
    for (int x = 70; x < 250; x += 2) {
      const glm::u8vec4 p = frame.At(x, kSize.y - 1 - y);
      dark += p.r < 60;
      light += p.r > 200;
    }
  EXPECT_GT(dark, 500);
  EXPECT_GT(light, 500);
  EXPECT_FALSE(log->Contains("placeholder"));
}

} // namespace
} // namespace velmora::testing
