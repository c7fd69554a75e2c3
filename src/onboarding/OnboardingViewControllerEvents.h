#pragma once

#include "engine/Ref.h"
#include "ui/ViewController.h"

namespace velmora {

class SideSwipe;

// The live events card deck: swiped sideways by its side swipe; skipping logs the skip and starts the AR
// application.
class OnboardingViewControllerEvents : public ViewController {
public:
  engine::Ref<engine::Button> skipButton;
  engine::Ref<engine::Button> startButton;
  engine::Ref<engine::Button> nextButton1;
  engine::Ref<engine::Button> nextButton2;
  engine::Ref<SideSwipe> sideSwipe;

  void OnSkipButtonClick();

protected:
  void OnCreated() override;
};

} // namespace velmora
