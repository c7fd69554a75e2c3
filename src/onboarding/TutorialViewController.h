#pragma once

#include "engine/Ref.h"
#include "onboarding/PromptViewController.h"
#include "onboarding/TutorialStates.h"
#include "ui/ViewController.h"

#include <string>

namespace velmora {

class UtilitiesViewController;

// The first-time tutorial: a state machine that watches the public flags the other views set, shows one
// hint bubble at a time, the utilities bar's tooltips, and highlights the next button. What the user has
// seen is kept in the preferences, so each hint appears once per installation. Every frame it first
// picks the next state, then acts on the state it is in.
class TutorialViewController : public ViewController {
public:
  using PromptPosition = PromptViewController::PromptPosition;

  engine::Ref<PromptViewController> currentPromptView;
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
  bool isMonumentSelected = false;
  bool isEditConfirmButtonPressed = false;
  bool isMonumentMoved = false;
  bool isRecordButtonPressed = false;
  bool isToolTipOpen = false;
  bool isMonumentTappedInGalleryMode = false;
  bool isMonumentTappedInScanMode = false;

  // Stores the state and takes the current bubble away.
  void SetCurrentTutorialState(TutorialStates state);
  // Shows a bubble unless one is live: the text of a live bubble is never replaced.
  void DisplayCurrentPrompt(const std::string& promptToDisplay, bool isCarotActive, PromptPosition position);
  void DestroyCurrentPrompt();
  // A sheet or card is up that the hints must not cover.
  bool IsUIBlockingTutorialPrompt() const;
  void OnModelTapped();

  bool GetIsPlaceTutorialComplete() const;
  void SetIsPlaceTutorialComplete();
  bool GetIsScanTutorialComplete() const;
  void SetIsScanTutorialComplete();
  bool GetIsPostPlacementToolTipAlreadyShown() const;
  void SetIsPostPlacementToolTipAlreadyShown();
  bool GetIsEditConfirmedToolTipAlreadyShown() const;
  void SetIsEditConfirmedToolTipAlreadyShown();
  bool GetIsHowToRecordToolTipAlreadyShown() const;
  void SetIsHowToRecordToolTipAlreadyShown();
  bool GetFirstMonumentPlacedGalleryMode() const;
  void SetFirstMonumentPlacedGalleryMode();
  bool GetFirstMonumentPlacedScanMode() const;
  void SetFirstMonumentPlacedScanMode();

protected:
  void OnCreated() override;
  void OnFrame() override;
  void OnDestroyed() override;

private:
  void NextStateAssignment();
  void StateActions();
  // Leaves the state for `next`, taking the bubble away.
  void GoTo(TutorialStates next) { SetCurrentTutorialState(next); }
  // Reads and clears a flag.
  static bool Consume(bool& flag);
  // The user answered one of the utilities bar's tooltips.
  void CloseTooltip(void (UtilitiesViewController::*hide)(), const char* shownKey);
  void EditableMonumentEditedRows();
};

} // namespace velmora
