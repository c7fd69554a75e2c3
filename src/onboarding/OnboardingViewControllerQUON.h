#pragma once

#include "ui/ViewController.h"

namespace velmora {

// The exhibition's onboarding card deck; its skip button starts the AR application.
class OnboardingViewControllerQUON : public ViewController {
public:
  engine::Ref<engine::Button> skipButton;

protected:
  void OnCreated() override;
};

} // namespace velmora
