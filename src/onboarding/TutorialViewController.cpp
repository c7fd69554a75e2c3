/*
 * Drives a step-by-step tutorial as a state machine that is polled every frame. Button and gesture
 * flags record what the user did; one pass turns them into at most one state change, and a second
 * pass shows or removes the hint that fits the resulting state. There is one hint bubble at a
 * time, while tooltips belong to the utilities bar and are guarded by a shared open flag.
 * Preference flags remember which hints have been seen, so the machine can pass over those steps.
 */
#include "onboarding/TutorialViewController.h"

#include "ar/ARContentManager.h"
#include "ar/PlacementViewController.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "core/PreferenceKeys.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "ui/HomeViewController.h"
#include "ui/UtilitiesViewController.h"
#include "ui/ViewManager.h"
#include "util/EnumNames.h"

#include <array>

namespace velmora {

namespace {
// Must keep the declaration order of TutorialStates, because names are looked up by the enum's
// value. ScanExibit and TapToLearn therefore come after Complete.
constexpr std::array<std::string_view, 14> kStateNames = {"None",
                                                          "AddAFigure",
                                                          "QuickAddMenu",
                                                          "PlacementView",
                                                          "PostPlacement",
                                                          "EditModeOpen",
                                                          "EditableMonumentSelected",
                                                          "EditableMonumentEdited",
                                                          "EditConfirmed",
                                                          "SwitchedToUILearnMode",
                                                          "HowToRecord",
                                                          "Complete",
                                                          "ScanExibit",
                                                          "TapToLearn"};

using AppMode = ApplicationManager::AppMode;
using SelectMode = ApplicationManager::SelectMode;
using AppState = ApplicationManager::AppState;

// Each "already shown" or "complete" mark is stored as the integer 1 under its own key.
void SetFlag(const char* key) { app::Prefs().SetInt(key, 1); }
bool MonumentSelected() { return ARContentManager::instance().GetSelectedMonument() != Monuments::None; }
} // namespace

std::string_view ToString(TutorialStates state) { return util::NameByValue(kStateNames, state); }

void TutorialViewController::OnCreated() {
  ViewController::OnCreated();
  ARContentManager::instance().OnModelTapped.Subscribe(this, [this] { OnModelTapped(); });
}

// Transitions come first, so the actions work on the state just chosen, and a new step's hint can
// appear in the same frame as the press that led to it.
void TutorialViewController::OnFrame() {
  NextStateAssignment();
  StateActions();
}

void TutorialViewController::OnDestroyed() {
  // The bubble belongs to the tutorial: without it no state would ever take it away.
  DestroyCurrentPrompt();
}

// Removing the bubble is part of changing state: DisplayCurrentPrompt does nothing while one
// exists, so an old bubble would keep the new state's text from appearing.
void TutorialViewController::SetCurrentTutorialState(TutorialStates state) {
  currentState = state;
  DestroyCurrentPrompt();
}

void TutorialViewController::DisplayCurrentPrompt(const std::string& promptToDisplay, bool isCarotActive,
                                                  PromptPosition position) {
  // StateActions calls this every frame. The first call builds the bubble and the following ones
  // end here, so a different text is not taken over until DestroyCurrentPrompt has run.
  if (currentPromptView)
    return;
  const engine::Template& source = ViewManager::instance().ViewPrefabs.Get(Views::Id::PromptView);
  if (source.Empty())
    return;
  engine::SceneObject* root = GetWorld().Instantiate(source);
  PromptViewController* bubble = root ? root->GetComponent<PromptViewController>() : nullptr;
  if (!bubble)
    return;
  bubble->SetPromptText(promptToDisplay);
  bubble->SetPromptPosition(position);
  bubble->TogglePromptCarot(isCarotActive);
  app::Log().Info("Prompt spawned with text: " + promptToDisplay);
  // Stored only once the bubble is fully set up. Until then the earlier returns leave the
  // reference empty, and the next frame tries again.
  currentPromptView = bubble;
}

// Can be called with no bubble present, as several states do every frame. The reference is cleared
// right away so that a new bubble can be made at once.
void TutorialViewController::DestroyCurrentPrompt() {
  if (PromptViewController* bubble = currentPromptView.Get())
    GetWorld().Destroy(bubble->Object());
  currentPromptView.Reset();
}

// One open view out of the six is enough. The edit steps then remove their bubble and, as they ask
// again each frame, bring it back once the view has closed.
bool TutorialViewController::IsUIBlockingTutorialPrompt() const {
  const ViewManager& views = ViewManager::instance();
  return views.GetUI_SettingsMenu() || views.GetUI_QuickAdd() || views.GetUI_GestureHelp() ||
         views.GetUI_LearnHelp() || views.GetUI_NewSettingsMenu() || views.GetUI_Browse();
}

void TutorialViewController::OnModelTapped() { isMonumentSelected = true; }

// Reads a flag and clears it, so that one press causes one transition. In an if/else chain a flag
// is cleared only when its test is reached, so a flag in a later branch, or one the current state
// does not read, stays set for a later frame.
bool TutorialViewController::Consume(bool& flag) {
  const bool was = flag;
  flag = false;
  return was;
}

// The caller passes the bar's matching hide method and preference key, so one routine serves all
// three tooltips. The key is stored even when there is no bar, and clearing the open flag lets the
// next step show its own tooltip.
void TutorialViewController::CloseTooltip(void (UtilitiesViewController::*hide)(), const char* shownKey) {
  isToolTipOpen = false;
  if (UtilitiesViewController* bar = ViewManager::instance().GetUI_Utilities())
    (bar->*hide)();
  SetFlag(shownKey);
}

void TutorialViewController::NextStateAssignment() {
  // Checked before any state, so recording ends the tutorial from wherever it stands. GoTo is
  // skipped once Complete is reached, as this branch runs again every frame.
  if (isRecordButtonPressed) {
    // The flag stays set: once the user records, the tutorial stays complete.
    if (currentState != TutorialStates::Complete)
      GoTo(TutorialStates::Complete);
    return;
  }
  const ApplicationManager& app = ApplicationManager::instance();
  switch (currentState) {
  case TutorialStates::AddAFigure:
    if (Consume(isQuickAddButtonPressed)) {
      GoTo(TutorialStates::QuickAddMenu);
      app::Log().Info("Inside Next state assignment add a figure");
    }
    break;
  case TutorialStates::QuickAddMenu:
    // A chosen monument wins over a swipe when both happened: the swipe flag is then not even
    // read.
    if (Consume(isQuickAddMonumentSelected))
      GoTo(TutorialStates::PlacementView);
    else if (Consume(isQuickAddSwipedDown))
      GoTo(TutorialStates::AddAFigure);
    break;
  case TutorialStates::PlacementView:
    // The confirm press is used up in either mode, but only Edit mode moves on from here.
    // Otherwise the state stays PlacementView.
    if (Consume(isPlacementViewConfirmButtonPressed)) {
      if (app.CurrentSelectMode == SelectMode::Edit)
        GoTo(TutorialStates::EditModeOpen);
    } else if (Consume(isPlacementViewExitButtonPressed)) {
      GoTo(TutorialStates::AddAFigure);
    }
    break;
  case TutorialStates::PostPlacement:
    if (app.CurrentAppMode != AppMode::Gallery)
      break;
    app::Log().Info("In next state assignment post placement for gallery mode");
    // A tooltip seen before skips the choice below. On the first visit the answer decides the
    // path: the toggle leads to editing, "got it" to the recording hint.
    if (GetIsPostPlacementToolTipAlreadyShown()) {
      GoTo(TutorialStates::SwitchedToUILearnMode);
    } else if (Consume(isToggleButtonPressed)) {
      CloseTooltip(&UtilitiesViewController::HideTooltip_SwitchLearnToEdit,
                   prefs::PostPlacementToolTipAlreadyShown);
      GoTo(TutorialStates::EditModeOpen);
    } else if (Consume(isToolTipGotItButtonPressed)) {
      CloseTooltip(&UtilitiesViewController::HideTooltip_SwitchLearnToEdit,
                   prefs::PostPlacementToolTipAlreadyShown);
      GoTo(TutorialStates::HowToRecord);
    }
    break;
  case TutorialStates::EditModeOpen:
    if (Consume(isClearARSpaceButtonPressed))
      GoTo(TutorialStates::AddAFigure);
    else if (Consume(isQuickAddMonumentSelected))
      GoTo(TutorialStates::Complete);
    else if (MonumentSelected())
      GoTo(TutorialStates::EditableMonumentSelected);
    // Runs after each of the checks above, including the one that has just selected a monument. A
    // movement from before the selection is thus forgotten and cannot count as an edit in the next
    // state.
    isMonumentMoved = false;
    break;
  case TutorialStates::EditableMonumentSelected:
    // Movement is tested before confirmation. If both happened in one frame, this frame goes to
    // EditableMonumentEdited and the confirm flag, still set, leads on to EditConfirmed in the
    // next.
    if (Consume(isMonumentMoved))
      GoTo(TutorialStates::EditableMonumentEdited);
    else
      EditableMonumentEditedRows();
    break;
  case TutorialStates::EditableMonumentEdited: EditableMonumentEditedRows(); break;
  case TutorialStates::EditConfirmed:
    // Steps already seen are passed at one state per frame: with this mark and the recording mark
    // both set, one frame goes to HowToRecord and the next to SwitchedToUILearnMode.
    if (GetIsEditConfirmedToolTipAlreadyShown()) {
      GoTo(TutorialStates::HowToRecord);
    } else if (Consume(isToggleButtonPressed) || Consume(isToolTipLearnModeButtonPressed)) {
      CloseTooltip(&UtilitiesViewController::HideTooltip_OpenLearn, prefs::EditConfirmedToolTipAlreadyShown);
      GoTo(TutorialStates::HowToRecord);
    }
    break;
  case TutorialStates::SwitchedToUILearnMode:
    // A selected monument and a fresh pick from quick add both end the tutorial. The quick-add
    // flag is read only when nothing is selected.
    if (MonumentSelected())
      GoTo(TutorialStates::Complete);
    else if (Consume(isQuickAddMonumentSelected))
      GoTo(TutorialStates::Complete);
    break;
  case TutorialStates::HowToRecord:
    if (GetIsHowToRecordToolTipAlreadyShown()) {
      GoTo(TutorialStates::SwitchedToUILearnMode);
    } else if (Consume(isRecordToolTipOKButtonPressed)) {
      CloseTooltip(&UtilitiesViewController::HideTooltip_RecordButton, prefs::HowToRecordToolTipAlreadyShown);
      GoTo(TutorialStates::SwitchedToUILearnMode);
    }
    break;
  case TutorialStates::ScanExibit:
    if (Consume(isScanButtonPressed))
      app::Log().Info("Inside Next state assignment scan exibit");
    break;
  case TutorialStates::TapToLearn: {
    // StateActions sets the first-monument flag when it asks for the "Tap to learn" hint, so that
    // hint's turn must have come before a tap counts. The tap has to belong to the current mode.
    // It is not consumed, so with a menu open the step waits and moves on once the menu closes.
    const bool scanReady = app.CurrentAppMode == AppMode::ImageRecognition &&
                           GetFirstMonumentPlacedScanMode() && isMonumentTappedInScanMode;
    const bool galleryReady = app.CurrentAppMode == AppMode::Gallery && GetFirstMonumentPlacedGalleryMode() &&
                              isMonumentTappedInGalleryMode;
    if ((scanReady || galleryReady) && !IsUIBlockingTutorialPrompt())
      GoTo(TutorialStates::PostPlacement);
    break;
  }
  case TutorialStates::None:
  case TutorialStates::Complete: break;
  }
}

// Shared by the selected and the edited state; the order of the tests matters. Confirming wins,
// then an empty scene ends the tutorial, and only with monuments left does losing the selection
// lead back to EditModeOpen. The empty scene must come before the selection test, or deleting the
// last monument would ask the user to tap one that is gone.
void TutorialViewController::EditableMonumentEditedRows() {
  if (Consume(isEditConfirmButtonPressed)) {
    GoTo(TutorialStates::EditConfirmed);
  } else if (ARContentManager::instance().GetSpawnedMonumentsList().empty()) {
    GoTo(TutorialStates::Complete);
  } else if (MonumentSelected()) {
    if (Consume(isToggleButtonPressed))
      GoTo(TutorialStates::SwitchedToUILearnMode);
  } else {
    GoTo(TutorialStates::EditModeOpen);
  }
}

void TutorialViewController::StateActions() {
  const ApplicationManager& app = ApplicationManager::instance();
  ViewManager& views = ViewManager::instance();
  switch (currentState) {
  case TutorialStates::AddAFigure:
    // The home view is put into its onboarding state again every frame while this step lasts,
    // whereas the bubble is built only once.
    if (!GetIsPlaceTutorialComplete()) {
      DisplayCurrentPrompt("Tap to place monument", true, PromptPosition::Bottom);
      if (HomeViewController* home = views.GetUI_Home())
        home->SetOnboardingState();
    }
    break;
  case TutorialStates::PlacementView:
    // This step uses the placement view's own cycling prompts instead of the bubble, and halts
    // them while the settings menu is open.
    if (PlacementViewController* placement = views.GetUI_Placement()) {
      if (views.GetUI_SettingsMenu())
        placement->StopCyclingPrompts();
      else
        placement->SetOnboardingState();
    }
    break;
  case TutorialStates::PostPlacement:
    // Two guards cover different spans: the open flag stops a repeat on each frame while the
    // tooltip is up, and the stored mark stops it after CloseTooltip. The other two tooltip steps
    // work the same way.
    if (!GetIsPostPlacementToolTipAlreadyShown() && !isToolTipOpen) {
      isToolTipOpen = true;
      if (UtilitiesViewController* bar = views.GetUI_Utilities())
        bar->ShowTooltip_SwitchLearnToEdit();
    }
    break;
  case TutorialStates::EditModeOpen:
    // Edit mode can be left while the state stays, so the mode is checked each frame as well, and
    // the bubble goes when it no longer applies.
    if (app.CurrentSelectMode == SelectMode::Edit && !IsUIBlockingTutorialPrompt())
      DisplayCurrentPrompt("Tap the monument to edit it.", true, PromptPosition::Bottom);
    else
      DestroyCurrentPrompt();
    break;
  case TutorialStates::EditableMonumentSelected:
    if (IsUIBlockingTutorialPrompt())
      DestroyCurrentPrompt();
    else
      DisplayCurrentPrompt("Use your fingers to move, scale, and rotate the monument.", false,
                           PromptPosition::Bottom);
    break;
  case TutorialStates::EditableMonumentEdited:
    if (IsUIBlockingTutorialPrompt())
      DestroyCurrentPrompt();
    else
      DisplayCurrentPrompt("Tap the check to place the monument.", true, PromptPosition::Bottom);
    break;
  case TutorialStates::EditConfirmed:
    if (!GetIsEditConfirmedToolTipAlreadyShown() && !isToolTipOpen) {
      isToolTipOpen = true;
      if (UtilitiesViewController* bar = views.GetUI_Utilities())
        bar->ShowTooltip_OpenLearn();
    }
    break;
  case TutorialStates::SwitchedToUILearnMode:
    // Learn mode has no hint of its own, so this step only clears a bubble that may still be
    // there.
    if (app.CurrentSelectMode == SelectMode::Edit || IsUIBlockingTutorialPrompt())
      DestroyCurrentPrompt();
    break;
  case TutorialStates::HowToRecord:
    if (!GetIsHowToRecordToolTipAlreadyShown() && !isToolTipOpen) {
      isToolTipOpen = true;
      if (UtilitiesViewController* bar = views.GetUI_Utilities())
        bar->ShowTooltip_RecordButton();
    }
    break;
  case TutorialStates::Complete: DestroyCurrentPrompt(); break;
  case TutorialStates::ScanExibit:
    if (!GetIsScanTutorialComplete()) {
      DisplayCurrentPrompt("Tap to activate an AR exhibit", true, PromptPosition::Bottom);
      if (HomeViewController* home = views.GetUI_Home())
        home->SetOnboardingState();
    }
    break;
  case TutorialStates::TapToLearn:
    // Each mode has its own first-monument mark, so the hint gets one turn in scanning and one in
    // the gallery. The mark is set together with the hint, which makes this branch run once; the
    // bubble then stays until something removes it, such as a state change.
    if (app.CurrentAppMode == AppMode::ImageRecognition) {
      if (!GetFirstMonumentPlacedScanMode()) {
        DisplayCurrentPrompt("Tap to learn", true, PromptPosition::Top);
        SetFirstMonumentPlacedScanMode();
      }
    } else if (app.CurrentAppMode == AppMode::Gallery) {
      // In the gallery the hint also waits for the quick-add screen to close. The mark is left
      // unset until then, so the turn is not used up early.
      if (!GetFirstMonumentPlacedGalleryMode() && app.CurrentAppState != AppState::QuickAdd) {
        DisplayCurrentPrompt("Tap to learn", true, PromptPosition::Top);
        SetFirstMonumentPlacedGalleryMode();
      }
    }
    break;
  case TutorialStates::None:
  case TutorialStates::QuickAddMenu: break;
  }
}

bool TutorialViewController::GetIsPlaceTutorialComplete() const {
  return app::PrefFlag(prefs::PlaceTutorialComplete);
}
void TutorialViewController::SetIsPlaceTutorialComplete() { SetFlag(prefs::PlaceTutorialComplete); }
bool TutorialViewController::GetIsScanTutorialComplete() const {
  return app::PrefFlag(prefs::ScanTutorialComplete);
}
void TutorialViewController::SetIsScanTutorialComplete() { SetFlag(prefs::ScanTutorialComplete); }
// Read by both passes: the transitions use it to skip the step, the actions to hold back the
// tooltip. CloseTooltip writes the same key.
bool TutorialViewController::GetIsPostPlacementToolTipAlreadyShown() const {
  return app::PrefFlag(prefs::PostPlacementToolTipAlreadyShown);
}
void TutorialViewController::SetIsPostPlacementToolTipAlreadyShown() {
  SetFlag(prefs::PostPlacementToolTipAlreadyShown);
}
bool TutorialViewController::GetIsEditConfirmedToolTipAlreadyShown() const {
  return app::PrefFlag(prefs::EditConfirmedToolTipAlreadyShown);
}
void TutorialViewController::SetIsEditConfirmedToolTipAlreadyShown() {
  SetFlag(prefs::EditConfirmedToolTipAlreadyShown);
}
bool TutorialViewController::GetIsHowToRecordToolTipAlreadyShown() const {
  return app::PrefFlag(prefs::HowToRecordToolTipAlreadyShown);
}
void TutorialViewController::SetIsHowToRecordToolTipAlreadyShown() {
  SetFlag(prefs::HowToRecordToolTipAlreadyShown);
}
// Being set is also a condition for leaving TapToLearn in gallery mode, so it does more than
// suppress a repeated hint.
bool TutorialViewController::GetFirstMonumentPlacedGalleryMode() const {
  return app::PrefFlag(prefs::FirstMonumentPlacedInGalleryMode);
}
void TutorialViewController::SetFirstMonumentPlacedGalleryMode() {
  SetFlag(prefs::FirstMonumentPlacedInGalleryMode);
}
bool TutorialViewController::GetFirstMonumentPlacedScanMode() const {
  return app::PrefFlag(prefs::FirstMonumentPlacedInScanMode);
}
void TutorialViewController::SetFirstMonumentPlacedScanMode() {
  SetFlag(prefs::FirstMonumentPlacedInScanMode);
}

} // namespace velmora
