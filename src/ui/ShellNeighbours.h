#pragma once

#include "catalogue/Monuments.h"

#include <functional>
#include <vector>

namespace velmora::engine {
class Component;
class SceneObject;
} // namespace velmora::engine

// The calls the home shell makes into subsystems that are still growing (the AR content registry and
// deletion, the animations switch, the tutorial's flags, the help sheets, the record button, the capture
// views). Each call reaches the operation of that name when its owner has it and is skipped otherwise,
// so the shell builds and runs against each owner as it stands.
namespace velmora::shell {

// --- AR content
std::size_t SpawnedMonumentCount();
bool IsMonumentRotation();
std::vector<Monuments> PlacedMonuments();
engine::SceneObject* EditableMonumentPrefab();
void RaiseModelDeleted();
void StartDeleteEditableMonument(engine::SceneObject* monument);
void ResetGCAContent();
bool IsAnimationsOn();
void ToggleAnimations();
// Subscribes to the animations switch's change event for the subscriber's lifetime; false when there is
// no such event.
bool SubscribeAnimationsToggle(const engine::Component& subscriber, std::function<void()> callback);

// --- tutorial (each only when a tutorial view is live)
enum class TutorialFlag {
  QuickAddButtonPressed,
  ScanButtonPressed,
  ToggleButtonPressed,
  ToolTipGotItButtonPressed,
  ToolTipLearnModeButtonPressed,
  RecordToolTipOKButtonPressed,
  ClearARSpaceButtonPressed,
};
void SetTutorialFlag(TutorialFlag flag);
// Persisted, when a tutorial view is live; written straight to the preferences when it cannot write
// them itself.
void SetPlaceTutorialComplete();
void SetScanTutorialComplete();

// --- help sheets
void QuestionButtonClickGestureHelp();
void QuestionButtonClickLearnHelp();
void SwipeUpGestureHelp();
// Slides the open help sheets down; true when one was open.
bool SwipeDownOpenHelpSheets();

// --- capture
void SetRecordButtonRecording();
void DenyGalleryOnCaptureViews();

} // namespace velmora::shell
