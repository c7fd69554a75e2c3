/*
 * Shows the microphone prompt and, on refusal, moves the record button on to its Recording state
 * before closing.
 */
#include "ui/OpenMicrophoneSettingsController.h"

#include "capture/ButtonScreenRecord.h"
#include "capture/RecordButtonViewController.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ViewManager.h"

namespace velmora {

void OpenMicrophoneSettingsController::OnCreated() {
  ViewController::OnCreated();
  prompt = Bind<engine::Text>("prompt");
  denyButton = BindButton("denyButton", [this] {
    // The view closes even if no record view or button is found. DestroyThisView comes last, after
    // the state has been passed on.
    if (RecordButtonViewController* recordView = ViewManager::instance().GetUI_RecordButton())
      if (auto* button = recordView->Object().GetComponentInChildren<ButtonScreenRecord>(true))
        button->SetRecordButtonState(ButtonScreenRecord::RecordButtonState::Recording);
    DestroyThisView();
  });
  SetButtonOnClickSFX(denyButton.Get());
}

void OpenMicrophoneSettingsController::OnFirstFrame() {
  // Replaces the text from the template; without a bound prompt nothing happens.
  if (prompt)
    prompt->text = AndroidPromptText;
}

} // namespace velmora
