#include "onboarding/OnboardingViewControllerQUON.h"

#include "core/ApplicationManager.h"
#include "engine/ui/Button.h"

namespace velmora {

void OnboardingViewControllerQUON::OnCreated() {
  ViewController::OnCreated();
  skipButton = BindButton("skipButton", [] { ApplicationManager::instance().StartARApplication(); });
}

} // namespace velmora
