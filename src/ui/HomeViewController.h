#pragma once

#include "engine/Ref.h"
#include "ui/ViewController.h"

namespace velmora {

// The home view: the main action button of the current mode (quick-add in Gallery, scan in
// ImageRecognition), the record button while something is placed, and the exhibit help card.
class HomeViewController : public ViewController {
public:
  static constexpr const char* FLOATINGCARDCHECK_KEY = "FloatingCard";

  engine::Ref<engine::SceneObject> _floatingCard;
  engine::Ref<engine::Button> ButtonQuickAdd;
  engine::Ref<engine::Button> ButtonScan;
  engine::Ref<engine::Button> _quonExhibitButton;
  engine::Ref<engine::Button> _monumentMarkersButton;
  engine::Ref<engine::SceneObject> ButtonRecord;
  engine::Ref<engine::SceneObject> HalfUnclickablePanel;

  void ToggleRecordButton(bool isOn);
  void ToggleScanAndQuickAddButton();
  void ToggleQuickAddButton(bool isOn);
  void ToggleScanButton(bool isOn);
  void HandleFloatingCardToggle();
  void ToggleFloatingCard(bool isOn);
  void ToggleHalfPanel(bool isOn);
  void ResetRecordButton();
  void SetOnboardingState() override;

  void OnClickQuickAdd();
  void OnClickButtonScan();
  void OnQuonExhibitButtonClick();
  void OnMonumentMarkersButtonClick();
  void OnClickGestureHelp();

protected:
  void OnCreated() override;
  void OnFrame() override;

private:
  engine::Routine ResetRecordButtonRoutine();
};

} // namespace velmora
