#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/ViewController.h"

namespace velmora::engine {
class AudioSource;
class Button;
class Image;
class Text;
} // namespace velmora::engine

namespace velmora {

// The slim bar over the AR view for the selected monument: its name, a button that opens the full
// biography card, and a play/pause control with a progress ring for the bar's own narration source.
// A second press of play or pause within the double-tap window stops the narration and rewinds it.
class OuterBrowseController : public ViewController {
public:
  engine::Ref<engine::Button> UpButton;
  engine::Ref<engine::Text> headerText;
  engine::Ref<engine::Image> fillableCircle;
  engine::Ref<engine::Button> playButton;
  engine::Ref<engine::Button> pauseButton;
  float doubleTapThreshold = 0.5f;
  engine::Ref<engine::SceneObject> narrationPrompt;
  engine::Ref<engine::AudioSource> narrationSource;
  bool isViewListeningForDoubleTap = false;
  engine::Ref<engine::SceneObject> Footer;

  void LoadBrowse();
  // Stops the bar's narration, rewinds it and shows the play button.
  void ResetNarration();
  void OnPlayClicked();
  void OnPauseClicked();
  // √((W / dpi)² + (H / dpi)²) of the device screen.
  static float GetScreenDiagonalInches(engine::World& world);

protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;

private:
  void ShowPlay(bool play);
  void OpenDoubleTapWindow();
  engine::Routine DoubleTapWindow();
};

} // namespace velmora
