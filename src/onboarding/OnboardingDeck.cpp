/*
 * Wires the shared behaviour of onboarding buttons: starting, skipping, advancing and the start
 * sound. Each binder accepts a null button and does nothing with it, so a view can pass whatever
 * it found.
 */
#include "onboarding/OnboardingDeck.h"

#include "audio/AudioManager.h"
#include "core/ApplicationManager.h"
#include "engine/ui/Button.h"
#include "records/AnalyticsManager.h"
#include "ui/SideSwipe.h"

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
  // Without a side swipe the button gets no start sound either.
  if (!button || !sideSwipe)
    return;
  // The deck is checked on each click, as the handler may outlast it.
  engine::Ref<SideSwipe> deck(sideSwipe);
  button->onClick.Subscribe(*button, [deck] {
    if (deck)
      deck->SwipeLeftInput();
  });
  WithStartSound(*button);
}

} // namespace velmora::onboarding
