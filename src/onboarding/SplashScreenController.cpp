#include "onboarding/SplashScreenController.h"

#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "core/PreferenceKeys.h"
#include "engine/ui/Button.h"
#include "events/PromptModal.h"
#include "platform/Preferences.h"
#include "ui/ViewManager.h"

namespace velmora {

void SplashScreenController::OnCreated() {
  ViewController::OnCreated();
  AboutThisAppPanel = Element("AboutThisAppPanel");
  AboutThisAppNextButton = BindButton("AboutThisAppNextButton", [this] { LoadOnBoardingPrompt(); });
}

void SplashScreenController::LoadOnBoardingPrompt() {
  if (AboutThisAppPanel)
    AboutThisAppPanel->SetActive(false);
  ApplicationManager& app = ApplicationManager::instance();
  if (app.shouldShowOnBoardPrompt && !app.isOpenAppPromotedShown &&
      app::Prefs().GetInt(prefs::EventPromptAnswered(0)) != 1) {
    ViewManager::instance().LoadPromptViewModal(PromptModal::ThumbsUpDownOnBoard, 0);
    app.isOpenAppPromotedShown = true;
    return;
  }
  app.OpenSwipeOnboarding();
}

} // namespace velmora
