#include "platform/render/UIPass.h"

#include "engine/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/RenderResources.h"
#include "platform/render/RenderTarget.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

namespace velmora::testing {
namespace {

// The UI pass alone, drawing a world's canvas into a small offscreen target.
class UIPassTest : public WorldFixture {
protected:
  static constexpr glm::ivec2 kSize{200, 200};

  UIPassTest() {
    world->GetInput().SetScreenSize(glm::vec2(kSize));
    canvas = &world->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    std::string error;
    context = render::OffscreenContext::Create(error);
    if (context)
      target = render::RenderTarget::Create(kSize, error);
    if (target && !resources.Build(error))
      target.reset();
    if (!target)
      ADD_FAILURE() << error;
  }

  template <class T> T& At(const char* name, glm::vec2 centre, glm::vec2 size) {
    engine::SceneObject& object = world->CreateObject(name, canvas);
    auto& rect = object.AddComponent<engine::UIRect>();
    rect.anchorMin = rect.anchorMax = glm::vec2(0.0f);
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    return object.AddComponent<T>();
  }
  engine::Image& Card(const char* name, glm::vec2 centre, glm::vec4 colour) {
    auto& image = At<engine::Image>(name, centre, {60, 40});
    image.color = colour;
    image.cornerRadius = 12;
    image.shadow = {{0, -4}, 10, {0, 0, 0, 0.5f}};
    return image;
  }
  std::size_t DrawCalls() {
    target->Bind();
    render::UIPass pass(resources);
    pass.Draw(*world, kSize, kSize);
    return pass.DrawCalls();
  }

  engine::SceneObject* canvas = nullptr;
  std::unique_ptr<render::OffscreenContext> context;
  std::unique_ptr<render::RenderTarget> target;
  render::RenderResources resources{nullptr};
};

TEST_F(UIPassTest, RoundedShapesOfAnyColourAndTheirShadowsGoInOneDraw) {
  ASSERT_TRUE(target);
  // Three cards of three colours, each with its shadow, and a plain square: seven shapes, one picture.
  Card("Red", {50, 150}, {1, 0, 0, 1});
  Card("Green", {150, 150}, {0, 1, 0, 1});
  Card("Blue", {50, 50}, {0, 0, 1, 0.8f});
  At<engine::Image>("Square", {150, 50}, {40, 40}).color = {1, 1, 1, 1};
  EXPECT_EQ(DrawCalls(), 1u);
  // A text between them has its own picture: the shapes before and after it are drawn apart.
  auto& label = At<engine::Text>("Label", {100, 100}, {80, 30});
  label.text = "Hi";
  Card("After", {100, 20}, {1, 1, 0, 1});
  ASSERT_TRUE(resources.text) << "no font";
  EXPECT_EQ(DrawCalls(), 3u);
}

} // namespace
} // namespace velmora::testing
