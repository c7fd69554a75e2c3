#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the CardOnboardingEvents view.
class OnboardingViewControllerEvents : public ViewController {
public:
};

} // namespace velmora
