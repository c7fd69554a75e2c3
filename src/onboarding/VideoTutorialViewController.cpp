/*
 * Plays one of two tutorial clips on a UI surface, driven by the world's frame loop. Asset paths
 * come from the template, OnCreated binds the widgets and obtains the player, and PlayFromStart
 * picks the clip and loads it. From then on OnFrame advances the player and copies its current
 * picture into one shared picture that the surface displays. The player may be null, so the
 * methods that use it check for it first.
 */
#include "onboarding/VideoTutorialViewController.h"

#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/Services.h"
#include "platform/VideoPlayer.h"
#include "ui/ViewManager.h"
#include "util/EnumNames.h"

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>

namespace velmora {

namespace {
// Kept in the order of the enum's values, 0 and 1, because ToString looks a name up by value.
constexpr std::array<std::string_view, 2> kTypeNames = {"QuonTutorial", "MonumentMarkerTutorial"};

// A missing key yields an empty path, which is returned as it is rather than turned into the bare
// folder. With folder "ui", the value "clips/a.mp4" becomes "ui/clips/a.mp4".
std::string Beside(const nlohmann::json& properties, const char* key,
                   const engine::TemplateContext& context) {
  const std::string path = properties.value(key, std::string());
  if (path.empty() || context.folder.empty())
    return path;
  return (context.folder / path).generic_string();
}
} // namespace

std::string_view ToString(TutorialVideoType type) { return util::NameByValue(kTypeNames, type); }

// Defined here because the header only forward-declares VideoPlayer, and the unique_ptr member
// needs the complete type to delete it.
VideoTutorialViewController::VideoTutorialViewController() = default;
VideoTutorialViewController::~VideoTutorialViewController() = default;

std::unique_ptr<VideoTutorialViewController>
VideoTutorialViewController::FromJson(const nlohmann::json& properties,
                                      const engine::TemplateContext& context) {
  auto view = std::make_unique<VideoTutorialViewController>();
  view->_quonTutorial = Beside(properties, "_quonTutorial", context);
  view->_monumentMarkerTutorial = Beside(properties, "_monumentMarkerTutorial", context);
  view->_playSprite = Beside(properties, "_playSprite", context);
  view->_pauseSprite = Beside(properties, "_pauseSprite", context);
  return view;
}

void VideoTutorialViewController::OnCreated() {
  ViewController::OnCreated();
  _playPauseButton = BindButton("_playPauseButton", [this] { TogglePlayPause(); });
  _finishButton = BindButton("_finishButton", [this] { Finish(); });
  _playPauseToggleImage = Bind<engine::Image>("_playPauseToggleImage");
  _videoSurface = Bind<engine::Image>("_videoSurface");
  if (platform::VideoPlayback* playback = GetWorld().Services().videoPlayback.get())
    _videoPlayer = playback->CreatePlayer();
  ViewManager::instance().UnloadUtilitiesView();
}

void VideoTutorialViewController::OnDestroyed() { ReleaseRenderTarget(); }

void VideoTutorialViewController::PlayFromStart(TutorialVideoType videoType) {
  currentVideo = videoType;
  clip_ = videoType == TutorialVideoType::QuonTutorial ? _quonTutorial : _monumentMarkerTutorial;
  // Dropped before the new source is set, so a clip that fails to load cannot leave the previous
  // clip's last frame on the surface.
  ReleaseRenderTarget();
  if (_videoPlayer) {
    // Setting the source starts it at its first frame.
    std::string error;
    if (_videoPlayer->SetSource(clip_, error)) {
      _videoPlayer->SetLooping(false);
      _videoPlayer->Play();
      ShowFrame();
    } else {
      // Nothing plays: the poster stays, and the player keeps no state of the clip before.
      _videoPlayer->Pause();
      app::Log().Info("Video tutorial: " + error);
    }
  }
  ShowSign(true);
}

bool VideoTutorialViewController::IsPlaying() const { return _videoPlayer && _videoPlayer->IsPlaying(); }

void VideoTutorialViewController::TogglePlayPause() {
  if (!_videoPlayer || _videoPlayer->Frame().Empty())
    return;
  if (_videoPlayer->IsPlaying()) {
    _videoPlayer->Pause();
    ShowSign(false);
  } else if (_videoPlayer->Time() < _videoPlayer->Duration()) {
    _videoPlayer->Play();
    ShowSign(true);
  }
}

void VideoTutorialViewController::OnFrame() {
  if (!_videoPlayer)
    return;
  if (_videoPlayer->Advance(GetWorld().DeltaTime()))
    ShowFrame();
  // At the clip's end the player stops by itself and the button offers play again.
  const bool playing = _videoPlayer->IsPlaying();
  // A pause also turns playing into not playing, so the time check tells the end apart: a 10 s
  // clip paused at 4 s fails it. Since wasPlaying_ is updated afterwards, the end is handled once.
  if (wasPlaying_ && !playing && _videoPlayer->Time() >= _videoPlayer->Duration()) {
    app::Log().Info("Tutorial video ended");
    ShowSign(false);
  }
  wasPlaying_ = playing;
}

void VideoTutorialViewController::ShowFrame() {
  if (!_videoPlayer || _videoPlayer->Frame().Empty() || !_videoSurface)
    return;
  if (!renderTarget_)
    renderTarget_ = std::make_shared<platform::Picture>();
  *renderTarget_ = _videoPlayer->Frame();
  _videoSurface->texture = renderTarget_;
  // The same picture object is overwritten for each frame, so the pointer alone would not reveal
  // new content; the version does.
  ++_videoSurface->textureVersion;
}

void VideoTutorialViewController::ReleaseRenderTarget() {
  renderTarget_.reset();
  if (_videoSurface) {
    _videoSurface->texture.reset();
    ++_videoSurface->textureVersion;
  }
}

const platform::Picture* VideoTutorialViewController::ShownFrame() const {
  return _videoSurface && _videoSurface->texture ? _videoSurface->texture.get() : nullptr;
}

// The sign shows what a press would do, not the current state: the pause sprite while playing.
void VideoTutorialViewController::ShowSign(bool playing) {
  if (_playPauseToggleImage)
    _playPauseToggleImage->sprite = playing ? _pauseSprite : _playSprite;
}

void VideoTutorialViewController::Finish() {
  app::Log().Info("Finish Tutorial video");
  if (_videoPlayer)
    _videoPlayer->Pause();
  ReleaseRenderTarget();
  ViewManager::instance().LoadUtilites();
  ApplicationManager::instance().OpenHome();
  // Stays last, since the view belongs to the object being destroyed. OnDestroyed may release the
  // render target again, which merely resets empty pointers.
  GetWorld().Destroy(Object());
}

} // namespace velmora
