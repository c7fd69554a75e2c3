/*
 * Checks the tutorial's state machine and what it shows: prompt bubbles, and the tooltips of the
 * utilities bar. A test puts the tutorial into a state, sets the flags, stored keys or selected
 * monument that an action would leave behind, and steps frames, since the tutorial acts on them
 * during a frame. The app mode, the select mode, the preferences and ARContentManager's monuments
 * are shared state that decides which way a state leads.
 */
#include "onboarding/TutorialViewController.h"
#include "ar/ARContentManager.h"
#include "core/AppServices.h"
#include "core/PreferenceKeys.h"
#include "engine/ui/Text.h"
#include "onboarding/PromptViewController.h"
#include "platform/Preferences.h"
#include "ui/ShellFixture.h"
#include "ui/UtilitiesViewController.h"

#include <functional>
#include <optional>

namespace velmora {
namespace {

using AppMode = ApplicationManager::AppMode;
using SelectMode = ApplicationManager::SelectMode;
using S = TutorialStates;

// The shell at home with a live tutorial in a chosen state; the home view's own tutorial start is
// undone so that each test sets the state it needs.
class TutorialTest : public testing::ShellFixture {
protected:
  // The app and select modes are set before the view is loaded, and the frame after the reset to
  // None lets the tutorial settle before a test chooses its own state.
  TutorialViewController& Tutorial(AppMode mode = AppMode::Gallery, SelectMode select = SelectMode::Learn) {
    HomeIn(mode);
    App().SetSelectMode(select);
    TutorialViewController* tutorial = Views().LoadTutorialView();
    EXPECT_NE(tutorial, nullptr);
    tutorial->SetCurrentTutorialState(S::None);
    Frames(1);
    return *tutorial;
  }
  // Gives nullopt when no bubble is alive, which keeps that case apart from a bubble with an empty
  // text.
  std::optional<std::string> Bubble(const TutorialViewController& tutorial) const {
    const PromptViewController* bubble = tutorial.currentPromptView.Get();
    if (!bubble)
      return std::nullopt;
    return bubble->ShownText();
  }
  // Static, so the table's lambdas can call it without capturing `this`.
  static void SetPref(const char* key) { app::Prefs().SetInt(key, 1); }
  static bool Pref(const char* key) { return app::PrefFlag(key); }
};

// One row of the transition table. `arrange` runs after `from` is set and before the frame that is
// checked. Rows that give no modes run in the gallery and in learn mode.
struct Step {
  const char* name;
  S from;
  std::function<void(TutorialViewController&)> arrange;
  S to;
  AppMode mode = AppMode::Gallery;
  SelectMode select = SelectMode::Learn;
};

TEST_F(TutorialTest, EachFlagMovesTheStateMachineAlongItsTable) {
  // Selects a monument without placing one. The two helpers are separate because the editing
  // states tell "selected" from "spawned": selected alone ends the tutorial, spawned alone returns
  // to EditModeOpen.
  auto select = [](TutorialViewController&) {
    ARContentManager::instance().SetSelectedMonument(Monuments::Monument07);
  };
  auto spawned = [](TutorialViewController&) {
    ARContentManager::instance().spawnedMonuments.push_back(Monuments::Monument07);
  };
  // Rows whose two states are equal are the negative cases. The confirm button, for example,
  // leaves PlacementView unchanged in learn mode but leads to EditModeOpen in edit mode.
  const Step steps[] = {
      {"quick add pressed", S::AddAFigure, [](auto& t) { t.isQuickAddButtonPressed = true; },
       S::QuickAddMenu},
      {"monument chosen", S::QuickAddMenu, [](auto& t) { t.isQuickAddMonumentSelected = true; },
       S::PlacementView},
      {"picker left", S::QuickAddMenu, [](auto& t) { t.isQuickAddSwipedDown = true; }, S::AddAFigure},
      {"confirmed in learn mode", S::PlacementView,
       [](auto& t) { t.isPlacementViewConfirmButtonPressed = true; }, S::PlacementView},
      {"confirmed in edit mode", S::PlacementView,
       [](auto& t) { t.isPlacementViewConfirmButtonPressed = true; }, S::EditModeOpen, AppMode::Gallery,
       SelectMode::Edit},
      {"placement left", S::PlacementView, [](auto& t) { t.isPlacementViewExitButtonPressed = true; },
       S::AddAFigure},
      {"post placement outside gallery", S::PostPlacement, [](auto& t) { t.isToggleButtonPressed = true; },
       S::PostPlacement, AppMode::ImageRecognition},
      {"post placement tooltip seen", S::PostPlacement,
       [](auto&) { SetPref(prefs::PostPlacementToolTipAlreadyShown); }, S::SwitchedToUILearnMode},
      {"switch in post placement", S::PostPlacement, [](auto& t) { t.isToggleButtonPressed = true; },
       S::EditModeOpen},
      {"got it in post placement", S::PostPlacement, [](auto& t) { t.isToolTipGotItButtonPressed = true; },
       S::HowToRecord},
      {"space cleared", S::EditModeOpen, [](auto& t) { t.isClearARSpaceButtonPressed = true; },
       S::AddAFigure},
      {"another monument chosen", S::EditModeOpen, [](auto& t) { t.isQuickAddMonumentSelected = true; },
       S::Complete},
      {"monument selected for editing", S::EditModeOpen, select, S::EditableMonumentSelected},
      {"monument moved", S::EditableMonumentSelected,
       [&](auto& t) {
         // Nothing is spawned here, and a selection alone would lead to Complete, as a later row
         // shows. The moved flag must win over that.
         select(t);
         t.isMonumentMoved = true;
       },
       S::EditableMonumentEdited},
      {"selected, nothing spawned", S::EditableMonumentSelected, select, S::Complete},
      {"selection cleared", S::EditableMonumentSelected, spawned, S::EditModeOpen},
      {"edit confirmed", S::EditableMonumentEdited, [](auto& t) { t.isEditConfirmButtonPressed = true; },
       S::EditConfirmed},
      {"switch while selected", S::EditableMonumentEdited,
       [&](auto& t) {
         // Differs from the "edited and still selected" row only by the toggle flag, so the button
         // alone causes the move to learn mode.
         spawned(t);
         select(t);
         t.isToggleButtonPressed = true;
       },
       S::SwitchedToUILearnMode},
      {"edited and still selected", S::EditableMonumentEdited,
       [&](auto& t) {
         // With a monument both spawned and selected and no button pressed, the state has to hold.
         spawned(t);
         select(t);
       },
       S::EditableMonumentEdited},
      {"open-learn tooltip seen", S::EditConfirmed,
       [](auto&) { SetPref(prefs::EditConfirmedToolTipAlreadyShown); }, S::HowToRecord},
      {"open-learn tooltip answered", S::EditConfirmed,
       [](auto& t) { t.isToolTipLearnModeButtonPressed = true; }, S::HowToRecord},
      {"learn mode, monument tapped", S::SwitchedToUILearnMode, select, S::Complete},
      {"record tooltip seen", S::HowToRecord, [](auto&) { SetPref(prefs::HowToRecordToolTipAlreadyShown); },
       S::SwitchedToUILearnMode},
      {"record tooltip answered", S::HowToRecord, [](auto& t) { t.isRecordToolTipOKButtonPressed = true; },
       S::SwitchedToUILearnMode},
      {"scan pressed keeps the state", S::ScanExibit, [](auto& t) { t.isScanButtonPressed = true; },
       S::ScanExibit, AppMode::ImageRecognition},
      {"tapped in gallery", S::TapToLearn,
       [](auto& t) {
         // The key says that the hint was already shown in this mode; the tap flag then moves the
         // state on.
         SetPref(prefs::FirstMonumentPlacedInGalleryMode);
         t.isMonumentTappedInGalleryMode = true;
       },
       S::PostPlacement},
      {"tapped in scan mode, gallery flag only", S::TapToLearn,
       [](auto& t) {
         // The tap flag belongs to the other mode: in scan mode a gallery tap must not count, even
         // with the scan key set.
         SetPref(prefs::FirstMonumentPlacedInScanMode);
         t.isMonumentTappedInGalleryMode = true;
       },
       S::TapToLearn, AppMode::ImageRecognition},
      {"tapped in scan mode", S::TapToLearn,
       [](auto& t) {
         SetPref(prefs::FirstMonumentPlacedInScanMode);
         t.isMonumentTappedInScanMode = true;
       },
       S::PostPlacement, AppMode::ImageRecognition},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Rebuilds the shell for every row, so that keys and monuments of one row do not steer the
    // next. The stored PostPlacement key, for instance, would send "switch in post placement" to
    // learn mode instead of EditModeOpen. The test framework makes its own calls around the body,
    // so SetUp and TearDown must each bear running twice in a row.
    SetUp();
    TutorialViewController& tutorial = Tutorial(step.mode, step.select);
    tutorial.SetCurrentTutorialState(step.from);
    step.arrange(tutorial);
    // A single frame, so that the check sees the move out of `from` and not one that a later frame
    // adds.
    Frames(1);
    // Compared as text, so a failure prints the names of the states.
    EXPECT_EQ(ToString(tutorial.currentState), ToString(step.to));
    TearDown();
  }
}

TEST_F(TutorialTest, AConsumedFlagIsClearedAndAnAnsweredTooltipIsHiddenAndRemembered) {
  TutorialViewController& tutorial = Tutorial();
  tutorial.SetCurrentTutorialState(S::PostPlacement);
  Frames(1);
  UtilitiesViewController* bar = Views().GetUI_Utilities();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(tutorial.isToolTipOpen);
  EXPECT_TRUE(bar->switchLearnToEditTooltip->ActiveSelf());
  tutorial.isToolTipGotItButtonPressed = true;
  // This one frame consumes the flag, hides the answered tooltip, stores its key and opens the
  // next one. That is why isToolTipOpen is true again below, now for the record tooltip.
  Frames(1);
  EXPECT_EQ(tutorial.currentState, S::HowToRecord);
  EXPECT_FALSE(tutorial.isToolTipGotItButtonPressed);
  EXPECT_FALSE(bar->switchLearnToEditTooltip->ActiveSelf());
  EXPECT_TRUE(Pref(prefs::PostPlacementToolTipAlreadyShown));
  // The record tooltip is the next to come up.
  EXPECT_TRUE(tutorial.isToolTipOpen);
  EXPECT_TRUE(bar->recordTooltip->ActiveSelf());
}

TEST_F(TutorialTest, ALiveBubbleKeepsItsTextUntilTheStateChanges) {
  TutorialViewController& tutorial = Tutorial(AppMode::Gallery, SelectMode::Edit);
  tutorial.SetCurrentTutorialState(S::EditModeOpen);
  Frames(1);
  ASSERT_EQ(Bubble(tutorial), "Tap the monument to edit it.");
  // A request for another text and position while a bubble is alive must change nothing.
  tutorial.DisplayCurrentPrompt("Another text", false, PromptViewController::PromptPosition::Top);
  Frames(1);
  EXPECT_EQ(Bubble(tutorial), "Tap the monument to edit it.");
  // Spawned as well as selected, because a selection with nothing spawned would carry the state on
  // to Complete.
  ARContentManager::instance().spawnedMonuments.push_back(Monuments::Monument07);
  ARContentManager::instance().SetSelectedMonument(Monuments::Monument07);
  Frames(2);
  EXPECT_EQ(tutorial.currentState, S::EditableMonumentSelected);
  EXPECT_EQ(Bubble(tutorial), "Use your fingers to move, scale, and rotate the monument.");
  const PromptViewController* bubble = tutorial.currentPromptView.Get();
  ASSERT_NE(bubble, nullptr);
  // The new bubble sits at the bottom, so the bottom text is the visible one and the top text is
  // hidden.
  EXPECT_EQ(bubble->promptPos, PromptViewController::PromptPosition::Bottom);
  EXPECT_FALSE(bubble->bottomCarot->ActiveSelf());
  EXPECT_TRUE(bubble->promptTextBottom->Object().ActiveInHierarchy());
  EXPECT_FALSE(bubble->promptTextTop->Object().ActiveInHierarchy());
}

TEST_F(TutorialTest, TheFirstHintsRespectTheirCompletionKeys) {
  TutorialViewController& tutorial = Tutorial();
  tutorial.SetCurrentTutorialState(S::AddAFigure);
  Frames(1);
  EXPECT_EQ(Bubble(tutorial), "Tap to place monument");
  // Stores the completion key. Entering the same state again must then bring up no bubble,
  // although it did a moment ago.
  tutorial.SetIsPlaceTutorialComplete();
  tutorial.SetCurrentTutorialState(S::AddAFigure);
  Frames(2);
  EXPECT_EQ(Bubble(tutorial), std::nullopt);
  EXPECT_EQ(app::Prefs().GetInt(prefs::PlaceTutorialComplete), 1);
}

TEST_F(TutorialTest, TapToLearnIsShownOncePerModeAtTheTop) {
  TutorialViewController& tutorial = Tutorial();
  tutorial.SetCurrentTutorialState(S::TapToLearn);
  Frames(1);
  EXPECT_EQ(Bubble(tutorial), "Tap to learn");
  EXPECT_EQ(tutorial.currentPromptView->promptPos, PromptViewController::PromptPosition::Top);
  // Showing the hint sets the key of the current mode only, which leaves the scan mode's hint
  // still to come.
  EXPECT_TRUE(Pref(prefs::FirstMonumentPlacedInGalleryMode));
  EXPECT_FALSE(Pref(prefs::FirstMonumentPlacedInScanMode));
  // The second entry in gallery mode finds the key set and shows nothing.
  tutorial.SetCurrentTutorialState(S::TapToLearn);
  Frames(2);
  EXPECT_EQ(Bubble(tutorial), std::nullopt);
  // The state is not set again: the tutorial is still in TapToLearn, and the change of mode alone
  // brings up the hint, because the scan key is unset.
  App().SetCurrentAppMode(AppMode::ImageRecognition);
  Frames(1);
  EXPECT_EQ(Bubble(tutorial), "Tap to learn");
  EXPECT_TRUE(Pref(prefs::FirstMonumentPlacedInScanMode));
}

TEST_F(TutorialTest, BlockingSheetsHideTheEditingBubbleAndHoldBackTapToLearn) {
  TutorialViewController& tutorial = Tutorial(AppMode::Gallery, SelectMode::Edit);
  // A spawned and selected monument keeps EditableMonumentEdited in place, so its bubble can go
  // away only because of the sheet.
  ARContentManager::instance().spawnedMonuments.push_back(Monuments::Monument07);
  ARContentManager::instance().SetSelectedMonument(Monuments::Monument07);
  tutorial.SetCurrentTutorialState(S::EditableMonumentEdited);
  Frames(1);
  ASSERT_EQ(Bubble(tutorial), "Tap the check to place the monument.");
  // The learn help is one of the sheets that block prompts; the bubble must go while the sheet is
  // loaded.
  Views().LoadLearnHelp();
  Frames(2);
  EXPECT_TRUE(tutorial.IsUIBlockingTutorialPrompt());
  EXPECT_EQ(Bubble(tutorial), std::nullopt);

  tutorial.SetCurrentTutorialState(S::TapToLearn);
  // The key and the tap flag together would normally lead to PostPlacement within one frame. Here
  // the state must hold for three frames, because the sheet is still loaded.
  SetPref(prefs::FirstMonumentPlacedInGalleryMode);
  tutorial.isMonumentTappedInGalleryMode = true;
  Frames(3);
  EXPECT_EQ(tutorial.currentState, S::TapToLearn);
  // The tap was held back and not lost: once the sheet is gone, the same flag moves the state on.
  Views().UnloadLearnHelpView();
  Frames(2);
  EXPECT_EQ(tutorial.currentState, S::PostPlacement);
}

TEST_F(TutorialTest, PressingRecordEndsTheTutorialFromAnyState) {
  TutorialViewController& tutorial = Tutorial();
  tutorial.SetCurrentTutorialState(S::AddAFigure);
  Frames(1);
  ASSERT_TRUE(Bubble(tutorial));
  tutorial.isRecordButtonPressed = true;
  Frames(1);
  EXPECT_EQ(tutorial.currentState, S::Complete);
  EXPECT_EQ(Bubble(tutorial), std::nullopt);
  // The record flag stays set, unlike the tooltip flags that are cleared on use, so a state set
  // afterwards also ends in Complete on the next frame.
  tutorial.SetCurrentTutorialState(S::HowToRecord);
  Frames(1);
  EXPECT_EQ(tutorial.currentState, S::Complete);
  EXPECT_TRUE(tutorial.isRecordButtonPressed);
}

TEST_F(TutorialTest, AModelTapMarksAMonumentSelectedAndTheBubbleOutlivesViewUnloads) {
  TutorialViewController& tutorial = Tutorial();
  // Raises the tap event without selecting anything in ARContentManager, so the flag can come only
  // from the tutorial listening to that event.
  ARContentManager::instance().OnModelTapped.Invoke();
  EXPECT_TRUE(tutorial.isMonumentSelected);
  tutorial.SetCurrentTutorialState(S::AddAFigure);
  Frames(1);
  // The bubble has to survive the unloading of the other views with its text unchanged.
  Views().UnloadAllViews();
  Frames(2);
  EXPECT_EQ(Bubble(tutorial), "Tap to place monument");
}

// After the card: the two tooltips of the utilities bar, answered with their own buttons, lead to learn
// mode, where a tapped monument ends the tutorial; a later tutorial view skips the tooltips seen.
TEST_F(TutorialTest, TheTooltipsAfterTheFirstPlacementLeadToTheEnd) {
  TutorialViewController& tutorial = Tutorial();
  UtilitiesViewController* bar = Views().GetUI_Utilities();
  ASSERT_NE(bar, nullptr);
  tutorial.SetCurrentTutorialState(S::PostPlacement);
  Frames(1);
  // Pressed through the bar's own button instead of setting a flag. It acts as the tooltip's "got
  // it" answer, so the way leads to HowToRecord and not to EditModeOpen.
  Press(bar->switchLearnToEdit.Get());
  Frames(1);
  EXPECT_EQ(tutorial.currentState, S::HowToRecord);
  ASSERT_TRUE(bar->recordTooltip->ActiveSelf());
  Press(bar->RecordOkButton.Get());
  Frames(1);
  EXPECT_EQ(tutorial.currentState, S::SwitchedToUILearnMode);
  EXPECT_FALSE(bar->recordTooltip->ActiveSelf());
  EXPECT_FALSE(tutorial.isToolTipOpen);
  EXPECT_TRUE(Pref(prefs::HowToRecordToolTipAlreadyShown));
  // In learn mode a selected monument is enough to finish; none needs to be spawned.
  ARContentManager::instance().SetSelectedMonument(Monuments::Monument07);
  Frames(1);
  EXPECT_EQ(tutorial.currentState, S::Complete);

  // Both tooltips seen: PostPlacement passes through to learn mode without showing either.
  ARContentManager::instance().ClearSelectedMonument();
  // The selection had to be cleared first, since a selected monument would carry learn mode
  // straight on to Complete.
  tutorial.SetCurrentTutorialState(S::PostPlacement);
  Frames(2);
  EXPECT_EQ(tutorial.currentState, S::SwitchedToUILearnMode);
  EXPECT_FALSE(bar->switchLearnToEditTooltip->ActiveSelf());
  EXPECT_FALSE(bar->recordTooltip->ActiveSelf());
}

} // namespace
} // namespace velmora
