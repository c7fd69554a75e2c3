/*
 * Forwards shell calls to the AR content manager and to views held by the view manager, choosing
 * at compile time which member to call. The public functions fetch their target and pass it to a
 * template helper, where a requires-check picks the first form that compiles, or a fallback or no
 * action when none does. Views can also be null at run time, which is tested separately. No state
 * is kept here; targets are looked up on every call.
 */
#include "ui/ShellNeighbours.h"

#include "ar/ARContentManager.h"
#include "capture/RecordButtonViewController.h"
#include "capture/ScreenRecViewController.h"
#include "capture/ScreenshotViewController.h"
#include "core/AppServices.h"
#include "core/PreferenceKeys.h"
#include "engine/Component.h"
#include "onboarding/GestureHelpController.h"
#include "onboarding/LearnHelpController.h"
#include "onboarding/TutorialViewController.h"
#include "platform/Preferences.h"
#include "ui/ViewManager.h"

#include <type_traits>

namespace velmora::shell {

namespace {

// Each helper takes its target as a template parameter so that the requires-checks are evaluated
// against the owner's class as it stands.

template <class Ar> std::size_t SpawnedCountOf(Ar& ar) {
  // The accessor is preferred over the field, and a class with neither counts as 0. The order
  // matters only when both exist, since the first branch that compiles wins and the rest are
  // discarded.
  if constexpr (requires { ar.GetSpawnedMonumentsList().size(); })
    return ar.GetSpawnedMonumentsList().size();
  else if constexpr (requires { ar.spawnedMonuments.size(); })
    return ar.spawnedMonuments.size();
  else
    return 0;
}

template <class Ar> bool RotationOf(Ar& ar) {
  if constexpr (requires { bool(ar.isMonumentRotation); })
    return ar.isMonumentRotation;
  else
    return false;
}

template <class Ar> std::vector<Monuments> PlacedOf(Ar& ar) {
  std::vector<Monuments> placed;
  // Elements are copied one by one, so the owner may use any iterable container whose elements
  // convert to Monuments. Without the accessor the list is empty.
  if constexpr (requires { ar.GetAllPlacedMonuments(); })
    for (const auto monument : ar.GetAllPlacedMonuments())
      placed.push_back(monument);
  return placed;
}

// The field form goes through Get, as a Ref needs, while the accessor must already return a
// pointer. Callers have to expect null.
template <class Ar> engine::SceneObject* EditableOf(Ar& ar) {
  if constexpr (requires { ar.GetEditableMonumentPrefab(); })
    return ar.GetEditableMonumentPrefab();
  else if constexpr (requires { ar.EditableMonumentPrefab.Get(); })
    return ar.EditableMonumentPrefab.Get();
  else
    return nullptr;
}

template <class Ar> void RaiseDeletedOn(Ar& ar) {
  if constexpr (requires { ar.OnModelDeleted.Invoke(); })
    ar.OnModelDeleted.Invoke();
}

template <class Ar> void StartDeleteOn(Ar& ar, engine::SceneObject* monument) {
  if constexpr (requires { ar.StartDeleteEditableMonument(monument); })
    ar.StartDeleteEditableMonument(monument);
}

template <class Ar> void ResetGcaOn(Ar& ar) {
  if constexpr (requires { ar.ResetGCAContent(); })
    ar.ResetGCAContent();
}

// The fallback here is true, unlike in RotationOf: with neither accessor nor field, animations
// count as on.
template <class Ar> bool AnimationsOnOf(Ar& ar) {
  if constexpr (requires { ar.GetIsAnimationsOn(); })
    return ar.GetIsAnimationsOn();
  else if constexpr (requires { bool(ar.isAnimationsOn); })
    return ar.isAnimationsOn;
  else
    return true;
}

template <class Ar> void ToggleAnimationsOn(Ar& ar) {
  if constexpr (requires { ar.ToggleAnimations(); })
    ar.ToggleAnimations();
}

template <class Ar>
bool SubscribeAnimationsOn(Ar& ar, const engine::Component& subscriber, std::function<void()> callback) {
  // The requires-check is never evaluated, so its std::move leaves callback intact for the real
  // Subscribe call. When there is no event the callback is dropped, and the false result tells the
  // caller that no notification will come.
  if constexpr (requires { ar.UpdateAnimationsToggleButton.Subscribe(subscriber, std::move(callback)); }) {
    ar.UpdateAnimationsToggleButton.Subscribe(subscriber, std::move(callback));
    return true;
  } else {
    return false;
  }
}

// One setter per tutorial flag, each only when the tutorial has the flag.
#define VELMORA_TUTORIAL_FLAG_SETTER(flag)                                                                   \
  template <class Tutorial> void Set_##flag(Tutorial& tutorial) {                                            \
    if constexpr (requires { tutorial.flag = true; })                                                        \
      tutorial.flag = true;                                                                                  \
  }
// Each line makes a template named Set_ plus the flag, for example Set_isScanButtonPressed. It can
// only set the flag to true. A new flag needs a line here, a TutorialFlag value and a case in
// SetTutorialFlag.
VELMORA_TUTORIAL_FLAG_SETTER(isQuickAddButtonPressed)
VELMORA_TUTORIAL_FLAG_SETTER(isScanButtonPressed)
VELMORA_TUTORIAL_FLAG_SETTER(isToggleButtonPressed)
VELMORA_TUTORIAL_FLAG_SETTER(isToolTipGotItButtonPressed)
VELMORA_TUTORIAL_FLAG_SETTER(isToolTipLearnModeButtonPressed)
VELMORA_TUTORIAL_FLAG_SETTER(isRecordToolTipOKButtonPressed)
VELMORA_TUTORIAL_FLAG_SETTER(isClearARSpaceButtonPressed)
#undef VELMORA_TUTORIAL_FLAG_SETTER

template <class Tutorial> void PlaceCompleteOn(Tutorial* tutorial) {
  // Without a tutorial nothing is recorded, not even the preference.
  if (!tutorial)
    return;
  // The call without arguments is tried first, which also matches a parameter that has a default
  // value. The preference is written here only when neither form exists, so an existing setter has
  // to do its own storing.
  if constexpr (requires { tutorial->SetIsPlaceTutorialComplete(); })
    tutorial->SetIsPlaceTutorialComplete();
  else if constexpr (requires { tutorial->SetIsPlaceTutorialComplete(true); })
    tutorial->SetIsPlaceTutorialComplete(true);
  else
    app::Prefs().SetInt(prefs::PlaceTutorialComplete, 1);
}

template <class Tutorial> void ScanCompleteOn(Tutorial* tutorial) {
  if (!tutorial)
    return;
  // Same choice as in PlaceCompleteOn, with a separate preference key.
  if constexpr (requires { tutorial->SetIsScanTutorialComplete(); })
    tutorial->SetIsScanTutorialComplete();
  else if constexpr (requires { tutorial->SetIsScanTutorialComplete(true); })
    tutorial->SetIsScanTutorialComplete(true);
  else
    app::Prefs().SetInt(prefs::ScanTutorialComplete, 1);
}

template <class Sheet> void QuestionClickOn(Sheet* sheet) {
  // Two separate tests: the requires-check asks whether the class has the method, the if asks
  // whether the view exists now. SwipeUpOn, SwipeDownOn, RecordingOn and DenyOn are built the same
  // way.
  if constexpr (requires { sheet->QuestionButtonClick(); })
    if (sheet)
      sheet->QuestionButtonClick();
}

template <class Sheet> void SwipeUpOn(Sheet* sheet) {
  if constexpr (requires { sheet->SwipeUpAnimation(); })
    if (sheet)
      sheet->SwipeUpAnimation();
}

template <class Sheet> void SwipeDownOn(Sheet* sheet) {
  if constexpr (requires { sheet->SwipeDownAnimation(); })
    if (sheet)
      sheet->SwipeDownAnimation();
}

template <class Button> void RecordingOn(Button* button) {
  // RecordButtonState is looked up inside the deduced class, so a class that lacks the enum, the
  // enumerator or the setter makes the check false instead of breaking the build.
  if constexpr (requires { button->SetRecordButtonState(Button::RecordButtonState::Recording); })
    if (button)
      button->SetRecordButtonState(Button::RecordButtonState::Recording);
}

template <class View> void DenyOn(View* view) {
  if constexpr (requires { view->DenyButtonPressed(); })
    if (view)
      view->DenyButtonPressed();
}

ARContentManager& Ar() { return ARContentManager::instance(); }
ViewManager& Views() { return ViewManager::instance(); }

} // namespace

std::size_t SpawnedMonumentCount() { return SpawnedCountOf(Ar()); }
bool IsMonumentRotation() { return RotationOf(Ar()); }
std::vector<Monuments> PlacedMonuments() { return PlacedOf(Ar()); }
engine::SceneObject* EditableMonumentPrefab() { return EditableOf(Ar()); }
void RaiseModelDeleted() { RaiseDeletedOn(Ar()); }
void StartDeleteEditableMonument(engine::SceneObject* monument) { StartDeleteOn(Ar(), monument); }
void ResetGCAContent() { ResetGcaOn(Ar()); }
bool IsAnimationsOn() { return AnimationsOnOf(Ar()); }
void ToggleAnimations() { ToggleAnimationsOn(Ar()); }
bool SubscribeAnimationsToggle(const engine::Component& subscriber, std::function<void()> callback) {
  return SubscribeAnimationsOn(Ar(), subscriber, std::move(callback));
}

void SetTutorialFlag(TutorialFlag flag) {
  TutorialViewController* tutorial = Views().GetUI_Tutorial();
  if (!tutorial)
    return;
  // There is no default case, so a compiler that warns about unhandled enumerators will point out
  // a new flag left out here.
  switch (flag) {
  case TutorialFlag::QuickAddButtonPressed: Set_isQuickAddButtonPressed(*tutorial); break;
  case TutorialFlag::ScanButtonPressed: Set_isScanButtonPressed(*tutorial); break;
  case TutorialFlag::ToggleButtonPressed: Set_isToggleButtonPressed(*tutorial); break;
  case TutorialFlag::ToolTipGotItButtonPressed: Set_isToolTipGotItButtonPressed(*tutorial); break;
  case TutorialFlag::ToolTipLearnModeButtonPressed: Set_isToolTipLearnModeButtonPressed(*tutorial); break;
  case TutorialFlag::RecordToolTipOKButtonPressed: Set_isRecordToolTipOKButtonPressed(*tutorial); break;
  case TutorialFlag::ClearARSpaceButtonPressed: Set_isClearARSpaceButtonPressed(*tutorial); break;
  }
}

void SetPlaceTutorialComplete() { PlaceCompleteOn(Views().GetUI_Tutorial()); }
void SetScanTutorialComplete() { ScanCompleteOn(Views().GetUI_Tutorial()); }

void QuestionButtonClickGestureHelp() { QuestionClickOn(Views().GetUI_GestureHelp()); }
void QuestionButtonClickLearnHelp() { QuestionClickOn(Views().GetUI_LearnHelp()); }
void SwipeUpGestureHelp() { SwipeUpOn(Views().GetUI_GestureHelp()); }

bool SwipeDownOpenHelpSheets() {
  GestureHelpController* gesture = Views().GetUI_GestureHelp();
  LearnHelpController* learn = Views().GetUI_LearnHelp();
  SwipeDownOn(gesture);
  SwipeDownOn(learn);
  // True means that a view existed, even if its class has no SwipeDownAnimation and nothing moved.
  return gesture || learn;
}

void SetRecordButtonRecording() { RecordingOn(Views().GetUI_RecordButton()); }

void DenyGalleryOnCaptureViews() {
  DenyOn(Views().GetUI_Screenshot());
  DenyOn(Views().GetUI_ScreenRec());
}

} // namespace velmora::shell
