#pragma once

namespace velmora {

// What the monument, its handles and the edit and placement views tell neighbouring views: the tutorial's
// flags and the help and biography sheets. Those views grow their operations with their own work; each
// call reaches the named flag or operation as soon as its owner provides it and is skipped until then.
namespace modelneighbours {

// The tutorial's flags, set only while the tutorial view exists.
void NoteMonumentMoved();
void NoteMonumentTappedInGalleryMode();
void NoteMonumentTappedInScanMode();
void NoteEditConfirmButtonPressed();
void NotePlacementViewExitButtonPressed();

// Slides the biography card down when it is open; returns whether it was open.
bool SlideBrowseCardDown();
// Slides the gesture help sheet up when it is open.
void SlideGestureHelpUp();

} // namespace modelneighbours
} // namespace velmora
