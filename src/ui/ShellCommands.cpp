/*
 * Two commands that act through singletons and platform services, skipping whichever view or
 * service is absent.
 */
#include "ui/ShellCommands.h"

#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/World.h"
#include "platform/Browser.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "ui/ButtonLearnEditToggle.h"
#include "ui/HomeViewController.h"
#include "ui/UtilitiesViewController.h"
#include "ui/ViewManager.h"

#include <string>

namespace velmora::shell {

void ReturnToLearnWithCardHidden() {
  // The mode changes even when neither view exists; the views are only brought into line
  // afterwards.
  ApplicationManager::instance().SetSelectMode(ApplicationManager::SelectMode::Learn);
  ViewManager& views = ViewManager::instance();
  if (UtilitiesViewController* utilities = views.GetUI_Utilities())
    if (ButtonLearnEditToggle* toggle = utilities->EditLearnButtonToggle.Get()) {
      // LeftToggle takes no argument, so Toggle is set before it runs.
      toggle->Toggle = true;
      toggle->LeftToggle();
    }
  if (HomeViewController* home = views.GetUI_Home())
    home->ToggleFloatingCard(false);
}

void OpenDeploymentPage(std::string_view settingKey) {
  platform::Services& services = engine::World::Current()->Services();
  // A missing settings service gives an empty address, which ends like an empty setting: a log
  // line and no browser.
  const std::string address = services.settings ? services.settings->Get(settingKey) : std::string();
  if (address.empty()) {
    app::Log().Info("No address configured for " + std::string(settingKey));
    return;
  }
  if (services.browser)
    services.browser->OpenUrl(address);
}

} // namespace velmora::shell
