#pragma once

#include "engine/Ref.h"
#include "ui/ViewController.h"

#include <string_view>

namespace velmora::engine {
class Text;
}

namespace velmora {

// The record-button view inside the home view: the capture button, the recording time, an unused
// countdown and the hint bubble under the button. It also shows or hides the application's lockup.
class RecordButtonViewController : public ViewController {
public:
  engine::Ref<engine::Button> ButtonRecord;
  engine::Ref<engine::Text> TimestampText;
  engine::Ref<engine::Text> ScreenRecCountdownText;
  engine::Ref<engine::Text> RecordPrompt;
  engine::Ref<engine::Image> RecordPromptBubble;

  // Shows or hides the recording time (reset to "00:00") and the lockup with it.
  void ToggleTimestamp(bool isOn);
  void UpdateTimestamp(std::string_view text);
  void ToggleLockup(bool isOn);
  void ToggleRecordPrompt(bool isOn);
  void SetRecordPromptText(std::string_view text);
  void ToggleCountdown(bool isOn);
  void UpdateCountdown(std::string_view text);

protected:
  void OnCreated() override;
  void OnFirstFrame() override;
};

} // namespace velmora
