/*
 * Plays the recording found at the application's videoPath in a loop and copies its frames into
 * one picture that `raw` shows. OnCreated binds the elements first and then builds the picture and
 * the player; after that OnFrame drives the player with the frame time. Pause and Play act on the
 * player and swap which of their two buttons is visible. Save and Share are inherited, and the
 * overrides here supply the file, the gallery name and the analytics events.
 */
#include "capture/ScreenRecViewController.h"

#include "audio/AudioManager.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/Screen.h"
#include "platform/VideoPlayer.h"
#include "records/AnalyticsManager.h"

namespace velmora {

namespace {

void Show(const engine::Ref<engine::Button>& button, bool isOn) {
  if (button)
    button->Object().SetActive(isOn);
}

} // namespace

ScreenRecViewController::ScreenRecViewController() = default;
ScreenRecViewController::~ScreenRecViewController() = default;

void ScreenRecViewController::OnCreated() {
  CapturePreviewController::OnCreated();
  ExitButton = BindButton("ExitButton", [this] { OnClickExit(); });
  ShareButton = BindButton("ShareButton", [this] { OnClickShare(); });
  SaveButton = BindButton("SaveButton", [this] { onClickSave(); });
  PauseButton = BindButton("PauseButton", [this] { onClickPause(); });
  PlayButton = BindButton("PlayButton", [this] { onClickPlay(); });
  // Has to follow the five bindings, because it reads the references they fill.
  for (const auto* b : {&ExitButton, &ShareButton, &SaveButton, &PauseButton, &PlayButton})
    SetButtonOnClickSFX(b->Get());
  raw = Bind<engine::Image>("raw");
  // Playback starts by itself in CreateRenderTexture, so only Pause is offered until onClickPause
  // swaps the two.
  Show(PlayButton, false);
  CreateRenderTexture();
}

void ScreenRecViewController::CreateRenderTexture() {
  platform::Services& services = GetWorld().Services();
  rt = std::make_shared<platform::Picture>();
  if (services.screen) {
    rt->width = services.screen->Width();
    rt->height = services.screen->Height();
    // Gives the element a zeroed, screen-sized picture to show until the first video frame
    // replaces it.
    rt->rgba.assign(rt->Bytes(), 0);
  }
  if (services.videoPlayback) {
    player = services.videoPlayback->CreatePlayer();
    std::string error;
    if (!player->SetSource(ApplicationManager::instance().videoPath, error)) {
      app::Log().Info("Recording preview: " + error);
    } else {
      player->SetLooping(true);
      // The view opens with Pause showing: the video plays by itself.
      player->Play();
    }
  }
  if (raw)
    raw->texture = rt;
  // The player may have no frame yet; ShowFrame then returns early and OnFrame brings the first
  // one later.
  ShowFrame();
}

void ScreenRecViewController::ShowFrame() {
  if (!player || !rt || player->Frame().Empty())
    return;
  *rt = player->Frame();
  // The assignment above overwrites the one shared picture in place, so the pointer stays the same
  // from frame to frame and the version number is what marks new contents.
  if (raw) {
    raw->texture = rt;
    ++raw->textureVersion;
  }
}

void ScreenRecViewController::OnFrame() {
  if (player && player->Advance(GetWorld().DeltaTime()))
    ShowFrame();
}

// The application's own sounds stay silent while the recording plays.
void ScreenRecViewController::OnEnabled() { AudioManager::instance().SetGlobalAudioToVolume(0.0f); }
// The volume goes to a fixed 1, whatever it was before OnEnabled.
void ScreenRecViewController::OnDisabled() { AudioManager::instance().SetGlobalAudioToVolume(1.0f); }

void ScreenRecViewController::onClickPause() {
  if (player)
    player->Pause();
  // The swap runs even without a player, so one of the two buttons stays visible.
  Show(PauseButton, false);
  Show(PlayButton, true);
}

void ScreenRecViewController::onClickPlay() {
  if (player)
    player->Play();
  Show(PauseButton, true);
  Show(PlayButton, false);
}

void ScreenRecViewController::OnClickExit() { ApplicationManager::instance().ExitScreenRecording(); }
void ScreenRecViewController::OnClickShare() { Share("Recording"); }
void ScreenRecViewController::onClickSave() { Save(); }

std::string ScreenRecViewController::CaptureFile() const { return ApplicationManager::instance().videoPath; }

void ScreenRecViewController::LogSaveEvent() { AnalyticsManager::instance().LogEventSaveVideo(); }
void ScreenRecViewController::LogShareEvent() { AnalyticsManager::instance().LogEventShareVideo(); }

} // namespace velmora
