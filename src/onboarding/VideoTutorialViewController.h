#pragma once

#include "ui/ViewController.h"

namespace velmora {

enum class TutorialVideoType { QuonTutorial = 0, MonumentMarkerTutorial = 1 };

// Plays one of the tutorial videos.
class VideoTutorialViewController : public ViewController {
public:
  TutorialVideoType currentVideo = TutorialVideoType::QuonTutorial;
  void PlayFromStart(TutorialVideoType videoType) { currentVideo = videoType; }
};

} // namespace velmora
