#include "ui/OpenMicrophoneSettingsController.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ShellNeighbours.h"

namespace velmora {

void OpenMicrophoneSettingsController::OnCreated() {
  ViewController::OnCreated();
  prompt = Bind<engine::Text>("prompt");
  denyButton = BindButton("denyButton", [this] {
    shell::SetRecordButtonRecording();
    DestroyThisView();
  });
  SetButtonOnClickSFX(denyButton.Get());
}

void OpenMicrophoneSettingsController::OnFirstFrame() {
  if (prompt)
    prompt->text = AndroidPromptText;
}

} // namespace velmora
