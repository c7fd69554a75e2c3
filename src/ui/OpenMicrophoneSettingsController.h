#pragma once

#include "engine/Ref.h"
#include "ui/ViewController.h"

#include <string>

namespace velmora::engine {
class Text;
}

namespace velmora {

// Shown by the record button when the microphone permission is missing. Deny lets the recording go on
// without sound: the record button is told it records, and as it is not held it returns to idle.
class OpenMicrophoneSettingsController : public ViewController {
public:
  engine::Ref<engine::Text> prompt;
  engine::Ref<engine::Button> denyButton;
  std::string AndroidPromptText = "To record app audio with your screen recording, you\u2019ll need to allow "
                                  "Microphone access in Settings.";
  std::string iOSPromptText =
      "To record audio with your screen recording, you\u2019ll need to allow Microphone access in Settings.";

protected:
  void OnCreated() override;
  void OnFirstFrame() override;
};

} // namespace velmora
