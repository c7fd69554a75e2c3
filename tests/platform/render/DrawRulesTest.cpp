// Rules of drawing that need no GL: draw order, material looks, fill shapes, rich text, screenshot names.

#include "engine/render/Material.h"
#include "platform/render/DrawOrder.h"
#include "platform/render/FillShape.h"
#include "platform/render/MaterialLook.h"
#include "platform/render/RichText.h"
#include "platform/render/ScreenshotName.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora::render {
namespace {

TEST(DrawOrderTest, QueueThenPriorityThenSortingOrderThenDistanceForTransparent) {
  std::vector<DrawKey> keys = {
      {3000, 0, 0, true, 1.0f, 0},   // 0: near ghost
      {2000, 2, 50, false, 5.0f, 1}, // 1: opaque, priority 2
      {2000, 1, 2, false, 5.0f, 2},  // 2: opaque, priority 1, order 2
      {1990, 0, 0, false, 9.0f, 3},  // 3: portal plane, earliest queue
      {3000, 0, 0, true, 4.0f, 4},   // 4: far ghost: before the near one
      {2000, 1, 1, false, 5.0f, 5},  // 5: priority 1, order 1
      {2000, 1, 1, false, 1.0f, 6},  // 6: same as 5, opaque: creation order, not distance
  };
  // The result holds indices into the list passed in, not a sorted copy of the keys.
  EXPECT_EQ(DrawOrder(keys), (std::vector<std::size_t>{3, 5, 6, 2, 1, 4, 0}));
}

TEST(DrawOrderTest, OpaqueRunsGoNearestFirstButNothingCrossesAnEntryOfAnotherKind) {
  auto opaque = [](float distance, std::size_t sequence) {
    DrawKey key{2000, 0, 0, false, distance, sequence};
    // This flag lets an opaque entry trade places by distance. Entries 5 and 6 of the test above
    // leave it unset and keep creation order.
    key.frontToBack = true;
    return key;
  };
  // Ghosts share queue 2000 with the opaque entries, so only the transparent flag tells the two
  // kinds apart within the group.
  auto ghost = [](float distance, std::size_t sequence) {
    return DrawKey{2000, 0, 0, true, distance, sequence};
  };
  auto mask = [](float distance, std::size_t sequence) {
    return DrawKey{2000, 0, 0, false, distance, sequence}; // a stencil or depth-only entry
  };
  struct Case {
    const char* what;
    std::vector<DrawKey> keys;
    std::vector<std::size_t> order;
  };
  // In the mask case the mask has distance 0 yet stays third: the run before it becomes 1, 0 and
  // the run after it 4, 3. In the ghost case the last opaque entry, at distance 1, may not move
  // ahead of the ghosts to join the one at distance 5. In the last case the entry at 0.5 is
  // nearest, but its queue of 2001 still puts it last.
  const Case cases[] = {
      {"a run of opaque ones, nearest first; equal distances in creation order",
       {opaque(5, 0), opaque(1, 1), opaque(3, 2), opaque(1, 3)},
       {1, 3, 2, 0}},
      {"a mask between them splits the run",
       {opaque(5, 0), opaque(1, 1), mask(0, 2), opaque(9, 3), opaque(2, 4)},
       {1, 0, 2, 4, 3}},
      {"ghosts after opaque ones stay after them, farthest first",
       {opaque(5, 0), ghost(1, 1), ghost(4, 2), opaque(1, 3)},
       {0, 2, 1, 3}},
      {"other groups are never mixed in",
       {opaque(5, 0), DrawKey{2001, 0, 0, false, 0.5f, 1, true}, opaque(1, 2)},
       {2, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DrawOrder(c.keys), c.order);
  }
}

TEST(MaterialLookTest, ShaderAndPropertiesDecideHowAMaterialIsDrawn) {
  // One material set-up (shader, queue and optional properties), followed by the look expected
  // from it.
  struct Case {
    const char* what;
    const char* shader;
    int queue;
    float transparency; // < 0: none
    int stencilComp;    // < 0: none
    bool blend, stencilWrite, colourWrite, visible, lit;
    StencilCompare test;
    float alpha;
  };
  // A figure blends as soon as its transparency is below 1, even in queue 2000; at 0 it still
  // counts as blended but is no longer visible. The portal plane is visible although it writes no
  // colour, since its stencil is what matters. A comparison number with no meaning, such as 42,
  // turns the stencil test off instead of hiding the content.
  const Case cases[] = {
      {"solid figure", "Velmora/Figure", 2000, 1.0f, -1, false, false, true, true, true,
       StencilCompare::Disabled, 1.0f},
      {"ghost figure", "Velmora/Figure", 2000, 0.5f, -1, true, false, true, true, true,
       StencilCompare::Disabled, 0.5f},
      {"faded out", "Velmora/Figure", 2000, 0.0f, -1, true, false, true, false, true,
       StencilCompare::Disabled, 0.0f},
      {"handle", "Velmora/Handle", 3000, -1, -1, true, false, true, true, false, StencilCompare::Disabled,
       1.0f},
      {"portal plane", "Unlit/PortalPlane", 1990, -1, -1, false, true, false, true, false,
       StencilCompare::Disabled, 1.0f},
      {"masked equal", "Velmora/MaskedContent", 2001, -1, 3, false, false, true, true, true,
       StencilCompare::Equal, 1.0f},
      {"masked not-equal", "Velmora/MaskedContent", 2001, -1, 6, false, false, true, true, true,
       StencilCompare::NotEqual, 1.0f},
      {"masked greater-or-equal", "Velmora/MaskedContent", 2001, -1, 7, false, false, true, true, true,
       StencilCompare::GreaterEqual, 1.0f},
      {"comparison out of range", "Velmora/MaskedContent", 2001, -1, 42, false, false, true, true, true,
       StencilCompare::Disabled, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Material material("M", c.shader, c.queue);
    material.SetColor("_Color", {0.2f, 0.4f, 0.6f, 1.0f});
    // Set on every material, so the reference must be read even in the rows where the stencil test
    // is disabled.
    material.SetInt("_StencilRef", 5);
    // A negative value leaves the property off the material, which tests the default for a missing
    // property rather than a stored number.
    if (c.transparency >= 0.0f)
      material.SetFloat("_Transparency", c.transparency);
    if (c.stencilComp >= 0)
      material.SetInt("_StencilComp", c.stencilComp);
    // The model colour is white, so the green of 0.4 checked below can only come from the
    // material's own colour.
    const MaterialLook look = MaterialLook::Of(&material, glm::vec4(1.0f));
    EXPECT_EQ(look.blend, c.blend);
    EXPECT_EQ(look.stencilWrite, c.stencilWrite);
    EXPECT_EQ(look.colourWrite, c.colourWrite);
    EXPECT_EQ(look.visible, c.visible);
    EXPECT_EQ(look.lit, c.lit);
    EXPECT_EQ(look.stencilTest, c.test);
    EXPECT_EQ(look.stencilRef, 5);
    EXPECT_FLOAT_EQ(look.colour.a, c.alpha);
    EXPECT_FLOAT_EQ(look.colour.g, 0.4f);
  }
}

// Without a _Color property, or without a material at all, the look takes the colour passed in for
// the model.
TEST(MaterialLookTest, ModelColourWhenTheMaterialHasNone) {
  engine::Material material("M", "Velmora/Figure");
  EXPECT_EQ(MaterialLook::Of(&material, {0.3f, 0.2f, 0.1f, 1.0f}).colour, glm::vec4(0.3f, 0.2f, 0.1f, 1.0f));
  EXPECT_EQ(MaterialLook::Of(nullptr, {0.3f, 0.2f, 0.1f, 1.0f}).colour, glm::vec4(0.3f, 0.2f, 0.1f, 1.0f));
}

// Sums half the cross product of two edges of each triangle. The absolute value makes winding
// irrelevant, but overlapping triangles count twice, so a shape that covers itself shows up as too
// large an area.
float Area(const std::vector<UIVertex>& triangles) {
  float area = 0.0f;
  // Adding 2 to the index, rather than subtracting it from the size, keeps an empty list from
  // wrapping around the unsigned size.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const glm::vec2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

TEST(FillShapeTest, FilledShareCoversThatShareOfTheRectangle) {
  const engine::Rect2D rect{{100, 200}, {300, 300}}; // 200 x 100
  engine::Image image;
  image.type = engine::Image::Type::Filled;
  for (const auto method : {engine::Image::FillMethod::Radial360, engine::Image::FillMethod::Horizontal,
                            engine::Image::FillMethod::Vertical})
    for (const float amount : {0.0f, 0.125f, 0.3f, 0.5f, 0.875f, 1.0f}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(method)) + " at " + std::to_string(amount));
      image.fillMethod = method;
      image.fillAmount = amount;
      // Radial shares of a non-square rectangle are of the angle, not the area, except at the halves.
      const bool exact = method != engine::Image::FillMethod::Radial360 || amount == 0.0f || amount == 0.5f ||
                         amount == 1.0f;
      // On this 200 x 100 rectangle, a 45° turn from the middle of the top edge covers a triangle
      // of 1250, not an eighth of 20000, which is 2500. Such radial shares are therefore only
      // checked for drawing something.
      if (exact)
        EXPECT_NEAR(Area(FillShape(rect, image)), 20000.0f * amount, 1.0f);
      else
        EXPECT_GT(Area(FillShape(rect, image)), 0.0f);
    }
}

TEST(FillShapeTest, RadialFillStartsAtItsOriginAndTurnsItsWay) {
  const engine::Rect2D rect{{0, 0}, {100, 100}};
  engine::Image image;
  image.type = engine::Image::Type::Filled;
  // The fill method is not set, so this test relies on the default of a new Image.
  image.fillOrigin = engine::Image::Origin::Top;
  image.fillAmount = 0.25f;
  // A quarter from the top, clockwise: the upper-right quarter.
  float area = 0.0f;
  // Y points up here, so the upper-right quarter has both coordinates at 50 or more. With no
  // vertices this loop would pass unnoticed; the area check of 100 x 100 / 4 = 2500 rules that
  // out.
  for (const UIVertex& v : FillShape(rect, image)) {
    EXPECT_GE(v.position.x, 50.0f - 1e-3f);
    EXPECT_GE(v.position.y, 50.0f - 1e-3f);
  }
  area = Area(FillShape(rect, image));
  EXPECT_NEAR(area, 2500.0f, 1.0f);
  // Same origin, other direction: the quarter is mirrored to the left of the centre line.
  image.fillClockwise = false;
  for (const UIVertex& v : FillShape(rect, image))
    EXPECT_LE(v.position.x, 50.0f + 1e-3f);
}

TEST(RichTextTest, TagsBecomeStyledSpans) {
  const auto spans =
      ParseRichText("Plain <b>bold <color=#FF000080>red</color></b> <size=18>small</size>", true, false, 36);
  // The spans are indexed below, so a wrong count has to stop the test here.
  ASSERT_EQ(spans.size(), 5u);
  EXPECT_EQ(spans[0].text, "Plain ");
  EXPECT_FALSE(spans[0].bold);
  EXPECT_EQ(spans[1].text, "bold ");
  EXPECT_TRUE(spans[1].bold);
  EXPECT_EQ(spans[2].text, "red");
  EXPECT_TRUE(spans[2].bold);
  ASSERT_TRUE(spans[2].colour);
  // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(spans[2].colour->a, 0.502f, 0.01f);
  // The space between the two tags is a span of its own, since it shares neither the bold before
  // it nor the size after it.
  EXPECT_EQ(spans[3].text, " ");
  EXPECT_FALSE(spans[3].bold);
  EXPECT_EQ(spans[4].text, "small");
  // Sizes are relative to the base size passed as the last argument: 18 / 36 = 0.5.
  EXPECT_FLOAT_EQ(spans[4].sizeScale, 0.5f);
}

// A tag is removed only when it is understood and has an effect. An unknown tag, a colour that
// can't be read and a closing tag with no opening one stay as text, while an opening tag that is
// never closed is still consumed.
TEST(RichTextTest, UnknownTagsAndPlainModeKeepTheText) {
  const struct {
    const char* text;
    bool rich;
    const char* shown;
  } cases[] = {
      {"a <u>b</u>", true, "a <u>b</u>"}, {"<b>a</b>", false, "<b>a</b>"},
      {"x < y > z", true, "x < y > z"},   {"<color=nope>a</color>", true, "<color=nope>a</color>"},
      {"a </b> b", true, "a </b> b"},     {"<b>unclosed", true, "unclosed"},
  };
  for (const auto& c : cases) {
    std::string shown;
    // The spans are joined, so this checks the text shown and not where the parser splits it.
    for (const TextSpan& span : ParseRichText(c.text, c.rich, false, 36))
      shown += span.text;
    EXPECT_EQ(shown, c.shown) << c.text;
  }
}

TEST(ScreenshotNameTest, OnlyPlainFileNames) {
  for (const char* good : {"home", "Home-01", "gallery_first.placement"})
    EXPECT_TRUE(IsPlainScreenshotName(good)) << good;
  // Separators of either kind, a leading dot, a space and the empty name are refused. A dot inside
  // a name is fine, as in the list above.
  for (const char* bad : {"", "../escape", "a/b", ".hidden", "a\\b", "sp ace", "/abs"})
    EXPECT_FALSE(IsPlainScreenshotName(bad)) << bad;
  // A name of 101 allowed characters fails on length alone.
  EXPECT_FALSE(IsPlainScreenshotName(std::string(101, 'a')));
}

} // namespace
} // namespace velmora::render
