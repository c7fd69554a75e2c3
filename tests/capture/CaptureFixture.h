#pragma once

#include "../ui/ShellFixture.h"
#include "capture/ButtonScreenRecord.h"
#include "capture/RecordButtonViewController.h"
#include "engine/ui/Text.h"
#include "platform/sim/SimFocus.h"
#include "platform/sim/SimPermissions.h"
#include "ui/HomeViewController.h"

#include <chrono>

namespace velmora::testing {

// The record-button view on its own (the home view shows its copy only once something is placed), and
// helpers to press the button.
class CaptureFixture : public ShellFixture {
protected:
  using State = ButtonScreenRecord::RecordButtonState;

  void SetUp() override {
    ShellFixture::SetUp();
    Views().UnloadHomeView();
    Frames(1);
    Views().LoadRecordButtonView();
    Frames(1);
    button = world->FindObjectOfType<ButtonScreenRecord>();
    ASSERT_TRUE(button);
  }

  void Grant(std::string_view permission) {
    device->Permissions().Set(permission, platform::PermissionState::Granted);
  }
  void Down() { button->OnPointerDown({}); }
  void Up() { button->OnPointerUp({}); }
  // Steps until the button reaches `state` (at most `frames`); false when it did not.
  bool StepUntil(State state, int frames = 120) {
    for (int i = 0; i < frames && button; ++i) {
      if (button->GetRecordButtonState() == state)
        return true;
      Frames(1);
    }
    return button && button->GetRecordButtonState() == state;
  }
  // Steps until the recording preview is up: finishing runs on the encoder's thread.
  bool WaitForPreview() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!Views().GetUI_ScreenRec() && std::chrono::steady_clock::now() < deadline)
      Frames(1);
    return Views().GetUI_ScreenRec() != nullptr;
  }
  std::string Timestamp() {
    RecordButtonViewController* view = Views().GetUI_RecordButton();
    return view && view->TimestampText ? view->TimestampText->text : std::string("<none>");
  }

  engine::Ref<ButtonScreenRecord> button;
};

} // namespace velmora::testing
