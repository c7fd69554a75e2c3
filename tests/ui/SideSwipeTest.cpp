/*
 * Tests a swipeable card deck by building it from a JSON template inside the started application,
 * then swiping it through direct calls or simulated touches. DeckTemplate writes the data, Deck()
 * instantiates it and runs one frame, and the tests read back the card index, the content offset,
 * the dot colours and the last sound. The index changes within the swipe call while the slide
 * needs frames, so offsets are read after Frames(12). The final test uses no deck and checks touch
 * blocking on a canvas of its own.
 */
#include "ui/SideSwipe.h"
#include "ShellFixture.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "ui/OnTouchButton.h"

#include <nlohmann/json.hpp>

namespace velmora {
namespace {

using nlohmann::json;

// A deck of `cards` cards on a canvas scaled with the screen, built from data as content authors it.
json DeckTemplate(int cards, bool browse) {
  // Card i spans the anchors i to i + 1, so each is one parent width wide and they lie in a row:
  // card 2 runs from 2 to 3, two widths to the right of card 0.
  json children = json::array();
  for (int i = 0; i < cards; ++i)
    children.push_back(
        {{"name", "card" + std::to_string(i)},
         {"components", {{{"type", "UIRect"}, {"anchorMin", {i, 0}}, {"anchorMax", {i + 1, 1}}}}}});
  const json dot = {
      {"name", "dot"},
      {"components",
       {{{"type", "UIRect"}, {"sizeDelta", {30, 30}}}, {{"type", "Image"}}, {{"type", "Button"}}}}};
  // The two DotStates are told apart by alpha: the dot of the current card takes the second entry,
  // alpha 1, and the others take the first, alpha 0.3.
  return {{"name", "Deck"},
          {"components",
           {{{"type", "Canvas"}, {"sortOrder", 80}},
            {{"type", "CanvasScaler"}, {"referenceResolution", {1080, 2400}}},
            {{"type", "UIRect"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}},
            {{"type", "SideSwipe"},
             {"IsBrowse", browse},
             {"progressDotPrefab", dot},
             {"DotStates", {{{"color", {1, 1, 1, 0.3}}}, {{"color", {1, 1, 1, 1}}}}}}}},
          {"children",
           {{{"name", "contentParent"},
             {"components", {{{"type", "UIRect"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}}},
             {"children", children}},
            {{"name", "progressDotContainer"}, {"components", {{{"type", "UIRect"}}}}}}}};
}

class SideSwipeTest : public testing::ShellFixture {
protected:
  SideSwipe& Deck(int cards, bool browse = false) {
    engine::SceneObject* root = world->Instantiate(engine::Template::FromJson(DeckTemplate(cards, browse)));
    EXPECT_NE(root, nullptr);
    Frames(1); // the dots are made on the first frame
    return *root->GetComponent<SideSwipe>();
  }
  // A slide moves contentParent and not the single cards, so its x alone tells where the deck
  // stands: 0 for card 0, -1080 for card 1.
  static float ContentX(const SideSwipe& deck) {
    return deck.contentParent->GetComponent<engine::UIRect>()->anchoredPosition.x;
  }
  static float DotAlpha(const SideSwipe& deck, std::size_t i) {
    return deck.progressDots[i]->GetComponent<engine::Image>()->color.a;
  }
};

TEST_F(SideSwipeTest, DotsShowTheCurrentCardAndSwipesSlideByOneStep) {
  SideSwipe& deck = Deck(3);
  ASSERT_EQ(deck.progressDots.size(), 3u);
  // The reference width is the length of one slide step, which is why a single swipe left must end
  // at exactly -1080 below.
  EXPECT_FLOAT_EQ(deck.canvasReferenceResolutionX, 1080.0f);
  EXPECT_FLOAT_EQ(DotAlpha(deck, 0), 1.0f);
  EXPECT_FLOAT_EQ(DotAlpha(deck, 1), 0.3f);

  deck.SwipeLeftInput();
  EXPECT_EQ(deck.currentScreenID, 1);
  EXPECT_FLOAT_EQ(DotAlpha(deck, 1), 1.0f); // at once, before the slide ends
  Frames(12);
  EXPECT_FLOAT_EQ(ContentX(deck), -1080.0f);
  EXPECT_EQ(Sounds().back(), "PlaySFXSwipeLeft");
}

TEST_F(SideSwipeTest, RightSwipeOnTheFirstCardFails) {
  SideSwipe& deck = Deck(3);
  deck.SwipeRightInput();
  // The frames give an unwanted slide time to show; without them the offset would still be 0 even
  // if one had started.
  Frames(12);
  EXPECT_EQ(deck.currentScreenID, 0);
  EXPECT_FLOAT_EQ(ContentX(deck), 0.0f);
  EXPECT_EQ(Sounds().back(), "PlaySFXSwipeFail");
}

TEST_F(SideSwipeTest, OnboardingDeckStartsTheApplicationOnePastItsLastCard) {
  App().SetCurrentAppState(ApplicationManager::AppState::Onboarding);
  SideSwipe& deck = Deck(4);
  // Three swipes take the index from 0 to 3, the last of four cards, where the state must still be
  // Onboarding. It takes a fourth swipe, to index 4 with no card behind it, to reach Home.
  for (int i = 0; i < 3; ++i) {
    deck.SwipeLeftInput();
    Frames(12);
  }
  EXPECT_EQ(App().CurrentAppState, ApplicationManager::AppState::Onboarding);
  deck.SwipeLeftInput();
  EXPECT_EQ(deck.currentScreenID, 4);
  Frames(12);
  EXPECT_EQ(App().CurrentAppState, ApplicationManager::AppState::Home);
  deck.SwipeLeftInput(); // past that, the deck refuses
  EXPECT_EQ(deck.currentScreenID, 4);
  EXPECT_EQ(Sounds().back(), "PlaySFXSwipeFail");
}

TEST_F(SideSwipeTest, BrowseDeckStopsAtItsLastCard) {
  SideSwipe& deck = Deck(3, true);
  // No frame passes between these swipes, so each has to count at once: 0 to 1 to 2. The third is
  // refused, where an onboarding deck would go one past its end.
  deck.SwipeLeftInput();
  deck.SwipeLeftInput();
  EXPECT_EQ(deck.currentScreenID, 2);
  deck.SwipeLeftInput();
  EXPECT_EQ(deck.currentScreenID, 2);
  EXPECT_EQ(Sounds().back(), "PlaySFXSwipeFail");
}

TEST_F(SideSwipeTest, FlickOnTheScreenDrivesTheDeck) {
  SideSwipe& deck = Deck(3);
  // Eleven samples, one per frame, move the finger from x = 900 to x = 300 at a constant height.
  // These 600 pixels to the left must add up to one swipe, not several.
  for (int i = 0; i <= 10; ++i)
    device->Touches().QueueFrame(
        {{0,
          {900.0f - 60.0f * i, 1200.0f},
          i == 0 ? platform::TouchPhase::Began
                 : (i == 10 ? platform::TouchPhase::Ended : platform::TouchPhase::Moved)}});
  Frames(11);
  EXPECT_EQ(deck.currentScreenID, 1);
}

TEST_F(SideSwipeTest, BlockerAboveAButtonStopsItsTouch) {
  engine::SceneObject& canvasObject = world->CreateObject("Overlay");
  canvasObject.AddComponent<engine::Canvas>().sortOrder = 200; // above every view
  canvasObject.AddComponent<engine::UIRect>();
  engine::SceneObject& target = world->CreateObject("Target", &canvasObject);
  auto& rect = target.AddComponent<engine::UIRect>();
  rect.sizeDelta = {200, 200};
  target.AddComponent<engine::Image>();
  auto& touch = target.AddComponent<OnTouchButton>();
  int touched = 0;
  touch.OnTouch.Subscribe([&touched] { ++touched; });
  const glm::vec2 centre = rect.ScreenRect().Centre();
  Frames(1); // a frame without a touch arms it

  // Held for several frames: one OnTouch.
  device->Touches().QueueFrame({{0, centre, platform::TouchPhase::Began}});
  device->Touches().QueueFrame({{0, centre, platform::TouchPhase::Stationary}});
  device->Touches().QueueFrame({{0, centre, platform::TouchPhase::Ended}});
  // Three frames use up the queued touch and the fourth has none, which arms the button again.
  // Otherwise the count could stay at 1 below even without a blocker.
  Frames(4);
  EXPECT_EQ(touched, 1);

  // Created after the target on the same canvas and larger than it, 400 by 400 against 200 by 200.
  // The point that raised the event before must now leave the count unchanged.
  engine::SceneObject& blocker = world->CreateObject("Blocker", &canvasObject);
  blocker.SetTag("UI_Blocker");
  blocker.AddComponent<engine::UIRect>().sizeDelta = {400, 400};
  blocker.AddComponent<engine::Image>();
  Touch(centre);
  Frames(1);
  EXPECT_EQ(touched, 1);
}

} // namespace
} // namespace velmora
