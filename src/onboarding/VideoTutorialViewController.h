#pragma once

#include "engine/Ref.h"
#include "ui/ViewController.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace velmora::engine {
struct TemplateContext;
}
namespace velmora::platform {
class VideoPlayer;
struct Picture;
} // namespace velmora::platform

namespace velmora {

enum class TutorialVideoType { QuonTutorial = 0, MonumentMarkerTutorial = 1 };

// The full-screen video tutorial: plays one of the two clips into the video surface, following the
// world's clock, with a play/pause button and a finish button that brings back the utilities bar and
// home. The bar goes while the video view is up. A clip that cannot be played leaves the surface's
// poster on screen.
class VideoTutorialViewController : public ViewController {
public:
  TutorialVideoType currentVideo = TutorialVideoType::QuonTutorial;
  std::string _quonTutorial;
  std::string _monumentMarkerTutorial;
  std::unique_ptr<platform::VideoPlayer> _videoPlayer;
  engine::Ref<engine::Button> _playPauseButton;
  engine::Ref<engine::Button> _finishButton;
  engine::Ref<engine::Image> _playPauseToggleImage;
  engine::Ref<engine::Image> _videoSurface;
  std::string _playSprite;
  std::string _pauseSprite;

  // Template properties: "_quonTutorial", "_monumentMarkerTutorial" (clips), "_playSprite" and
  // "_pauseSprite" (pictures), each relative to the template's folder.
  static std::unique_ptr<VideoTutorialViewController> FromJson(const nlohmann::json& properties,
                                                               const engine::TemplateContext& context);

  VideoTutorialViewController();
  ~VideoTutorialViewController() override;

  // Selects the clip for the type, rewinds it and plays it; the button shows the pause sign.
  void PlayFromStart(TutorialVideoType videoType);
  void TogglePlayPause();
  void Finish();
  // The clip plays (false before it starts, while paused, after its end, or when it cannot play).
  bool IsPlaying() const;
  // The clip selected, empty before PlayFromStart.
  const std::string& CurrentClip() const { return clip_; }
  // The picture the surface shows now: the clip's current frame, or null while the poster shows.
  const platform::Picture* ShownFrame() const;

protected:
  void OnCreated() override;
  void OnFrame() override;
  void OnDestroyed() override;

private:
  void ShowSign(bool playing);
  void ShowFrame();
  void ReleaseRenderTarget();

  std::string clip_;
  std::shared_ptr<platform::Picture> renderTarget_;
  bool wasPlaying_ = false;
};

std::string_view ToString(TutorialVideoType type);

} // namespace velmora
