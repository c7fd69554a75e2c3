#pragma once

#include "engine/Ref.h"
#include "ui/ViewController.h"

namespace velmora {

// The menu: four web pages opened in the system browser (their addresses are deployment settings),
// the settings page, and back.
class MenuViewController : public ViewController {
public:
  engine::Ref<engine::Button> _shareAppButton;
  engine::Ref<engine::Button> _aboutButton;
  engine::Ref<engine::Button> _settingsButton;
  engine::Ref<engine::Button> _donateButton;
  engine::Ref<engine::Button> _privacyPolicyButton;
  engine::Ref<engine::Button> _backButton;

  void OnShareButtonClicked();
  void OnAboutButtonClicked();
  void OnSettingsButtonClicked();
  void OnDonateButtonClicked();
  void OnPrivacyPolicyClicked();
  void OnBackButtonClicked();

protected:
  void OnCreated() override;
};

} // namespace velmora
