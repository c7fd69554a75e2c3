/*
 * Runs the learn help sheet and parks an open biography card meanwhile. The sheet slides up
 * through HelpSheet, and on arrival the card is hidden and its narration paused. Closing brings
 * the card back first, then slides the sheet away and unloads the view. The video buttons open
 * their tutorial and then close the sheet the same way.
 */
#include "onboarding/LearnHelpController.h"

#include "audio/AudioManager.h"
#include "audio/AudioPlayer.h"
#include "catalogue/BrowseViewController.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "onboarding/VideoTutorialViewController.h"
#include "platform/Log.h"
#include "ui/ButtonToggle.h"
#include "ui/SettingsMenuViewController.h"
#include "ui/UtilitiesViewController.h"
#include "ui/ViewManager.h"

namespace velmora {

void LearnHelpController::OnCreated() {
  ViewController::OnCreated();
  HelpCard_PlaceMode = Element("HelpCard_PlaceMode");
  HelpCard_ScanMode = Element("HelpCard_ScanMode");
  mainCanvas = Element("mainCanvas");
  Canvas = Element("Canvas");
  hitbox = Element("hitbox");
  c = Object().GetComponent<engine::CanvasScaler>();
  toggleVisualEditButton = Bind<ButtonToggle>("toggleVisualEditButton");
  // Position, read next, needs the sheet bound here.
  sheet_.Bind(mainCanvas.Get(), Canvas.Get());
  startPostion = {0.0f, sheet_.Position()};
  currentPostion = startPostion;
  backgroundbutton = BindButton("backgroundbutton", [this] { SwipeDownAnimation(); });
  quonVideoButton = BindButton("quonVideoButton", [this] {
    ApplicationManager::instance().OpenVideoTutorial(TutorialVideoType::QuonTutorial);
    SwipeDownAnimation();
  });
  monumentMarkerVideoButton = BindButton("monumentMarkerVideoButton", [this] {
    ApplicationManager::instance().OpenVideoTutorial(TutorialVideoType::MonumentMarkerTutorial);
    SwipeDownAnimation();
  });
  // The mode is read once, here, so the sheet keeps its card if the mode changes while it is up.
  const bool gallery = ApplicationManager::instance().CurrentAppMode == ApplicationManager::AppMode::Gallery;
  if (HelpCard_PlaceMode)
    HelpCard_PlaceMode->SetActive(gallery);
  if (HelpCard_ScanMode)
    HelpCard_ScanMode->SetActive(!gallery);
}

void LearnHelpController::OnFirstFrame() { HelpSheet::FirstFrame(hitbox.Get()); }

void LearnHelpController::QuestionButtonClick() {
  StartPostion();
  SwipeUpAnimation();
}

void LearnHelpController::StartPostion() { sheet_.PlaceBelowScreen(); }

void LearnHelpController::SwipeUpAnimation() {
  HelpSheet::StartSlideUp();
  sheet_.SlideTo(GetWorld(), HelpSheet::kUpPosition, HelpSheet::kUpSeconds, [this] {
    currentPostion = {0.0f, sheet_.Position()};
    if (hitbox)
      hitbox->SetActive(true);
    // Waits for arrival, so the card stays visible while the sheet is still moving up.
    HideBiographyCard();
  });
}

void LearnHelpController::HideBiographyCard() {
  BrowseViewController* card = ViewManager::instance().GetUI_Browse();
  if (!card)
    return;
  // Remembered so that closing shows the same card again; without an open card it stays empty.
  browseViewController = card;
  if (AudioPlayer* player = card->audioPlayerController.Get(); player && player->HasSource()) {
    player->PauseAudio();
    // Taken after the pause, so the narration does not run on past the stored place.
    narrationTime_ = player->GetTime();
  }
  card->Object().SetActive(false);
}

void LearnHelpController::BringBackBiographyCard() {
  BrowseViewController* card = browseViewController.Get();
  // Cleared before use, so a card is brought back once. If the sheet closes before it has arrived,
  // no card was stored and nothing happens here.
  browseViewController.Reset();
  if (!card)
    return;
  // The object is made active again before its player is used.
  card->Object().SetActive(true);
  // Play, put back the place, pause: the narration waits, paused where it stopped.
  if (AudioPlayer* player = card->audioPlayerController.Get(); player && player->HasSource()) {
    player->PlayAudio();
    player->SetTime(narrationTime_);
    player->PauseAudio();
  }
}

void LearnHelpController::SwipeDownAnimation() {
  // A second call while the sheet leaves would restart the slide and the sound.
  if (leaving_)
    return;
  leaving_ = true;
  app::Log().Info("Swipe Down");
  BringBackBiographyCard();
  if (UtilitiesViewController* bar = ViewManager::instance().GetUI_Utilities())
    bar->ToggleUI(true);
  AudioManager::instance().PlaySFXSwipeDown();
  sheet_.SlideTo(GetWorld(), sheet_.BelowScreen(), HelpSheet::kDownSeconds,
                 [] { ViewManager::instance().UnloadLearnHelpView(); });
}

} // namespace velmora
