#pragma once

#include "core/ApplicationManager.h"
#include "engine/Ref.h"
#include "ui/ViewController.h"

namespace velmora {

class ButtonLearnEditToggle;

// The utilities bar: the learn/edit switch, help, settings, sound, reset of the AR space, and the three
// tooltips the tutorial shows over it. What it shows follows the application mode every frame.
class UtilitiesViewController : public ViewController {
public:
  static constexpr float kDimmedOpacity = 0.75f;
  static constexpr float kDimSeconds = 0.5f;

  engine::Ref<engine::SceneObject> EditLearnToggler;
  engine::Ref<engine::Button> EditLearnButton;
  engine::Ref<ButtonLearnEditToggle> EditLearnButtonToggle;
  engine::Ref<engine::Button> ToggleAudioButton;
  engine::Ref<engine::Button> HelpButton;
  engine::Ref<engine::Image> AudioStatusImage;
  engine::Ref<engine::SceneObject> UnclickablePanel;
  engine::Ref<engine::SceneObject> HalfUnclickablePanel;
  // The two sound-status pictures, authored as hidden images whose look the status image takes.
  engine::Ref<engine::Image> AudioOnSprite;
  engine::Ref<engine::Image> AudioMutedSprite;
  engine::Ref<engine::Button> ButtonResetAR;
  engine::Ref<engine::Image> backgroundPanel;
  engine::Ref<engine::Button> settingsButton;
  engine::Ref<engine::SceneObject> settingsUI;
  engine::Ref<engine::SceneObject> learnHelpUI;
  engine::Ref<engine::SceneObject> gestureHelpUI;
  engine::Ref<engine::SceneObject> canvas;
  engine::Ref<engine::Button> ResetButton_ImageRecog;
  engine::Ref<engine::SceneObject> switchLearnToEditTooltip;
  engine::Ref<engine::SceneObject> openLearnTooltip;
  engine::Ref<engine::SceneObject> recordTooltip;
  engine::Ref<engine::Button> switchLearnToEdit;
  engine::Ref<engine::Button> openLearnButton;
  engine::Ref<engine::Button> RecordOkButton;

  void UpdateButton();
  void UpdateUtlitiesView(ApplicationManager::AppMode mode);
  void ToggleResetARButton(bool isOn);
  void ToggleLearnEditToggler(bool isOn);
  void ToggleSettings();
  void OpenHelp();
  void OpenGestureHelp();
  void OpenLearnHelp();
  void ToggleEditLearn();
  void OnClickResetAR();
  void ToggleUI(bool isOn);
  void ToggleBackgroundPanelForSettingsMenu(bool isOn);

  void ShowTooltip_SwitchLearnToEdit();
  void HideTooltip_SwitchLearnToEdit();
  void ShowTooltip_OpenLearn();
  void HideTooltip_OpenLearn();
  void ShowTooltip_RecordButton();
  void HideTooltip_RecordButton();
  void SwitchLearnToEditOKButton();
  void OpenLearnButton();
  void ClickRecordOKButton();

protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;

private:
  // The clear-AR-space action has something to clear: a monument stands placed (not merely being
  // placed or deleted) and the view manager offers the action.
  bool IsSomethingToClear() const;
  // Binds the named button to `action` and then the basic click sound.
  engine::Button* BindWithClickSound(const char* name, std::function<void()> action);
};

} // namespace velmora
