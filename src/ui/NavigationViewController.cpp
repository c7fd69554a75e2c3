/*
 * Switches the app between scanning, placing and the menu, and keeps the bar's highlight in line
 * with the screen shown. The click handlers do not touch the highlight: they change the mode or
 * state in ApplicationManager, and OnFrame reads both back and lights the matching button. A
 * change made elsewhere, such as the menu's back button, therefore shows on the bar too.
 */
#include "ui/NavigationViewController.h"

#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"
#include "ui/HomeViewController.h"
#include "ui/ShellCommands.h"
#include "ui/ViewManager.h"

namespace velmora {

void NavigationViewController::OnCreated() {
  ViewController::OnCreated();
  _scanButton = BindButton("_scanButton", [this] { OnScanButtonClicked(); });
  _placeButton = BindButton("_placeButton", [this] { OnPlaceButtonClicked(); });
  _menuButton = BindButton("_menuButton", [this] { OnMenuButtonClicked(); });
  for (engine::Button* button : {_scanButton.Get(), _placeButton.Get(), _menuButton.Get()}) {
    SetButtonOnClickSFX(button);
    // All three start faded; the first OnFrame in a working mode lights the right one.
    ToggleButtonFadeInOut(button, false);
  }
}

// Changes only the alpha of the icon and label, so their colours stay. The icon is looked for
// under the button's second child, so the order of children in the template matters; with fewer
// than two children only the label fades.
void NavigationViewController::ToggleButtonFadeInOut(engine::Button* button, bool isFadeIn) {
  if (!button)
    return;
  const float opacity = isFadeIn ? 1.0f : kFadedOpacity;
  const auto& children = button->Object().Children();
  if (children.size() > 1)
    if (auto* icon = children[1]->GetComponentInChildren<engine::Image>(true))
      icon->color.a = opacity;
  if (auto* label = button->Object().GetComponentInChildren<engine::Text>(true))
    label->color.a = opacity;
}

// Passing null fades all the buttons, since no bound button equals it.
void NavigationViewController::Highlight(engine::Button* lit) {
  for (engine::Button* button : {_scanButton.Get(), _placeButton.Get(), _menuButton.Get()})
    ToggleButtonFadeInOut(button, button == lit);
}

void NavigationViewController::OnFrame() {
  using AppState = ApplicationManager::AppState;
  using AppMode = ApplicationManager::AppMode;
  const ApplicationManager& app = ApplicationManager::instance();
  const bool workingMode =
      app.CurrentAppMode == AppMode::Gallery || app.CurrentAppMode == AppMode::ImageRecognition;
  // In other modes, and in states other than Home and Menu, the bar keeps its last highlight.
  if (!workingMode)
    return;
  if (app.CurrentAppState == AppState::Home)
    Highlight(app.CurrentAppMode == AppMode::Gallery ? _placeButton.Get() : _scanButton.Get());
  else if (app.CurrentAppState == AppState::Menu)
    Highlight(_menuButton.Get());
}

void NavigationViewController::OnScanButtonClicked() {
  app::Log().Info("Open Scan Mode clicked");
  ApplicationManager& app = ApplicationManager::instance();
  ViewManager& views = ViewManager::instance();
  // The mode must be set before OpenHome, because a home view created by that call reads it to
  // choose its buttons and card.
  app.SetCurrentAppMode(ApplicationManager::AppMode::ImageRecognition);
  app.OpenHome();
  views.UnloadMenuView();
  app.SetSelectMode(ApplicationManager::SelectMode::Learn);
  // A home view that already exists does not run OnCreated again, so its card is brought up to
  // date here.
  if (HomeViewController* home = views.GetUI_Home())
    home->HandleFloatingCardToggle();
}

void NavigationViewController::OnPlaceButtonClicked() {
  app::Log().Info("Open Placement Mode clicked");
  ApplicationManager& app = ApplicationManager::instance();
  app.SetCurrentAppMode(ApplicationManager::AppMode::Gallery);
  app.OpenHome();
  ViewManager::instance().UnloadMenuView();
  shell::ReturnToLearnWithCardHidden();
}

void NavigationViewController::OnMenuButtonClicked() {
  app::Log().Info("Open Menu clicked");
  // Only the state changes, not the mode. The menu's back button relies on this to tell which mode
  // it returns to.
  ApplicationManager::instance().SetCurrentAppState(ApplicationManager::AppState::Menu);
  ViewManager::instance().LoadMenuView();
  ViewManager::instance().UnloadUtilitiesView();
}

void NavigationViewController::OnDestroyed() { app::Log().Info("NAVIGATION BAR REMOVED"); }

} // namespace velmora
