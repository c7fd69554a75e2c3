/*
 * Connects a deck whose one bound button is skip to the shared deck binding.
 */
#include "onboarding/OnboardingViewControllerQUON.h"

#include "engine/ui/Button.h"
#include "onboarding/OnboardingDeck.h"
#include "ui/SideSwipe.h"

namespace velmora {

void OnboardingViewControllerQUON::OnCreated() {
  ViewController::OnCreated();
  skipButton = Bind<engine::Button>("skipButton");
  sideSwipe = Object().GetComponent<SideSwipe>();
  // With no start button and an empty next list, BindDeck never reaches the side swipe.
  onboarding::BindDeck(
      *this, skipButton.Get(), [this] { OnSkipButtonClick(); }, nullptr, {}, sideSwipe.Get());
}

void OnboardingViewControllerQUON::OnSkipButtonClick() { onboarding::SkipOnboarding(); }

} // namespace velmora
