/*
 * Runs the slim bar over the AR view: it starts and stops the narration, fills a ring with its
 * progress and keeps the name of the selected monument up to date. The click handlers resume or
 * pause the audio source and swap the two buttons, while the frame update reads playback time and
 * rewinds at the end. Both handlers share one double-tap flag, which a timed routine raises and
 * lowers. Whether the user has ever played narration is kept on ViewManager, so it outlives this
 * bar.
 */
#include "catalogue/OuterBrowseController.h"

#include "ar/ARContentManager.h"
#include "catalogue/MonumentData.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "ui/ViewManager.h"

#include <cmath>

namespace velmora {

namespace {
// Screens at least this large (inches) place the footer lower.
constexpr float kLargeScreenInches = 8.5f;
} // namespace

void OuterBrowseController::OnCreated() {
  UpButton = Bind<engine::Button>("UpButton");
  headerText = Bind<engine::Text>("headerText");
  fillableCircle = Bind<engine::Image>("fillableCircle");
  playButton = Bind<engine::Button>("playButton");
  pauseButton = Bind<engine::Button>("pauseButton");
  narrationPrompt = Element("narrationPrompt");
  Footer = Element("Footer");
  ViewController::OnCreated();

  if (UpButton) {
    UpButton->onClick.Subscribe(this, [this] { LoadBrowse(); });
    SetButtonOnClickSFX(UpButton.Get());
  }
  const ARContentManager& ar = ARContentManager::instance();
  if (headerText)
    if (const MonumentData* record = ar.GetSelectedMonumentData())
      headerText->text = record->Name();
  if (playButton)
    playButton->onClick.Subscribe(this, [this] { OnPlayClicked(); });
  if (pauseButton)
    pauseButton->onClick.Subscribe(this, [this] { OnPauseClicked(); });
  // Until the first play press, the prompt shows and the play button is highlighted. OnPlayClicked
  // undoes both and sets the shared flag.
  if (!ViewManager::instance().HasUserPlayedNarration) {
    if (narrationPrompt)
      narrationPrompt->SetActive(true);
    HighlightButton(playButton.Get());
  } else if (narrationPrompt) {
    narrationPrompt->SetActive(false);
  }
  narrationSource = Object().GetComponentInChildren<engine::AudioSource>(true);

  if (Footer)
    if (auto* rect = Footer->GetComponent<engine::UIRect>()) {
      const int width = GetWorld().Services().screen ? GetWorld().Services().screen->Width() : 0;
      const int height = GetWorld().Services().screen ? GetWorld().Services().screen->Height() : 0;
      // Both branches use whole-number division. At a height of 2000 pixels a small screen gets
      // 4000 / 24 = 166, while a large one gets 1.5 × 83 = 124.5. Without a screen service both
      // sizes are 0.
      const float y = GetScreenDiagonalInches(GetWorld()) < kLargeScreenInches
                          ? static_cast<float>(2 * height / 24)
                          : 1.5f * static_cast<float>(height / 24);
      rect->SetScreenPosition({static_cast<float>(width) / 2.0f, y});
    }
}

float OuterBrowseController::GetScreenDiagonalInches(engine::World& world) {
  const platform::Screen* screen = world.Services().screen.get();
  float inches = 0.0f;
  // Without a screen or a positive dpi the result stays 0, which OnCreated treats as a small
  // screen. For example, 1080 × 2400 at 400 dpi is 2.7 by 6.0 inches, so about 6.6.
  if (screen && screen->Dpi() > 0.0f) {
    const float w = static_cast<float>(screen->Width()) / screen->Dpi();
    const float h = static_cast<float>(screen->Height()) / screen->Dpi();
    inches = std::sqrt(w * w + h * h);
  }
  world.Log().Info("Getting device inches: " + std::to_string(inches));
  return inches;
}

// Holds the source paused from the start, because OnPlayClicked starts sound with UnPause.
void OuterBrowseController::OnFirstFrame() {
  if (narrationSource)
    narrationSource->Pause();
  ShowPlay(true);
}

void OuterBrowseController::ShowPlay(bool play) {
  if (playButton)
    playButton->Object().SetActive(play);
  if (pauseButton)
    pauseButton->Object().SetActive(!play);
}

void OuterBrowseController::LoadBrowse() {
  GetWorld().Log().Info("load browse view");
  ViewManager::instance().LoadBrowseView();
}

void OuterBrowseController::ResetNarration() {
  if (narrationSource) {
    narrationSource->Pause();
    narrationSource->SetTime(0.0f);
  }
  ShowPlay(true);
}

void OuterBrowseController::OnPlayClicked() {
  ViewManager& views = ViewManager::instance();
  if (!views.HasUserPlayedNarration) {
    views.HasUserPlayedNarration = true;
    UnhighlightButton(playButton.Get());
    if (narrationPrompt)
      narrationPrompt->SetActive(false);
  }
  // The first press swaps the buttons, so a quick second press lands on the other one. That is why
  // OnPauseClicked tests the same flag. The test must come before the window is opened below, or a
  // single press would risk counting as a double.
  if (isViewListeningForDoubleTap) {
    ResetNarration();
  } else {
    if (narrationSource)
      narrationSource->UnPause();
    ShowPlay(false);
  }
  OpenDoubleTapWindow();
}

void OuterBrowseController::OnPauseClicked() {
  if (isViewListeningForDoubleTap) {
    ResetNarration();
  } else {
    if (narrationSource)
      narrationSource->Pause();
    ShowPlay(true);
  }
  OpenDoubleTapWindow();
}

void OuterBrowseController::OpenDoubleTapWindow() {
  // A press inside an open window does not extend it. With the default 0.5 s, presses at 0 and 0.3
  // s leave it closing at about 0.5 s.
  if (!isViewListeningForDoubleTap)
    StartRoutine(DoubleTapWindow());
}

engine::Routine OuterBrowseController::DoubleTapWindow() {
  isViewListeningForDoubleTap = true;
  co_await engine::WaitSeconds(doubleTapThreshold);
  isViewListeningForDoubleTap = false;
}

void OuterBrowseController::OnFrame() {
  const ARContentManager& ar = ARContentManager::instance();
  if (headerText) {
    const MonumentData* record = ar.GetSelectedMonumentData();
    headerText->text = record ? record->Name() : std::string();
  }
  if (!narrationSource || !fillableCircle)
    return;
  // A missing or zero clip length gives a fill of 0 and avoids dividing by zero. At 45 s of a 180
  // s clip the ring is a quarter full; at 1 the narration rewinds and the play button returns.
  const float length = narrationSource->ClipLength().value_or(0.0f);
  const float fill = length > 0.0f ? narrationSource->Time() / length : 0.0f;
  fillableCircle->SetFillAmount(fill);
  if (fill >= 1.0f)
    ResetNarration();
}

} // namespace velmora
