/*
 * Passes events from the placed models on to the tutorial, browse and gesture-help views, so
 * callers need not know those classes. Each public function fetches its view from ViewManager at
 * the time of the call and hands it to a template helper. The helper acts only if the view exists
 * and its class has the member concerned; otherwise the call does nothing.
 */
#include "ar/ModelNeighbours.h"

#include "catalogue/BrowseViewController.h"
#include "onboarding/GestureHelpController.h"
#include "onboarding/TutorialViewController.h"
#include "ui/ViewManager.h"

namespace velmora::modelneighbours {

namespace {

// Each helper takes its target as a template parameter so that the requires-checks are evaluated against
// the owner's class as it stands.

template <class Tutorial> void SetMovedOn(Tutorial* tutorial) {
  // A class without this member makes the check false and the body is dropped at compile time, so
  // renaming the member silently turns the note off instead of breaking the build. The helpers
  // below work the same way.
  if constexpr (requires { tutorial->isMonumentMoved = true; })
    if (tutorial)
      tutorial->isMonumentMoved = true;
}
template <class Tutorial> void SetTappedInGalleryOn(Tutorial* tutorial) {
  if constexpr (requires { tutorial->isMonumentTappedInGalleryMode = true; })
    if (tutorial)
      tutorial->isMonumentTappedInGalleryMode = true;
}
template <class Tutorial> void SetTappedInScanOn(Tutorial* tutorial) {
  if constexpr (requires { tutorial->isMonumentTappedInScanMode = true; })
    if (tutorial)
      tutorial->isMonumentTappedInScanMode = true;
}
template <class Tutorial> void SetEditConfirmOn(Tutorial* tutorial) {
  if constexpr (requires { tutorial->isEditConfirmButtonPressed = true; })
    if (tutorial)
      tutorial->isEditConfirmButtonPressed = true;
}
template <class Tutorial> void SetPlacementExitOn(Tutorial* tutorial) {
  if constexpr (requires { tutorial->isPlacementViewExitButtonPressed = true; })
    if (tutorial)
      tutorial->isPlacementViewExitButtonPressed = true;
}
// The result tells whether a browse view exists, not whether it moved: a view whose class has no
// TweenToBottom still gives true.
template <class Browse> bool TweenToBottomOn(Browse* browse) {
  if (!browse)
    return false;
  if constexpr (requires { browse->TweenToBottom(); })
    browse->TweenToBottom();
  return true;
}
template <class Help> void SwipeUpOn(Help* help) {
  if constexpr (requires { help->SwipeUpAnimation(); })
    if (help)
      help->SwipeUpAnimation();
}

// Looked up on every call and not cached, so a note goes to whichever tutorial view ViewManager
// returns then; null is filtered out by the helpers.
TutorialViewController* Tutorial() { return ViewManager::instance().GetUI_Tutorial(); }

} // namespace

void NoteMonumentMoved() { SetMovedOn(Tutorial()); }
void NoteMonumentTappedInGalleryMode() { SetTappedInGalleryOn(Tutorial()); }
void NoteMonumentTappedInScanMode() { SetTappedInScanOn(Tutorial()); }
void NoteEditConfirmButtonPressed() { SetEditConfirmOn(Tutorial()); }
void NotePlacementViewExitButtonPressed() { SetPlacementExitOn(Tutorial()); }
bool SlideBrowseCardDown() { return TweenToBottomOn(ViewManager::instance().GetUI_Browse()); }
void SlideGestureHelpUp() { SwipeUpOn(ViewManager::instance().GetUI_GestureHelp()); }

} // namespace velmora::modelneighbours
