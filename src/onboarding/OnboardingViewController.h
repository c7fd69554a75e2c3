#pragma once

#include "ui/ViewController.h"

namespace velmora {

// Controller of the CardOnboardingImageRecog view.
class OnboardingViewController : public ViewController {
public:
};

} // namespace velmora
