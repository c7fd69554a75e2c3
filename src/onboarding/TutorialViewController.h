#pragma once

#include "onboarding/TutorialStates.h"
#include "ui/ViewController.h"

namespace velmora {

// The tutorial's state and its public flags, set by the controls the tutorial waits for.
class TutorialViewController : public ViewController {
public:
  TutorialStates currentState = TutorialStates::None;
  bool isQuickAddButtonPressed = false;
  bool isScanButtonPressed = false;
  bool isQuickAddMonumentSelected = false;
  bool isQuickAddSwipedDown = false;
  bool isPlacementViewConfirmButtonPressed = false;
  bool isPlacementViewExitButtonPressed = false;
  bool isToggleButtonPressed = false;
  bool isToolTipGotItButtonPressed = false;
  bool isToolTipLearnModeButtonPressed = false;
  bool isRecordToolTipOKButtonPressed = false;
  bool isClearARSpaceButtonPressed = false;
  bool isEditConfirmButtonPressed = false;
  bool isMonumentMoved = false;
  bool isMonumentTappedInGalleryMode = false;
  bool isMonumentTappedInScanMode = false;
  bool isRecordButtonPressed = false;

  void SetCurrentTutorialState(TutorialStates state) { currentState = state; }
  bool GetIsPlaceTutorialComplete() const;
  void SetIsPlaceTutorialComplete();
  bool GetIsScanTutorialComplete() const;
  void SetIsScanTutorialComplete();
};

} // namespace velmora
