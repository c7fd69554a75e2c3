#pragma once

#include "engine/Ref.h"
#include "ui/ViewController.h"

#include <string>

namespace velmora {

enum class TutorialVideoType { QuonTutorial = 0, MonumentMarkerTutorial = 1 };

// The full-screen video tutorial: its play/pause button and its finish button, which brings back the
// utilities bar and home. The bar goes while the video view is up.
class VideoTutorialViewController : public ViewController {
public:
  TutorialVideoType currentVideo = TutorialVideoType::QuonTutorial;
  engine::Ref<engine::Button> _playPauseButton;
  engine::Ref<engine::Button> _finishButton;
  engine::Ref<engine::Image> _playPauseToggleImage;
  std::string _playSprite;
  std::string _pauseSprite;

  // Selects the clip of that type and shows the pause sign (the video plays).
  void PlayFromStart(TutorialVideoType videoType);
  void Finish();

protected:
  void OnCreated() override;
};

} // namespace velmora
