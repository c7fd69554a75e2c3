#pragma once

#include "ui/ViewController.h"

namespace velmora {

// The splash with its about panel; its next button ends the splash in the swipe onboarding.
class SplashScreenController : public ViewController {
public:
  engine::Ref<engine::Button> AboutThisAppNextButton;
  engine::Ref<engine::SceneObject> AboutThisAppPanel;

  // The about panel's next button: the onboarding prompt when one is due, else the swipe onboarding.
  void LoadOnBoardingPrompt();

protected:
  void OnCreated() override;
};

} // namespace velmora
