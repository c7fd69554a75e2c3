/*
 * Copies the tutorial view's progress flags and its current hint bubble into one JSON object. The
 * view is reached through the ViewManager instance, so a missing manager and a missing tutorial
 * view both end in null. The bubble is looked up separately from the flags, since a tutorial can
 * be live with no hint on screen.
 */
#include "SnapshotSections.h"

#include "onboarding/PromptViewController.h"
#include "onboarding/TutorialViewController.h"
#include "ui/ViewManager.h"

namespace velmora::runner::sections {

// The "tutorial" section of the snapshot: null without a live tutorial view; otherwise its `state`,
// every flag by its field name, and `bubble`, the hint on screen as {"text", "position", "carot"} or null.
nlohmann::json Tutorial(engine::World& /*world*/) {
  using nlohmann::json;
  const ViewManager* views = ViewManager::FindInstance();
  const TutorialViewController* tutorial = views ? views->GetUI_Tutorial() : nullptr;
  if (!tutorial)
    return nullptr;
  const TutorialViewController& t = *tutorial;
  // Each key repeats the field's own spelling and is what a JSON pointer such as
  // "/tutorial/isToolTipOpen" matches, so renaming a key here breaks the pointers that use it.
  json section = {
      {"state", ToString(t.currentState)},
      {"isQuickAddButtonPressed", t.isQuickAddButtonPressed},
      {"isScanButtonPressed", t.isScanButtonPressed},
      {"isQuickAddMonumentSelected", t.isQuickAddMonumentSelected},
      {"isQuickAddSwipedDown", t.isQuickAddSwipedDown},
      {"isPlacementViewConfirmButtonPressed", t.isPlacementViewConfirmButtonPressed},
      {"isPlacementViewExitButtonPressed", t.isPlacementViewExitButtonPressed},
      {"isToggleButtonPressed", t.isToggleButtonPressed},
      {"isToolTipGotItButtonPressed", t.isToolTipGotItButtonPressed},
      {"isToolTipLearnModeButtonPressed", t.isToolTipLearnModeButtonPressed},
      {"isRecordToolTipOKButtonPressed", t.isRecordToolTipOKButtonPressed},
      {"isClearARSpaceButtonPressed", t.isClearARSpaceButtonPressed},
      {"isMonumentSelected", t.isMonumentSelected},
      {"isEditConfirmButtonPressed", t.isEditConfirmButtonPressed},
      {"isMonumentMoved", t.isMonumentMoved},
      {"isRecordButtonPressed", t.isRecordButtonPressed},
      {"isToolTipOpen", t.isToolTipOpen},
      {"isMonumentTappedInGalleryMode", t.isMonumentTappedInGalleryMode},
      {"isMonumentTappedInScanMode", t.isMonumentTappedInScanMode},
  };
  const PromptViewController* bubble = t.currentPromptView.Get();
  // Both arms must be json for the conditional to compile, hence the explicit json(nullptr).
  // "carot" is false both when the bubble has no bottomCarot object and when that object is
  // inactive.
  section["bubble"] = bubble
                          ? json{{"text", bubble->ShownText()},
                                 {"position", ToString(bubble->promptPos)},
                                 {"carot", bubble->bottomCarot ? bubble->bottomCarot->ActiveSelf() : false}}
                          : json(nullptr);
  return section;
}

} // namespace velmora::runner::sections
