/*
 * Connects the buttons of an onboarding card deck to the shared deck functions once the view is
 * created.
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
  // Must be fetched before the next buttons are bound, as the pointer is passed on then; if it is
  // null they get no handlers.
  sideSwipe = Object().GetComponent<SideSwipe>();
  if (skipButton) {
    // The view subscribes the skip itself; the shared function adds just the sound.
    skipButton->onClick.Subscribe(this, [this] { OnSkipButtonClick(); });
    onboarding::BindStartSound(skipButton.Get());
  }
  onboarding::BindStartButton(startButton.Get());
  onboarding::BindNextButton(nextButton1.Get(), sideSwipe.Get());
  onboarding::BindNextButton(nextButton2.Get(), sideSwipe.Get());
  onboarding::BindNextButton(nextButton3.Get(), sideSwipe.Get());
}

void OnboardingViewController::OnSkipButtonClick() { onboarding::SkipOnboarding(); }

} // namespace velmora
