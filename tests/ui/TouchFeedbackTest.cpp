#include "ShellFixture.h"
#include "ar/EditModeController.h"
#include "ar/PlacementViewController.h"
#include "catalogue/QuickAddViewController.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "ui/HomeViewController.h"
#include "ui/MenuViewController.h"
#include "ui/NavigationViewController.h"
#include "ui/OnTouchButton.h"
#include "ui/UtilitiesViewController.h"
#include "ui/YesNoModalViewController.h"

#include <gmock/gmock.h>

#include <functional>

namespace velmora {
namespace {

using AppMode = ApplicationManager::AppMode;

class TouchFeedbackTest : public testing::ShellFixture {
protected:
  // The buttons of a live view that carry no touch-press effect, by name.
  static std::vector<std::string> WithoutEffect(const engine::SceneObject& view) {
    std::vector<std::string> missing;
    for (const engine::Button* button : view.GetComponentsInChildren<engine::Button>(true))
      if (!button->Object().GetComponent<OnTouchButton>())
        missing.push_back(button->Object().Name());
    return missing;
  }
};

TEST_F(TouchFeedbackTest, EveryButtonOfTheShellViewsHasThePressEffect) {
  App().SetCurrentAppMode(AppMode::Gallery);
  const struct {
    const char* view;
    std::function<ViewController*()> load;
  } cases[] = {
      {"HomeView",
       [this] {
         Views().LoadHomeView();
         return static_cast<ViewController*>(Views().GetUI_Home());
       }},
      {"NavigationView", [this] { return static_cast<ViewController*>(Views().GetUI_NavigationView()); }},
      {"Utilities", [this] { return static_cast<ViewController*>(Views().GetUI_Utilities()); }},
      {"MenuView",
       [this] {
         Views().LoadMenuView();
         return static_cast<ViewController*>(Views().GetUI_MenuView());
       }},
      {"YesNoModal",
       [this] {
         Views().LoadYesNoModal();
         return static_cast<ViewController*>(Views().GetUI_YesNoModal());
       }},
      {"QuickAddView",
       [this] {
         Views().LoadQuickAddView();
         return static_cast<ViewController*>(Views().GetUI_QuickAdd());
       }},
      {"PlacementView",
       [this] {
         Views().LoadPlacementView();
         return static_cast<ViewController*>(Views().GetUI_Placement());
       }},
      {"EditModeView",
       [this] {
         Views().LoadEditView();
         return static_cast<ViewController*>(Views().GetUI_Edit());
       }},
  };
  for (const auto& c : cases) {
    ViewController* view = c.load();
    ASSERT_NE(view, nullptr) << c.view;
    EXPECT_FALSE(view->Object().GetComponentsInChildren<engine::Button>(true).empty()) << c.view;
    EXPECT_THAT(WithoutEffect(view->Object()), ::testing::IsEmpty()) << c.view;
    EXPECT_FALSE(view->VisualFeedbackButtons.empty()) << c.view;
    Frames(1);
  }
}

TEST_F(TouchFeedbackTest, ATouchOnAHomeButtonPressesItAndAShownButtonFadesIn) {
  App().SetCurrentAppMode(AppMode::Gallery);
  App().OpenHome();
  Frames(40); // past the fade-in of the views just shown
  HomeViewController* home = Views().GetUI_Home();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(home->ButtonQuickAdd);
  engine::Button& button = *home->ButtonQuickAdd.Get();
  ASSERT_NE(button.Object().GetComponent<engine::Image>(), nullptr);
  engine::Image& image = *button.Object().GetComponent<engine::Image>();
  const float authored = image.color.a;
  ASSERT_GT(authored, 0.0f);

  // Shown again: the image starts transparent and is back at its own opacity after the fade.
  button.Object().SetActive(false);
  button.Object().SetActive(true);
  EXPECT_EQ(image.color.a, 0.0f);
  Frames(6);
  EXPECT_GT(image.color.a, 0.0f);
  Frames(30);
  EXPECT_NEAR(image.color.a, authored, 1e-4f);

  // Hidden and shown again before its fade ends (a panel hidden in the frame it appears): it still
  // fades back to its own opacity, not to the one the fade had reached.
  button.Object().SetActive(false);
  button.Object().SetActive(true);
  button.Object().SetActive(false);
  Frames(2);
  button.Object().SetActive(true);
  Frames(36);
  EXPECT_NEAR(image.color.a, authored, 1e-4f);

  // A touch beginning on it shrinks it for a moment and springs it back.
  const glm::vec3 rest = button.Object().GetTransform().LocalScale();
  ASSERT_NE(button.Object().GetComponent<engine::UIRect>(), nullptr);
  const glm::vec2 centre = button.Object().GetComponent<engine::UIRect>()->ScreenRect().Centre();
  device->Touches().QueueFrame({{0, centre, platform::TouchPhase::Began}});
  Frames(4);
  EXPECT_LT(button.Object().GetTransform().LocalScale().x, rest.x * 0.99f);
  Frames(30); // the finger still rests on it (lifting it would open the picker)
  EXPECT_NEAR(button.Object().GetTransform().LocalScale().x, rest.x, 1e-4f);
}

} // namespace
} // namespace velmora
