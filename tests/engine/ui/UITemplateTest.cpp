/*
 * Builds a small UI view from JSON text and checks that the object tree carries the parsed values
 * and behaves as laid out. The first three tests each instantiate the same view afresh: one reads
 * component fields, one measures layout and scrolling, one sends taps through an event system. The
 * last test leaves that view aside and feeds in single malformed components. Expected positions
 * rest on the fixture's 1080 x 2400 screen, and the fixture's recorded log shows both that the
 * good view raised no message and why a bad component was rejected.
 */
#include "UIFixture.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIShadow.h"
#include "engine/ui/VerticalLayout.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace velmora::engine {
namespace {

using testing::Get;
using testing::UIFixture;

// A small view in the content format: a scaled canvas with a button and its label, a progress ring, a
// faded group, a list, a slider, an input field and an effect.
const char* const kView = R"({
  "name": "TestView",
  "children": [{
    "name": "Canvas",
    "components": [
      {"type": "UIRect"},
      {"type": "Canvas", "sortOrder": 3},
      {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1}
    ],
    "children": [
      {"name": "OkButton",
       "components": [
         {"type": "UIRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
          "anchoredPosition": [0, 100], "sizeDelta": [400, 120]},
         {"type": "Image", "sprite": "sprites/button.png", "color": "#FF800080", "cornerRadius": 30,
          "corners": "Top", "shadow": {"offset": [0, -6], "blur": 20}},
         {"type": "Button", "pressedColor": [0.5, 0.5, 0.5], "targetGraphic": "Label"}
       ],
       "children": [{"name": "Label", "components": [
         {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Text", "text": "<b>OK</b>", "fontSize": 48, "alignment": "MiddleCenter", "bold": true,
          "wrapping": false, "minFontSize": 30, "raycastTarget": false}]}]},
      {"name": "Progress", "components": [
         {"type": "UIRect", "anchoredPosition": [0, 300]},
         {"type": "Image", "imageType": "Filled", "fillAmount": 0.25, "fillOrigin": "Top", "fillClockwise": false,
          "raycastTarget": false}]},
      {"name": "Faded", "components": [
         {"type": "UIRect"}, {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}],
       "children": [{"name": "Inner", "components": [
         {"type": "UIRect"}, {"type": "CanvasGroup", "alpha": 0.5}, {"type": "Image"}]}]},
      {"name": "List", "components": [
         {"type": "UIRect", "anchoredPosition": [0, -500], "sizeDelta": [600, 300]},
         {"type": "Image"}, {"type": "Mask", "showMaskGraphic": false},
         {"type": "ScrollArea", "content": "Content", "horizontal": false}],
       "children": [{"name": "Content", "components": [
         {"type": "UIRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
         {"type": "VerticalLayout", "padding": [10, 10, 20, 20], "spacing": 5, "controlChildWidth": true,
          "fitHeight": true}],
         "children": [
           {"name": "Row1", "components": [{"type": "UIRect", "sizeDelta": [50, 100]}]},
           {"name": "Row2", "components": [{"type": "UIRect", "sizeDelta": [50, 200]}]}]}]},
      {"name": "Volume", "components": [
         {"type": "UIRect", "sizeDelta": [500, 40]},
         {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 2.5, "fillRect": "Fill"}],
       "children": [{"name": "Fill", "components": [{"type": "UIRect"}]}]},
      {"name": "Field", "components": [
         {"type": "UIRect"}, {"type": "Image", "enabled": false},
         {"type": "InputField", "text": "draft", "textComponent": "Text", "interactable": false}],
       "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
      {"name": "Effects", "components": [
         {"type": "UIEffect", "effectMode": "Grayscale", "colorMode": "Fill", "color": [1, 0, 0, 1],
          "colorFactor": 0, "blurMode": "DetailBlur", "blurFactor": 0},
         {"type": "UIShadow", "style": "Outline", "effectDistance": [10, 10], "effectColor": [0.7, 0.7, 0.7, 0.5]}]}
    ]}]
})";

class UITemplateTest : public UIFixture {
protected:
  // "views" is the folder that relative asset paths are joined to: "sprites/button.png" in the
  // view comes out as "views/sprites/button.png".
  SceneObject* Instantiate(const nlohmann::json& data) {
    return world->Instantiate(Template::FromJson(data, "views"));
  }
};

// The root and the canvas get explicit assertions because FindChild is called on them directly.
// Later lookups go through Get, which throws on a missing object or component, so a wrong name
// fails the test with a message.
TEST_F(UITemplateTest, ViewTemplateBuildsTheUiTree) {
  SceneObject* view = Instantiate(nlohmann::json::parse(kView));
  ASSERT_NE(view, nullptr);
  SceneObject* canvas = view->FindChild("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(Get<Canvas>(canvas).sortOrder, 3);
  // The scaler matches height only (matchWidthOrHeight is 1), so the factor is 2400 / 1920 = 1.25;
  // matching width would give 1080 / 1080 = 1.
  EXPECT_NEAR(Get<Canvas>(canvas).ScaleFactor(), 1.25f, 1e-5f);

  SceneObject* ok = canvas->FindChild("OkButton");
  const Image& okImage = Get<Image>(ok);
  EXPECT_EQ(okImage.sprite, "views/sprites/button.png");
  // Colour strings run red, green, blue, alpha: the second and fourth pairs of #FF800080 are hex
  // 80, which is 128 of 255.
  EXPECT_NEAR(okImage.color.g, 128.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(okImage.color.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(okImage.cornerRadius, 30.0f);
  EXPECT_EQ(okImage.corners, Image::Corners::Top);
  EXPECT_EQ(okImage.shadow.offset, glm::vec2(0.0f, -6.0f));
  EXPECT_FLOAT_EQ(okImage.shadow.blur, 20.0f);
  EXPECT_GT(okImage.shadow.color.a, 0.0f) << "a shadow without a colour is a soft black one";
  // 400 x 120 units, 100 units above the bottom centre, at 1.25 pixels a unit.
  const Rect2D okRect = Get<UIRect>(ok).ScreenRect();
  // The button is centred at x = 540 and 400 x 1.25 = 500 pixels wide, so it starts at 290. Its
  // pivot is on the bottom edge, so y runs from 100 x 1.25 = 125 up by 120 x 1.25 = 150 to 275.
  EXPECT_NEAR(okRect.min.x, 290.0f, 1e-3f);
  EXPECT_NEAR(okRect.min.y, 125.0f, 1e-3f);
  EXPECT_NEAR(okRect.max.y, 275.0f, 1e-3f);

  const Button& button = Get<Button>(ok);
  const Text& label = Get<Text>(ok->FindChild("Label"));
  // The view gives targetGraphic as an object name; it must resolve to the child's Text, although
  // the button's own object has an Image.
  EXPECT_EQ(button.TargetGraphic(), &label);
  // The view lists three components for this colour; alpha is filled in as 1.
  EXPECT_EQ(button.colors.pressedColor, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_EQ(label.text, "<b>OK</b>");
  EXPECT_EQ(label.alignment, Text::Alignment::MiddleCenter);
  EXPECT_FLOAT_EQ(label.fontSize, 48.0f);
  EXPECT_TRUE(label.bold);
  EXPECT_FALSE(label.wrapping);
  EXPECT_FLOAT_EQ(label.minFontSize, 30.0f);
  EXPECT_FALSE(label.raycastTarget);

  const Image& ring = Get<Image>(canvas->FindChild("Progress"));
  EXPECT_EQ(ring.type, Image::Type::Filled);
  // The view names no fill method, so this pins the default.
  EXPECT_EQ(ring.fillMethod, Image::FillMethod::Radial360);
  EXPECT_FLOAT_EQ(ring.fillAmount, 0.25f);
  EXPECT_EQ(ring.fillOrigin, Image::Origin::Top);
  EXPECT_FALSE(ring.fillClockwise);

  const Image& inner = Get<Image>(canvas->FindChild("Faded/Inner"));
  EXPECT_FLOAT_EQ(inner.DrawColor().a, 0.25f); // nested groups multiply

  const Slider& slider = Get<Slider>(canvas->FindChild("Volume"));
  EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
  // The fill's right anchor follows the value's share of the range: (2.5 - 0) / (10 - 0) = 0.25.
  EXPECT_FLOAT_EQ(Get<UIRect>(canvas->FindChild("Volume/Fill")).anchorMax.x, 0.25f);

  const InputField& field = Get<InputField>(canvas->FindChild("Field"));
  EXPECT_EQ(field.GetText(), "draft");
  EXPECT_FALSE(field.Interactable());
  // The initial text must reach the linked Text before the test steps any frame, and even though
  // the field is not interactable.
  EXPECT_EQ(Get<Text>(canvas->FindChild("Field/Text")).text, "draft");
  // A component with "enabled": false is still attached, only switched off, so Get finds it.
  EXPECT_FALSE(Get<Image>(canvas->FindChild("Field")).Enabled());

  const UIEffect& effect = Get<UIEffect>(canvas->FindChild("Effects"));
  EXPECT_EQ(effect.effectMode, UIEffect::EffectMode::Grayscale);
  EXPECT_EQ(effect.colorMode, UIEffect::ColorMode::Fill);
  EXPECT_EQ(effect.blurMode, UIEffect::BlurMode::DetailBlur);
  const UIShadow& shadow = Get<UIShadow>(canvas->FindChild("Effects"));
  EXPECT_EQ(shadow.style, UIShadow::Style::Outline);
  EXPECT_EQ(shadow.effectDistance, glm::vec2(10, 10));

  const SceneObject* list = canvas->FindChild("List");
  EXPECT_FALSE(Get<Mask>(list).showMaskGraphic);
  EXPECT_EQ(Get<ScrollArea>(list).Content(), list->FindChild("Content")->GetComponent<UIRect>());
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty log.
  EXPECT_EQ(log->Count(), 0u) << log->Lines().front().text;
}

TEST_F(UITemplateTest, LayoutStacksRowsAndTheListScrolls) {
  SceneObject* canvas = Instantiate(nlohmann::json::parse(kView))->FindChild("Canvas");
  SceneObject* list = canvas->FindChild("List");
  auto& content = Get<UIRect>(list->FindChild("Content"));
  // padding 20 + 100 + 5 + 200 + 20 = 345 units of content in a 300 unit viewport
  EXPECT_NEAR(content.Size().y, 345.0f, 1e-3f);
  const UIRect& row1 = Get<UIRect>(content.Object().FindChild("Row1"));
  const UIRect& row2 = Get<UIRect>(content.Object().FindChild("Row2"));
  // 600 units less 10 of padding on each side leaves 580; controlChildWidth overrides the row's
  // own width of 50.
  EXPECT_NEAR(row1.Size().x, 580.0f, 1e-3f); // stretched to the inner width
  const Rect2D contentRect = content.CanvasRect();
  // y grows upward, so the top padding is the distance between the two max.y edges.
  EXPECT_NEAR(contentRect.max.y - row1.CanvasRect().max.y, 20.0f, 1e-3f);
  EXPECT_NEAR(row1.CanvasRect().min.y - row2.CanvasRect().max.y, 5.0f, 1e-3f);

  ScrollArea& scroll = Get<ScrollArea>(list);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-4f); // starts at the top
  scroll.SetVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(content.CanvasRect().min.y, Get<UIRect>(list).CanvasRect().min.y, 1e-3f);
  // This also puts the list back at the top for the drag below; starting from the bottom, the
  // drag's checks would pass without any movement.
  scroll.SetVerticalNormalizedPosition(1.0f);
  EXPECT_NEAR(content.CanvasRect().max.y, Get<UIRect>(list).CanvasRect().max.y, 1e-3f);

  // Dragging up by 100 pixels (80 units) stops at the bottom edge 45 units away.
  MakeEventSystem();
  // Touches are in screen pixels, hence ScreenRect here, while the edge checks compare canvas
  // units.
  const glm::vec2 centre = Get<UIRect>(list).ScreenRect().Centre();
  Frame({At(centre, TouchPhase::Began)});
  // The movement is given both as a new position and as a delta, because the helper derives
  // neither from the other.
  Frame({At(centre + glm::vec2(0, 100), TouchPhase::Moved, {0, 100})});
  Frame({At(centre + glm::vec2(0, 100), TouchPhase::Ended)});
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.0f, 1e-4f);
  EXPECT_NEAR(content.CanvasRect().min.y, Get<UIRect>(list).CanvasRect().min.y, 1e-3f);
}

TEST_F(UITemplateTest, TapOnTheTemplatedButtonClicksIt) {
  SceneObject* view = Instantiate(nlohmann::json::parse(kView));
  // The view contains no event system, so the test adds one before sending touches.
  MakeEventSystem();
  int clicks = 0;
  SceneObject* ok = view->FindChild("Canvas/OkButton");
  Get<Button>(ok).onClick.Subscribe([&] { ++clicks; });
  // The centre is (540, 200) in pixels. The label covers the whole button but has raycastTarget
  // off, leaving the button's own image to take the touch.
  Tap(Get<UIRect>(ok).ScreenRect().Centre());
  EXPECT_EQ(clicks, 1);
  // The faded group does not block raycasts: a tap in the middle reaches nothing clickable.
  Tap({540, 1200});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UITemplateTest, BrokenPropertiesSkipTheComponentWithAMessage) {
  struct Case {
    const char* component;
    // A fragment the log must contain; the last case asks only for the component's type name.
    const char* message;
  };
  const Case cases[] = {
      {R"({"type": "Image", "imageType": "Tiled"})", "unknown imageType \"Tiled\""},
      {R"({"type": "Image", "sprite": "../secret.png"})", "leaves its folder"},
      {R"({"type": "Image", "sprite": "/etc/picture.png"})", "must be relative"},
      {R"({"type": "Image", "color": "#12"})", "#RRGGBB"},
      {R"({"type": "Image", "shadow": [0, -6]})", "\"shadow\" must be an object"},
      {R"({"type": "Image", "corners": "Left"})", "unknown corners \"Left\""},
      {R"({"type": "UIRect", "pivot": [1, 2, 3]})", "\"pivot\" must be [x, y]"},
      {R"({"type": "Text", "fontSize": "large"})", "Text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    // Without this, a message left by an earlier case could satisfy the check for this one.
    log->Clear();
    auto data = nlohmann::json::parse(R"({"name": "Broken", "components": []})");
    data["components"].push_back(nlohmann::json::parse(c.component));
    SceneObject* object = Instantiate(data);
    // A failure here ends the whole test, remaining cases included; the two checks after it record
    // a failure and go on.
    ASSERT_NE(object, nullptr);
    // The object survives its bad component, which must be left out entirely, not attached with
    // default values.
    EXPECT_TRUE(object->Components().empty());
    EXPECT_TRUE(log->Contains(c.message));
  }
}

} // namespace
} // namespace velmora::engine
