/*
 * Wires the buttons of a card deck to their click handlers. BindDeck takes whichever buttons a
 * view found and passes them to the per-button binders, which ignore null ones; the application,
 * analytics and audio singletons are looked up only when a click arrives.
 */
#include "onboarding/OnboardingDeck.h"

#include "audio/AudioManager.h"
#include "core/ApplicationManager.h"
#include "engine/ui/Button.h"
#include "records/AnalyticsManager.h"
#include "ui/SideSwipe.h"
#include "ui/ViewController.h"

namespace velmora::onboarding {

namespace {
void WithStartSound(engine::Button& button) {
  button.onClick.Subscribe(button, [] { AudioManager::instance().PlaySFXStartButton(); });
}
} // namespace

void SkipOnboarding() {
  AnalyticsManager::instance().LogEventSkipOnboarding();
  ApplicationManager::instance().StartARApplication();
}

void BindStartSound(engine::Button* button) {
  if (button)
    WithStartSound(*button);
}

void BindStartButton(engine::Button* button) {
  if (!button)
    return;
  button->onClick.Subscribe(*button, [] { ApplicationManager::instance().StartARApplication(); });
  WithStartSound(*button);
}

void BindNextButton(engine::Button* button, SideSwipe* sideSwipe) {
  if (!button || !sideSwipe)
    return;
  // The handler outlives this call, so it holds a Ref and tests it on each click before swiping.
  engine::Ref<SideSwipe> deck(sideSwipe);
  button->onClick.Subscribe(*button, [deck] {
    if (deck)
      deck->SwipeLeftInput();
  });
  WithStartSound(*button);
}

void BindDeck(ViewController& view, engine::Button* skip, std::function<void()> onSkip, engine::Button* start,
              std::initializer_list<engine::Button*> next, SideSwipe* sideSwipe) {
  if (skip) {
    // Subscribed under the view rather than the button, because onSkip may capture the view, as
    // the controllers' lambdas do.
    skip->onClick.Subscribe(&view, std::move(onSkip));
    BindStartSound(skip);
  }
  BindStartButton(start);
  for (engine::Button* button : next)
    BindNextButton(button, sideSwipe);
}

} // namespace velmora::onboarding
