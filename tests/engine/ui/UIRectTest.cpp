/*
 * Places elements by anchors, pivot, offset and size and compares the resulting screen rectangle
 * with pixels worked out by hand. The first tests use a canvas scaled by 1.25, so lengths in units
 * are multiplied on the way to the screen; those built on the plain fixture have one pixel per
 * unit. Rectangles are read straight after the fields are set, without a world step.
 */
#include "UIFixture.h"

#include <gtest/gtest.h>

namespace velmora::engine {
namespace {

using testing::UIFixture;

// Failures are reported at these lines, so a caller that loops adds a trace to name the case.
void ExpectRect(const Rect2D& actual, const Rect2D& expected) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
  EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
  EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
}

struct AnchorCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect2D screen; // expected pixels on 1080 x 2400 with 1.25 pixels per unit (canvas 864 x 1920)
};

class UIRectTest : public UIFixture {
protected:
  UIRectTest() {
    auto& scaler = canvas.AddComponent<CanvasScaler>();
    scaler.referenceResolution = {1080.0f, 1920.0f};
    // At 1 only the height counts: 2400 / 1920 = 1.25, which leaves 1080 / 1.25 = 864 units of
    // width.
    scaler.matchWidthOrHeight = 1.0f;
  }
  SceneObject& canvas = MakeCanvas("Canvas");
};

TEST_F(UIRectTest, AnchorsPivotAndOffsetsGiveTheScreenRectangle) {
  // sizeDelta is added to the span between the anchors. In the bottom bar that span is 864 units,
  // so the width is 864 - 64 = 800 units or 1000 pixels, from 40 to 1040; pivot y 0 puts its lower
  // edge at 30 units, or 37.5 pixels.
  const AnchorCase cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       {{415, 1137.5f}, {665, 1262.5f}}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{0, 0}, {1080, 2400}}},
      {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {{25, 25}, {1055, 2375}}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}, {{12.5f, 2325}, {137.5f, 2387.5f}}},
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-64, 100}, {{40, 37.5f}, {1040, 162.5f}}},
      {"right edge, pivot off centre",
       {1, 0.5f},
       {1, 0.5f},
       {1, 0.25f},
       {-8, 0},
       {80, 40},
       {{1070 - 100, 1200 - 12.5f}, {1070, 1200 + 37.5f}}},
  };
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto& rect = world->CreateObject(c.name, &canvas).AddComponent<UIRect>();
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.anchoredPosition;
    rect.sizeDelta = c.sizeDelta;
    ExpectRect(rect.ScreenRect(), c.screen);
  }
}

TEST_F(UIRectTest, CanvasCoversTheScreenWhateverItsOwnRectangleSays) {
  auto& own = canvas.AddComponent<UIRect>();
  own.sizeDelta = {10, 10};
  ExpectRect(own.ScreenRect(), {{0, 0}, {1080, 2400}});
  EXPECT_NEAR(own.Size().x, 864.0f, 1e-3f);
}

TEST_F(UIFixture, ParentScaleShrinksChildrenAboutThePivot) {
  SceneObject& root = MakeCanvas("Canvas");
  SceneObject& panel = MakeElement("Panel", root, {540, 1200}, {400, 400});
  panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
  auto& child = world->CreateObject("Child", &panel).AddComponent<UIRect>();
  child.anchorMin = child.anchorMax = {1.0f, 1.0f};
  child.sizeDelta = {100, 100};

  ExpectRect(panel.GetComponent<UIRect>()->ScreenRect(), {{440, 1100}, {640, 1300}});
  // The child's anchor is the panel's scaled top-right corner (640, 1300), and its 100 units
  // shrink to 50 pixels, 25 to each side.
  ExpectRect(child.ScreenRect(), {{615, 1275}, {665, 1325}});

  // Moving by screen position lands the pivot exactly there despite the scaled parent.
  child.SetScreenPosition({700, 1500});
  EXPECT_NEAR(child.ScreenPosition().x, 700.0f, 1e-3f);
  EXPECT_NEAR(child.ScreenPosition().y, 1500.0f, 1e-3f);
}

TEST_F(UIFixture, OffsetsMoveOneEdgeOnly) {
  SceneObject& root = MakeCanvas("Canvas");
  auto& rect = world->CreateObject("Sheet", &root).AddComponent<UIRect>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  rect.SetOffsetMin({0, 300});
  // A negative maximum pulls the right edge in, 1080 - 20 = 1060, and must leave the bottom edge
  // at the 300 set just before.
  rect.SetOffsetMax({-20, 0});
  ExpectRect(rect.ScreenRect(), {{0, 300}, {1060, 2400}});
  EXPECT_EQ(rect.OffsetMin(), glm::vec2(0, 300));
  EXPECT_EQ(rect.OffsetMax(), glm::vec2(-20, 0));
}

TEST_F(UIFixture, ElementWithoutCanvasIsLaidOutOnTheScreen) {
  auto& rect = world->CreateObject("Loose").AddComponent<UIRect>();
  rect.anchorMin = rect.anchorMax = {1, 1};
  rect.pivot = {1, 1};
  rect.sizeDelta = {100, 100};
  ExpectRect(rect.ScreenRect(), {{980, 2300}, {1080, 2400}});
}

} // namespace
} // namespace velmora::engine
