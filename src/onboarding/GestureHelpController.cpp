/*
 * Runs the gesture help sheet over its lifetime. Creation binds the parts to a HelpSheet, which
 * does the moving. QuestionButtonClick places the sheet below the screen and slides it up; a
 * background tap slides it down and unloads the view when it arrives.
 */
#include "onboarding/GestureHelpController.h"

#include "audio/AudioManager.h"
#include "core/AppServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIRect.h"
#include "platform/Log.h"
#include "ui/ButtonToggle.h"
#include "ui/SettingSwitches.h"
#include "ui/SettingsMenuViewController.h"
#include "ui/UtilitiesViewController.h"
#include "ui/ViewManager.h"

namespace velmora {

void GestureHelpController::OnCreated() {
  ViewController::OnCreated();
  mainCanvas = Element("mainCanvas");
  Canvas = Element("Canvas");
  hitbox = Element("hitbox");
  c = Object().GetComponent<engine::CanvasScaler>();
  toggleVisualEditButton = Bind<ButtonToggle>("toggleVisualEditButton");
  // Must come before Position, which reads the sheet bound here and gives 0 without one.
  sheet_.Bind(mainCanvas.Get(), Canvas.Get());
  startPostion = {0.0f, sheet_.Position()};
  currentPostion = startPostion;
  // The switch runs the visual editor's toggle and follows it, as in the settings menus.
  MirrorSettingSwitches(*this, toggleVisualEditButton.Get(), nullptr, nullptr);
  backgroundbutton = BindButton("backgroundbutton", [this] { SwipeDownAnimation(); });
}

void GestureHelpController::OnFirstFrame() { HelpSheet::FirstFrame(hitbox.Get()); }

void GestureHelpController::QuestionButtonClick() {
  // A slide starts at the sheet's current place, so the sheet has to be put below the screen
  // first.
  StartPostion();
  SwipeUpAnimation();
}

void GestureHelpController::StartPostion() { sheet_.PlaceBelowScreen(); }

void GestureHelpController::SwipeUpAnimation() {
  HelpSheet::StartSlideUp();
  engine::Ref<engine::SceneObject> shown = hitbox;
  // The hit box is hidden on the first frame and comes back when the sheet arrives, after 0.2
  // seconds.
  sheet_.SlideTo(GetWorld(), HelpSheet::kUpPosition, HelpSheet::kUpSeconds, [this, shown] {
    currentPostion = {0.0f, sheet_.Position()};
    if (shown)
      shown->SetActive(true);
  });
}

void GestureHelpController::SwipeDownAnimation() {
  // A second close while leaving (a focus loss during the slide) changes nothing.
  if (leaving_)
    return;
  leaving_ = true;
  app::Log().Info("Swipe Down");
  ViewManager& views = ViewManager::instance();
  if (!views.GetUI_Utilities())
    views.LoadUtilites();
  if (UtilitiesViewController* bar = views.GetUI_Utilities())
    bar->ToggleUI(true);
  AudioManager::instance().PlaySFXSwipeDown();
  // Replaces a slide up still under way. It unloads through the view manager, so the callback
  // holds no pointer to this view.
  sheet_.SlideTo(GetWorld(), sheet_.BelowScreen(), HelpSheet::kDownSeconds,
                 [] { ViewManager::instance().UnloadGestureHelpView(); });
}

} // namespace velmora
