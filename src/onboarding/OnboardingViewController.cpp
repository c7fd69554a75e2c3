/*
 * Finds the deck's buttons and side swipe when the view is created, then hands them to the shared
 * deck binding.
 */
#include "onboarding/OnboardingViewController.h"

#include "engine/ui/Button.h"
#include "onboarding/OnboardingDeck.h"
#include "ui/SideSwipe.h"

namespace velmora {

void OnboardingViewController::OnCreated() {
  ViewController::OnCreated();
  skipButton = Bind<engine::Button>("skipButton");
  startButton = Bind<engine::Button>("startButton");
  nextButton1 = Bind<engine::Button>("nextButton1");
  nextButton2 = Bind<engine::Button>("nextButton2");
  nextButton3 = Bind<engine::Button>("nextButton3");
  sideSwipe = Object().GetComponent<SideSwipe>();
  // Must follow the lookups, since BindDeck reads these pointers at once. Without a side swipe the
  // next buttons stay unbound and silent.
  onboarding::BindDeck(
      *this, skipButton.Get(), [this] { OnSkipButtonClick(); }, startButton.Get(),
      {nextButton1.Get(), nextButton2.Get(), nextButton3.Get()}, sideSwipe.Get());
}

void OnboardingViewController::OnSkipButtonClick() { onboarding::SkipOnboarding(); }

} // namespace velmora
