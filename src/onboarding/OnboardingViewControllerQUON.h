#pragma once

#include "engine/Ref.h"
#include "ui/ViewController.h"

namespace velmora {

class SideSwipe;

// The exhibition card deck: swiped sideways by its side swipe; skipping logs the skip and starts the AR
// application.
class OnboardingViewControllerQUON : public ViewController {
public:
  engine::Ref<engine::Button> skipButton;
  engine::Ref<SideSwipe> sideSwipe;

  void OnSkipButtonClick();

protected:
  void OnCreated() override;
};

} // namespace velmora
