/*
 * Looks up the view's elements by name once, at creation, and afterwards switches them on or off
 * and fills in their text on request. Each reference is tested before use, so a layout that lacks
 * an element simply shows less. The recording time and the application's lockup go together:
 * switching one switches the other. Nothing here counts time; callers supply the strings.
 */
#include "capture/RecordButtonViewController.h"

#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"

namespace velmora {

namespace {

// The home view calls its own element ButtonRecord too: the button is looked for below this view.
template <class T> T* Below(const engine::SceneObject& root, std::string_view name) {
  // Null covers both a missing element and one without a T component.
  engine::SceneObject* element = root.FindDescendant(name);
  return element ? element->GetComponent<T>() : nullptr;
}

template <class T> void Show(const engine::Ref<T>& element, bool isOn) {
  if (element)
    element->Object().SetActive(isOn);
}

} // namespace

void RecordButtonViewController::OnCreated() {
  ViewController::OnCreated();
  ButtonRecord = Below<engine::Button>(Object(), "ButtonRecord");
  TimestampText = Below<engine::Text>(Object(), "TimestampText");
  ScreenRecCountdownText = Below<engine::Text>(Object(), "ScreenRecCountdownText");
  RecordPrompt = Below<engine::Text>(Object(), "RecordPrompt");
  RecordPromptBubble = Below<engine::Image>(Object(), "RecordPromptBubble");
}

void RecordButtonViewController::OnFirstFrame() {
  // This first call also sets the lockup's alpha to 0, through ToggleLockup.
  ToggleTimestamp(false);
  ToggleCountdown(false);
  ToggleRecordPrompt(false);
}

void RecordButtonViewController::ToggleTimestamp(bool isOn) {
  Show(TimestampText, isOn);
  // The reset runs on hiding too, so the next showing does not start with an earlier recording's
  // time.
  UpdateTimestamp("00:00");
  ToggleLockup(isOn);
}

void RecordButtonViewController::UpdateTimestamp(std::string_view text) {
  if (TimestampText)
    TimestampText->text = std::string(text);
}

void RecordButtonViewController::ToggleLockup(bool isOn) {
  // Only the alpha changes, so the lockup's object stays active. ScreenShot::Grab sets the same
  // alpha to 0 after a grab.
  if (engine::CanvasGroup* lockup = ApplicationManager::instance().Lockup.Get())
    lockup->alpha = isOn ? 1.0f : 0.0f;
}

void RecordButtonViewController::ToggleRecordPrompt(bool isOn) {
  Show(RecordPrompt, isOn);
  Show(RecordPromptBubble, isOn);
}

void RecordButtonViewController::SetRecordPromptText(std::string_view text) {
  if (RecordPrompt)
    RecordPrompt->text = std::string(text);
}

void RecordButtonViewController::ToggleCountdown(bool isOn) { Show(ScreenRecCountdownText, isOn); }

void RecordButtonViewController::UpdateCountdown(std::string_view text) {
  if (ScreenRecCountdownText)
    ScreenRecCountdownText->text = std::string(text);
}

} // namespace velmora
