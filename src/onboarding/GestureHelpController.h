#pragma once

#include "engine/Ref.h"
#include "onboarding/HelpSheet.h"
#include "ui/ViewController.h"

#include <glm/vec2.hpp>

namespace velmora::engine {
class CanvasScaler;
}

namespace velmora {

class ButtonToggle;

// The sheet that explains the touch gestures for placed monuments, with the visual editor's switch. It
// slides up over the utilities bar and, when its background is tapped, slides away and unloads.
class GestureHelpController : public ViewController {
public:
  engine::Ref<engine::SceneObject> mainCanvas;
  engine::Ref<engine::SceneObject> Canvas;
  engine::Ref<engine::SceneObject> hitbox;
  engine::Ref<ButtonToggle> toggleVisualEditButton;
  engine::Ref<engine::Button> backgroundbutton;
  engine::Ref<engine::CanvasScaler> c;
  glm::vec2 startPostion{0.0f};
  glm::vec2 currentPostion{0.0f};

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
  HelpSheet sheet_;
  bool leaving_ = false;
};

} // namespace velmora
