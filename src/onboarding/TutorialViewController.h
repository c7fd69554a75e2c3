#pragma once

#include "onboarding/TutorialStates.h"
#include "ui/ViewController.h"

namespace velmora {

// The tutorial's state and its public flags, set by the controls the tutorial waits for.
class TutorialViewController : public ViewController {
public:
  TutorialStates currentState = TutorialStates::None;
  bool isPlacementViewConfirmButtonPressed = false;

  void SetCurrentTutorialState(TutorialStates state) { currentState = state; }
  bool GetIsPlaceTutorialComplete() const;
  bool GetIsScanTutorialComplete() const;
};

} // namespace velmora
