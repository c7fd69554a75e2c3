#pragma once

#include "engine/Ref.h"
#include "engine/Tween.h"
#include "ui/ViewController.h"

namespace velmora {

class ButtonToggle;

// The settings sheet: slides up from the bottom over the utilities bar's dimmed background and slides
// away (then unloads) when the background is tapped. Its three switches mirror their services.
class SettingsMenuViewController : public ViewController {
public:
  engine::Ref<engine::SceneObject> mainCanvas;
  engine::Ref<engine::SceneObject> masterCanvas;
  engine::Ref<engine::SceneObject> Content;
  float downAnimationSpeed = 0.5f;
  engine::Ref<ButtonToggle> toggleVisualEditButton;
  engine::Ref<ButtonToggle> toggleSpatialAudioButton;
  engine::Ref<ButtonToggle> toggleAnimationsButton;
  engine::Ref<engine::Button> BackgroundButton;
  engine::Ref<engine::SceneObject> ShowThisRect;

  void SwipeUp();
  void SwipeDown();

protected:
  void OnCreated() override;
  void OnFirstFrame() override;

private:
  // Height of the full-screen frame: the distance the sheet travels.
  float SlideDistance() const;
  engine::Tween SlideTo(float y);
};

} // namespace velmora
