#include "onboarding/VideoTutorialViewController.h"

#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/Log.h"
#include "ui/ViewManager.h"

namespace velmora {

namespace {
// The play sign lies beside the pause sign that the template shows first.
std::string Beside(const std::string& sprite, const char* file) {
  const std::size_t slash = sprite.find_last_of('/');
  return slash == std::string::npos ? std::string(file) : sprite.substr(0, slash + 1) + file;
}
} // namespace

void VideoTutorialViewController::OnCreated() {
  ViewController::OnCreated();
  _playPauseButton = Bind<engine::Button>("_playPauseButton");
  _finishButton = BindButton("_finishButton", [this] { Finish(); });
  _playPauseToggleImage = Bind<engine::Image>("_playPauseToggleImage");
  if (_playPauseToggleImage) {
    _pauseSprite = _playPauseToggleImage->sprite;
    _playSprite = Beside(_pauseSprite, "play.png");
  }
  ViewManager::instance().UnloadUtilitiesView();
}

void VideoTutorialViewController::PlayFromStart(TutorialVideoType videoType) {
  currentVideo = videoType;
  if (_playPauseToggleImage)
    _playPauseToggleImage->sprite = _pauseSprite;
}

void VideoTutorialViewController::Finish() {
  app::Log().Info("Finish Tutorial video");
  ViewManager::instance().LoadUtilites();
  ApplicationManager::instance().OpenHome();
  GetWorld().Destroy(Object());
}

} // namespace velmora
