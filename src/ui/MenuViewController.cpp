/*
 * Connects the menu's buttons to web pages, the settings page and the way back home. Four handlers
 * differ only in the deployment setting they hand to OpenDeploymentPage. Going back depends on the
 * current app mode, because only Gallery needs the extra steps that unload the menu here and
 * return to Learn.
 */
#include "ui/MenuViewController.h"

#include "core/ApplicationManager.h"
#include "engine/ui/Button.h"
#include "platform/Settings.h"
#include "ui/ShellCommands.h"
#include "ui/ViewManager.h"

namespace velmora {

void MenuViewController::OnCreated() {
  ViewController::OnCreated();
  _shareAppButton = BindButton("_shareAppButton", [this] { OnShareButtonClicked(); });
  _aboutButton = BindButton("_aboutButton", [this] { OnAboutButtonClicked(); });
  _settingsButton = BindButton("_settingsButton", [this] { OnSettingsButtonClicked(); });
  _donateButton = BindButton("_donateButton", [this] { OnDonateButtonClicked(); });
  _privacyPolicyButton = BindButton("_privacyPolicyButton", [this] { OnPrivacyPolicyClicked(); });
  _backButton = BindButton("_backButton", [this] { OnBackButtonClicked(); });
  // This list copies raw pointers, so it has to come after all six bindings; built earlier, it
  // would hold the values from before they were assigned.
  for (engine::Button* button : {_shareAppButton.Get(), _aboutButton.Get(), _settingsButton.Get(),
                                 _donateButton.Get(), _privacyPolicyButton.Get(), _backButton.Get()})
    SetButtonOnClickSFX(button);
}

void MenuViewController::OnShareButtonClicked() { shell::OpenDeploymentPage(platform::setting::ShareUrl); }
void MenuViewController::OnAboutButtonClicked() { shell::OpenDeploymentPage(platform::setting::AboutUrl); }
void MenuViewController::OnDonateButtonClicked() {
  shell::OpenDeploymentPage(platform::setting::DonationUrl);
}
void MenuViewController::OnPrivacyPolicyClicked() {
  shell::OpenDeploymentPage(platform::setting::PrivacyPolicyUrl);
}

void MenuViewController::OnSettingsButtonClicked() { ViewManager::instance().LoadNewSettingsMenu(); }

void MenuViewController::OnBackButtonClicked() {
  ApplicationManager& app = ApplicationManager::instance();
  app.OpenHome();
  // The mode is read after OpenHome. Outside Gallery the handler ends here; in Gallery it finishes
  // with the same steps as the navigation bar's place button.
  if (app.CurrentAppMode != ApplicationManager::AppMode::Gallery)
    return;
  ViewManager::instance().UnloadMenuView();
  shell::ReturnToLearnWithCardHidden();
}

} // namespace velmora
