#pragma once

#include "engine/Ref.h"
#include "onboarding/HelpSheet.h"
#include "ui/ViewController.h"

#include <glm/vec2.hpp>

namespace velmora::engine {
class CanvasScaler;
}

namespace velmora {

class BrowseViewController;
class ButtonToggle;

// The sheet that explains the current mode (placing in Gallery mode, scanning otherwise) and opens the
// two video tutorials. While it is up an open biography card is hidden with its narration paused.
class LearnHelpController : public ViewController {
public:
  engine::Ref<engine::SceneObject> HelpCard_PlaceMode;
  engine::Ref<engine::SceneObject> HelpCard_ScanMode;
  engine::Ref<engine::SceneObject> mainCanvas;
  engine::Ref<engine::SceneObject> Canvas;
  engine::Ref<engine::SceneObject> hitbox;
  engine::Ref<ButtonToggle> toggleVisualEditButton; // present, not wired
  engine::Ref<engine::Button> backgroundbutton;
  engine::Ref<engine::Button> quonVideoButton;
  engine::Ref<engine::Button> monumentMarkerVideoButton;
  engine::Ref<engine::CanvasScaler> c;
  glm::vec2 startPostion{0.0f};
  glm::vec2 currentPostion{0.0f};
  engine::Ref<BrowseViewController> browseViewController;

  // The help button's tap, right after loading: the sheet slides up from below the screen.
  void QuestionButtonClick();
  void SwipeUpAnimation();
  void SwipeDownAnimation();
  void StartPostion();
  bool IsLeaving() const { return leaving_; }

protected:
  void OnCreated() override;
  void OnFirstFrame() override;

private:
  void HideBiographyCard();
  void BringBackBiographyCard();
  // Where the hidden card's narration was paused.
  float narrationTime_ = 0.0f;
  HelpSheet sheet_;
  bool leaving_ = false;
};

} // namespace velmora
