#pragma once

#include "engine/Ref.h"
#include "ui/ViewController.h"

namespace velmora {

class ButtonToggle;

// The settings page opened from the menu: the same three switches as the settings sheet, and back.
class NewSettingsMenuController : public ViewController {
public:
  engine::Ref<ButtonToggle> _toggleVisualEditButton;
  engine::Ref<ButtonToggle> _toggleSpatialAudioButton;
  engine::Ref<ButtonToggle> _toggleAnimationsButton;
  engine::Ref<engine::Button> _backButton;

protected:
  void OnCreated() override;
};

} // namespace velmora
